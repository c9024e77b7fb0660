// Whether two segments can be synchronised with a sync type, and which image of the secondary
// matches the primary's at link time.
#include "workspace/segments/CSegmentSyncGroup.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SyncPlaneMapping.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The planes of the images that take part in synchronisation (neither localizers nor images
// without usable plane geometry), with their places in the series' image list.
std::vector<std::pair<std::int32_t, zolib::Plane>> SyncPlanesOf(odm::SeriesBase_C& series)
{
    std::vector<std::pair<std::int32_t, zolib::Plane>> planes;
    const auto list = series.GetImageList();
    if (!list)
        return planes;
    std::int32_t index = 0;
    for (const auto& image : *list) {
        zolib::Plane plane;
        if (CSegment::GetImagePlane(image, plane))
            planes.emplace_back(index, plane);
        ++index;
    }
    return planes;
}

// A view of the secondary that can face a primary view of that plane: present, not pinned, with
// an image plane and, for automatic links, parallel to the primary plane.
bool IsCandidateView(const CSegment& secondary, const ISegmentView* view, std::int32_t syncType,
                     const zolib::Plane& primaryPlane)
{
    zolib::Plane plane;
    if (!view || view->IsPinned() || !secondary.GetImagePlaneOfView(view, plane))
        return false;
    return syncType != SyncLink::kAutomatic || AreParallelWithin(plane, primaryPlane, kSyncMatchingTolerance);
}

struct CandidateHit {
    ISegmentView* view = nullptr;
    std::int32_t distance = 0; // negative for a hit at a lower row
};

// The secondary's view nearest to (column, row) in its rows, searching outwards below `limit`
// rows of distance; at equal distance the lower row wins.
std::optional<CandidateHit> FindCandidateNear(const CSegment& secondary, PackedPosition gridPosition,
                                              std::int32_t limit, std::int32_t syncType,
                                              const zolib::Plane& primaryPlane)
{
    const std::int32_t rows = secondary.GetGridSize().row;
    const auto candidateAt = [&](std::int32_t row) -> ISegmentView* {
        if (row < 0 || row >= rows)
            return nullptr;
        ISegmentView* view = secondary.FindView({gridPosition.column, row});
        return IsCandidateView(secondary, view, syncType, primaryPlane) ? view : nullptr;
    };
    for (std::int32_t k = 0; k < limit; ++k) {
        if (ISegmentView* lower = candidateAt(gridPosition.row - k))
            return CandidateHit{lower, -k};
        if (ISegmentView* upper = candidateAt(gridPosition.row + k))
            return CandidateHit{upper, k};
        if (gridPosition.row - k >= rows && gridPosition.row + k >= rows)
            break;
    }
    return std::nullopt;
}

}

// ------------------------------------------------------------------ series and orientations

bool IsSingleOrientationSeries(odm::SeriesBase_C* series)
{
    if (!series)
        return true;
    const auto planes = SyncPlanesOf(*series);
    // The first image that takes part is the reference, whatever its plane.
    for (const auto& [index, plane] : planes)
        if (!AreParallelWithin(plane, planes.front().second, kSyncSingleOrientationTolerance))
            return false;
    return true;
}

bool CSegmentSyncGroup::CanSynchroniseSeries(std::int32_t syncType, odm::SeriesBase_C* primarySeries,
                                             odm::SeriesBase_C* secondarySeries, std::int32_t* index)
{
    if (!primarySeries || !secondarySeries)
        return false;
    if (syncType != SyncLink::kAutomatic) {
        return primarySeries != secondarySeries && IsSingleOrientationSeries(primarySeries) &&
               IsSingleOrientationSeries(secondarySeries);
    }
    const auto secondaryPlanes = SyncPlanesOf(*secondarySeries);
    for (const auto& [primaryIndex, primaryPlane] : SyncPlanesOf(*primarySeries)) {
        for (const auto& [secondaryIndex, secondaryPlane] : secondaryPlanes) {
            if (AreParallelWithin(primaryPlane, secondaryPlane, kSyncDriftTolerance)) {
                if (index)
                    *index = secondaryIndex;
                return true;
            }
        }
    }
    return false;
}

// ------------------------------------------------------------------ matching a link

namespace {

// The MPR secondary's rules: its view at (0, 0) gives the link's plane, which must be parallel
// to the primary's (carried into the secondary's series for automatic links) unless the link is
// manual between different series.
bool MatchMprSecondary(const CSegmentSyncGroup& group, zolib::Plane primaryPlane, const CSegment& secondary,
                       std::int32_t syncType, zolib::Plane& outPlane)
{
    const auto secondarySeries = secondary.GetSeries();
    if (syncType == SyncLink::kAutomatic)
        CarrySectionPlaneBetweenSeries(group.referenceSeries.get(), secondarySeries.get(), primaryPlane, nullptr,
                                       nullptr);
    const ISegmentView* view = secondary.FindView({0, 0});
    if (!view || !secondary.GetImagePlaneOfView(view, outPlane))
        return false;
    if (syncType == SyncLink::kAutomatic || secondarySeries == group.referenceSeries)
        return AreParallelWithin(primaryPlane, outPlane, kSyncMatchingTolerance);
    return true;
}

}

