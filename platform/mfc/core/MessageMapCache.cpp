#include "platform/mfc/core/MessageMapCache.h"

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

namespace {

const MessageMapEntry* SearchCommandEntry(const MessageMap* map, UINT message, UINT code, UINT id)
{
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.kind == MessageMapEntryKind::Command && entry.message == message && entry.code == code &&
                id >= entry.firstId && id <= entry.lastId)
                return &entry;
        }
    }
    return nullptr;
}

struct CommandSlot {
    const MessageMap* map = nullptr;
    UINT message = 0;
    UINT code = 0;
    UINT id = 0;
    const MessageMapEntry* entry = nullptr;
};

constexpr std::size_t kCommandSlots = 2048;

std::size_t CommandSlotOf(const MessageMap* map, UINT message, UINT code, UINT id)
{
    std::uintptr_t key = reinterpret_cast<std::uintptr_t>(map) >> 3;
    key = key * 31 + message;
    key = key * 31 + code;
    key = key * 0x9E3779B1u + id;
    return static_cast<std::size_t>((key >> 11) ^ key) & (kCommandSlots - 1);
}

}

const MessageMapEntry* platform::CachedCommandEntry(const MessageMap* map, UINT message, UINT code, UINT id)
{
    thread_local std::array<CommandSlot, kCommandSlots> cache{};
    CommandSlot& slot = cache[CommandSlotOf(map, message, code, id)];
    if (slot.map == map && slot.message == message && slot.code == code && slot.id == id)
        return slot.entry;
    const MessageMapEntry* entry = SearchCommandEntry(map, message, code, id);
    slot = CommandSlot{map, message, code, id, entry};
    return entry;
}
