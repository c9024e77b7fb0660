// The segment manager's list: creation, registration, replacement, look-ups, clearing, the
// broadcasts, the predicates and the update-group guard.
#include "workspace/segments/CSegmentManager.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegment_Fusion_Image.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/CSegment_MammoImage.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/segments/SegmentShowing.h"
#include "workspace/neighbours/Views.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr std::uint32_t kNoUpdateGroup = static_cast<std::uint32_t>(-1);

// Tells the frame that its segments, their panes or what they show changed.
void SendSegmentsChanged()
{
    SendSegmentNotification(NotificationCode::SegmentDisplayModeChanged);
}

// Whether the first view of a pinned segment (grid position (0, 0)) was pinned there because a
// view of another class took its cell.
bool HoldsViewPinnedByOtherView(const CSegment& segment)
{
    if (segment.GetSegmentType() != CSegmentManager::kPinnedSegment)
        return false;
    const ISegmentView* view = segment.FindView(PackedPosition(0, 0));
    return view != nullptr && view->GetPinState() == PinState::ByOtherView;
}

}

// ---------------------------------------------------------------------------- the update-group guard

CSegmentManager::CLockUpdateGroup::CLockUpdateGroup(std::uint32_t group, std::multiset<std::uint32_t>& lockedGroups)
    : m_group(group), m_lockedGroups(&lockedGroups)
{
    if (m_group != kNoUpdateGroup)
        m_lockedGroups->insert(m_group);
}

CSegmentManager::CLockUpdateGroup::~CLockUpdateGroup()
{
    if (m_group == kNoUpdateGroup)
        return;
    // One entry per guard: a nested guard of the same number leaves the group locked for the
    // guards that still live.
    if (const auto entry = m_lockedGroups->find(m_group); entry != m_lockedGroups->end())
        m_lockedGroups->erase(entry);
}

// ---------------------------------------------------------------------------- construction

CSegmentManager::CSegmentManager() = default;

CSegmentManager::~CSegmentManager()
{
    // In list order: each segment lets go of the ones it is synchronised with while they live.
    for (std::unique_ptr<CSegment>& segment : m_segments)
        segment.reset();
}

// ---------------------------------------------------------------------------- creation and registration

std::unique_ptr<CSegment> CSegmentManager::CreateSegment(std::int32_t kind)
{
    switch (kind) {
    case kImageSegment:
        return std::make_unique<CSegment_Image>();
    case kMammoSegment:
        return std::make_unique<CSegment_MammoImage>();
    case kMprSegment:
        return std::make_unique<CSegment_MPR>();
    case kFusionSegment:
        return std::make_unique<CSegment_Fusion_Image>();
    case kPinnedSegment:
        return std::make_unique<CSegment_Pinned>();
    default:
        return nullptr;
    }
}

std::int32_t CSegmentManager::GetDefaultSegmentKind()
{
    // The frame of the calling interface thread is the main window whose active frame decides.
    const auto* frame = dynamic_cast<const CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr && frame->GetFrameKind() == frames::kMammographyFrameKind ? kMammoSegment : kImageSegment;
}

CSegment* CSegmentManager::CreateSegmentForPane(std::int32_t kind, ISegmentPane* pane)
{
    if (pane == nullptr || pane->GetSegment() != nullptr)
        return nullptr;
    if (CSegment* listed = FindSegmentOfPane(pane))
        return listed;
    std::unique_ptr<CSegment> segment = CreateSegment(kind);
    if (!segment)
        return nullptr;
    AssignPanes(segment.get(), {pane});
    return AddSegment(std::move(segment));
}

CSegment* CSegmentManager::AddSegment(std::unique_ptr<CSegment> segment)
{
    if (!segment)
        return nullptr;
    CSegment* added = segment.get();
    m_segments.push_back(std::move(segment));
    JoinRunningSynchronisation(added);
    return added;
}

