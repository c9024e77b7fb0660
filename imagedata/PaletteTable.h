#pragma once
// The colour palette of a PALETTE COLOR image, as the importer hands it to the frame source: a
// first mapped value and one entry per value holding the output colour bytes (blue, green,
// red, then an unused byte). Values below the first mapped value take the first entry, values
// above the last take the last.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ImageData {

struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t unused = 0;
};

struct PaletteTable {
    std::int32_t firstMapped = 0;
    std::vector<PaletteEntry> entries;

    const PaletteEntry& Lookup(std::int32_t value) const noexcept
    {
        const std::int64_t index = std::int64_t{value} - firstMapped;
        if (index <= 0)
            return entries.front();
        if (index >= std::int64_t(entries.size()))
            return entries.back();
        return entries[std::size_t(index)];
    }
};

}
