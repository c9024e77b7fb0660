#pragma once
// The word for a count, from a text of the language pack that holds three forms separated by
// "|": the form for one, the form for two to four (also for none and negative counts), the form
// for five or more. A translator's text may lack separators: what the positions give is used
// and nothing outside the text is read.
#include "platform/base/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace thumbnails {

// The form of `text` for `count`.
std::wstring CountedWordForm(std::wstring_view text, std::int32_t count);
// The form of the pack's text `id` for `count`; empty when the pack has no such text.
std::wstring LoadCountedWord(UINT id, std::int32_t count);
// The count, a blank and the pack's word `id` for it: "3 reports".
std::wstring CountedLine(std::uint64_t count, UINT id);
}
