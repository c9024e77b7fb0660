/*
 * Lowers two texts character by character and stops at the first difference, without building a
 * lowered copy of either.
 */
#include "platform/controls/FoldedText.h"

#include <algorithm>
#include <cwctype>

namespace platform {

namespace {

wint_t Folded(wchar_t character)
{
    return std::towlower(static_cast<wint_t>(character));
}

}

int CompareFolded(const std::wstring& a, const std::wstring& b)
{
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const wint_t left = Folded(a[i]);
        const wint_t right = Folded(b[i]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    // "Ab" and "abc" agree over their first two characters, so the lengths 2 and 3 decide and the
    // result is -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithFolded(const std::wstring& text, const std::wstring& prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Folded(text[i]) != Folded(prefix[i]))
            return false;
    }
    return true;
}

}
