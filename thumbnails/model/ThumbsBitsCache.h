#pragma once
// The process-wide cache of the captions the thumbnail grids render: the pixels of a caption by
// its text and the size of its rectangle, emptied when the caption font colour or style changes.
// Grids of every interface thread share it; each call holds the cache's lock throughout.
#include "platform/base/Types.h"
#include "thumbnails/model/BitsCache.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace Thumbs {

namespace detail {

struct Key {
    std::wstring text;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// By text (ordinal, by character value), then width, then height.
bool operator<(const Key& left, const Key& right);

}

class BitsCache : public Bitmaps::BitsCache<detail::Key> {
public:
    // The one cache of the process. Usable before and after start-up code: nothing in it needs
    // to be initialised at run time.
    static BitsCache& Instance();

    // The cached pixels of the caption `text` in a rectangle of `rect`'s size, null on a miss.
    // When the caption font colour or style differs from what the entries were rendered in, every
    // entry is dropped and the call misses.
    [[nodiscard]] Bits Find(const std::wstring& text, const RECT& rect);
    // Keeps `bits` (width x height x 4 bytes of 32-bit pixels for a caption) for the caption
    // unless it is cached already, then applies the limits. The settings are not looked at.
    void Add(const std::wstring& text, const RECT& rect, Bits bits);
    // Drops the entries not used for more than 120 seconds and the least recently used ones
    // beyond 1024.
    void Purge();
    // Drops every entry; the caption settings they were rendered in stay noted.
    void Clear();
    std::size_t GetCount();

private:
    constexpr BitsCache() = default;

    static BitsCache s_instance;

    std::mutex m_lock; // Guards the entries of the base and the stamps below.
    // The caption font colour (0x00BBGGRR) and style the entries were rendered in.
    std::int32_t m_fontColourStamp = 0;
    std::int32_t m_styleStamp = 0;
};

}
