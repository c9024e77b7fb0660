#include "workspace/segments/SegmentLetterName.h"

#include <algorithm>

std::wstring SegmentLetterName(std::size_t index)
{
    constexpr std::size_t kLetters = 26;
    std::wstring name;
    // Each step takes one letter off the end; the count shrinks, so no step can overflow.
    std::size_t rest = index;
    for (;;) {
        name.push_back(static_cast<wchar_t>(L'A' + rest % kLetters));
        if (rest < kLetters)
            break;
        rest = rest / kLetters - 1;
    }
    std::reverse(name.begin(), name.end());
    return name;
}
