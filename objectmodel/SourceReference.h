#pragma once
// One stored image a derived image (a projection the program stored) was computed from.
#include <compare>
#include <cstdint>
#include <string>

namespace odm {

struct SourceReference {
    std::string sopClassUid;
    std::string sopInstanceUid;
    std::int32_t frame = -1; // -1: the whole object

    friend auto operator<=>(const SourceReference&, const SourceReference&) = default;
};

}
