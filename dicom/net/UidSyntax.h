#pragma once
// The form of a UID a peer sends: 1 to 64 characters, digits and dots only, components that are
// neither empty nor start with a zero unless they are "0". Such a text can name nothing but
// itself (no separator, no "..", no control character).
#include <string_view>

namespace zodcm::net {

[[nodiscard]] bool IsWellFormedUid(std::string_view text);

}
