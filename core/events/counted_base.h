#pragma once
// The base of every reference-counted object of the program. A counted object starts with no
// owner and is owned from the first utility::intrusive_ptr that takes it; the last release
// deletes it through its virtual destructor.
#include <atomic>
#include <cstdint>

template <class T>
class counted_base {
public:
    counted_base(const counted_base&) = delete;
    counted_base& operator=(const counted_base&) = delete;

    void add_ref() const noexcept { m_count.fetch_add(1); }

    // Adds a reference only while the object has an owner: refuses once the count has reached
    // zero (the last owner let go and the object is being deleted, or no owner took it yet).
    // For registries that keep plain pointers and hand out references under their lock.
    bool try_add_ref() const noexcept
    {
        std::int32_t count = m_count.load();
        while (count > 0) {
            if (m_count.compare_exchange_weak(count, count + 1))
                return true;
        }
        return false;
    }

// GCC 12 warns of a delete at a non-zero offset when it inlines this release into code that holds
// an object whose counted base is not its first base; the delete goes through the virtual
// destructor, which deletes the whole object.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif
    void release() const noexcept
    {
        // The flag stops a second deletion when the destructor itself takes and drops a
        // temporary reference to the dying object.
        if (m_count.fetch_sub(1) == 1 && !m_destroying) {
            m_destroying = true;
            delete this;
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    std::int32_t use_count() const noexcept { return m_count.load(); }

protected:
    counted_base() noexcept = default;
    virtual ~counted_base() = default;

    // For objects that must never be deleted by a release (a shared static instance):
    // raises the count once and marks the object as already being destroyed.
    void pin_forever() const noexcept
    {
        m_count.fetch_add(1);
        m_destroying = true;
    }

private:
    mutable std::atomic<std::int32_t> m_count{0};
    mutable bool m_destroying = false;

    friend void intrusive_ptr_add_ref(const counted_base* object) noexcept { object->add_ref(); }
    friend void intrusive_ptr_release(const counted_base* object) noexcept { object->release(); }
};
