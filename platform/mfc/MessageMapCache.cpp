#include "platform/mfc/MessageMapCache.h"

#include <array>
#include <cstdint>

const MessageMapEntry* platform::SearchMessageEntry(const MessageMap* map, UINT message, MessageMapEntryKind kind)
{
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.kind == kind && entry.Message() == message && (entry.registeredMessage == nullptr || message != 0))
                return &entry;
        }
    }
    return nullptr;
}

namespace {

// Direct-mapped: a slot holds the last answer for one (map, message) pair. Tables never change
// once compiled and registered numbers are fixed before windows get them, so answers stay true.
struct CacheSlot {
    const MessageMap* map = nullptr;
    UINT message = 0;
    const MessageMapEntry* entry = nullptr;
};

constexpr std::size_t kCacheSlots = 512;

std::size_t SlotOf(const MessageMap* map, UINT message)
{
    const auto key = reinterpret_cast<std::uintptr_t>(map) ^ (static_cast<std::uintptr_t>(message) * 0x9E3779B1u);
    return static_cast<std::size_t>((key >> 4) ^ key) & (kCacheSlots - 1);
}

}

const MessageMapEntry* platform::CachedMessageEntry(const MessageMap* map, UINT message)
{
    thread_local std::array<CacheSlot, kCacheSlots> cache{};
    CacheSlot& slot = cache[SlotOf(map, message)];
    if (slot.map == map && slot.message == message)
        return slot.entry;
    const MessageMapEntry* entry = SearchMessageEntry(map, message, MessageMapEntryKind::WindowMessage);
    slot = CacheSlot{map, message, entry};
    return entry;
}