bool CSegmentSyncGroup::MatchLink(CSegment* primary, ISegmentView* primaryView, PackedPosition primaryCell,
                                  CSegment* secondary, std::int32_t syncType, zolib::Plane& outPlane,
                                  SeriesPtr& outSeries, SyncSliceFilter* outFilter)
{
    if (!primary || !secondary || primary->GetDisplayMode() == SegmentDisplayMode::Matrix ||
        secondary->GetDisplayMode() == SegmentDisplayMode::Matrix || primary->RefusesSynchronisation(syncType) ||
        secondary->RefusesSynchronisation(syncType))
        return false;
    referenceSeries = primary->GetSeries();
    outSeries = secondary->GetSeries();
    if (primaryCell == PackedPosition::None())
        return FindBestViewPair(primary, secondary, syncType, outPlane, outFilter);

    zolib::Plane primaryPlane;
    if (!primary->GetImagePlaneAtPosition(primaryCell, primaryPlane))
        return false;
    referencePlane = primaryPlane;
    if (secondary->IsMprSegment())
        return MatchMprSecondary(*this, primaryPlane, *secondary, syncType, outPlane);

    ISegmentView* secondaryView = nullptr;
    if (primaryView) {
        const PackedPosition gridPosition = primary->GetViewGridPosition(primaryView);
        if (const auto hit =
                FindCandidateNear(*secondary, gridPosition, secondary->GetGridSize().row, syncType, primaryPlane))
            secondaryView = hit->view;
    }
    return CompleteMatch(primary, primaryPlane, secondary, secondaryView, syncType, outPlane, outFilter);
}

bool CSegmentSyncGroup::FindBestViewPair(CSegment* primary, CSegment* secondary, std::int32_t syncType,
                                         zolib::Plane& outPlane, SyncSliceFilter* outFilter)
{
    if (!primary || !secondary || primary->RefusesSynchronisation(syncType) ||
        secondary->RefusesSynchronisation(syncType))
        return false;
    const std::int32_t rows = primary->GetGridSize().row;
    std::int32_t radius = rows;
    const ISegmentView* bestPrimaryView = nullptr;
    zolib::Plane bestPlane;
    ISegmentView* secondaryView = nullptr;
    // Later rows can only replace a pair by a strictly closer one; a pair at distance 0 ends it.
    for (std::int32_t row = 0; row < rows && radius != 0; ++row) {
        const ISegmentView* view = primary->FindView({0, row});
        zolib::Plane plane;
        if (!view || primary->IsViewEmpty(view) || !primary->GetImagePlaneOfView(view, plane))
            continue;
        referencePlane = plane;
        referenceSeries = primary->GetSeries();
        if (!bestPrimaryView) {
            bestPrimaryView = view;
            bestPlane = plane;
        }
        if (secondary->IsMprSegment())
            return MatchMprSecondary(*this, plane, *secondary, syncType, outPlane);
        if (const auto hit = FindCandidateNear(*secondary, {0, row}, std::abs(radius), syncType, plane)) {
            bestPrimaryView = view;
            bestPlane = plane;
            secondaryView = hit->view;
            radius = hit->distance;
        }
    }
    if (!bestPrimaryView)
        return false;
    referencePlane = bestPlane;
    return CompleteMatch(primary, bestPlane, secondary, secondaryView, syncType, outPlane, outFilter);
}

bool CSegmentSyncGroup::CompleteMatch(CSegment* primary, const zolib::Plane& primaryPlane, CSegment* secondary,
                                      ISegmentView* secondaryView, std::int32_t syncType, zolib::Plane& outPlane,
                                      SyncSliceFilter* outFilter)
{
    if (!primary || !secondary || primary->RefusesSynchronisation(syncType) ||
        secondary->RefusesSynchronisation(syncType))
        return false;
    const SeriesPtr primarySeries = primary->GetSeries();
    const SeriesPtr secondarySeries = secondary->GetSeries();
    if (!CanSynchroniseSeries(syncType, primarySeries.get(), secondarySeries.get()))
        return false;

    if (!secondaryView || !secondary->HasView(secondaryView)) {
        // No view faces the primary's: the last image of the secondary's own layout that could
        // face it gives the plane and the filter.
        secondary->RebuildPositionTable(-1, false);
        const bool parallelOnly = syncType == SyncLink::kAutomatic || secondarySeries == primarySeries;
        const bool capture = outFilter && secondary->GetSegmentType() == 0;
        bool found = false;
        secondary->ForEachCellImage([&](const CSegment::ImagePtr& image) {
            zolib::Plane plane;
            if (!CSegment::GetImagePlane(image, plane))
                return;
            if (parallelOnly && !AreParallelWithin(plane, primaryPlane, kSyncMatchingTolerance))
                return;
            outPlane = plane;
            if (capture)
                outFilter->Capture(image);
            found = true;
        });
        if (!found && outFilter)
            outFilter->Clear();
        return found;
    }

    if (outFilter)
        outFilter->Capture(secondary->GetImageAtPosition(secondary->GetViewPosition(secondaryView)));
    secondary->GetImagePlaneOfView(secondaryView, outPlane);
    return syncType == SyncLink::kAutomatic || primarySeries != secondarySeries;
}
