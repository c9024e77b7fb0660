#pragma once
// How automation clients name the kind of reference an image is filed under.
#include <cstdint>

namespace views {

// "OBJECT", "SOURCE" or "CONCAT" for kinds 1 to 3; null for a kind clients are not told of.
const char* FrameKindWord(std::int32_t kind);

}
