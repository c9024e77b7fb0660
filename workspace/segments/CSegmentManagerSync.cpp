// The manager's magic synchronisation: its mode, pairing every segment with a primary of its
// pane count, segments that join a running synchronisation, and re-applying the synchronised
// views mode.
#include "workspace/segments/CSegmentManager.h"

#include "app/notify/NotificationCode.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/SegmentNotifications.h"

#include <cstddef>
#include <map>
#include <vector>

namespace {

constexpr std::int32_t kMagicAutomaticMode = 1;
constexpr std::int32_t kMagicManualMode = 2;
// The working-area kind of the inner area of an embedded working area.
constexpr std::int32_t kEmbeddedInnerAreaKind = 2;
// The section orientation of a curved reformation's transversal view.
constexpr std::int32_t kCurvedTransversalOrientation = 3;

// The link type a magic mode makes.
std::int32_t MagicLinkType(std::int32_t mode)
{
    return mode == kMagicAutomaticMode ? SyncLink::kAutomatic : SyncLink::kManual;
}

std::int32_t PaneCountOf(const CSegment& segment)
{
    return static_cast<std::int32_t>(segment.GetPanes().size());
}

// A segment that may partner another of `paneCount` panes: every pane allows a grid of several
// cells and it takes part in no synchronisation yet.
bool IsFreePartner(const CSegment& segment, std::int32_t paneCount)
{
    return PaneCountOf(segment) == paneCount && segment.AllPanesAllowGrid() && !segment.IsPrimaryOrSecondary();
}

// The segment of the first curved-reformation transversal section view in the working area of
// the segment's first pane, cell by cell; null when there is none.
CSegment* FindCurvedTransversalSegment(const CSegment& segment)
{
    const std::vector<ISegmentPane*>& panes = segment.GetPanes();
    ISegmentWorkingArea* area = !panes.empty() && panes.front() != nullptr ? panes.front()->GetWorkingArea() : nullptr;
    if (area == nullptr)
        return nullptr;
    std::vector<ISegmentPane*> areaPanes;
    area->GetPanes(areaPanes);
    for (const ISegmentPane* pane : areaPanes) {
        if (pane == nullptr)
            continue;
        for (ISegmentView* view : pane->GetViews(false, false)) {
            const auto* section = dynamic_cast<const ISectionView*>(view);
            if (section != nullptr && section->GetSectionOrientation() == kCurvedTransversalOrientation)
                return view->GetSegment();
        }
    }
    return nullptr;
}

// A plain pinned segment stands for the segment of the pane its view lies in.
CSegment* SegmentOfPinnedView(const CSegment& segment)
{
    const ISegmentView* view = segment.GetViewAtOrAfter(false, nullptr);
    const ISegmentPane* pane = view != nullptr ? view->GetPane() : nullptr;
    return pane != nullptr ? pane->GetSegment() : nullptr;
}

// Whether a segment may join a running magic synchronisation: no waveform pair, and a segment
// with panes lies in a working area, inside an embedded one only as a member of its pair.
bool MayJoinMagicSynchronisation(const CSegment& segment)
{
    if (segment.IsOtherLinkedPair())
        return false;
    const std::vector<ISegmentPane*>& panes = segment.GetPanes();
    if (panes.empty())
        return true;
    const ISegmentWorkingArea* area = panes.front() != nullptr ? panes.front()->GetWorkingArea() : nullptr;
    if (area == nullptr)
        return false;
    return area->GetKind() != kEmbeddedInnerAreaKind || segment.IsPairMember();
}

}

void CSegmentManager::StartMagicSynchronisation(std::int32_t mode, bool relink)
{
    // Only the two magic modes start anything; stopping is StopSynchronisation's job.
    if (mode != kMagicAutomaticMode && mode != kMagicManualMode)
        return;
    m_synchronisationMode = static_cast<std::uint32_t>(mode);
    if (!relink || m_segments.size() < 2)
        return;
    const std::int32_t linkType = MagicLinkType(mode);
    const std::int32_t otherType = 3 - linkType;

    std::map<std::int32_t, CSegment*> primaries;
    MapPrimariesByPaneCount(primaries);
    for (const auto& [paneCount, primary] : primaries)
        primary->RemoveSecondariesOfType(otherType);
    // One primary per pane count: the later ones give their groups up.
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        if (segment == nullptr || segment->GetSyncGroup() == nullptr)
            continue;
        const auto entry = primaries.find(PaneCountOf(*segment));
        if (entry == primaries.end() || entry->second != segment.get())
            segment->StopSynchronisation(true);
    }
    std::erase_if(primaries, [linkType](const auto& entry) { return entry.second->RefusesSynchronisation(linkType); });

    for (const std::unique_ptr<CSegment>& listed : m_segments) {
        CSegment* segment = listed.get();
        if (segment == nullptr || segment->IsOtherLinkedPair() || segment->IsPlainPinnedSegment() ||
            segment->GetSyncGroup() != nullptr)
            continue;
        const std::int32_t paneCount = PaneCountOf(*segment);
        const auto entry = primaries.find(paneCount);
        if (entry == primaries.end()) {
            CSegment* partner = FindSyncPartner(paneCount, linkType);
            if (partner == nullptr || partner == segment)
                continue;
            primaries.emplace(paneCount, partner);
            partner->LinkSecondary(linkType, segment);
        } else if (entry->second != segment && !entry->second->IsPrimaryOf(segment)) {
            entry->second->LinkSecondary(linkType, segment);
        }
    }

    for (const auto& [paneCount, primary] : primaries)
        if (CSegmentSyncGroup* group = primary->GetSyncGroup())
            group->FollowPrimary();
    SendSegmentNotification(NotificationCode::SegmentDisplayModeChanged);
}

