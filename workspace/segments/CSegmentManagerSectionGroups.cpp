// Update-group numbers of the section-view segments of a working area, and the section view
// that computes with a given section.
#include "workspace/segments/CSegmentManager.h"

#include "app/notify/NotificationCode.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ICPRView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/segments/SegmentShowing.h"

#include <memory>
#include <set>

namespace {

// The one view of a pinned segment (grid position (0, 0)); null for any other segment.
ISegmentView* FirstViewOfPinned(const CSegment* segment)
{
    if (segment == nullptr || segment->GetSegmentType() != CSegmentManager::kPinnedSegment)
        return nullptr;
    return segment->FindView(PackedPosition(0, 0));
}

// The working area whose pane holds the view; null when it has none.
const ISegmentWorkingArea* WorkingAreaOf(const ISegmentView& view)
{
    const ISegmentPane* pane = view.GetPane();
    return pane != nullptr ? pane->GetWorkingArea() : nullptr;
}

using segmentshowing::IsSectionView;

// Receivers of the section notification take the frames' view; without that side the view is
// not named.
UINT_PTR SenderOf(ISegmentView& view)
{
    return reinterpret_cast<UINT_PTR>(workspace::GetViewServices().AsBaseView(view));
}

}

void CSegmentManager::NumberSectionViewGroups(const ISegmentWorkingArea* area, bool cprPairsOnly)
{
    // No pane lies in no working area.
    if (area == nullptr)
        return;

    // The smallest number that no section-view segment of another working area uses; the
    // numbering changes when a section-view segment of this area holds another one.
    std::set<std::int32_t> usedElsewhere;
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        const ISegmentView* view = FirstViewOfPinned(segment.get());
        if (!IsSectionView(view))
            continue;
        const ISegmentWorkingArea* viewArea = WorkingAreaOf(*view);
        if (viewArea != nullptr && viewArea != area)
            usedElsewhere.insert(segment->GetGroupIndex());
    }
    std::int32_t number = 0;
    while (usedElsewhere.contains(number))
        ++number;
    bool changed = false;
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        const ISegmentView* view = FirstViewOfPinned(segment.get());
        if (IsSectionView(view) && WorkingAreaOf(*view) == area && segment->GetGroupIndex() != number)
            changed = true;
    }

    // A receiver of the notification may change the list.
    const SegmentList segments = GetSegments();
    for (CSegment* segment : segments) {
        if (!ContainsSegment(segment))
            continue;
        ISegmentView* view = FirstViewOfPinned(segment);
        if (view == nullptr || (cprPairsOnly && !segment->IsCprPair()) || WorkingAreaOf(*view) != area)
            continue;
        const bool sectionView = IsSectionView(view);
        if (!sectionView && dynamic_cast<const ICPRView*>(view) == nullptr)
            continue;
        segment->SetGroupIndex(number);
        if (!sectionView)
            continue;
        if (changed)
            segment->SetGroupFlag(1);
        SendSegmentNotification(NotificationCode::SectionChanged, SenderOf(*view));
    }
}

ISegmentView* CSegmentManager::FindSectionViewOfSection(const ISection* section) const
{
    if (section == nullptr)
        return nullptr;
    for (const std::unique_ptr<CSegment>& segment : m_segments) {
        ISegmentView* view = FirstViewOfPinned(segment.get());
        const auto* sectionView = dynamic_cast<const ISectionView*>(view);
        if (sectionView != nullptr && sectionView->GetSection() == section)
            return view;
    }
    return nullptr;
}
