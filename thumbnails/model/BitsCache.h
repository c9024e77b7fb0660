#pragma once
// A cache of rendered pixels by key that keeps at most kMaxCount entries and drops those not used
// for more than kMaxAge. Each entry is one node that sits in the use list and in the key set at
// once, so that a hit moves it to the end of the use list by relinking, never by copying. The
// cache has neither lock nor clock of its own: the derived cache holds the lock around every call
// and hands in "now".
#include "core/events/IntrusiveList.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Bitmaps {

namespace detail {

struct UseListTag;

// One entry: the key, the bytes as the caller stored them and the time of the last use.
template <class Key>
struct Item : events::detail::ListHook<UseListTag> {
    Item(Key itemKey, std::shared_ptr<const std::byte[]> itemBits, std::chrono::steady_clock::time_point used)
        : key(std::move(itemKey)), bits(std::move(itemBits)), lastUse(used)
    {
    }
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    Key key;
    std::shared_ptr<const std::byte[]> bits;
    std::chrono::steady_clock::time_point lastUse;
};

}

// `Key` is a value with a strict weak order `operator<`; keys neither less than the other are
// one entry.
template <class Key>
class BitsCache {
public:
    using Clock = std::chrono::steady_clock;
    using Bits = std::shared_ptr<const std::byte[]>;

    // An entry last used exactly kMaxAge ago stays.
    static constexpr Clock::duration kMaxAge = std::chrono::seconds(120);
    static constexpr std::size_t kMaxCount = 1024;

    // Empty, without allocating: a process-wide cache is made before start-up code runs.
    constexpr BitsCache() = default;
    virtual ~BitsCache() = default;
    BitsCache(const BitsCache&) = delete;
    BitsCache& operator=(const BitsCache&) = delete;

protected:
    // A copy of the entry's bytes, which becomes the most recently used one; null on a miss.
    Bits Find(const Key& key, Clock::time_point now)
    {
        const auto position = LowerBound(key);
        if (position == m_keySet.end() || key < (*position)->key)
            return nullptr;
        Item& item = **position;
        m_useList.Remove(item);
        item.lastUse = now;
        m_useList.PushBack(item);
        return item.bits;
    }

    // Stores `bits` under `key` unless an equal key is cached, whose entry keeps its bytes and its
    // last use; then applies the limits.
    void Add(Key key, Bits bits, Clock::time_point now)
    {
        const auto position = LowerBound(key);
        if (position == m_keySet.end() || key < (*position)->key) {
            // Linked only once the key set holds it, so that a failed insertion leaves no entry
            // in the use list that nothing owns.
            Item& item = **m_keySet.insert(position, std::make_unique<Item>(std::move(key), std::move(bits), now));
            m_useList.PushBack(item);
        }
        Purge(now);
    }

    // Drops the least recently used entries while there are more than kMaxCount or the least
    // recently used one was last used more than kMaxAge before `now`.
    void Purge(Clock::time_point now)
    {
        while (Item* oldest = m_useList.First()) {
            if (m_keySet.size() <= kMaxCount && now - oldest->lastUse <= kMaxAge)
                return;
            Erase(LowerBound(oldest->key));
        }
    }

    // Drops every entry. Bytes handed out stay valid with their holders.
    void Clear()
    {
        while (Item* item = m_useList.First())
            m_useList.Remove(*item);
        m_keySet.clear();
    }

    std::size_t GetCount() const { return m_keySet.size(); }

private:
    using Item = detail::Item<Key>;
    // Ascending by key; owns the entries.
    using KeySet = std::vector<std::unique_ptr<Item>>;

    typename KeySet::iterator LowerBound(const Key& key)
    {
        return std::lower_bound(
            m_keySet.begin(), m_keySet.end(), key,
            [](const std::unique_ptr<Item>& item, const Key& wanted) { return item->key < wanted; });
    }

    void Erase(typename KeySet::iterator position)
    {
        m_useList.Remove(**position);
        m_keySet.erase(position);
    }

    // The same entries as m_keySet, least recently used first.
    events::detail::IntrusiveList<Item, detail::UseListTag> m_useList;
    KeySet m_keySet;
};

}
