#include "imagedata/ItemReader.h"

#include <algorithm>

namespace ImageData {

std::uint32_t ReadLittle32(const std::uint8_t* bytes) noexcept
{
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16) |
           (std::uint32_t(bytes[3]) << 24);
}

bool IsItemTag(const std::uint8_t* bytes) noexcept
{
    const std::uint32_t word = ReadLittle32(bytes);
    return word == 0xE000FFFEu || word == 0x00E0FEFFu;
}

bool ItemReader::Start(const std::uint8_t* data, std::size_t length, std::size_t skip, bool multiItem)
{
    m_position = data;
    m_remaining = data != nullptr ? length : 0;
    m_itemRemaining = 0;
    m_multiItem = multiItem;
    if (!multiItem) {
        if (skip > m_remaining)
            return false;
        m_position += skip;
        m_remaining -= skip;
        m_itemRemaining = m_remaining;
        return true;
    }
    while (skip > 0) {
        const auto piece = Next(skip);
        if (piece.empty())
            return false;
        skip -= piece.size();
    }
    return true;
}

std::span<const std::uint8_t> ItemReader::Next(std::size_t maxBytes)
{
    // Empty items are stepped over, so that an exhausted answer means the run has ended.
    while (m_itemRemaining == 0 && m_multiItem && m_remaining >= 8 && IsItemTag(m_position)) {
        const std::size_t announced = ReadLittle32(m_position + 4);
        m_position += 8;
        m_remaining -= 8;
        m_itemRemaining = std::min(announced, m_remaining);
    }
    const std::size_t count = std::min(maxBytes, m_itemRemaining);
    const std::span<const std::uint8_t> piece(m_position, count);
    m_position += count;
    m_remaining -= count;
    m_itemRemaining -= count;
    return piece;
}

}
