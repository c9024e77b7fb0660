/*
 * Blends a fused image of palette indices with a base image in three passes over the output
 * buffer. ColourFused first writes the fused colours, with marker values where the base is to
 * show; the types that mix colours then blend the base into that buffer in place; last, the
 * markers and the area outside the fused frame are filled with base pixels. The order matters,
 * because each pass reads what the one before left in the output.
 */
#include "imagedata/FusionBlend.h"
#include "platform/imaging/AddWeightedBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ImageData {
namespace {

// Clears the top byte of palette colours, which lets the mask type recognise its marker by that
// byte.
constexpr std::uint32_t kColourBits = 0x00FFFFFF;
constexpr std::uint32_t kMarker = 0xFFFFFFFF;

std::uint32_t* Row(std::uint8_t* image, std::size_t stride, std::uint32_t y)
{
    // The stride counts bytes, so the offset is added before the cast to 32-bit pixels.
    return reinterpret_cast<std::uint32_t*>(image + std::size_t{y} * stride);
}

const std::uint32_t* Row(const std::uint8_t* image, std::size_t stride, std::uint32_t y)
{
    return reinterpret_cast<const std::uint32_t*>(image + std::size_t{y} * stride);
}

// Colours the fused indices into the output over the common area of both frames.
void ColourFused(const FusionBlendInput& in, std::uint32_t commonWidth, std::uint32_t commonHeight,
                 std::uint32_t threshold, std::uint32_t thresholdColour, std::uint32_t marker, std::uint8_t* output,
                 std::size_t outputStride)
{
    const std::uint32_t* palette = in.fusedPalette;
    for (std::uint32_t y = 0; y < commonHeight; ++y) {
        const std::uint8_t* index = in.fused + std::size_t{y} * in.fusedStride;
        std::uint32_t* out = Row(output, outputStride, y);
        if (in.additive || in.displayType == 1 || in.displayType == 2) {
            for (std::uint32_t x = 0; x < commonWidth; ++x)
                out[x] = palette[index[x]] & kColourBits;
        } else if (in.displayType == 3) {
            for (std::uint32_t x = 0; x < commonWidth; ++x)
                out[x] = index[x] < threshold ? marker : thresholdColour;
        } else if (in.displayType == 4) {
            // Uses kMarker whatever the threshold colour is, since its top byte of 255 must still
            // be visible after the blend.
            for (std::uint32_t x = 0; x < commonWidth; ++x)
                out[x] = index[x] < threshold ? kMarker : palette[index[x]] & kColourBits;
        }
    }
    if (in.additive || in.displayType != 5)
        return;
    // Contour: an inner pixel whose 3 × 3 neighbourhood lies wholly inside or wholly outside
    // the thresholded region is not an edge. Pixels of the outer rows and columns are never
    // edges, so that they show the base.
    std::vector<std::uint8_t> mask(std::size_t{commonWidth} * commonHeight);
    for (std::uint32_t y = 0; y < commonHeight; ++y) {
        const std::uint8_t* index = in.fused + std::size_t{y} * in.fusedStride;
        for (std::uint32_t x = 0; x < commonWidth; ++x)
            mask[std::size_t{y} * commonWidth + x] = index[x] >= threshold ? 1 : 0;
    }
    for (std::uint32_t y = 0; y < commonHeight; ++y) {
        std::uint32_t* out = Row(output, outputStride, y);
        for (std::uint32_t x = 0; x < commonWidth; ++x) {
            if (y == 0 || x == 0 || y + 1 == commonHeight || x + 1 == commonWidth) {
                // Keeping the border out of the search also means that y - 1 and x - 1 below
                // cannot wrap around and that the mask is not read out of bounds.
                out[x] = marker;
                continue;
            }
            const std::uint8_t centre = mask[std::size_t{y} * commonWidth + x];
            bool uniform = true;
            // The break leaves only the inner loop; the test of `uniform` here ends the outer one.
            for (std::uint32_t dy = y - 1; dy <= y + 1 && uniform; ++dy)
                for (std::uint32_t dx = x - 1; dx <= x + 1; ++dx)
                    if (mask[std::size_t{dy} * commonWidth + dx] != centre) {
                        uniform = false;
                        break;
                    }
            // Pixels on both sides of a boundary see a mixed neighbourhood, so a straight edge is
            // drawn two pixels wide.
            out[x] = uniform ? marker : thresholdColour;
        }
    }
}

}

