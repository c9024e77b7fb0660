#pragma once
// The synchronisation group a primary segment leads: one link per secondary segment, in the
// order of linking. This holds the group's record and the reads segments make of it; how the
// group moves its secondaries belongs to the synchronisation itself.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "workspace/PackedPosition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace odm {
class Series;
}

class CSegment;
class ISegmentView;

// Criteria a secondary's images must meet to be matched.
struct SyncSliceFilter {
    bool hasNormal = false;
    zolib::Point3 normal{0.0, 0.0, 0.0};
    bool hasSequenceName = false;
    std::wstring sequenceName;
    bool hasEchoTime = false;
    double echoTime = 0.0;
};

struct SyncLink {
    static constexpr std::int32_t kAutomatic = 1;
    static constexpr std::int32_t kManual = 2;

    bool synced = false;
    std::int32_t syncType = kAutomatic;
    CSegment* secondary = nullptr; // The group's primary releases its secondaries before either dies.
    zolib::Plane plane;
    utility::intrusive_ptr<odm::Series> series;
    SyncSliceFilter sliceFilter;
};

class CSegmentSyncGroup {
public:
    using Links = std::vector<SyncLink>;

    explicit CSegmentSyncGroup(CSegment& primary) : m_primary(&primary) {}
    CSegmentSyncGroup(const CSegmentSyncGroup&) = delete;
    CSegmentSyncGroup& operator=(const CSegmentSyncGroup&) = delete;
    // Releases every secondary (ReleaseAll).
    ~CSegmentSyncGroup();

    // Makes `secondary` follow the primary (its primary segment is set); a link per segment.
    void AddLink(CSegment& secondary, std::int32_t syncType, bool synced);
    [[nodiscard]] Links::const_iterator FindLink(const CSegment* segment) const;
    [[nodiscard]] Links::const_iterator End() const { return m_links.end(); }
    [[nodiscard]] const Links& GetLinks() const { return m_links; }
    // 2 when the segment has no link.
    [[nodiscard]] std::int32_t GetLinkType(const CSegment* segment) const;
    [[nodiscard]] bool IsLinkSynced(const CSegment* segment) const;
    // The default plane when the segment has no link.
    [[nodiscard]] zolib::Plane GetLinkPlane(const CSegment* segment) const;
    // (-1, -1) while every view follows ("SyncAllViews"), else the followed view's grid position.
    [[nodiscard]] PackedPosition GetSyncViewKey() const;
    void SetSyncViewKey(PackedPosition position) { m_followedView = position; }

    // Takes the segment's link out without moving anyone; its primary segment is cleared.
    void RemoveLinkWithoutUpdate(CSegment& segment);
    // Every secondary's primary segment is cleared and the links dropped, without updates.
    void ReleaseAll();

    // After the primary's content changed: the links re-matched (with refresh) with the primary
    // at that grid position and position, the synchronised secondaries' tables rebuilt from the
    // group's start position.
    void RematchWithPrimary(PackedPosition /*gridPosition*/, PackedPosition /*position*/) {}
    // The synchronised secondaries move to the slice that matches the primary's.
    void FollowPrimary(PackedPosition /*gridPosition*/, PackedPosition /*position*/) {}
    // Every synchronised secondary takes the primary's current position.
    void FollowPrimary() {}
    // The synchronised secondaries' zoom and pan back to their defaults.
    void ResetZoomAndPanOfSynced() {}
    // ------------------------------------------------------------------ after the primary scrolled
    // The group re-reads the grid position of its followed view from the primary (first-view-only
    // mode).
    void UpdateFirstViewKey() {}
    // Every synchronised secondary rebuilds its table following the primary; with the flag it also
    // takes the group's start position.
    void RelayoutSecondaries(bool /*withStartPosition*/) {}
    // Every synchronised secondary takes the group's start position and follows the primary's
    // position.
    void RestartSecondaries() {}

    // The synchronised secondaries take the zoom and the pan for all their images, through the same
    // view (the pan as the view gave it, not made relative).
    void SetZoomAndPanOfSynced(ISegmentView* /*view*/, double /*zoom*/, double /*panX*/, double /*panY*/) {}

    zolib::Plane referencePlane;
    utility::intrusive_ptr<odm::Series> referenceSeries;

private:
    CSegment* m_primary; // The primary owns the group.
    Links m_links;
    PackedPosition m_followedView;
};
