#pragma once
// The padding of DICOM text values: leading and trailing spaces carry no meaning.
#include <string>
#include <string_view>

namespace TextPadding {

// The text without its leading and trailing spaces; empty when it holds nothing else.
std::string TrimSpaces(std::string_view text);

} // namespace TextPadding
