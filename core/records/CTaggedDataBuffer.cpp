#include "core/records/CTaggedDataBuffer.h"

#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kElementMarker = 0x454C4454; // "TDLE"
constexpr std::uint32_t kItemMarker = 0x4D544954;    // "TITM"

// Reads a little-endian number of `width` bytes when it fits in `remaining`.
bool ReadNumber(const std::uint8_t*& cursor, std::uint32_t& remaining, std::uint32_t width, std::uint32_t& value)
{
    if (width > remaining)
        return false;
    value = 0;
    for (std::uint32_t i = 0; i < width; ++i)
        value |= std::uint32_t{cursor[i]} << (8 * i);
    cursor += width;
    remaining -= width;
    return true;
}

struct ElementHeader {
    bool sequence = false;
    std::uint32_t delta = 0;
    std::uint32_t headerSize = 0;
    std::uint32_t dataLength = 0;
};

// Reads one element header; the data must then fit in what is left.
bool ReadElementHeader(const std::uint8_t*& cursor, std::uint32_t& remaining, ElementHeader& header)
{
    if (remaining < 1)
        return false;
    const std::uint8_t first = *cursor++;
    --remaining;
    header.sequence = (first & 0x80) != 0;
    const std::uint32_t deltaWidth = ((first >> 5) & 3u) + 1;
    const std::uint32_t code = first & 0x1Fu;
    if (!ReadNumber(cursor, remaining, deltaWidth, header.delta))
        return false;
    std::uint32_t lengthWidth = 0;
    if (code < 28) {
        header.dataLength = code + 1;
    } else {
        lengthWidth = code - 27;
        if (!ReadNumber(cursor, remaining, lengthWidth, header.dataLength))
            return false;
    }
    header.headerSize = 1 + deltaWidth + lengthWidth;
    return header.dataLength <= remaining;
}

bool ReadItemPrefix(const std::uint8_t*& cursor, std::uint32_t& remaining, std::uint32_t& prefixSize,
                    std::uint32_t& contentLength)
{
    if (remaining < 1)
        return false;
    const std::uint8_t first = *cursor++;
    --remaining;
    std::uint32_t width = 0;
    if (first <= 252)
        contentLength = first;
    else {
        width = first - 251u; // 253: 2 bytes, 254: 3, 255: 4
        if (!ReadNumber(cursor, remaining, width, contentLength))
            return false;
    }
    prefixSize = 1 + width;
    return contentLength <= remaining;
}

using Element = CTaggedDataBuffer::Element;
using SequenceItem = CTaggedDataBuffer::SequenceItem;

bool ParseItem(SequenceItem& item, int depth);

bool ParseSequence(Element& sequence, int depth)
{
    if (depth > CTaggedDataBuffer::kMaxNestingDepth)
        return false;
    const std::uint8_t* cursor = sequence.data;
    std::uint32_t remaining = sequence.dataLength;
    while (remaining > 0) {
        auto item = std::make_unique<SequenceItem>();
        item->handleMarker = kItemMarker;
        if (!ReadItemPrefix(cursor, remaining, item->prefixSize, item->contentLength))
            return false;
        item->content = cursor;
        item->number = static_cast<std::uint32_t>(sequence.items.size());
        item->parent = &sequence;
        cursor += item->contentLength;
        remaining -= item->contentLength;
        SequenceItem& added = *sequence.items.emplace_back(std::move(item));
        if (!ParseItem(added, depth))
            return false;
    }
    return true;
}

bool ParseItem(SequenceItem& item, int depth)
{
    const std::uint8_t* cursor = item.content;
    std::uint32_t remaining = item.contentLength;
    std::uint32_t tag = 0;
    while (remaining > 0) {
        ElementHeader header;
        if (!ReadElementHeader(cursor, remaining, header))
            return false;
        tag += header.delta;
        if (item.elements.count(tag) != 0)
            return false;
        auto element = std::make_unique<Element>();
        element->handleMarker = kElementMarker;
        element->kind = header.sequence ? kTdbSequenceElement : kTdbDataElement;
        element->tag = tag;
        element->headerSize = header.headerSize;
        element->dataLength = header.dataLength;
        element->data = cursor;
        element->parent = &item;
        element->itemNumber = item.number;
        cursor += header.dataLength;
        remaining -= header.dataLength;
        Element& added = *item.elements.emplace(tag, std::move(element)).first->second;
        if (header.sequence && !ParseSequence(added, depth + 1))
            return false;
    }
    return true;
}

