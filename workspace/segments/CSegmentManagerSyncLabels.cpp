// The pane labels of the link and release modes: what a click on the pane under the cursor
// would do.
#include "workspace/segments/CSegmentManager.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/AnalysisSettings.h"
#include "workspace/panes/PaneMarkers.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/SegmentOfPane.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// "Sec." serves alone and as the stem that NumberedSecondaryLabel extends, so a new text here
// changes both forms.
const wchar_t* const kPrimaryLabel = L"Pri.";
const wchar_t* const kSecondaryLabel = L"Sec.";
const wchar_t* const kLeftAloneLabel = L" X ";
const wchar_t* const kCountMismatchLabel = L"#NA_SYNC_SGM_COUNT_MISMATCH";
const wchar_t* const kAnalysisGraphLabel = L"#NA_SYNC_SGM_QA_GRAPH";

// Numbers start at 1 in both callers, so the first counted secondary reads "Sec.1".
std::wstring NumberedSecondaryLabel(std::int32_t number)
{
    return kSecondaryLabel + std::to_wstring(number);
}

// A secondary that the numbering of `primary`'s secondaries leaves out: an MPR segment, or one
// whose attached MPR segments include the segment the labels are about.
bool IsSkippedSecondary(const CSegment& secondary, const CSegment* about)
{
    // The callers differ in `about`: the create labels pass the future primary,
    // AddOtherSecondaries passes the primary of the group being listed.
    return secondary.IsMprSegment() || secondary.HasMprSegment(about);
}

// A secondary whose primary is an MPR segment attached to it stands for that MPR segment.
CSegment* StandInForAttachedMpr(CSegment* segment)
{
    // A null segment falls through and comes back as null, so callers can pass a failed pane
    // lookup straight in and test only the result.
    CSegment* primary = segment != nullptr ? segment->GetPrimarySegment() : nullptr;
    if (primary != nullptr && primary->IsMprSegment() && segment->HasMprSegment(primary))
        return primary;
    return segment;
}

// Builds a label list from the manager's own segments and panes only.
class SyncLabelList {
public:
    // Only a reference to the manager is kept, so the list must not outlive it.
    explicit SyncLabelList(const CSegmentManager& manager) : m_manager(manager) {}

    // Labels keep the order of the calls and are not checked for duplicates: adding a segment
    // twice labels its panes twice.
    void Add(const CSegment* segment, std::uint32_t colour, const std::wstring& text)
    {
        // Membership is settled before the segment is dereferenced; a segment the manager does not
        // contain adds nothing.
        if (!m_manager.ContainsSegment(segment))
            return;
        for (SyncPaneLabel& label : CSegmentManager::MakePaneLabels(segment->GetPanes(), colour)) {
            label.text = text;
            m_labels.push_back(std::move(label));
        }
    }

    // Empties the list into the result, so it belongs at the end of a build.
    std::vector<SyncPaneLabel> Take() { return std::move(m_labels); }

private:
    const CSegmentManager& m_manager;
    std::vector<SyncPaneLabel> m_labels;
};

bool AreCompatibleForLink(const CSegment* first, const CSegment* second)
{
    // A true result also proves both pointers non-null; GetCreateSyncLabels relies on that when it
    // dereferences the cursor segment after testing only `compatible`.
    return first != nullptr && second != nullptr && first->AllPanesAllowGrid() && second->AllPanesAllowGrid() &&
           first->GetPanes().size() == second->GetPanes().size();
}

// The last MPR segment attached to the segment that leads a group; null when none does.
const CSegment* LastLeadingMpr(const CSegment& segment)
{
    const CSegment* leadingMpr = nullptr;
    for (const CSegment* attached : segment.GetMprSegments())
        if (attached != nullptr && attached->GetSyncGroup() != nullptr)
            leadingMpr = attached;
    return leadingMpr;
}

// The secondaries a click would bring along with the cursor segment: those of its own group
// when that has no link of the future primary, else those of the last attached MPR segment
// that leads a group.
std::vector<CSegment*> SecondariesBroughtAlong(const CSegment& cursor, const CSegment* primary)
{
    const CSegmentSyncGroup* group = cursor.GetSyncGroup();
    // A cursor segment that already links the future primary does not offer its own group; the
    // search then moves on to its attached MPR segments and may end with an empty list.
    if (group != nullptr && group->FindLink(primary) == group->End())
        return group->GetSecondaries();
    const CSegment* leadingMpr = LastLeadingMpr(cursor);
    return leadingMpr != nullptr ? leadingMpr->GetSecondaries() : std::vector<CSegment*>{};
}

