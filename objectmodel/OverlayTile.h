#pragma once
#include <array>
#include <cstdint>

namespace odm {

// 64 x 64 pixels of an overlay, row by row, each 0 or 255, with the image column and row of its
// first pixel.
class OverlayTile {
public:
    static constexpr int kSize = 64;

    virtual ~OverlayTile() = default;

    std::array<std::uint8_t, kSize * kSize> pixels{};
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}
