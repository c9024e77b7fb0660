#include "imagedata/ItemStream.h"

#include "imagedata/ItemReader.h"

#include <algorithm>
#include <cstring>

namespace ImageData {

ItemStream::ItemStream(const std::uint8_t* data, std::size_t length, bool multiItem)
{
    ItemReader reader;
    if (!reader.Start(data, length, 0, multiItem))
        return;
    for (auto item = reader.Next(); !item.empty(); item = reader.Next()) {
        m_items.push_back(item);
        m_length += item.size();
    }
}

std::size_t ItemStream::Read(std::uint8_t* target, std::size_t count)
{
    std::size_t copied = 0;
    while (copied < count && m_item < m_items.size()) {
        const auto& item = m_items[m_item];
        const std::size_t take = std::min(count - copied, item.size() - m_itemOffset);
        std::memcpy(target + copied, item.data() + m_itemOffset, take);
        copied += take;
        m_itemOffset += take;
        if (m_itemOffset == item.size()) {
            ++m_item;
            m_itemOffset = 0;
        }
    }
    m_position += copied;
    return copied;
}

bool ItemStream::Seek(std::size_t position)
{
    if (position > m_length)
        return false;
    m_position = position;
    m_item = 0;
    while (m_item < m_items.size() && position >= m_items[m_item].size()) {
        position -= m_items[m_item].size();
        ++m_item;
    }
    m_itemOffset = position;
    return true;
}

}
