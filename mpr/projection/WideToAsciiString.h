#pragma once
// An 8-bit copy of a wide text for values that must stay plain ASCII: one character per UTF-16
// code unit, every unit above 127 written as "?" (a character beyond the Basic Multilingual
// Plane, two units, gives "??").
#include <string>

std::string WideToAsciiString(const wchar_t* text);
inline std::string WideToAsciiString(const std::wstring& text)
{
    return WideToAsciiString(text.c_str());
}