void CSegmentManager::AssignPanes(CSegment* segment, const std::vector<ISegmentPane*>& panes)
{
    if (segment == nullptr)
        return;
    {
        // The flag holds back the reference lines while the panes change hands, also when the
        // segment throws.
        struct AssigningFlag {
            bool& flag;
            ~AssigningFlag() { flag = false; }
        } assigning{m_assigningPanes};
        m_assigningPanes = true;
        segment->SetPanes(panes);
    }
    const bool anyUntagged = std::any_of(
        panes.begin(), panes.end(), [](const ISegmentPane* pane) { return pane != nullptr && pane->GetTag() == 0; });
    if (!anyUntagged)
        SendSegmentsChanged();
}

bool CSegmentManager::ReplaceSegment(CSegment* oldSegment, std::unique_ptr<CSegment>& newSegment)
{
    CSegment* successor = newSegment.get();
    if (oldSegment == nullptr || successor == nullptr || oldSegment == successor)
        return false;
    const auto entry = EntryOf(oldSegment);
    if (entry == m_segments.end())
        return false;
    SetQuantitativeAnalysisView(FindQuantitativeAnalysisView(oldSegment), nullptr);
    // The caller has given the new segment exactly the old one's panes, in the same order.
    const std::vector<ISegmentPane*> panes = oldSegment->GetPanes();
    if (panes != successor->GetPanes())
        return false;
    for (ISegmentPane* pane : panes)
        if (pane != nullptr)
            pane->SetSegment(successor);
    const bool synchronised = oldSegment->IsPrimaryOrSecondary();
    if (synchronised && !oldSegment->HandOverSynchronisation(successor)) {
        // The old segment stays listed: its panes point back to it again, so that deleting the
        // new one leaves them bound.
        for (ISegmentPane* pane : panes)
            if (pane != nullptr)
                pane->SetSegment(oldSegment);
        return false;
    }
    // The old segment leaves the list before its MPR segments go over and before it is deleted.
    std::unique_ptr<CSegment> replaced = std::exchange(*entry, std::move(newSegment));
    HandOverMprSegments(oldSegment, successor);
    replaced.reset();
    return true;
}

void CSegmentManager::DeleteSegment(CSegment* segment, CSegment* heir, bool redraw)
{
    if (!ContainsSegment(segment))
        return;
    segment->StopSynchronisation(redraw);
    HandOverMprSegments(segment, heir);
    SetQuantitativeAnalysisView(FindQuantitativeAnalysisView(segment), nullptr);
    // The segment leaves the list before it is deleted.
    const auto entry = EntryOf(segment);
    std::unique_ptr<CSegment> leaving = std::move(*entry);
    m_segments.erase(entry);
    leaving.reset();
}

CSegment* CSegmentManager::ConvertToDefaultKind(CSegment* segment)
{
    if (!ContainsSegment(segment))
        return nullptr;
    CSegment* converted = segment;
    if (segmentshowing::ReplaceByKind(*this, converted, GetDefaultSegmentKind(), false) !=
        segmentshowing::Replacement::Done)
        return nullptr;
    return converted;
}

void CSegmentManager::RebuildSegment(CSegment* segment)
{
    if (segment == nullptr)
        return;
    segment->RebuildViewsAndMap();
    if (segment->GetViewGrid().empty() && segment->GetSegmentType() != GetDefaultSegmentKind())
        ConvertToDefaultKind(segment);
}

// ---------------------------------------------------------------------------- look-ups

CSegment* CSegmentManager::FindSegmentOfView(const ISegmentView* view) const
{
    if (view == nullptr)
        return nullptr;
    const auto found = std::find_if(m_segments.begin(), m_segments.end(), [view](const auto& segment) {
        return segment != nullptr && segment->HasView(view);
    });
    return found != m_segments.end() ? found->get() : nullptr;
}

