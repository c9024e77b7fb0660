#pragma once
// A (column, row) pair of signed ints packed into one 64-bit value, the column in the low half
// and the row in the high half. It carries grid positions, table positions, scroll positions and
// (pane index, cell index) pairs; (-1, -1) means none.
#include <cstdint>

struct PackedPosition {
    std::int32_t column = -1;
    std::int32_t row = -1;

    constexpr PackedPosition() = default;
    constexpr PackedPosition(std::int32_t positionColumn, std::int32_t positionRow)
        : column(positionColumn), row(positionRow)
    {
    }

    static constexpr PackedPosition None() { return {}; }
    static constexpr PackedPosition FromPacked(std::uint64_t value)
    {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFFu)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 32))};
    }
    constexpr std::uint64_t Packed() const
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32);
    }
    constexpr bool IsNone() const { return column == -1 && row == -1; }

    friend constexpr bool operator==(const PackedPosition&, const PackedPosition&) = default;
};
