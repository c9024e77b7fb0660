#pragma once
// The base of every receiver of notifications. A receiver class lists the codes it handles in a
// static notification map: entries of (code, handler) ended by an entry without a handler, and
// the map of its base class, so that a class receives its own codes and those of its bases.
// A receiver is registered with the notification manager once it is ready and unregisters
// itself in its own destructor; the base's destructor sees only the base's empty map.
#include "platform/base/Types.h"
#include "platform/mfc/core/MessageMap.h"
#include "studies/NotificationContext.h"

#include <cstdint>
#include <type_traits>

class CNotificationTarget;

// Calls the handling member operation on the receiver, with the adjustment its class needs.
using NotificationHandler = INT_PTR (*)(CNotificationTarget& receiver, UINT_PTR first, UINT_PTR second);

struct NotificationMapEntry {
    std::uint32_t code;
    NotificationHandler handler; // null ends the map
};

struct NotificationMap {
    const NotificationMap* base; // null for the root map
    const NotificationMapEntry* entries;
};

// The handler of `Member`, an operation of a class derived from CNotificationTarget taking the
// two arguments. An operation that returns nothing answers 1.
template <auto Member>
INT_PTR NotificationThunk(CNotificationTarget& receiver, UINT_PTR first, UINT_PTR second);

// A map entry for `Member`.
template <auto Member>
constexpr NotificationMapEntry NotificationEntry(std::uint32_t code)
{
    return NotificationMapEntry{code, &NotificationThunk<Member>};
}
template <auto Member, class Code>
    requires std::is_enum_v<Code>
constexpr NotificationMapEntry NotificationEntry(Code code)
{
    return NotificationMapEntry{static_cast<std::uint32_t>(code), &NotificationThunk<Member>};
}
inline constexpr NotificationMapEntry kEndOfNotificationMap{0, nullptr};

class CNotificationTarget {
public:
    // Keeps the calling thread's notification context (may be none).
    CNotificationTarget();
    // A copy is a receiver of its own, of the copying thread.
    CNotificationTarget(const CNotificationTarget&);
    CNotificationTarget& operator=(const CNotificationTarget&) noexcept { return *this; }
    virtual ~CNotificationTarget();

    // The receiver's map; the base's own map is empty and names no base.
    virtual const NotificationMap& GetNotificationMap() const;
    static const NotificationMap& RootNotificationMap();

    const NotificationContextPtr& GetNotificationContext() const noexcept { return m_context; }
    // 0 without a context.
    std::uint32_t GetNotificationContextIndex() const noexcept { return m_context ? m_context->Index() : 0; }

private:
    NotificationContextPtr m_context;
};

template <auto Member>
INT_PTR NotificationThunk(CNotificationTarget& receiver, UINT_PTR first, UINT_PTR second)
{
    using Traits = platform::messagemap::Member<decltype(Member)>;
    using Class = typename Traits::Class;
    static_assert(std::is_base_of_v<CNotificationTarget, Class>);
    auto& object = static_cast<Class&>(receiver);
    if constexpr (std::is_void_v<typename Traits::Result>) {
        (object.*Member)(first, second);
        return 1;
    } else {
        return static_cast<INT_PTR>((object.*Member)(first, second));
    }
}
