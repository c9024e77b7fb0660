#pragma once
// A read-only byte stream over a frame's value bytes that steps over the 8-byte item headers of
// a run of encapsulated items: the stream holds the items' values end to end, and its length is
// their sum (each item clipped to the bytes present).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ImageData {

class ItemStream {
public:
    ItemStream(const std::uint8_t* data, std::size_t length, bool multiItem);

    std::size_t Length() const noexcept { return m_length; }
    std::size_t Position() const noexcept { return m_position; }
    // Copies up to count bytes from the position on and moves behind them; the count copied.
    std::size_t Read(std::uint8_t* target, std::size_t count);
    // Moves to an absolute position; false (and no move) beyond the end.
    bool Seek(std::size_t position);

private:
    std::vector<std::span<const std::uint8_t>> m_items;
    std::size_t m_length = 0;
    std::size_t m_position = 0;
    std::size_t m_item = 0;        // item holding the position
    std::size_t m_itemOffset = 0;  // position within that item
};

}
