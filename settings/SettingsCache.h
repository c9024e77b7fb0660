#pragma once
// The caches of the settings getters and the one lock that guards them.
//
// A getter reads its setting once and keeps it in a process-wide cache that starts at the
// setting's unread mark. ResetCache puts every cache back to its mark, so that the next call
// reads the store again, except the few settings that keep their first value for the whole run.
// A setter stores the new value into its getter's cache before it writes the store.
//
// Record, map and text caches are touched only under the settings lock. A single-value cache is
// one atomic word: a getter that takes no lock may race on its first read, in which case both
// callers read the same stored value and store the same result.
#include <atomic>
#include <mutex>

namespace Settings {

// One re-entrant lock for the whole run. Taken by the locked getters and setters, the record
// and map caches and ResetCache. No other lock is taken while it is held, except the profile
// primitives' own.
std::recursive_mutex& GetSettingsLock();

// Puts every cache back to its unread mark and drops the cached records. Runs once during the
// application's start-up and again after the options dialogs.
void ResetCache();

enum class CacheLifetime {
    UntilReset, // put back to its unread mark by ResetCache
    Process,    // keeps its first value for the whole run
};

// Something ResetCache puts back. Instances are static objects: each registers itself while
// the program's static objects are constructed, before any thread runs.
class ResettableCache {
public:
    ResettableCache(const ResettableCache&) = delete;
    ResettableCache& operator=(const ResettableCache&) = delete;
    virtual void Reset() = 0;

    // Called by ResetCache under the settings lock.
    static void ResetAll();

protected:
    explicit ResettableCache(CacheLifetime lifetime);
    ~ResettableCache() = default;

private:
    ResettableCache* m_next = nullptr;
};

// The cache of one value: an atomic word with its unread mark.
template <typename T>
class CachedValue final : public ResettableCache {
public:
    explicit CachedValue(T unread, CacheLifetime lifetime = CacheLifetime::UntilReset)
        : ResettableCache(lifetime), m_unread(unread), m_value(unread)
    {
    }
    T Load() const { return m_value.load(std::memory_order_relaxed); }
    void Store(T value) { m_value.store(value, std::memory_order_relaxed); }
    bool IsUnread() const { return Load() == m_unread; }
    void Reset() override { Store(m_unread); }

private:
    const T m_unread;
    std::atomic<T> m_value;
};

// A reset step of a record or map cache, run under the settings lock.
class CacheResetStep final : public ResettableCache {
public:
    explicit CacheResetStep(void (*step)()) : ResettableCache(CacheLifetime::UntilReset), m_step(step) {}
    void Reset() override { m_step(); }

private:
    void (*m_step)();
};

}
