#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace odm {

// The display attributes of a presentation state's graphic layer; a holder's own set has an
// empty one.
struct OverlayLayer {
    std::wstring name;
    std::int32_t order = 0;
    // Colours 0x00BBGGRR: from the recommended grey value (the same byte in every channel) and
    // from the recommended CIELab value.
    std::optional<std::uint32_t> grey;
    std::optional<std::uint32_t> colour;
    std::optional<std::wstring> description;
};

}