bool ComposeFusion(const FusionBlendInput& in, std::uint32_t* baseColors, std::uint8_t* output,
                   std::size_t outputStride)
{
    const bool knownType = in.additive || (in.displayType >= 1 && in.displayType <= 5);
    if (!knownType || (in.baseBitsPerPixel != 8 && in.baseBitsPerPixel != 32) || in.width == 0 || in.height == 0)
        return false;
    const std::int32_t level = std::clamp(in.level, 0, 100);
    const bool thresholded = !in.additive && in.displayType >= 3;
    // Turns the percentage into a palette index, rounding down: level 50 gives 12750 / 100 = 127,
    // level 100 gives 255. Indices equal to the threshold count as inside the region.
    const std::uint32_t threshold = thresholded ? static_cast<std::uint32_t>(level) * 255u / 100u : 0u;
    const std::uint32_t thresholdColour = in.fusedPalette[threshold];
    // The marker must differ from the threshold colour, or the final pass could not tell them
    // apart. It is 0 unless that colour is itself 0.
    const std::uint32_t marker = thresholdColour == 0 ? kMarker : 0u;
    // A fused frame smaller than the base is combined over the common area only.
    const std::uint32_t commonWidth = std::min(in.width, in.fusedWidth);
    const std::uint32_t commonHeight = std::min(in.height, in.fusedHeight);
    ColourFused(in, commonWidth, commonHeight, threshold, thresholdColour, marker, output, outputStride);

    // The base as colours, with its own stride.
    const std::uint8_t* base = in.base;
    std::size_t baseStride = in.baseStride;
    // The blend needs both images as 32-bit colours. The whole base is converted, not just the
    // common area, because the last loop copies from outside it.
    if (in.baseBitsPerPixel == 8) {
        for (std::uint32_t y = 0; y < in.height; ++y) {
            const std::uint8_t* index = in.base + std::size_t{y} * in.baseStride;
            std::uint32_t* colours = baseColors + std::size_t{y} * in.width;
            for (std::uint32_t x = 0; x < in.width; ++x)
                colours[x] = in.basePalette[index[x]];
        }
        base = reinterpret_cast<const std::uint8_t*>(baseColors);
        // The converted rows are packed: a base 5 pixels wide with a 16-byte stride becomes rows
        // of 20 bytes.
        baseStride = std::size_t{in.width} * 4;
    }

    const int widthBytes = static_cast<int>(commonWidth * 4);
    const int rows = static_cast<int>(commonHeight);
    // The output serves as first operand and as destination. Types 3 and 5 skip the blend, so
    // their colours stay exact for the comparison below.
    if (in.additive) {
        AddWeightedBytes(widthBytes, rows, output, outputStride, 1.0, base, baseStride, 1.0, output, outputStride);
    } else if (in.displayType == 1) {
        // The weights add up to 1: at level 70, fused 200 and base 100 give 140 + 30 = 170.
        AddWeightedBytes(widthBytes, rows, output, outputStride, level / 100.0, base, baseStride,
                         (100 - level) / 100.0, output, outputStride);
    } else if (in.displayType == 2) {
        // The base keeps a fixed half and the level scales only the fused half: at level 40, fused
        // 200 and base 100 give 40 + 50 = 90.
        AddWeightedBytes(widthBytes, rows, output, outputStride, level / 200.0, base, baseStride, 0.5, output,
                         outputStride);
    } else if (in.displayType == 4) {
        AddWeightedBytes(widthBytes, rows, output, outputStride, 0.5, base, baseStride, 0.5, output, outputStride);
    }
    if (!in.additive && in.displayType >= 3) {
        // Threshold and contour keep only the threshold colour; mask replaces what came from the
        // marker (its top byte survives the halving).
        for (std::uint32_t y = 0; y < commonHeight; ++y) {
            std::uint32_t* out = Row(output, outputStride, y);
            const std::uint32_t* b = Row(base, baseStride, y);
            for (std::uint32_t x = 0; x < commonWidth; ++x) {
                // For the mask type, halving turns the marker's top byte of 255 into at least
                // about 127, well above kColourBits. A palette colour starts with a top byte of 0
                // and stays below the limit over a base whose top byte is 0.
                const bool showBase = in.displayType == 4 ? out[x] > kColourBits : out[x] != thresholdColour;
                if (showBase)
                    out[x] = b[x];
            }
        }
    }
    // Outside the fused frame: the base.
    for (std::uint32_t y = 0; y < in.height; ++y) {
        std::uint32_t* out = Row(output, outputStride, y);
        const std::uint32_t* b = Row(base, baseStride, y);
        // Rows below the fused frame are copied whole, the others from its right edge on. For a
        // 512 × 512 base and a 400 × 300 fused frame, rows 0 to 299 copy 112 pixels each and rows
        // 300 to 511 copy all 512.
        const std::uint32_t from = y < commonHeight ? commonWidth : 0;
        if (from < in.width)
            std::memcpy(out + from, b + from, std::size_t{in.width - from} * 4);
    }
    return true;
}

}
