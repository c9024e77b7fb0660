#pragma once
// The cache behind every LUT kind: one per kind, holding the live LUTs of that kind ordered by
// their descriptors (so that equal descriptors share one LUT) and the most recently released
// ones, up to `IdleLimit`, for reuse.
//
// A cached LUT is a copy of the descriptor it was made for and never changes, so it is its own
// key. Its count is dropped under the kind's lock: a look-up raises it under the same lock, so a
// LUT whose count reached 0 is either found again or parked before anyone else sees it, and a
// LUT is never used after an eviction deleted it. LUTs are computed, and deleted, outside the
// lock (deleting one may release VOI LUT data or value counts, whose buffers are accounted).
#include "core/events/intrusive_ptr.h"
#include "imagedata/Lut.h"
#include "imagedata/LutDescriptor.h"

#include <cstddef>
#include <list>
#include <mutex>
#include <new>
#include <set>
#include <utility>

namespace ImageDataLut {

template <class LutClass, class Descriptor, std::size_t IdleLimit>
class CachedLut : public Lut, public Descriptor {
public:
    // The LUT for `descriptor`: an equal live or idle one, or a new one computed now. Two threads
    // may compute equal LUTs at the same time; the first to finish is indexed, and the other is
    // returned to its caller alone and deleted at its last release.
    static utility::intrusive_ptr<Lut> Get(const Descriptor& descriptor)
    {
        Cache& cache = GetCache();
        {
            std::lock_guard lock(cache.lock);
            const auto found = cache.index.find(&descriptor);
            if (found != cache.index.end()) {
                const auto* lut = static_cast<const CachedLut*>(static_cast<const Descriptor*>(*found));
                if (lut->m_idle) {
                    cache.idle.erase(lut->m_idlePosition);
                    lut->m_idle = false;
                }
                // Raised under the lock, so that a release racing with this look-up sees it.
                return utility::intrusive_ptr<Lut>(const_cast<CachedLut*>(lut));
            }
        }
        LutClass* created = new (std::nothrow) LutClass(descriptor);
        if (created == nullptr)
            return nullptr;
        utility::intrusive_ptr<Lut> result(created);
        static_cast<CachedLut*>(created)->m_computed = created->Compute();
        std::lock_guard lock(cache.lock);
        static_cast<CachedLut*>(created)->m_indexed = cache.index.insert(static_cast<const Descriptor*>(created)).second;
        return result;
    }

    const LutDescriptor& GetDescriptor() const override { return *this; }
    // Whether the computation built a table.
    bool IsComputed() const { return m_computed; }

    // Counts of the kind's cache, for tests and statistics.
    static std::size_t GetIdleCount()
    {
        std::lock_guard lock(GetCache().lock);
        return GetCache().idle.size();
    }
    static std::size_t GetIndexedCount()
    {
        std::lock_guard lock(GetCache().lock);
        return GetCache().index.size();
    }

    // Deletes every idle LUT of the kind; LUTs in use stay.
    static void DropIdle()
    {
        Cache& cache = GetCache();
        std::list<const CachedLut*> doomed;
        {
            std::lock_guard lock(cache.lock);
            for (const CachedLut* lut : cache.idle) {
                lut->m_idle = false;
                cache.index.erase(static_cast<const Descriptor*>(lut));
            }
            doomed.swap(cache.idle);
        }
        for (const CachedLut* lut : doomed)
            delete lut;
    }

    void ReleaseReference() const noexcept override
    {
        const CachedLut* doomed[2] = {nullptr, nullptr};
        {
            std::lock_guard lock(GetCache().lock);
            if (m_count.fetch_sub(1) != 1)
                return;
            Park(doomed);
        }
        delete doomed[0];
        delete doomed[1];
    }

protected:
    explicit CachedLut(const Descriptor& descriptor) : Descriptor(descriptor) {}

private:
    struct Less {
        using is_transparent = void;
        bool operator()(const LutDescriptor* a, const LutDescriptor* b) const { return a->Compare(*b) < 0; }
    };
    struct Cache {
        std::mutex lock; // guards index, idle and the index/idle state of every LUT of the kind
        std::set<const LutDescriptor*, Less> index;
        std::list<const CachedLut*> idle; // least recently released first
    };

    // Never destroyed: idle LUTs stay until the process ends, and a LUT released during exit
    // still finds its cache.
    static Cache& GetCache()
    {
        static Cache* const cache = new Cache();
        return *cache;
    }

    // With the count at 0 and the lock held: parks the LUT in the idle list, evicting the least
    // recently released one when the list is full. What is to be deleted goes to `doomed`.
    void Park(const CachedLut* (&doomed)[2]) const
    {
        Cache& cache = GetCache();
        if (!m_indexed) {
            // An equal LUT is indexed: nobody can find this one again.
            doomed[0] = this;
            return;
        }
        if (cache.idle.size() >= IdleLimit) {
            const CachedLut* oldest = cache.idle.front();
            cache.idle.pop_front();
            oldest->m_idle = false;
            cache.index.erase(static_cast<const Descriptor*>(oldest));
            doomed[1] = oldest;
        }
        m_idlePosition = cache.idle.insert(cache.idle.end(), this);
        m_idle = true;
    }

    // The members below are guarded by the kind's lock.
    bool m_indexed = false;
    mutable bool m_idle = false;
    mutable typename std::list<const CachedLut*>::iterator m_idlePosition;
    bool m_computed = false; // written before the LUT is published
};

}