CSegmentManager::OwnedSegments::const_iterator CSegmentManager::EntryOfPane(const ISegmentPane* pane) const
{
    if (pane == nullptr)
        return m_segments.end();
    // A pinned or MPR segment only remembers the panes of the segment its view stands in (an MPR
    // segment keeps a copy that goes stale when that segment's panes change hands): it never owns a
    // pane, wherever it stands in the list.
    return std::find_if(m_segments.begin(), m_segments.end(), [pane](const auto& segment) {
        return segment != nullptr && segment->GetSegmentType() != kPinnedSegment && segment->HasPane(pane);
    });
}

CSegment* CSegmentManager::FindSegmentOfPane(const ISegmentPane* pane) const
{
    const auto found = EntryOfPane(pane);
    return found != m_segments.end() ? found->get() : nullptr;
}

CSegmentManager::OwnedSegments::iterator CSegmentManager::EntryOf(const CSegment* segment)
{
    if (segment == nullptr)
        return m_segments.end();
    return std::find_if(m_segments.begin(), m_segments.end(),
                        [segment](const auto& listed) { return listed.get() == segment; });
}

CSegmentManager::SegmentList CSegmentManager::GetSegments() const
{
    SegmentList segments;
    segments.reserve(m_segments.size());
    for (const std::unique_ptr<CSegment>& segment : m_segments)
        segments.push_back(segment.get());
    return segments;
}

bool CSegmentManager::ContainsSegment(const CSegment* segment) const
{
    return segment != nullptr && std::any_of(m_segments.begin(), m_segments.end(),
                                             [segment](const auto& listed) { return listed.get() == segment; });
}

// The frames' pointer is compared with the listed segments, never turned back into a segment: it
// may stand for one that is gone.
bool CSegmentManager::ContainsSegment(const IFrameSegment* segment) const
{
    return segment != nullptr && std::any_of(m_segments.begin(), m_segments.end(), [segment](const auto& listed) {
               return static_cast<const IFrameSegment*>(listed.get()) == segment;
           });
}

std::int32_t CSegmentManager::GetSegmentIndexOfPane(const ISegmentPane* pane)
{
    const auto found = EntryOfPane(pane);
    return found == m_segments.end() ? -1 : static_cast<std::int32_t>(found - m_segments.begin());
}

bool CSegmentManager::GetPaneLocation(const ISegmentPane* pane, std::int32_t* segmentIndex, std::int32_t* paneIndex)
{
    const auto found = EntryOfPane(pane);
    if (found == m_segments.end())
        return false;
    if (segmentIndex != nullptr)
        *segmentIndex = static_cast<std::int32_t>(found - m_segments.begin());
    if (paneIndex != nullptr)
        *paneIndex = (*found)->GetPaneIndex(pane);
    return true;
}

CSegment* CSegmentManager::GetActiveSegment() const
{
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        if (segment == nullptr)
            continue;
        for (const auto& [view, position] : segment->GetViewGrid())
            if (view != nullptr && view->IsSelectedInPane())
                return segment.get();
    }
    return nullptr;
}

