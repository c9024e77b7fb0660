#include "thumbnails/model/LoadCountedWord.h"

#include "app/core/LanguagePacks.h"

#include <algorithm>
#include <limits>

namespace thumbnails {

std::wstring CountedWordForm(std::wstring_view text, std::int32_t count)
{
    const std::size_t first = text.find(L'|');
    // The second separator is looked for only when something follows the first.
    const std::size_t second = first != std::wstring_view::npos && first + 1 < text.size() ? text.find(L'|', first + 1)
                                                                                           : std::wstring_view::npos;
    if (count == 1)
        return first == std::wstring_view::npos ? std::wstring() : std::wstring(text.substr(0, first));
    if (count >= 5)
        return second == std::wstring_view::npos ? std::wstring(text) : std::wstring(text.substr(second + 1));
    if (first == std::wstring_view::npos || second == std::wstring_view::npos)
        return {};
    return std::wstring(text.substr(first + 1, second - first - 1));
}

std::wstring LoadCountedWord(UINT id, std::int32_t count)
{
    return CountedWordForm(LoadResourceStringPart(id, -1), count);
}

std::wstring CountedLine(std::uint64_t count, UINT id)
{
    // The counted word only needs to know whether the count is one, a few or many.
    const auto formCount =
        static_cast<std::int32_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::int32_t>::max()));
    return std::to_wstring(count) + L" " + LoadCountedWord(id, formCount);
}
}
