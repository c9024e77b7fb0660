#include "studies/NotificationContext.h"

#include <atomic>

namespace {

std::atomic<NotificationContextMaker> g_contextMaker{nullptr};
// Let go when the thread ends.
thread_local NotificationContextPtr t_context;

}

void RegisterNotificationContextMaker(NotificationContextMaker maker)
{
    g_contextMaker.store(maker);
}

NotificationContextPtr GetThreadNotificationContext()
{
    return t_context;
}

void EnsureThreadNotificationContext()
{
    if (t_context)
        return;
    const NotificationContextMaker maker = g_contextMaker.load();
    NotificationContextPtr made = maker != nullptr ? maker() : nullptr;
    t_context = made ? std::move(made) : NotificationContextPtr(new NotificationContext());
}

void AdoptThreadNotificationContext(const NotificationContextPtr& context)
{
    if (!t_context && context)
        t_context = context;
}

void ReleaseThreadNotificationContext()
{
    t_context = nullptr;
}
