// Sending a segment's notifications.
#include "workspace/segments/SegmentNotifications.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"

void SendSegmentNotification(NotificationCode code, UINT_PTR first, UINT_PTR second)
{
    // The application object takes precedence; returning after its call keeps the code from going
    // out again through the notification manager below.
    if (CQuenryApp* application = CQuenryApp::Get(); application != nullptr) {
        application->SendNotification(code, first, second);
        return;
    }
    NotificationManagerHolder::Get().Send(code, first, second);
}
