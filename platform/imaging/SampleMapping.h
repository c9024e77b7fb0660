#pragma once
// The kit's mapping of 16-bit samples to 8-bit ones through a table, for the loops of this folder
// only.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace imaging {

// out[i] = table[in[i]] for i below `count`; the table holds 65,536 entries. A look-up per sample
// cannot be vectorised, so eight results are gathered into one word and stored at once: that
// leaves the loop one load per sample besides its table read.
inline void MapSamples(const std::uint16_t* __restrict in, const std::uint8_t* __restrict table, std::size_t count,
                       std::uint8_t* __restrict out)
{
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= count; i += 8) {
            const std::uint64_t word =
                std::uint64_t{table[in[i]]} | std::uint64_t{table[in[i + 1]]} << 8 |
                std::uint64_t{table[in[i + 2]]} << 16 | std::uint64_t{table[in[i + 3]]} << 24 |
                std::uint64_t{table[in[i + 4]]} << 32 | std::uint64_t{table[in[i + 5]]} << 40 |
                std::uint64_t{table[in[i + 6]]} << 48 | std::uint64_t{table[in[i + 7]]} << 56;
            std::memcpy(out + i, &word, sizeof word);
        }
    }
    for (; i < count; ++i)
        out[i] = table[in[i]];
}

}
