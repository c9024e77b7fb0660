#pragma once
// Control texts whose "&" marks the next character as the keyboard mnemonic.
#include <string>
#include <string_view>

namespace platform {

// The text as shown: "&&" stands for "&", "&" before another character is dropped, and a lone
// "&" at the end too.
std::wstring TextWithoutPrefixes(std::wstring_view text);

}
