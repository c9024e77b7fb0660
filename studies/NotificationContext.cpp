#include "studies/NotificationContext.h"

#include "platform/threads/ThreadExit.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<NotificationContextMaker> g_contextMaker{nullptr};
// The thread's counted reference, held by hand: a plain pointer has no destructor of its own,
// so the reference is let go exactly once, by the thread-exit stage for contexts, whatever
// order the thread's other thread-local objects end in.
thread_local NotificationContext* t_context = nullptr;

void SetThreadContext(NotificationContextPtr context)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        platform::AddThreadExitCallback(platform::ThreadExitStage::NotificationContexts,
                                        ReleaseThreadNotificationContext);
    });
    platform::EnsureThreadExitNotification();
    t_context = context.detach();
}

}

void RegisterNotificationContextMaker(NotificationContextMaker maker)
{
    g_contextMaker.store(maker);
}

NotificationContextPtr GetThreadNotificationContext()
{
    return NotificationContextPtr(t_context);
}

std::uint32_t GetThreadNotificationContextIndex() noexcept
{
    return t_context != nullptr ? t_context->Index() : 0;
}

void EnsureThreadNotificationContext()
{
    if (t_context != nullptr)
        return;
    const NotificationContextMaker maker = g_contextMaker.load();
    NotificationContextPtr made = maker != nullptr ? maker() : nullptr;
    SetThreadContext(made ? std::move(made) : NotificationContextPtr(new NotificationContext()));
}

void AdoptThreadNotificationContext(const NotificationContextPtr& context)
{
    if (t_context == nullptr && context)
        SetThreadContext(context);
}

void ReleaseThreadNotificationContext()
{
    NotificationContext* context = t_context;
    t_context = nullptr;
    if (context != nullptr)
        context->release();
}
