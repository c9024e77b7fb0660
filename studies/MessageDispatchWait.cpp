#include "studies/MessageDispatchWait.h"

#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>

namespace OnDemandLoad::detail {

namespace {

// A wait for the queue wakes only for messages that came since the queue was last looked at: a
// message sent while an earlier wait returned for its events (or while another wait of this
// thread took the news without looking) would wait for the next one, and so would its sender.
// Looking once before each wait delivers such messages first.
void DeliverSentMessages()
{
    MSG message{};
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

}

void WaitWithMessageDispatch(std::vector<HANDLE> events)
{
    while (!events.empty()) {
        // One wait takes at most the system's limit of handles, one place kept for the message
        // queue: the events beyond it are waited for once the first ones are signalled.
        const auto count = static_cast<DWORD>(std::min<std::size_t>(events.size(), MAXIMUM_WAIT_OBJECTS - 1));
        DeliverSentMessages();
        const DWORD result = MsgWaitForMultipleObjects(count, events.data(), FALSE, INFINITE, QS_SENDMESSAGE);
        if (result < WAIT_OBJECT_0 + count) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(result - WAIT_OBJECT_0));
        } else if (result != WAIT_OBJECT_0 + count) {
            return;
        }
    }
}

bool WaitForAnyWithMessageDispatch(const std::vector<HANDLE>& events, DWORD milliseconds)
{
    const auto count = static_cast<DWORD>(events.size());
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD remaining = INFINITE;
        if (milliseconds != INFINITE) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= milliseconds)
                return false;
            remaining = milliseconds - elapsed;
        }
        DeliverSentMessages();
        const DWORD result = MsgWaitForMultipleObjects(count, events.data(), FALSE, remaining, QS_SENDMESSAGE);
        if (result < WAIT_OBJECT_0 + count)
            return true;
        if (result != WAIT_OBJECT_0 + count)
            return false;
    }
}

}
