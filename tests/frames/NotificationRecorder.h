#pragma once
// A receiver of one notification code that records the arguments of each delivery, registered
// on the calling thread while it lives.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/base/SystemInfo.h"

#include <utility>
#include <vector>

namespace framestest {

template <NotificationCode Code>
class NotificationRecorder final : public CNotificationTarget {
public:
    NotificationRecorder() { NotificationManagerHolder::Get().Register(*this); }
    ~NotificationRecorder() override { NotificationManagerHolder::Get().Unregister(*this); }
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&NotificationRecorder::OnNotified>(Code),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    // The first and second argument of every delivery, in order.
    std::vector<std::pair<UINT_PTR, UINT_PTR>> received;
    // The thread each delivery ran on, in the same order.
    std::vector<DWORD> threads;

private:
    INT_PTR OnNotified(UINT_PTR first, UINT_PTR second)
    {
        received.emplace_back(first, second);
        threads.push_back(::GetCurrentThreadId());
        return 1;
    }
};

}
