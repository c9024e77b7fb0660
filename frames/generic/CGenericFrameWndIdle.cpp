// The frame's idle work: the once-a-second announcement of the series that received new images,
// the idle update, and whether the frame is quiet enough for background work.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/FrameClock.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/window/InputFunctions.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr UINT_PTR kNewImagesArrived = 3;

}

void CGenericFrameWnd::RunIdleHandler(::IFrameWindow& frame, LONG count)
{
    if (auto* generic = dynamic_cast<CGenericFrameWnd*>(&frame))
        generic->OnIdle(count);
}

BOOL CGenericFrameWnd::OnIdle(LONG count)
{
    SeriesSet announced;
    std::int64_t elapsed = 0;
    {
        std::lock_guard guard(m_frameLock);
        const std::int64_t now = frames::FrameTicks();
        elapsed = now - m_lastAnnouncement;
        if (elapsed > frames::kTicksPerSecond) {
            announced.swap(m_pendingSeries);
            m_lastAnnouncement = now;
            elapsed = 0;
        }
    }
    // Receivers on other threads run later: each queued delivery holds its series until it ran.
    CNotificationManager& notifications = NotificationManagerHolder::Get();
    for (const SeriesPtr& series : announced) {
        auto* sent = static_cast<odm::Series*>(series.get());
        notifications.Send(static_cast<std::uint32_t>(NotificationCode::ObjectDisplayChanged),
                           reinterpret_cast<UINT_PTR>(sent), kNewImagesArrived, 1,
                           std::make_shared<const SeriesPtr>(series));
    }
    // Without an announcement at most a second has passed, which fits the answer.
    if (count > 0)
        return static_cast<BOOL>(elapsed);
    notifications.Send(NotificationCode::IdleUpdate, static_cast<UINT_PTR>(count), 0);
    UpdateTitle(true);
    return FALSE;
}

bool CGenericFrameWnd::IsIdleForBackgroundWork()
{
    if (InModalState() || m_openPopupMenus != 0 || (m_viewMode & 1) != 0 || ::GetCapture() != nullptr)
        return false;
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    WorkingAreaServices& services = GetWorkingAreaServices();
    return std::none_of(areas.begin(), areas.end(), [&services](IFrameWorkingArea* area) {
        if (area == nullptr)
            return false;
        const int tracking = area->GetTrackingState();
        return tracking == 1 || tracking == 2;
    });
}
