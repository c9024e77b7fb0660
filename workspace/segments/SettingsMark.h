#pragma once
// The settings marks: one bit per display setting of a view. A view keeps two sets of them (the
// settings it holds of its own, and those a segment carries over because they differ from the
// image's defaults); the segments compute both for the bags they show, and the display state an
// image stores is asked for in the same bits.
#include <cstdint>

enum class SettingsMark : std::uint32_t {
    Zoom = 0x01,
    Pan = 0x02,
    WindowLevel = 0x04,
    // The fused series' window/level (a settings bag's third preset).
    Fusion = 0x08,
    Invert = 0x10,
    // The subtraction and filter steps.
    Processing = 0x20,
    // The view was reset as a whole; it stands for every mark above.
    ResetAll = 0x40,
};

// The mask that clears every mark, those to come included.
inline constexpr std::uint32_t kEverySettingsMark = 0xFFFF;

// A set of marks is a plain bit set; these build and test it.
constexpr std::uint32_t MarkBits(SettingsMark mark)
{
    return static_cast<std::uint32_t>(mark);
}

constexpr std::uint32_t operator|(SettingsMark first, SettingsMark second)
{
    return MarkBits(first) | MarkBits(second);
}

constexpr std::uint32_t operator|(std::uint32_t bits, SettingsMark mark)
{
    return bits | MarkBits(mark);
}

constexpr std::uint32_t& operator|=(std::uint32_t& bits, SettingsMark mark)
{
    return bits |= MarkBits(mark);
}

constexpr bool HasMark(std::uint32_t bits, SettingsMark mark)
{
    return (bits & MarkBits(mark)) != 0;
}

// Whether the set holds every mark of `marks` (zoom and pan are acted on as a pair).
constexpr bool HasAllMarks(std::uint32_t bits, std::uint32_t marks)
{
    return (bits & marks) == marks;
}
