#pragma once
// Reading the 16-bit little-endian words of a control-style program, which may lie at any byte
// alignment (a name operand of odd length shifts every word after it).
#include <cstddef>
#include <cstdint>

namespace skinned {

inline std::uint16_t ReadWord(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// Operand `index` of a record whose operand words begin at `operands`.
inline std::uint16_t Operand(const std::uint8_t* operands, std::size_t index)
{
    return ReadWord(operands + 2 * index);
}

// Straight ARGB channels.
inline std::uint32_t AlphaOf(std::uint32_t argb) { return argb >> 24; }
inline std::uint32_t RedOf(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
inline std::uint32_t GreenOf(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
inline std::uint32_t BlueOf(std::uint32_t argb) { return argb & 0xFF; }
inline std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

}