bool BringsSecondariesAlong(const CSegment& cursor)
{
    // True even where SecondariesBroughtAlong returns nothing, as for a group that already links
    // the future primary and has no leading MPR beside it. The cursor segment is then labelled by
    // itself.
    return cursor.GetSyncGroup() != nullptr || LastLeadingMpr(cursor) != nullptr;
}

// Whether linking away the cursor segment would leave its primary `primary` without links.
bool LeavesPrimaryAlone(const CSegment& primary, const CSegment* futurePrimary)
{
    const CSegmentSyncGroup* group = primary.GetSyncGroup();
    if (group == nullptr)
        return false;
    const std::vector<CSegment*> secondaries = group->GetSecondaries();
    // MPR segments do not count as company for the primary. An MPR primary adds one to the count
    // although it is no link of its own group, which is why the difference below can turn
    // negative.
    const auto mprCount =
        static_cast<std::int64_t>((primary.IsMprSegment() ? 1 : 0) +
                                  std::count_if(secondaries.begin(), secondaries.end(), [](const CSegment* segment) {
                                      return segment != nullptr && segment->IsMprSegment();
                                  }));
    // The cursor segment's own link is still in the count, so fewer than 2 means nobody else
    // stays. With two plain links, 2 < 2 is false and the primary keeps one. If the future primary
    // is the other of those two, the limit is 3 and 2 < 3 reports the primary as left alone.
    const std::int64_t limit = futurePrimary != nullptr && futurePrimary->GetPrimarySegment() == &primary ? 3 : 2;
    const std::int64_t remaining = static_cast<std::int64_t>(group->GetLinks().size()) - mprCount;
    return remaining >= 0 && remaining < limit;
}

// The other secondaries of a group, each "Sec." or numbered in link order (skipped ones keep
// their place out of the count).
void AddOtherSecondaries(SyncLabelList& labels, const CSegment& primary, const CSegment* labelled, std::uint32_t colour)
{
    const CSegmentSyncGroup* group = primary.GetSyncGroup();
    if (group == nullptr)
        return;
    // Counts every link, including the labelled segment and skipped ones, so a single visible
    // secondary beside a skipped one still reads "Sec.1".
    const bool numbered = group->GetLinks().size() >= 2;
    std::int32_t skipped = 0;
    std::int32_t index = 0;
    for (const CSegment* secondary : group->GetSecondaries()) {
        // The position advances before either `continue`, and the labelled segment is not added to
        // `skipped`, so it keeps its number as a gap. For A, an MPR segment and B, B gets 2 - 1 +
        // 1 = "Sec.2".
        const std::int32_t position = index++;
        if (secondary == labelled)
            continue;
        if (secondary == nullptr || IsSkippedSecondary(*secondary, &primary)) {
            ++skipped;
            continue;
        }
        labels.Add(secondary, colour, numbered ? NumberedSecondaryLabel(position - skipped + 1) : kSecondaryLabel);
    }
}

}

