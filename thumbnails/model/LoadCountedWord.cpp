#include "thumbnails/model/LoadCountedWord.h"

#include "app/core/LanguagePacks.h"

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

}
