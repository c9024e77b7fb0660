#pragma once
// Lists of texts kept as one REG_MULTI_SZ value: each text followed by a zero, the list by one
// more.
#include <string>
#include <vector>

namespace Settings {

enum class ProfileRoute { Profile, Root };

// The non-empty texts of the value, in stored order. False, leaving `texts` alone, when the
// value is missing, of another type, or holds no character at all.
bool ReadMultiStringList(ProfileRoute route, const wchar_t* section, const wchar_t* entry,
                         std::vector<std::wstring>& texts);

// The stored form of `texts`, empty texts left out (one would end the list early); an empty
// text when no text is left.
std::wstring JoinMultiString(const std::vector<std::wstring>& texts);

}
