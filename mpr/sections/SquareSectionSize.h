#pragma once
// The side of the 3D view's square section image, fit for a texture.
#include <cstdint>

namespace mpr {

// How the side is taken from the image, combined with |.
enum class SquareSide : std::uint8_t {
    Full = 0,
    // A quarter of the image side, at least 64.
    LowResolution = 1,
    // Raised to a power of two of at least 64 unless it already is one.
    PowerOfTwo = 2,
};

constexpr SquareSide operator|(SquareSide first, SquareSide second)
{
    return static_cast<SquareSide>(static_cast<std::uint8_t>(first) | static_cast<std::uint8_t>(second));
}

constexpr bool HasOption(SquareSide options, SquareSide option)
{
    return (static_cast<std::uint8_t>(options) & static_cast<std::uint8_t>(option)) != 0;
}

// From the larger of the first image's column and row counts: a quarter of it (at least 64) at
// low resolution, rounded up to a multiple of 4, raised to a power of two when asked; the side is
// that minus 2. Below 1 when the image has no pixels.
std::int32_t SquareSectionSide(std::int32_t columns, std::int32_t rows, SquareSide options);
}
