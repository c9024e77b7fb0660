#pragma once
// Pixel steps shared by the decoders: palette expansion, the YBR formulas and the exchange of
// the first and third sample of every pixel.
#include "imagedata/PaletteTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ImageData::detail {

// Y, Cb, Cr to blue, green, red: computed in double precision, truncated toward zero and
// clamped to 0..255.
inline void YbrToBgr(int y, int cb, int cr, std::uint8_t* out) noexcept
{
    const auto clamp = [](double v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), 0, 255)); };
    out[0] = clamp(y + 1.772 * cb - 225.9045);
    out[1] = clamp(y - 0.34414 * cb - 0.71414 * cr + 134.9205);
    out[2] = clamp(y + 1.402 * cr - 178.755);
}

// Exchanges samples 0 and 2 of every pixel of three-sample rows.
template <typename Sample>
void SwapRedBlue(std::uint8_t* frame, int columns, int rows, std::size_t rowStride) noexcept
{
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = frame + std::size_t(y) * rowStride;
        for (int x = 0; x < columns; ++x) {
            Sample first;
            Sample third;
            std::memcpy(&first, row + (3 * std::size_t(x)) * sizeof(Sample), sizeof(Sample));
            std::memcpy(&third, row + (3 * std::size_t(x) + 2) * sizeof(Sample), sizeof(Sample));
            std::memcpy(row + (3 * std::size_t(x)) * sizeof(Sample), &third, sizeof(Sample));
            std::memcpy(row + (3 * std::size_t(x) + 2) * sizeof(Sample), &first, sizeof(Sample));
        }
    }
}

// Whether indices of indexBytes each, decoded into the last columns x rows x indexBytes bytes of
// the output, can be expanded forward in place into rows of three bytes per pixel.
inline bool PaletteFits(int columns, int rows, std::size_t rowStride, std::size_t indexBytes,
                        std::size_t outputSize) noexcept
{
    return columns > 0 && rows > 0 && rowStride >= 3 * std::size_t(columns) &&
           outputSize >= rowStride * std::size_t(rows) &&
           outputSize >= std::size_t(columns) * std::size_t(rows) * indexBytes;
}

// Maps the indices in the output's tail forward into blue, green, red pixels. Each index is read
// before its pixel is written, and a pixel never reaches an index not yet read (the output holds
// rowStride x rows bytes and a pixel is wider than an index); row padding is zeroed.
template <typename Index>
void ExpandPaletteTail(std::uint8_t* output, std::size_t outputSize, int columns, int rows, std::size_t rowStride,
                       const PaletteTable& palette) noexcept
{
    const std::size_t count = std::size_t(columns) * std::size_t(rows);
    const std::uint8_t* indices = output + outputSize - count * sizeof(Index);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = output + std::size_t(y) * rowStride;
        for (int x = 0; x < columns; ++x) {
            Index index;
            std::memcpy(&index, indices + (std::size_t(y) * std::size_t(columns) + std::size_t(x)) * sizeof(Index),
                        sizeof(Index));
            const PaletteEntry& entry = palette.Lookup(static_cast<std::int32_t>(index));
            row[3 * std::size_t(x)] = entry.blue;
            row[3 * std::size_t(x) + 1] = entry.green;
            row[3 * std::size_t(x) + 2] = entry.red;
        }
        std::memset(row + 3 * std::size_t(columns), 0, rowStride - 3 * std::size_t(columns));
    }
}

}
