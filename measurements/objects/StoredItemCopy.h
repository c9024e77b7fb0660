#pragma once
// The copy of a stored item that a measurement read from it keeps, to write it back unchanged:
// the item's bytes in explicit VR little endian, which cost one buffer to keep and to release,
// made into an item again only when one is asked for. An item that those bytes cannot give back
// element for element (a value of odd length, which writing pads, an element whose VR the
// toolkit does not know, a value too long for its VR's length field) is kept as a copy of the
// item itself.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class DcmItem;

class StoredItemCopy {
public:
    StoredItemCopy() = default;
    StoredItemCopy(const StoredItemCopy&) = delete;
    StoredItemCopy& operator=(const StoredItemCopy&) = delete;
    ~StoredItemCopy();

    // Keeps a copy of the item in place of what was kept. The item is only read; it is not const
    // because the toolkit's writer is not.
    void Keep(DcmItem& item);
    void Clear();
    bool IsEmpty() const;

    // A new item equal to the one kept, which the caller owns; null when nothing is kept or it
    // cannot be made.
    std::unique_ptr<DcmItem> MakeItem() const;
    // The item kept, made once on the first call and kept until the next Keep or Clear; null
    // when nothing is kept.
    const DcmItem* GetItem() const;

private:
    std::vector<std::uint8_t> m_bytes;
    // The item itself when its bytes cannot hold it, or the one GetItem made from the bytes.
    mutable std::unique_ptr<DcmItem> m_item;
    mutable std::mutex m_itemMutex;
};
