#pragma once
// A compact binary container of numbered elements. An element holds raw bytes or a sequence
// of items; each item holds numbered elements again. Within an item the tags strictly
// increase and are stored as deltas. Loading builds a tree of handles that point into the
// buffer; walking reports the same structure to a callback without building anything.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Handles that callers hold. The marker tells an element from an item handle.
struct _HTDBELEMENT {
    std::uint32_t handleMarker;
};
struct _HTDBITEM {
    std::uint32_t handleMarker;
};

inline constexpr int kTdbDataElement = 0;
inline constexpr int kTdbSequenceElement = 1;

// Events of CTaggedDataBuffer::Walk.
inline constexpr int kTdbEventData = 0;
inline constexpr int kTdbEventSequenceBegin = 1;
inline constexpr int kTdbEventItemBegin = 2;
inline constexpr int kTdbEventSequenceEnd = 3;
// Callback results: 1 skips (a sequence's items, an item's elements), 2 stops the walk, any
// other value goes on.
inline constexpr int kTdbWalkSkip = 1;
inline constexpr int kTdbWalkStop = 2;

using TdbWalkCallback = int (*)(void* context, int event, int sequence, std::uint32_t tag, std::uint32_t itemNumber,
                                const std::uint8_t* data, std::uint32_t length);

class CTaggedDataBuffer {
public:
    // Sequences nest at most this deep; deeper input is refused as malformed, so hostile
    // input cannot exhaust the stack of the recursive reader.
    static constexpr int kMaxNestingDepth = 256;

    struct SequenceItem;

    struct Element : _HTDBELEMENT {
        int kind = kTdbDataElement;
        std::uint32_t tag = 0;
        std::uint32_t headerSize = 0;
        std::uint32_t dataLength = 0;
        const std::uint8_t* data = nullptr;                 // Into the buffer.
        std::vector<std::unique_ptr<SequenceItem>> items;   // Sequences only, by number.
        SequenceItem* parent = nullptr;                     // The item that owns this element.
        std::uint32_t itemNumber = 0;
        bool ownsData = false;
        bool changed = false;
    };

    struct SequenceItem : _HTDBITEM {
        std::uint32_t prefixSize = 0;
        std::uint32_t contentLength = 0;
        const std::uint8_t* content = nullptr;             // Into the buffer.
        std::uint32_t number = 0;
        std::map<std::uint32_t, std::unique_ptr<Element>> elements;
        Element* parent = nullptr;                          // The sequence that owns this item.
        bool changed = false;
    };

    CTaggedDataBuffer();
    virtual ~CTaggedDataBuffer();
    CTaggedDataBuffer(const CTaggedDataBuffer&) = delete;
    CTaggedDataBuffer& operator=(const CTaggedDataBuffer&) = delete;

    // True when the bytes parse. With `copy` the bytes are copied and owned, otherwise
    // borrowed and must outlive every handle. On failure the tree is empty.
    [[nodiscard]] bool Load(const std::uint8_t* bytes, std::uint32_t length, bool copy);
    void Reset();

    // The element of `item` (null: the top level) with exactly `tag`, or null.
    _HTDBELEMENT* FindElement(_HTDBITEM* item, std::uint32_t tag) const;
    // False when the handle is not an element. Each out may be null.
    bool GetElementInfo(_HTDBELEMENT* element, int* kind, std::uint32_t* tag, std::uint32_t* dataLength,
                        const std::uint8_t** data) const;
    // -1 unless the handle is a sequence element.
    int GetItemCount(_HTDBELEMENT* element) const;
    _HTDBITEM* GetItem(_HTDBELEMENT* element, std::uint32_t itemNumber) const;

    // Reports every element, item and sequence end in storage order. False when the bytes are
    // malformed; true otherwise, also when the callback stopped the walk.
    static bool Walk(const std::uint8_t* bytes, std::uint32_t length, TdbWalkCallback callback, void* context);

private:
    std::unique_ptr<std::uint8_t[]> m_owned;
    Element m_root;
    SequenceItem* m_rootItem = nullptr;   // m_root.items[0].
};
