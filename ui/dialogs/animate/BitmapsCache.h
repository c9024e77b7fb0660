#pragma once
// The image strips of the indicators drawn on one thread, generated once per kind, size and
// frame count and kept for the 100 most recently drawn. Each thread has its own cache; its lock
// keeps a lookup safe also when drawing code of another thread reaches it.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <compare>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace Animate {

class BitmapsCache {
public:
    // A GDI bitmap owned by the cache and by every drawer still holding it; the last one
    // deletes it.
    using Handle = std::shared_ptr<std::remove_pointer_t<HBITMAP>>;

    static constexpr std::size_t kCapacity = 100;

    struct Key {
        Kind kind;
        int width;
        int height;
        int frames;
        auto operator<=>(const Key&) const = default;
    };

    BitmapsCache() = default;
    BitmapsCache(const BitmapsCache&) = delete;
    BitmapsCache& operator=(const BitmapsCache&) = delete;

    // The calling thread's cache, made on first use and destroyed when the thread ends.
    static BitmapsCache& ForThisThread();

    // The strip of `kind` for the size of `rect` and `frameCount` frames stacked top to bottom
    // (32-bit, premultiplied alpha), or none for an empty rectangle, an unknown kind or a strip
    // that could not be made (not kept, so the next lookup tries again).
    Handle Lookup(Kind kind, const CRect& rect, int frameCount);

    std::size_t GetSize() const;

private:
    using Entry = std::pair<Key, Handle>;

    mutable std::mutex m_lock;  // guards m_recency and m_index
    std::list<Entry> m_recency; // most recently used first
    std::map<Key, std::list<Entry>::iterator> m_index;
};

}