CSegment* CSegmentManager::FindSynchronisedSegment(std::int32_t paneCount) const
{
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        if (segment == nullptr || segment->GetSyncGroup() == nullptr)
            continue;
        if (paneCount == -1 || segment->GetPanes().size() == static_cast<std::size_t>(paneCount))
            return segment.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------- clearing

bool CSegmentManager::ClearListedSegment(CSegment& listed)
{
    CSegment* segment = &listed;
    segment->ResetAllViewSettings(0);
    if (segment->GetSegmentType() == kPinnedSegment) {
        ISegmentView* view = segment->FindView(PackedPosition(0, 0));
        if (view == nullptr)
            return false;
        // A view pinned away by a view of another class goes back to its pane's segment.
        if (view->GetPinState() != PinState::ByOtherView || !ClearView(view))
            segment->Clear();
        return true;
    }
    if (segment->GetSegmentType() != GetDefaultSegmentKind())
        if (CSegment* converted = ConvertToDefaultKind(segment))
            segment = converted;
    segment->SetImageSelection(ImageSelection(), true, nullptr, PackedPosition::None(), nullptr, false, 0, -1.0, false);
    return true;
}

bool CSegmentManager::ClearSegment(CSegment* segment)
{
    return ContainsSegment(segment) && ClearListedSegment(*segment);
}

bool CSegmentManager::ClearView(ISegmentView* view)
{
    if (view == nullptr)
        return false;
    ISegmentPane* pane = view->GetPane();
    if (view->GetPinState() == PinState::ByOtherView) {
        CSegment* own = view->GetSegment();
        if (own == nullptr)
            return false;
        own->Clear();
        PinView(own->FindView(PackedPosition(0, 0)), PinState::NotPinned, PinRedraw::Yes, kPinnedSegment);
        if (pane != nullptr)
            if (CSegment* paneSegment = pane->GetSegment())
                JoinRunningSynchronisation(paneSegment);
        return true;
    }
    CSegment* holder = FindSegmentOfView(view);
    if (holder == nullptr)
        return false;
    if (pane != nullptr && pane->GetTag() != 0)
        SendSegmentsChanged();
    return ClearListedSegment(*holder);
}

void CSegmentManager::OnImageRemoved(const ImagePtr& image)
{
    if (!image)
        return;
    std::size_t index = 0;
    while (index < m_segments.size()) {
        CSegment* segment = m_segments[index].get();
        if (segment == nullptr || !segment->ContainsImage(image) || segment->OnImageRemoved(image)) {
            ++index;
            continue;
        }
        // Clearing may replace the entry (a change of kind), so the walk goes on with the segment
        // that followed it, found again by pointer.
        CSegment* next = index + 1 < m_segments.size() ? m_segments[index + 1].get() : nullptr;
        ClearSegment(segment);
        if (next == nullptr)
            return;
        const auto found = EntryOf(next);
        if (found == m_segments.end())
            return;
        index = static_cast<std::size_t>(found - m_segments.begin());
    }
}

void CSegmentManager::OnStudyClosing(const std::string& studyInstanceUid)
{
    std::size_t index = 0;
    while (index < m_segments.size()) {
        CSegment* segment = m_segments[index].get();
        if (segment == nullptr) {
            ++index;
            continue;
        }
        if (!studyInstanceUid.empty() &&
            (!segment->ContainsStudy(studyInstanceUid) || segment->OnStudyClosing(studyInstanceUid))) {
            ++index;
            continue;
        }
        const bool unpins = HoldsViewPinnedByOtherView(*segment);
        ClearListedSegment(*segment);
        // Unpinning took the pinned segment out of the list: the walk starts again. Only a
        // segment that really left restarts it, so the walk always ends.
        if (unpins && !ContainsSegment(segment))
            index = 0;
        else
            ++index;
    }
}

void CSegmentManager::OnViewDestroyed(ISegmentView* view)
{
    if (view == nullptr)
        return;
    // A listed analysis view that goes away leaves the list, so that no entry outlives its view.
    if (std::find(m_analysisViews.begin(), m_analysisViews.end(), view) != m_analysisViews.end())
        SetQuantitativeAnalysisView(view, nullptr);
    if (view->GetPinState() != PinState::ByUser && view->GetPinState() != PinState::ByOtherView)
        return;
    CSegment* segment = view->GetSegment();
    if (!ContainsSegment(segment) || FindSegmentOfView(view) != segment)
        return;
    view->SetPinState(PinState::NotPinned, nullptr);
    // The analysis view of the segment is let go but stays listed: it may be attached again.
    if (auto* analysisView = dynamic_cast<IQuantitativeAnalysisView*>(FindQuantitativeAnalysisView(segment)))
        analysisView->SetSegment(nullptr);
    // The segment leaves its synchronisation before it goes, as any segment that stops
    // synchronising: a leader lets its followers go (they drop what they kept only to follow and
    // are redrawn), a follower leaves its leader's group, which is released when it was the last.
    // Deleting it linked would leave followers holding their following state and a leader with an
    // empty group. The dying view leaves the grid first, so that nothing redraws it.
    segment->RemoveViewFromGrid(view);
    if (const ISegmentPane* pane = view->GetPane(); pane != nullptr && pane->GetSegment() != nullptr)
        HandLeadToPaneSegment(*segment, *pane->GetSegment(), nullptr);
    segment->StopSynchronisation(true);
    // The segment it was pinned out of forgets it before it is deleted.
    DeletePinnedSegment(segment);
}

// ---------------------------------------------------------------------------- broadcasts

void CSegmentManager::GoToSelectedPointInAll()
{
    for (std::size_t index = 0; index < m_segments.size(); ++index)
        if (CSegment* segment = m_segments[index].get())
            segment->GoToSelectedPoint();
}

void CSegmentManager::RebuildSegmentsOfStudy(const std::string& studyInstanceUid)
{
    for (std::size_t index = 0; index < m_segments.size(); ++index)
        if (CSegment* segment = m_segments[index].get(); segment != nullptr && segment->ContainsStudy(studyInstanceUid))
            segment->RebuildImageSet();
}

void CSegmentManager::RefreshSegmentsShowingSeries(const odm::Series* series)
{
    for (std::size_t index = 0; index < m_segments.size(); ++index)
        if (CSegment* segment = m_segments[index].get();
            segment != nullptr && (series == nullptr || segment->ContainsSeries(series)))
            segment->RefreshImageSet();
}

void CSegmentManager::ScrollActiveSegment(std::uint32_t steps, std::uint32_t unit, std::uint32_t third)
{
    CSegment* segment = GetActiveSegment();
    if (segment == nullptr)
        return;
    segment->Scroll(static_cast<std::int32_t>(steps), static_cast<std::int32_t>(unit),
                    static_cast<std::int32_t>(third));
    if (segment->GetGroupIndex() != -1)
        UpdateGroup(segment);
}

void CSegmentManager::SetDisplayMode(ISegmentView* view, SegmentDisplayMode mode)
{
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr)
        return;
    segment->SetDisplayMode(mode);
    SendSegmentsChanged();
}

