// What follows every move of the segment's window over its position table.
#include "app/state/StateMembers.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/segments/ThreadSegmentManager.h"
#include "workspace/segments/ViewMeasurements.h"

void CSegment::OnScrollPositionChanged()
{
    const ISegmentView* before = GetSelectedView(nullptr, false);
    for (ISegmentPane* pane : m_panes) {
        if (pane)
            pane->ReuseViewsForPosition();
    }
    RebuildViewMap(false);
    UpdateAllViews(false, false);
    ISegmentView* after = GetSelectedView(nullptr, false);
    if (!after)
        return;
    // Within one view the lines change only where a grid shows several positions of the table.
    if (after != before)
        SendSegmentNotification(NotificationCode::ActiveViewChanged);
    else if (m_displayMode != SegmentDisplayMode::Matrix)
        return;
    if (CSegmentManager* manager = GetThreadSegmentManager())
        manager->UpdateReferenceLines(after, false);
}

void CSegment::FollowScrollMove(ISegmentView* view)
{
    if (dynamic_cast<ISegmentImageView*>(view)) {
        if (const ViewMeasurements told = ViewMeasurements::Of(*view))
            told.measurements->OnViewImageChanged(told.view, GetImageOfView(view));
    }
    if (m_syncGroup) {
        m_syncGroup->UpdateFirstViewKey();
        // The secondaries follow once, when the update below reaches the primary's views.
        m_syncGroup->PlaceSecondariesAtStart();
    }
    OnScrollPositionChanged();
}
