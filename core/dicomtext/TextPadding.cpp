/*
 * Copies the span from the first to the last non-space character, leaving tabs and other
 * whitespace alone.
 */
#include "core/dicomtext/TextPadding.h"

namespace TextPadding {

std::string TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

} // namespace TextPadding
