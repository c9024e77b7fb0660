#pragma once
// A doubly linked list through hooks inside its elements, so that linking and unlinking never
// allocate. An element joins several lists through hooks with different tags. The owner of the
// list does the locking.
#include <cstddef>

namespace events::detail {

template <class Tag>
struct ListHook {
    ListHook* previous = nullptr;
    ListHook* next = nullptr;
    bool linked = false;
};

template <class T, class Tag>
class IntrusiveList {
public:
    using Hook = ListHook<Tag>;

    IntrusiveList() = default;
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    bool Empty() const { return m_head == nullptr; }

    void PushBack(T& element)
    {
        Hook& hook = element;
        hook.previous = m_tail;
        hook.next = nullptr;
        (m_tail != nullptr ? m_tail->next : m_head) = &hook;
        m_tail = &hook;
        hook.linked = true;
    }

    void Remove(T& element)
    {
        Hook& hook = element;
        if (!hook.linked)
            return;
        (hook.previous != nullptr ? hook.previous->next : m_head) = hook.next;
        (hook.next != nullptr ? hook.next->previous : m_tail) = hook.previous;
        hook.previous = hook.next = nullptr;
        hook.linked = false;
    }

    T* First() const { return Element(m_head); }
    static T* Next(T& element) { return Element(static_cast<Hook&>(element).next); }

private:
    static T* Element(Hook* hook) { return hook != nullptr ? static_cast<T*>(hook) : nullptr; }

    Hook* m_head = nullptr;
    Hook* m_tail = nullptr;
};

}
