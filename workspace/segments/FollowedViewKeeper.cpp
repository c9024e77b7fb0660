// Keeping the followed view of a group while its primary's views change hands.
#include "workspace/segments/FollowedViewKeeper.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"

FollowedViewKeeper::FollowedViewKeeper(CSegment& segment, const ISegmentView* leaving)
    : m_segment(segment), m_group(segment.SetSyncGroupAside())
{
    if (!m_group || Settings::GetSyncAllViews())
        return;
    m_keepsFollowedView = true;
    // The pane cell survives the new layout; the grid position may not.
    const ISegmentView* followed = m_segment.FindView(m_group->GetSyncViewKey());
    if (followed != nullptr && followed != leaving)
        m_followedPaneCell = m_segment.GetPaneCellOfView(followed);
    else
        m_leavingWasFollowed = true;
}

FollowedViewKeeper::~FollowedViewKeeper()
{
    if (m_keepsFollowedView) {
        PackedPosition gridPosition = PackedPosition::None();
        const ISegmentView* followed = m_leavingWasFollowed ? m_segment.GetViewAtOrAfter(false, &gridPosition)
                                                            : m_segment.GetViewByPaneCell(m_followedPaneCell);
        if (followed != nullptr && !m_leavingWasFollowed)
            gridPosition = m_segment.GetViewGridPosition(followed);
        m_group->SetSyncViewKey(followed != nullptr ? gridPosition : PackedPosition::None());
    }
    m_segment.PutSyncGroupBack(std::move(m_group));
}
