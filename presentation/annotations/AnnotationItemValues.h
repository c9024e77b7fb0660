#pragma once
// The typed reads of the graphic annotation items that the import's readers
// (studies/DatasetValues.h) do not give: bit patterns and identifiers as 32 bits, CIELab colours,
// byte values, texts in the thread's ANSI code page and finite numbers; and the comparison of
// keywords, which writers put in either case. Each finds the element among the item's
// own elements only; an absent element, or one that does not hold the value asked for, gives
// nothing.
#include "platform/base/Types.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DcmItem;
class DcmTagKey;

namespace presentation {

// Whether `value` is the upper-case `keyword` in any case (ASCII letters only: every keyword is).
bool IsAnnotationKeyword(std::string_view value, std::string_view keyword);
// The answer of the first keyword `value` is (as IsAnnotationKeyword matches), else `otherwise`.
int LookupAnnotationKeyword(std::string_view value, std::initializer_list<std::pair<std::string_view, int>> keywords,
                            int otherwise);

// The first value of an unsigned 32-bit element with its bits kept (0xFFFFFFFF reads as -1).
std::optional<std::uint32_t> ReadAnnotationBits(const DcmItem& item, const DcmTagKey& tag);
// An identifier (UL) as a signed 32-bit number, -1 when absent.
std::int32_t ReadAnnotationId(const DcmItem& item, const DcmTagKey& tag);
// A CIELab value of exactly three values as an sRGB colour; nothing for any other count.
std::optional<COLORREF> ReadAnnotationLabColour(const DcmItem& item, const DcmTagKey& tag);
// The bytes of an OB element.
std::optional<std::vector<std::uint8_t>> ReadAnnotationBytes(const DcmItem& item, const DcmTagKey& tag);
// The first value, padding removed, as wide text through the thread's ANSI code page.
std::optional<std::wstring> ReadAnnotationAnsiText(const DcmItem& item, const DcmTagKey& tag);
// The first value as a number when it is finite; a value that is not (a float element can hold
// infinities and NaN) counts as absent.
std::optional<double> ReadAnnotationFinite(const DcmItem& item, const DcmTagKey& tag);

}
