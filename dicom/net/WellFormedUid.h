#pragma once
// Whether a text a peer sent is a UID this program may carry on: 1 to 64 characters of digits
// and dots, no empty component, no component with a leading zero (a lone "0" aside). Nothing
// else is accepted, so a UID never holds a path separator, a wildcard, a backslash or a NUL.
#include <string_view>

namespace zodcm::net {

[[nodiscard]] bool IsWellFormedUid(std::string_view uid) noexcept;

}
