#pragma once
// How segments announce a change to the rest of the program: through the application object's
// notification call, and straight through the process's notification manager when no
// application object runs (tools and tests that drive segments without one).
#include "app/notify/NotificationCode.h"
#include "platform/base/Types.h"

// Sends the code synchronously to its receivers.
void SendSegmentNotification(NotificationCode code, UINT_PTR first = 0, UINT_PTR second = 0);