// Base colour marks links that already stand, link colour what the click would add, and remove
// colour what it would cut off or why it is refused. The primary is labelled first, then the
// cursor's side, then the existing secondaries.
std::vector<SyncPaneLabel> CSegmentManager::GetCreateSyncLabels(ISegmentPane* primaryPane,
                                                                ISegmentPane* cursorPane) const
{
    SyncLabelList labels(*this);
    CSegment* future = StandInForAttachedMpr(SegmentOfPane(*this, primaryPane));
    CSegment* cursor = SegmentOfPane(*this, cursorPane);
    const bool compatible = AreCompatibleForLink(future, cursor);
    const std::uint32_t base = Settings::GetSQselectionColorBASE();
    const std::uint32_t link = Settings::GetSQselectionColorLINK();
    const std::uint32_t remove = Settings::GetSQselectionColorREMOVE();

    std::vector<CSegment*> primarySecondaries;
    if (future != nullptr) {
        CSegment* ownPrimary = future->GetPrimarySegment();
        // If the future primary already follows another segment, that segment is shown as "Pri."
        // and the future primary is numbered among its secondaries. If the cursor segment follows
        // the same one, the future primary takes "Pri." itself.
        const bool labelOwnPrimary =
            compatible && ownPrimary != nullptr &&
            (cursor->GetPrimarySegment() == nullptr || cursor->GetPrimarySegment() != ownPrimary);
        const CSegment* primary = labelOwnPrimary ? ownPrimary : future;
        if (future->AllPanesAllowGrid()) {
            labels.Add(primary, base, kPrimaryLabel);
        } else {
            labels.Add(primary, remove, kAnalysisGraphLabel);
            // Drops the whole cursor step, since this primary can take no link. With no cursor to
            // leave out, the final loop labels all the counted secondaries.
            cursor = nullptr;
        }
        primarySecondaries = primary->GetSecondaries();
    }

    // A cursor segment that is the future primary, or has it attached as an MPR segment, gets no
    // label of its own.
    if (cursor != nullptr && cursor != future && !cursor->HasMprSegment(future)) {
        std::vector<const CSegment*> cursorSet{cursor};
        if (compatible && BringsSecondariesAlong(*cursor)) {
            for (const CSegment* secondary : SecondariesBroughtAlong(*cursor, future))
                cursorSet.push_back(secondary);
        } else if (const CSegment* cursorPrimary = cursor->GetPrimarySegment();
                   cursorPrimary != nullptr && compatible) {
            // Reached only when the cursor segment brings no group along, so it is a plain
            // secondary about to leave its present primary.
            if (LeavesPrimaryAlone(*cursorPrimary, future))
                labels.Add(cursorPrimary, remove, kLeftAloneLabel);
        }
        // Without compatibility the set holds just the cursor segment, so a refusal is never shown
        // on its secondaries.
        for (const CSegment* member : cursorSet) {
            if (compatible)
                labels.Add(member, link, kSecondaryLabel);
            else
                labels.Add(member, remove, cursor->AllPanesAllowGrid() ? kCountMismatchLabel : kAnalysisGraphLabel);
        }
    }

    std::int32_t count = 0;
    for (const CSegment* secondary : primarySecondaries) {
        if (secondary == nullptr || IsSkippedSecondary(*secondary, future))
            continue;
        // Counted before the cursor test, so the cursor segment keeps its number although its
        // label was added above: for A, cursor, B the labels are "Sec.1" and "Sec.3".
        ++count;
        if (secondary != cursor)
            labels.Add(secondary, base, NumberedSecondaryLabel(count));
    }
    return labels.Take();
}

// On a primary the whole group takes the remove colour; on a secondary only that segment does, and
// the rest stay in the base colour. A segment in no synchronisation gives an empty list.
std::vector<SyncPaneLabel> CSegmentManager::GetDeleteSyncLabels(ISegmentPane* cursorPane) const
{
    SyncLabelList labels(*this);
    const CSegment* segment = StandInForAttachedMpr(SegmentOfPane(*this, cursorPane));
    if (segment == nullptr)
        return {};
    const std::uint32_t base = Settings::GetSQselectionColorBASE();
    const std::uint32_t remove = Settings::GetSQselectionColorREMOVE();
    // Leading a group is tested first, so a segment that also has a primary is treated as a
    // leader.
    if (segment->GetSyncGroup() != nullptr) {
        labels.Add(segment, remove, kPrimaryLabel);
        AddOtherSecondaries(labels, *segment, nullptr, remove);
    } else if (const CSegment* primary = segment->GetPrimarySegment(); primary != nullptr) {
        labels.Add(segment, remove, kSecondaryLabel);
        AddOtherSecondaries(labels, *primary, segment, base);
        labels.Add(primary, base, kPrimaryLabel);
    }
    return labels.Take();
}

std::vector<PaneMarker> CSegmentManager::GetCreateSyncMarkers(IFramePane* chosen, IFramePane* pane,
                                                              std::int32_t /*syncType*/) const
{
    // Both arguments have the same type, so their order matters: the chosen pane supplies the
    // future primary, the other one the cursor segment. The link type has no influence on the
    // markers.
    return ToPaneMarkers(GetCreateSyncLabels(SegmentPaneOf(chosen), SegmentPaneOf(pane)));
}

std::vector<PaneMarker> CSegmentManager::GetDeleteSyncMarkers(IFramePane* pane) const
{
    return ToPaneMarkers(GetDeleteSyncLabels(SegmentPaneOf(pane)));
}
