// Checking existing links again, moving MPR secondaries to the primary's plane and handing the
// primary role to the segment the user drives.
#include "workspace/segments/CSegmentSyncGroup.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SyncPlaneMapping.h"

#include <utility>

namespace {

// The section view of an MPR segment (its one view, when that is a section view), or null.
ISectionView* SectionViewOf(const CSegment& segment, ISegmentView** view = nullptr)
{
    // The first grid entry that is a section view wins. The optional out pointer is written only
    // on a hit, so a caller must read it only after a non-null result.
    for (const auto& [candidate, position] : segment.GetViewGrid()) {
        if (auto* section = dynamic_cast<ISectionView*>(candidate)) {
            if (view)
                *view = candidate;
            return section;
        }
    }
    return nullptr;
}

// Whether the primary or the secondary of a manual link moved to a series of another study, or
// both now show one series: the distance kept since linking then means nothing.
bool IsManualLinkBroken(const CSegment& primary, const CSegment& secondary, const SyncLink& link,
                        const CSegmentSyncGroup::SeriesPtr& referenceSeries)
{
    if (secondary.RefusesSynchronisation(SyncLink::kManual))
        return true;
    const auto primarySeries = primary.GetSeries();
    const auto secondarySeries = secondary.GetSeries();
    // Both series comparisons dereference the recorded series only when it differs from the
    // current one, so the caller must have checked that referenceSeries and link.series are set.
    // Another series of the same study does not break the link here; Resync then carries its plane
    // into the recorded series.
    if (primarySeries != referenceSeries && primary.GetCommonStudy() != referenceSeries->GetStudy())
        return true;
    if (secondarySeries != link.series && secondary.GetCommonStudy() != link.series->GetStudy())
        return true;
    return secondarySeries == primarySeries;
}

}

// ------------------------------------------------------------------ re-matching

bool CSegmentSyncGroup::Resync(CSegment* primary, CSegment* secondary, PackedPosition viewPosition, PackedPosition cell,
                               bool refresh)
{
    // The targets are copied first because marking, matching and redrawing below may change
    // m_links. For the same reason each target's link is looked up again in the loop. A named
    // secondary without a link leaves the list empty, and nothing happens.
    std::vector<CSegment*> targets;
    if (secondary) {
        if (FindLink(secondary) != m_links.end())
            targets.push_back(secondary);
    } else {
        for (const SyncLink& link : m_links)
            targets.push_back(link.secondary);
    }
    for (CSegment* target : targets) {
        const auto link = FindLinkOf(target);
        if (link == m_links.end() || !target || !primary)
            continue;
        ISegmentView* primaryView = primary->FindView(viewPosition);
        // A manual link is checked against the planes recorded at linking, which needs both
        // recorded series. Without them it goes the way of an automatic link and is matched anew
        // with its own type.
        if (link->syncType != SyncLink::kAutomatic && link->series && referenceSeries) {
            if (IsManualLinkBroken(*primary, *target, *link, referenceSeries)) {
                MarkUnsynced(target);
            } else {
                zolib::Plane primaryPlane;
                const bool primaryRead = primary->GetImagePlaneAtPosition(cell, primaryPlane);
                zolib::Plane secondaryPlane;
                const ISegmentView* secondaryView = target->GetViewAtOrAfter(true, nullptr);
                const bool secondaryRead = secondaryView && target->GetImagePlaneOfView(secondaryView, secondaryPlane);
                // Without both planes nothing tells that the link drifted: it keeps its flag. The
                // primary's plane is unreadable whenever no cell is named (a removal of images,
                // a change of display mode, the re-check of every manual link).
                if (primaryRead && secondaryRead) {
                    bool mapped = false;
                    bool mappingMissing = false;
                    // Planes can be compared only within the series they were recorded in. A plane
                    // read from a different series is therefore carried into the recorded one
                    // first, and a mapping that cannot be made counts as drift.
                    if (primary->GetSeries() == referenceSeries) {
                        if (target->GetSeries() != link->series) {
                            mapped = true;
                            mappingMissing =
                                !CarryPlaneBetweenSeries(target->GetSeries().get(), link->series.get(), secondaryPlane);
                        }
                    } else {
                        mapped = true;
                        mappingMissing =
                            !CarryPlaneBetweenSeries(primary->GetSeries().get(), referenceSeries.get(), primaryPlane);
                    }
                    // Only orientation is tested, not distance, so scrolling through parallel
                    // slices never unsyncs a link. The limit is 5 degrees on either side: a tilt
                    // of 4 degrees gives 0.9976 and passes, one of 6 degrees gives 0.9945 and
                    // unsyncs the link.
                    if (mappingMissing || !AreParallelWithin(primaryPlane, referencePlane, kSyncDriftTolerance) ||
                        !AreParallelWithin(secondaryPlane, link->plane, kSyncDriftTolerance)) {
                        MarkUnsynced(target);
                    } else if (!mapped) {
                        // This also revives a link that was unsynced earlier. The recorded planes
                        // stay untouched, so the distance kept since linking still holds.
                        link->synced = true;
                    } else {
                        // After a change of series the old planes no longer describe what is
                        // shown, so the match records new ones. MatchLink also overwrites
                        // referenceSeries and, once it has read a primary plane, referencePlane,
                        // which every link of the group shares.
                        const bool synced = MatchLink(primary, primaryView, cell, target, SyncLink::kManual,
                                                      link->plane, link->series, &link->sliceFilter);
                        link->synced = synced;
                    }
                }
            }
        } else {
            const bool synced = MatchLink(primary, primaryView, cell, target, link->syncType, link->plane, link->series,
                                          &link->sliceFilter);
            link->synced = synced;
        }

        // The flag is read back from the group because some paths above leave it as it was.
        const bool synced = IsLinkSynced(target);
        if (synced)
            target->UpdateSliceOrder();
        if (Settings::GetSyncAllViews())
            target->RebuildViewMap(false);
        target->InvalidateViews(false);
        // SwapPrimary passes false because it positions the new primary itself once all followers
        // are done. ResyncManualLinks passes true and has the secondaries placed here.
        if (!refresh)
            continue;
        if (synced)
            LayOutAtStart(*target);
        else
            ResetSecondaryPosition(target);
    }
    return true;
}