void CSegmentManager::StopSynchronisation()
{
    if (m_synchronisationMode == 0)
        return;
    m_synchronisationMode = 0;
    while (CSegment* segment = FindSynchronisedSegment(-1)) {
        segment->StopSynchronisation(true);
        // A segment that keeps its group would be found again for ever.
        if (segment->GetSyncGroup() != nullptr)
            break;
    }
}

void CSegmentManager::JoinRunningSynchronisation(CSegment* segment)
{
    if (segment == nullptr || m_synchronisationMode == 0 || segment->IsPlainPinnedSegment() ||
        !MayJoinMagicSynchronisation(*segment))
        return;
    const auto mode = static_cast<std::int32_t>(m_synchronisationMode);
    const std::int32_t linkType = MagicLinkType(mode);
    const std::int32_t paneCount = PaneCountOf(*segment);
    if (CSegment* primary = FindSynchronisedSegment(paneCount)) {
        // A segment that already leads the group of its pane count has nothing to join.
        if (primary == segment || !primary->LinkSecondary(linkType, segment) || !segment->IsSynchronised())
            return;
    } else {
        CSegment* partner = FindSyncPartner(paneCount, linkType);
        if (partner == nullptr)
            return;
        // The partner search may find the segment itself; pairing everything again then finds
        // it a partner, as it does when the link cannot be matched.
        if (partner == segment || !partner->LinkSecondary(linkType, segment) || !segment->IsSynchronised()) {
            StartMagicSynchronisation(mode, true);
            return;
        }
    }
    segment->UpdateAllViews(false, false);
}

void CSegmentManager::MapPrimariesByPaneCount(std::map<std::int32_t, CSegment*>& primaries) const
{
    primaries.clear();
    for (const std::unique_ptr<CSegment>& segment : m_segments)
        if (segment != nullptr && segment->GetSyncGroup() != nullptr)
            primaries.emplace(PaneCountOf(*segment), segment.get());
}

CSegment* CSegmentManager::FindSyncPartner(std::int32_t paneCount, std::int32_t syncType) const
{
    CSegment* candidate = GetActiveSegment();
    if (candidate != nullptr && candidate->IsCprPair())
        candidate = FindCurvedTransversalSegment(*candidate);
    if (candidate != nullptr && !candidate->IsOtherLinkedPair()) {
        if (candidate->IsPlainPinnedSegment())
            candidate = SegmentOfPinnedView(*candidate);
        if (candidate != nullptr && IsFreePartner(*candidate, paneCount) &&
            !candidate->RefusesSynchronisation(syncType))
            return candidate;
    }
    for (const std::unique_ptr<CSegment>& segment : m_segments)
        if (segment != nullptr && !segment->IsOtherLinkedPair() && IsFreePartner(*segment, paneCount))
            return segment.get();
    return nullptr;
}

void CSegmentManager::GetAutomaticSynchronisations(std::vector<AutomaticSynchronisation>& list) const
{
    list.clear();
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        const CSegmentSyncGroup* group = segment != nullptr ? segment->GetSyncGroup() : nullptr;
        if (group == nullptr)
            continue;
        AutomaticSynchronisation record;
        record.primary = segment.get();
        for (CSegment* secondary : group->GetSecondaries())
            if (group->GetLinkType(secondary) == SyncLink::kAutomatic)
                record.secondaries.push_back(secondary);
        list.push_back(std::move(record));
    }
}

void CSegmentManager::ApplySyncViewsMode(bool redraw, bool copyGrids)
{
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        CSegmentSyncGroup* group = segment != nullptr ? segment->GetSyncGroup() : nullptr;
        if (group == nullptr)
            continue;
        group->UpdateFirstViewKey();
        if (redraw)
            segment->InvalidateViews(false);
        if (copyGrids) {
            group->CopyPaneGrids();
        } else {
            group->RebuildSyncedViewMaps();
            group->RelayoutSecondaries(true);
            group->FollowPrimary();
        }
    }
}
