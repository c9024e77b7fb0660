#pragma once
// The small vector pictures of the mammography hanging protocols (an overview, the CC, ML and MLO
// views of each breast, current and prior, their tomosynthesis forms, placeholders, a plus sign,
// the letters L and R, identification marks and the prior numbers 1 to 9): for each, its "EMF"
// resource number in the language pack, its symbolic name and its view code. The picture pool
// loads the pictures by number and finds them by name or view code.
#include <array>
#include <cstdint>

struct MammoPictureEntry {
    std::int32_t resourceId = 0; // 0 ends the table
    const char* name = nullptr;  // null in the end row
    std::uint32_t viewCode = 0;  // a mammography view code
};

// The grid code of a picture that shows `first` by `second` views: the first count in bits 4-7,
// the second in bits 0-3, each kept to four bits (the mammography layouts code grids so).
constexpr std::uint32_t MammoGridViewCode(int first, int second) noexcept
{
    return ((static_cast<std::uint32_t>(first) & 0xFu) << 4) | (static_cast<std::uint32_t>(second) & 0xFu);
}

// View-code parts: the breast, the study, the projection group and tomosynthesis.
inline constexpr std::uint32_t kMammoViewLeft = 0x100;
inline constexpr std::uint32_t kMammoViewRight = 0x200;
inline constexpr std::uint32_t kMammoViewPrior = 0x4000;
inline constexpr std::uint32_t kMammoViewCC = 0x10000;
inline constexpr std::uint32_t kMammoViewML = 0x20000;
inline constexpr std::uint32_t kMammoViewMLO = 0x40000;
inline constexpr std::uint32_t kMammoViewNoProjection = 0x80000;
inline constexpr std::uint32_t kMammoViewTomosynthesis = 0x100000;

// 59 pictures, then the end row; consumers walk it until a row whose resourceId is 0.
extern const std::array<MammoPictureEntry, 60> MammoPictureTable;
