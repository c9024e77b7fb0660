#pragma once
// A text cut at its line feeds, for the tests of wrapped texts.
#include <string>
#include <vector>

namespace qvtest {

// The lines of `text` without their line feeds; a text ending in one ends in an empty line.
inline std::vector<std::wstring> TextLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find(L'\n', start);
        lines.push_back(text.substr(start, feed == std::wstring::npos ? std::wstring::npos : feed - start));
        if (feed == std::wstring::npos)
            return lines;
        start = feed + 1;
    }
}

}
