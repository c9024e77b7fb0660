#pragma once
// The owner type of counted objects. Any class works whose add-reference and release
// functions are found by argument-dependent lookup: intrusive_ptr_add_ref(p) and
// intrusive_ptr_release(p).
#include <compare>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace utility {

template <class T>
class intrusive_ptr {
public:
    using element_type = T;

    constexpr intrusive_ptr() noexcept = default;
    constexpr intrusive_ptr(std::nullptr_t) noexcept {}

    intrusive_ptr(T* object) noexcept : m_object(object)
    {
        if (m_object != nullptr)
            intrusive_ptr_add_ref(m_object);
    }

    intrusive_ptr(const intrusive_ptr& other) noexcept : intrusive_ptr(other.m_object) {}
    intrusive_ptr(intrusive_ptr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    intrusive_ptr(const intrusive_ptr<U>& other) noexcept : intrusive_ptr(other.get())
    {
    }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    intrusive_ptr(intrusive_ptr<U>&& other) noexcept : m_object(other.detach())
    {
    }

    ~intrusive_ptr()
    {
        if (m_object != nullptr)
            intrusive_ptr_release(m_object);
    }

    // The new object gains its reference before the old one loses its own, so assigning a
    // pointer to itself, or to something the old object owns, is safe.
    intrusive_ptr& operator=(const intrusive_ptr& other) noexcept
    {
        intrusive_ptr(other).swap(*this);
        return *this;
    }
    intrusive_ptr& operator=(intrusive_ptr&& other) noexcept
    {
        intrusive_ptr(std::move(other)).swap(*this);
        return *this;
    }
    intrusive_ptr& operator=(T* object) noexcept
    {
        intrusive_ptr(object).swap(*this);
        return *this;
    }

    void reset() noexcept { intrusive_ptr().swap(*this); }
    void reset(T* object) noexcept { intrusive_ptr(object).swap(*this); }

    // Gives up ownership without releasing.
    [[nodiscard]] T* detach() noexcept { return std::exchange(m_object, nullptr); }

    T* get() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    void swap(intrusive_ptr& other) noexcept { std::swap(m_object, other.m_object); }

private:
    T* m_object = nullptr;
};

// Counted objects are ordered and compared by address where no other key is given.
template <class T, class U>
bool operator==(const intrusive_ptr<T>& a, const intrusive_ptr<U>& b) noexcept
{
    return a.get() == b.get();
}
template <class T>
bool operator==(const intrusive_ptr<T>& a, std::nullptr_t) noexcept
{
    return a.get() == nullptr;
}
template <class T, class U>
std::strong_ordering operator<=>(const intrusive_ptr<T>& a, const intrusive_ptr<U>& b) noexcept
{
    return std::compare_three_way{}(a.get(), b.get());
}

template <class T, class U>
intrusive_ptr<T> static_pointer_cast(const intrusive_ptr<U>& p) noexcept
{
    return intrusive_ptr<T>(static_cast<T*>(p.get()));
}

template <class T, class U>
intrusive_ptr<T> dynamic_pointer_cast(const intrusive_ptr<U>& p) noexcept
{
    return intrusive_ptr<T>(dynamic_cast<T*>(p.get()));
}

// Marks an implementation class that stands behind the interface T, so that a pointer received
// through the interface may be turned into one to the implementation without a run-time check:
// class Slice_C : public odm::Image, public utility::intrusive_ptr_downcastable<odm::Image>.
template <class T>
class intrusive_ptr_downcastable {
protected:
    intrusive_ptr_downcastable() = default;
};

template <class Derived, class T>
    requires std::is_base_of_v<intrusive_ptr_downcastable<T>, Derived> && std::is_base_of_v<T, Derived>
intrusive_ptr<Derived> downcast(const intrusive_ptr<T>& p) noexcept
{
    return intrusive_ptr<Derived>(static_cast<Derived*>(p.get()));
}

}

template <class T>
struct std::hash<utility::intrusive_ptr<T>> {
    std::size_t operator()(const utility::intrusive_ptr<T>& p) const noexcept { return std::hash<T*>{}(p.get()); }
};