// No cell is named, so a manual link with both series recorded can only lose its flag here,
// through IsManualLinkBroken. One lacking a series is matched from scratch, and MatchLink then
// searches for the best pair of views.
void CSegmentSyncGroup::ResyncManualLinks()
{
    std::vector<CSegment*> targets;
    for (const SyncLink& link : m_links)
        if (link.syncType != SyncLink::kAutomatic && link.secondary)
            targets.push_back(link.secondary);
    for (CSegment* target : targets)
        if (FindLink(target) != m_links.end())
            Resync(target->GetPrimarySegment(), target, PackedPosition::None(), PackedPosition::None(), true);
}

// ------------------------------------------------------------------ following the primary

void CSegmentSyncGroup::ApplyPrimaryPosition(SyncLink link)
{
    // The link is a copy, so its type and plane stay readable even if the calls below change the
    // group's list.
    CSegment* secondary = link.secondary;
    CSegment* primary = secondary ? secondary->GetPrimarySegment() : nullptr;
    if (!primary)
        return;
    zolib::Plane primaryPlane;
    const ISegmentView* primaryView = primary->GetViewAtOrAfter(true, nullptr);
    if (!primaryView || !primary->GetImagePlaneOfView(primaryView, primaryPlane))
        return;
    ISegmentView* sectionSegmentView = nullptr;
    // An MPR secondary without a section view yields null as well and is treated like a 2D one.
    ISectionView* section = secondary->IsMprSegment() ? SectionViewOf(*secondary, &sectionSegmentView) : nullptr;
    if (!section) {
        // A 2D secondary's cells find their images from the primary's when they are drawn.
        secondary->UpdateAllViews(false, false);
        return;
    }

    if (link.syncType == SyncLink::kAutomatic) {
        const ISectionView* primarySection = primary->IsMprSegment() ? SectionViewOf(*primary) : nullptr;
        zolib::Point3 corners[2];
        // Corner points exist only when the primary shows a section too. Otherwise both pointers
        // stay null, and the secondary receives a plane alone.
        if (primarySection)
            primarySection->GetCornerPoints(corners[0], corners[1]);
        zolib::Point3* first = primarySection ? &corners[0] : nullptr;
        zolib::Point3* second = primarySection ? &corners[1] : nullptr;
        // The series the section is cut from; the view's context only when the section names none.
        auto sectionSeries = section->GetSeriesObject();
        if (!sectionSeries)
            sectionSeries = workspace::GetViewServices().GetViewSeriesObject(*sectionSegmentView, false);
        // Plane and corners are carried together so that they still belong to each other in the
        // secondary's series. With no series known, the primary's plane is applied as it stands.
        if (sectionSeries)
            CarrySectionPlaneBetweenSeries(primary->GetSeries().get(), sectionSeries.get(), primaryPlane, first,
                                           second);
        COrthogonaler* keeper = section->GetOrthogonalGroup();
        if (keeper && primarySection)
            keeper->SetSectionPlane(*section, primaryPlane, first, second);
        else
            section->SetSectionPlane(primaryPlane, false, first, second);
        return;
    }

    // A manual link keeps the distance along the normal that separated the two at linking.
    const zolib::Plane viewPlane = section->GetSectionPlane();
    // This limit is tighter than the one in Resync: 0.999 is about 2.6 degrees. A primary tilted
    // by 3 degrees since linking (0.9986) passes the drift test there, but here the secondary
    // stays where it is and is marked unsynced.
    if (AreParallelWithin(primaryPlane, referencePlane, kSyncSingleOrientationTolerance) &&
        AreParallelWithin(viewPlane, link.plane, kSyncSingleOrientationTolerance)) {
        section->SetSectionPlane(MoveAlongManualLink(viewPlane, link.plane, primaryPlane, referencePlane), false,
                                 nullptr, nullptr);
    } else {
        secondary->MarkUnsynced();
    }
}

