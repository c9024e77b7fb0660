#pragma once
// The events library's own counted base: the same atomic count as the program's counted base,
// without its destruction flag.
#include <atomic>
#include <cstdint>

namespace events::detail {

template <class T>
class counted_base {
public:
    counted_base(const counted_base&) = delete;
    counted_base& operator=(const counted_base&) = delete;

    void add_ref() const noexcept { m_count.fetch_add(1); }
    void release() const noexcept
    {
        if (m_count.fetch_sub(1) == 1)
            delete this;
    }

protected:
    counted_base() noexcept = default;
    virtual ~counted_base() = default;

private:
    mutable std::atomic<std::int32_t> m_count{0};

    friend void intrusive_ptr_add_ref(const counted_base* object) noexcept { object->add_ref(); }
    friend void intrusive_ptr_release(const counted_base* object) noexcept { object->release(); }
};

}
