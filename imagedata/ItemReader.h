#pragma once
// Walks the value bytes of a frame that may be a run of encapsulated items, stepping over each
// 8-byte item header (tag FFFE,E000 in either byte order). Item lengths are clipped to the bytes
// present, so a header that announces more than the run holds never leads past it.
#include <cstddef>
#include <cstdint>
#include <span>

namespace ImageData {

class ItemReader {
public:
    // Without multiItem the bytes are one item's value; the skip must lie inside it.
    [[nodiscard]] bool Start(const std::uint8_t* data, std::size_t length, std::size_t skip, bool multiItem);
    // The next at most maxBytes value bytes of the current item, moving to the next item when the
    // current one is exhausted; empty when the run is exhausted.
    std::span<const std::uint8_t> Next(std::size_t maxBytes = SIZE_MAX);

private:
    const std::uint8_t* m_position = nullptr;
    std::size_t m_remaining = 0;      // bytes left in the whole run, headers included
    std::size_t m_itemRemaining = 0;  // value bytes left in the current item
    bool m_multiItem = false;
};

// Whether the four bytes read as the item tag, in little- or big-endian order.
bool IsItemTag(const std::uint8_t* bytes) noexcept;
std::uint32_t ReadLittle32(const std::uint8_t* bytes) noexcept;
}
