#pragma once
// How a text with access-key marks is shown, one rule for what is drawn and what is read out:
// "&&" shows one "&"; an "&" before another character marks that character and is not shown;
// a lone "&" at the end shows as itself.
#include <cstddef>
#include <string_view>

namespace platform {

// Calls shown(character, source, marked) for each character shown, in order: `source` is where
// it stands in `text` (the mark's place for a marked one) and `marked` whether a mark precedes it.
template <class Shown>
void ForEachShownCharacter(std::wstring_view text, Shown&& shown)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&' || i + 1 == text.size()) {
            shown(text[i], i, false);
            continue;
        }
        ++i;
        shown(text[i], i - 1, text[i] != L'&');
    }
}

}
