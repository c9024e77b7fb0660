#pragma once
// The synchronisation group a primary segment leads: one link per secondary segment, in the
// order of linking. Each link remembers what its secondary showed at the last match; only links
// whose last match succeeded (synced) follow the primary's position, grid, zoom and pan.
//
// Everything runs on the interface thread of the frame that owns the segments; nothing is
// locked. The group never owns a segment: the primary deletes the group, after releasing every
// secondary, before either dies.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "workspace/segments/PackedPosition.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace odm {
class Image;
class SeriesBase_C;
}

class CSegment;
class ISegmentView;

// Parallel tests of synchronisation: two planes are parallel within a tolerance when the
// absolute dot product of their unit normals is strictly greater than it.
inline constexpr double kSyncMatchingTolerance = 0.965;
inline constexpr double kSyncDriftTolerance = 0.996194698091745; // cos 5 degrees
inline constexpr double kSyncSingleOrientationTolerance = 0.999;

// ------------------------------------------------------------------ parallel test of two normals
// Unit normals in either orientation; never for a zero or non-finite normal.
inline bool AreParallelWithin(const zolib::Point3& first, const zolib::Point3& second, double tolerance)
{
    return std::abs(zolib::Point3::Dot(first, second)) > tolerance;
}

// The same test for the normals of two planes.
inline bool AreParallelWithin(const zolib::Plane& first, const zolib::Plane& second, double tolerance)
{
    return AreParallelWithin(first.GetNormal(), second.GetNormal(), tolerance);
}

// Criteria a secondary's images must meet to be matched: the orientation of the matched image
// and, for MR, its sequence name and echo time.
struct SyncSliceFilter {
    bool hasNormal = false;
    zolib::Point3 normal{0.0, 0.0, 0.0};
    bool hasSequenceName = false;
    std::wstring sequenceName;
    bool hasEchoTime = false;
    double echoTime = 0.0;

    // Cleared, then filled from the image (nothing more for none or one without plane geometry).
    void Capture(const utility::intrusive_ptr<odm::Image>& image);
    void Clear();
    // False for no image or one without plane geometry; the orientation test is skipped on
    // request.
    bool Matches(const utility::intrusive_ptr<odm::Image>& image, bool skipOrientation) const;
};

struct SyncLink {
    static constexpr std::int32_t kAutomatic = 1;
    static constexpr std::int32_t kManual = 2;

    bool synced = false;
    std::int32_t syncType = kAutomatic;
    CSegment* secondary = nullptr; // The group's primary releases its secondaries before either dies.
    zolib::Plane plane;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    SyncSliceFilter sliceFilter;
};

// Whether every image of the series that has plane geometry and is no localizer lies parallel
// to the first such image (within the single-orientation tolerance); true for an empty series.
bool IsSingleOrientationSeries(odm::SeriesBase_C* series);

class CSegmentSyncGroup {
public:
    using Links = std::vector<SyncLink>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

    explicit CSegmentSyncGroup(CSegment& primary) : m_primary(&primary) {}
    CSegmentSyncGroup(const CSegmentSyncGroup&) = delete;
    CSegmentSyncGroup& operator=(const CSegmentSyncGroup&) = delete;
    // Drops the links quietly (ForgetLinks): the owner releases them first when it can.
    ~CSegmentSyncGroup();

    CSegment* GetPrimary() const { return m_primary; }

    // ------------------------------------------------------------------ links
    // Type 0 is refused; an existing link of the secondary is reused unchanged. True also when
    // the match failed (the link then stays unsynced).
    bool AddLink(std::int32_t syncType, CSegment* primary, CSegment* secondary);
    // Records a link as it stands, without matching or redrawing anyone (a link per segment).
    void RecordLink(CSegment& secondary, std::int32_t syncType, bool synced);
    Links::const_iterator FindLink(const CSegment* segment) const;
    Links::const_iterator End() const { return m_links.end(); }
    const Links& GetLinks() const { return m_links; }
    std::vector<CSegment*> GetSecondaries() const;
    // 2 when the segment has no link.
    std::int32_t GetLinkType(const CSegment* segment) const;
    bool IsLinkSynced(const CSegment* segment) const;
    // The default plane when the segment has no link.
    zolib::Plane GetLinkPlane(const CSegment* segment) const;
    // Null when the segment has no link.
    const SyncSliceFilter* GetSliceFilter(const CSegment* segment) const;
    // (-1, -1) while every view follows ("SyncAllViews"), else the followed view's grid position.
    PackedPosition GetSyncViewKey() const;
    // Stored only while not every view follows.
    void SetSyncViewKey(PackedPosition position);
    PackedPosition GetSelectedViewKey() const;