// Walks the elements of one item's content. Returns false on malformed bytes; `stopped` is
// set when the callback ended the walk.
bool WalkItem(const std::uint8_t* content, std::uint32_t length, TdbWalkCallback callback, void* context, int depth,
              bool& stopped)
{
    const std::uint8_t* cursor = content;
    std::uint32_t remaining = length;
    std::uint32_t tag = 0;
    bool first = true;
    while (remaining > 0) {
        ElementHeader header;
        if (!ReadElementHeader(cursor, remaining, header))
            return false;
        // A zero delta after the first element repeats the tag before it.
        if (!first && header.delta == 0)
            return false;
        first = false;
        tag += header.delta;
        const std::uint8_t* data = cursor;
        cursor += header.dataLength;
        remaining -= header.dataLength;
        if (!header.sequence) {
            if (callback(context, kTdbEventData, 0, tag, 0, data, header.dataLength) == kTdbWalkStop) {
                stopped = true;
                return true;
            }
            continue;
        }
        if (depth + 1 > CTaggedDataBuffer::kMaxNestingDepth)
            return false;
        const int begin = callback(context, kTdbEventSequenceBegin, 1, tag, 0, data, header.dataLength);
        if (begin == kTdbWalkStop) {
            stopped = true;
            return true;
        }
        if (begin == kTdbWalkSkip)
            continue;
        const std::uint8_t* itemCursor = data;
        std::uint32_t itemRemaining = header.dataLength;
        std::uint32_t number = 0;
        while (itemRemaining > 0) {
            std::uint32_t prefixSize = 0;
            std::uint32_t contentLength = 0;
            if (!ReadItemPrefix(itemCursor, itemRemaining, prefixSize, contentLength))
                return false;
            const std::uint8_t* itemContent = itemCursor;
            itemCursor += contentLength;
            itemRemaining -= contentLength;
            const int itemResult = callback(context, kTdbEventItemBegin, 1, tag, number, itemContent, contentLength);
            if (itemResult == kTdbWalkStop) {
                stopped = true;
                return true;
            }
            if (itemResult != kTdbWalkSkip) {
                if (!WalkItem(itemContent, contentLength, callback, context, depth + 1, stopped))
                    return false;
                if (stopped)
                    return true;
            }
            ++number;
        }
        if (callback(context, kTdbEventSequenceEnd, 1, tag, 0, nullptr, 0) == kTdbWalkStop) {
            stopped = true;
            return true;
        }
    }
    return true;
}

}

CTaggedDataBuffer::CTaggedDataBuffer()
{
    m_root.handleMarker = kElementMarker;
    Reset();
}

CTaggedDataBuffer::~CTaggedDataBuffer() = default;

void CTaggedDataBuffer::Reset()
{
    m_root.items.clear();
    m_owned.reset();
    m_root.kind = kTdbSequenceElement;
    m_root.data = nullptr;
    m_root.dataLength = 0;
    auto item = std::make_unique<SequenceItem>();
    item->handleMarker = kItemMarker;
    item->parent = &m_root;
    m_rootItem = m_root.items.emplace_back(std::move(item)).get();
}

bool CTaggedDataBuffer::Load(const std::uint8_t* bytes, std::uint32_t length, bool copy)
{
    Reset();
    if (bytes == nullptr && length > 0)
        return false;
    const std::uint8_t* source = bytes;
    if (copy && length > 0) {
        m_owned.reset(new (std::nothrow) std::uint8_t[length]);
        if (!m_owned)
            return false;
        std::memcpy(m_owned.get(), bytes, length);
        source = m_owned.get();
    }
    m_root.data = source;
    m_root.dataLength = length;
    m_rootItem->content = source;
    m_rootItem->contentLength = length;
    bool parsed = false;
    try {
        parsed = ParseItem(*m_rootItem, 0);
    } catch (const std::bad_alloc&) {
        parsed = false;
    }
    if (!parsed)
        Reset();
    return parsed;
}

_HTDBELEMENT* CTaggedDataBuffer::FindElement(_HTDBITEM* item, std::uint32_t tag) const
{
    if (item == nullptr)
        item = m_rootItem;
    if (item->handleMarker != kItemMarker)
        return nullptr;
    const auto& elements = static_cast<SequenceItem*>(item)->elements;
    const auto found = elements.find(tag);
    return found == elements.end() ? nullptr : found->second.get();
}

bool CTaggedDataBuffer::GetElementInfo(_HTDBELEMENT* element, int* kind, std::uint32_t* tag, std::uint32_t* dataLength,
                                       const std::uint8_t** data) const
{
    if (element == nullptr || element->handleMarker != kElementMarker)
        return false;
    const auto* e = static_cast<const Element*>(element);
    if (kind != nullptr)
        *kind = e->kind;
    if (tag != nullptr)
        *tag = e->tag;
    if (dataLength != nullptr)
        *dataLength = e->dataLength;
    if (data != nullptr)
        *data = e->data;
    return true;
}

int CTaggedDataBuffer::GetItemCount(_HTDBELEMENT* element) const
{
    if (element == nullptr || element->handleMarker != kElementMarker)
        return -1;
    const auto* e = static_cast<const Element*>(element);
    if (e->kind != kTdbSequenceElement)
        return -1;
    return static_cast<int>(e->items.size());
}

_HTDBITEM* CTaggedDataBuffer::GetItem(_HTDBELEMENT* element, std::uint32_t itemNumber) const
{
    const int count = GetItemCount(element);
    if (count < 0 || itemNumber >= static_cast<std::uint32_t>(count))
        return nullptr;
    return static_cast<Element*>(element)->items[itemNumber].get();
}

bool CTaggedDataBuffer::Walk(const std::uint8_t* bytes, std::uint32_t length, TdbWalkCallback callback, void* context)
{
    if ((bytes == nullptr && length > 0) || callback == nullptr)
        return false;
    bool stopped = false;
    return WalkItem(bytes, length, callback, context, 0, stopped);
}
