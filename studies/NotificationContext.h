#pragma once
// The notification context of a thread: the receivers of the notifications with the lower
// codes that code running on that thread sends. Every thread has at most one, held counted in
// a thread-local slot and let go when the thread ends. A worker that computes for an interface
// thread adopts that thread's context, so that what its work sends reaches the same receivers.
//
// The notification manager fills contexts with receivers and routes through them; until it
// does, a context only counts its references and routes nothing.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <cstdint>

class NotificationContext : public counted_base<NotificationContext> {
public:
    NotificationContext() = default;
    NotificationContext(const NotificationContext&) = delete;
    NotificationContext& operator=(const NotificationContext&) = delete;

    // The context's number in the notification manager's tables: 1 or more, unique in the
    // process; 0 for a plain context, which routes like no context at all.
    std::uint32_t Index() const noexcept { return m_index; }

protected:
    explicit NotificationContext(std::uint32_t index) noexcept : m_index(index) {}
    ~NotificationContext() override = default;

private:
    std::uint32_t m_index = 0;
};

using NotificationContextPtr = utility::intrusive_ptr<NotificationContext>;

// How the notification manager makes a thread's own context; without one a plain context is
// made. Called on the thread that gets the context.
using NotificationContextMaker = NotificationContextPtr (*)();
void RegisterNotificationContextMaker(NotificationContextMaker maker);

// The calling thread's context, or null.
NotificationContextPtr GetThreadNotificationContext();
// The index of the calling thread's context, 0 without one; takes no reference.
std::uint32_t GetThreadNotificationContextIndex() noexcept;
// Gives the calling thread a context of its own when it has none.
void EnsureThreadNotificationContext();
// When the calling thread has no context and `context` is given, takes a reference to it and
// makes it the thread's context; otherwise nothing.
void AdoptThreadNotificationContext(const NotificationContextPtr& context);
// Lets the calling thread's context go. A thread's end does the same first of all its
// clean-ups, before its per-thread variables are destroyed.
void ReleaseThreadNotificationContext();
