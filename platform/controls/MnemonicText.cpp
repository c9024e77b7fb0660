#include "platform/controls/MnemonicText.h"

namespace platform {

std::wstring TextWithoutPrefixes(std::wstring_view text)
{
    std::wstring shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && ++i == text.size())
            break;
        shown.push_back(text[i]);
    }
    return shown;
}

}
