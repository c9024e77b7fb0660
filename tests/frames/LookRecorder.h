#pragma once
// A receiver of the look-changed notification that records the looks it was told, registered
// on the calling thread while it lives.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationManagerHolder.h"

#include <vector>

namespace framestest {

class LookRecorder : public CNotificationTarget {
public:
    LookRecorder() { NotificationManagerHolder::Get().Register(*this); }
    ~LookRecorder() override { NotificationManagerHolder::Get().Unregister(*this); }
    LookRecorder(const LookRecorder&) = delete;
    LookRecorder& operator=(const LookRecorder&) = delete;

    const NotificationMap& GetNotificationMap() const override;
    INT_PTR OnLookChanged(UINT_PTR look, UINT_PTR)
    {
        looks.push_back(static_cast<int>(look));
        return 1;
    }

    std::vector<int> looks;
};

}
