#pragma once
// Lets a segment's views change hands while the group it leads is set aside, and keeps the group
// following the same view when only the first view follows ("SyncAllViews" off): the view that
// stood at the followed grid position, or the segment's first view when that one left.
#include "workspace/segments/PackedPosition.h"

#include <memory>

class CSegment;
class CSegmentSyncGroup;
class ISegmentView;

class FollowedViewKeeper {
public:
    // Sets the segment's group aside; `leaving` is the view about to leave the segment (null when
    // a view comes in).
    FollowedViewKeeper(CSegment& segment, const ISegmentView* leaving);
    FollowedViewKeeper(const FollowedViewKeeper&) = delete;
    FollowedViewKeeper& operator=(const FollowedViewKeeper&) = delete;
    // Stores the followed view's new grid position (first-view-only mode) and puts the group back.
    ~FollowedViewKeeper();

private:
    CSegment& m_segment;
    std::unique_ptr<CSegmentSyncGroup> m_group;
    bool m_keepsFollowedView = false;
    bool m_leavingWasFollowed = false;
    PackedPosition m_followedPaneCell = PackedPosition::None();
};
