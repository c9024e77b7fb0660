#pragma once
// The pixel work of the fusion display: a fused frame of 8-bit palette indices coloured by its
// palette and blended with the base frame's colours, in one of five display types or added.
// Colours are 32-bit pixels blue, green, red, 0 (the layout of 32-bit bitmaps).
#include <cstddef>
#include <cstdint>

namespace ImageData {

struct FusionBlendInput {
    // Base frame: 8-bit indices into basePalette, or 32-bit colours; its size is the output's.
    const std::uint8_t* base = nullptr;
    std::size_t baseStride = 0;
    std::uint32_t baseBitsPerPixel = 8;   // 8 or 32
    const std::uint32_t* basePalette = nullptr;   // 256 entries, for 8-bit bases
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Fused frame: 8-bit indices into fusedPalette; only the part inside the base is used.
    const std::uint8_t* fused = nullptr;
    std::size_t fusedStride = 0;
    std::uint32_t fusedWidth = 0;
    std::uint32_t fusedHeight = 0;
    const std::uint32_t* fusedPalette = nullptr;   // 256 entries
    std::int32_t displayType = 1;   // 1 weighted, 2 merge, 3 threshold, 4 mask, 5 contour
    std::int32_t level = 100;       // 0 to 100
    bool additive = false;
};

// Writes width × height colours into `output` (rows of `outputStride` bytes, at least width × 4).
// `baseColors` is scratch room for width × height colours, used for 8-bit bases. Pixels outside
// the fused frame show the base. False, with nothing written, for a display type other than 1
// to 5 without the additive mode, or for a base that is neither 8- nor 32-bit.
[[nodiscard]] bool ComposeFusion(const FusionBlendInput& input, std::uint32_t* baseColors, std::uint8_t* output,
                                 std::size_t outputStride);

}