// ------------------------------------------------------------------ handing the primary role over

bool CSegmentSyncGroup::SwapPrimary(CSegment* newPrimary, CSegment* oldPrimary, PackedPosition viewPosition,
                                    PackedPosition cell)
{
    // Only the group that the old primary owns can be handed over, and only to one of its own
    // linked secondaries.
    if (!newPrimary || !oldPrimary || oldPrimary->m_syncGroup.get() != this)
        return false;
    if (!newPrimary->IsMprSegment() && !newPrimary->HasSelectedView())
        return false;
    auto link = FindLinkOf(newPrimary);
    if (link == m_links.end() || newPrimary->RefusesSynchronisation(link->syncType))
        return false;

    // The view and the image index are kept because rebuilding the position table can move both.
    // The cell and the grid position are derived from them again afterwards.
    const ISegmentView* drivenView = newPrimary->FindView(viewPosition);
    const std::int32_t imageIndex = newPrimary->GetImageIndexAt(cell);

    // The filter stays empty unless the automatic match below fills it, so a swapped manual link
    // ends up without criteria.
    SyncSliceFilter filter;
    bool synced = false;
    if (oldPrimary->GetSeries()) {
        if (link->syncType != SyncLink::kAutomatic) {
            // The distance kept since linking stays; only the two sides change places.
            std::swap(link->plane, referencePlane);
            std::swap(link->series, referenceSeries);
            synced = link->synced;
        } else {
            // The roles are reversed: the driven segment is matched as primary and the old primary
            // as its secondary, which also makes the driven segment's series the group's
            // reference.
            synced = MatchLink(newPrimary, newPrimary->FindView(viewPosition), cell, oldPrimary, link->syncType,
                               link->plane, link->series, &filter);
            // Clearing every flag makes the follower loop below match all links again, since none
            // can rely on the old reference.
            if (!synced)
                for (SyncLink& each : m_links)
                    each.synced = false;
        }
    }
    link = FindLinkOf(newPrimary);
    if (link == m_links.end())
        return false;
    link->synced = synced;
    // The entry is reused and keeps its place and sync type. From here on the group has no link
    // for the new primary.
    link->secondary = oldPrimary;
    link->sliceFilter = std::move(filter);
    newPrimary->Unlink();

    if (Settings::GetSyncAllViews()) {
        cell = newPrimary->RebuildPositionTable(imageIndex, false);
        viewPosition = newPrimary->GetViewGridPosition(drivenView);
    }

    TransferOwnership(*newPrimary);
    oldPrimary->m_primarySegment = newPrimary;
    if (synced)
        oldPrimary->UpdateSliceOrder();

    // Whether to re-match is decided for all followers before the first Resync can change a flag.
    // A synced automatic link is left alone; an unsynced automatic one and every manual one are
    // matched again. The old primary is among them through its reused link.
    std::vector<std::pair<CSegment*, bool>> followers;
    for (const SyncLink& each : m_links)
        if (each.secondary)
            followers.emplace_back(each.secondary, each.syncType != SyncLink::kAutomatic || !each.synced);
    for (const auto& [follower, rematch] : followers) {
        follower->m_primarySegment = newPrimary;
        if (rematch)
            Resync(newPrimary, follower, viewPosition, cell, false);
        else if (Settings::GetSyncAllViews())
            follower->RebuildViewMap(false);
    }

    oldPrimary->InvalidateViews(false);
    newPrimary->InvalidateViews(false);
    // The new primary is laid out last, when every follower already points to it. The remembered
    // index finds the driven image's cell in the new table, the scroll offset is set from that
    // cell and the driven view's position, and only then are the views updated.
    const PackedPosition shown = newPrimary->RebuildPositionTable(imageIndex, true);
    newPrimary->SetScrollOffset(shown, viewPosition);
    newPrimary->UpdateAllViews(false, false);
    return true;
}
