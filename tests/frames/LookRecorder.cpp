/*
 * Routes the look-changed notification to the recorder's handler through a constant map shared by
 * all recorders and chained to the root map.
 */
#include "tests/frames/LookRecorder.h"

#include "app/notify/NotificationCode.h"

namespace framestest {

namespace {

const NotificationMapEntry kLookRecorderEntries[] = {
    NotificationEntry<&LookRecorder::OnLookChanged>(NotificationCode::ApplicationLookChanged),
    kEndOfNotificationMap,
};
const NotificationMap kLookRecorderMap{&CNotificationTarget::RootNotificationMap(), kLookRecorderEntries};

}

const NotificationMap& LookRecorder::GetNotificationMap() const
{
    return kLookRecorderMap;
}

}