void CSegmentManager::SetDisplayMode(IFrameView& view, SegmentDisplayMode mode)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        SetDisplayMode(segmentView, mode);
}

void CSegmentManager::SetDisplayModeOfAll(SegmentDisplayMode mode)
{
    for (std::size_t index = 0; index < m_segments.size(); ++index)
        if (CSegment* segment = m_segments[index].get())
            segment->SetDisplayMode(mode);
    SendSegmentsChanged();
}

// ---------------------------------------------------------------------------- predicates

bool CSegmentManager::HasSynchronisedSegments() const
{
    return m_synchronisationMode == 0 && std::any_of(m_segments.begin(), m_segments.end(), [](const auto& segment) {
               return segment != nullptr && segment->GetSyncGroup() != nullptr;
           });
}

bool CSegmentManager::HasSeveralSegmentsWithPanes() const
{
    return std::count_if(m_segments.begin(), m_segments.end(),
                         [](const auto& segment) { return segment != nullptr && !segment->GetPanes().empty(); }) > 1;
}

bool CSegmentManager::CanSynchronisePanes() const
{
    return m_synchronisationMode == 0 && HasSeveralSegmentsWithPanes();
}

bool CSegmentManager::HasMultiPaneSegment() const
{
    return std::any_of(m_segments.begin(), m_segments.end(),
                       [](const auto& segment) { return segment != nullptr && segment->GetPanes().size() > 1; });
}

bool CSegmentManager::HasTwoSegmentsWithImages() const
{
    return std::count_if(m_segments.begin(), m_segments.end(),
                         [](const auto& segment) { return segment != nullptr && segment->HasImages(); }) >= 2;
}
