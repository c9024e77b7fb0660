/*
 * Brackets the life of a cine thread and provides two waits on it: one that simply blocks, for the
 * start, and one that keeps sent messages flowing. The start wait pairs the event signalled by
 * BeginCineThread with the thread's handle, so a thread that dies early cannot leave its starter
 * waiting forever.
 */
#include "views/cine/CineThreadLifetime.h"

#include "app/notify/NotificationManagerHolder.h"
#include "platform/window/MessageFunctions.h"
#include "studies/MessageDispatchWait.h"
#include "studies/NotificationContext.h"

#include <array>
#include <vector>

namespace views {

OwnedEvent MakeAutoResetEvent()
{
    return OwnedEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

void BeginCineThread(HANDLE started)
{
    EnsureThreadNotificationContext();
    NotificationManagerHolder::Get().BindCurrentThread();
    // The queue exists from here on, so what is posted to the thread after its start reaches it.
    MSG message{};
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    SetEvent(started);
}

void EndCineThread()
{
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->UnbindCurrentThread();
}

bool WaitForCineThreadStart(HANDLE started, HANDLE thread)
{
    const std::array<HANDLE, 2> handles{started, thread};
    // When both handles are signalled the lower index wins, so a thread that signalled and then
    // ended at once still counts as started.
    return WaitForMultipleObjects(2, handles.data(), FALSE, INFINITE) == WAIT_OBJECT_0;
}

bool WaitServingSentMessages(HANDLE handle)
{
    return OnDemandLoad::detail::WaitForAnyWithMessageDispatch(std::vector<HANDLE>{handle}, INFINITE);
}

}