    // ------------------------------------------------------------------ releasing
    // Every secondary forgets its primary, returns to its own position and is redrawn; the links
    // and the reference series go.
    void ReleaseAll();
    // Every secondary forgets its primary; nothing is redrawn (the group's last moments).
    void ForgetLinks();
    bool RemoveLink(CSegment* segment, bool redraw);
    // Takes the segment's link out without moving anyone; its primary segment is cleared.
    void RemoveLinkWithoutUpdate(CSegment& segment);
    void RemoveLinksOfType(std::int32_t syncType);
    // Null marks every link.
    void MarkUnsynced(CSegment* segment);
    void ResetSecondaryPosition(CSegment* segment);

    // ------------------------------------------------------------------ handing over
    bool MoveToPrimary(CSegment* oldPrimary, CSegment* newPrimary);
    bool ReplaceSecondary(CSegment* oldSecondary, CSegment* newSegment);

    // ------------------------------------------------------------------ following the primary
    void SetPaneGrid(std::uint32_t paneIndex, std::int32_t columns, std::int32_t rows);
    void CopyPaneGrids();
    void ResetZoomAndPanOfSynced();
    // The synchronised secondaries take the zoom and the pan for all their images, through the same
    // view (not forwarded to a primary, settings applied, no series or study scope).
    void SetZoomAndPanOfSynced(ISegmentView* view, double zoom, double panX, double panY);
    void RebuildSyncedViewMaps();
    // The grid position of the followed view again from the primary; nothing while every view
    // follows.
    void UpdateFirstViewKey();
    PackedPosition GetStartPosition(const CSegment* secondary) const;
    // Every synchronised secondary rebuilds its table following the primary; with the flag it also
    // takes the group's start position.
    void RelayoutSecondaries(bool withStartPosition);
    // Every synchronised secondary takes the group's start position and follows the primary's
    // position.
    void RestartSecondaries();
    // Every synchronised secondary takes the group's start position and follows later, when the
    // primary's views are updated.
    void PlaceSecondariesAtStart();
    // Every synchronised secondary takes the primary's current position.
    void FollowPrimary();

    // ------------------------------------------------------------------ matching
    // The optional index receives the position, in the secondary series' image list, of the
    // first image parallel to one of the primary series.
    bool CanSynchroniseSeries(std::int32_t syncType, odm::SeriesBase_C* primarySeries,
                              odm::SeriesBase_C* secondarySeries, std::int32_t* index = nullptr);
    // The out values are the plane, series and filter of the link being matched; the filter may be
    // null. A cell of (-1, -1) makes the match search the best pair of views.
    bool MatchLink(CSegment* primary, ISegmentView* primaryView, PackedPosition primaryCell, CSegment* secondary,
                   std::int32_t syncType, zolib::Plane& outPlane, SeriesPtr& outSeries, SyncSliceFilter* outFilter);
    bool FindBestViewPair(CSegment* primary, CSegment* secondary, std::int32_t syncType, zolib::Plane& outPlane,
                          SyncSliceFilter* outFilter);
    bool CompleteMatch(CSegment* primary, const zolib::Plane& primaryPlane, CSegment* secondary,
                       ISegmentView* secondaryView, std::int32_t syncType, zolib::Plane& outPlane,
                       SyncSliceFilter* outFilter);
    // Re-matches the link of `secondary` (null: every link); always true.
    bool Resync(CSegment* primary, CSegment* secondary, PackedPosition viewPosition, PackedPosition cell, bool refresh);
    void ResyncManualLinks();
    // An MPR secondary moves to the primary's plane; a 2D secondary redraws and its cells find
    // their images.
    void ApplyPrimaryPosition(SyncLink link);
    // The driven secondary takes the group over; the old primary becomes its secondary.
    bool SwapPrimary(CSegment* newPrimary, CSegment* oldPrimary, PackedPosition viewPosition, PackedPosition cell);

    zolib::Plane referencePlane;
    SeriesPtr referenceSeries;

private:
    Links::iterator FindLinkOf(const CSegment* segment);
    void TransferOwnership(CSegment& newPrimary);
    void ForgetPrimaryOf(CSegment& secondary) const;
    // A synced secondary fills its table again and stands at the group's start position.
    void LayOutAtStart(CSegment& secondary);
    // The secondaries of links already out of the group forget their primary, are redrawn and
    // return to their own positions.
    void LetGo(const Links& released);

    CSegment* m_primary; // The primary owns the group.
    Links m_links;
    PackedPosition m_followedView;
};
