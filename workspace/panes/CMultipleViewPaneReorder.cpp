#include "workspace/panes/CMultipleViewPane.h"

#include "app/state/StateMembers.h"
#include "objectmodel/Image.h"
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/PackedPosition.h"
#include "workspace/segments/ViewMeasurements.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Bit 0 of a view's action state: a mouse action is under way in it.
constexpr std::uint32_t kInMouseAction = 0x1;

// The grid position of the one view a synchronised segment follows, none while every view
// follows.
PackedPosition FollowedViewPosition(const CSegment& segment)
{
    const CSegmentSyncGroup* group = segment.GetSyncGroup();
    if (group == nullptr && segment.GetPrimarySegment() != nullptr)
        group = segment.GetPrimarySegment()->GetSyncGroup();
    return group != nullptr ? group->GetSyncViewKey() : PackedPosition::None();
}

}

void CMultipleViewPane::ReorderViewsBySegment()
{
    const auto cellCount = static_cast<std::int32_t>(m_cells.size());
    if (m_segment == nullptr || cellCount < 2)
        return;
    CSegment& segment = *m_segment;

    const ISegmentView* followed = nullptr;
    if (!Settings::GetSyncAllViews()) {
        const PackedPosition position = FollowedViewPosition(segment);
        if (!position.IsNone())
            followed = segment.FindView(position);
    }

    // The movable views, filed under the image each shows now; views of one image keep their
    // filing order.
    std::multimap<const odm::Image*, ISegmentView*> filed;
    std::vector<std::int32_t> candidateCells;
    // The image the segment gives each candidate cell now.
    std::vector<utility::intrusive_ptr<odm::Image>> wantedImages;
    const CWnd* capture = CWnd::GetCapture();
    for (std::int32_t cell = 0; cell < cellCount; ++cell) {
        ISegmentView* view = m_cells[cell].view;
        const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
        if (imageView == nullptr || view->GetSegment() != &segment || imageView->IsCinePlaying())
            continue;
        if (capture != nullptr && view->GetWnd() == capture)
            continue;
        if (cell == m_selectedCell && (view->GetActionState() & kInMouseAction) != 0)
            continue;
        const PackedPosition position = segment.GetViewPosition(view);
        if (position.IsNone())
            continue;
        const utility::intrusive_ptr<odm::Image> shown = imageView->GetCurrentImage();
        utility::intrusive_ptr<odm::Image> wanted = segment.GetImageAtPosition(position);
        if (followed != nullptr && (view == followed || shown == wanted))
            continue;
        filed.emplace(shown.get(), view);
        candidateCells.push_back(cell);
        wantedImages.push_back(std::move(wanted));
    }
    if (filed.size() < 2)
        return;

    // What each candidate cell should hold; null marks a cell that takes whatever view is left.
    std::vector<ISegmentView*> assigned(candidateCells.size(), nullptr);
    for (std::size_t i = 0; i < candidateCells.size(); ++i) {
        const odm::Image* wanted = wantedImages[i].get();
        // The first view filed under the image, so that ties go by filing order.
        const auto match = filed.lower_bound(wanted);
        if (match != filed.end() && match->first == wanted) {
            assigned[i] = match->second;
            filed.erase(match);
        }
    }

    ISegmentView* const oldSelected =
        m_selectedCell >= 0 && m_selectedCell < cellCount ? m_cells[m_selectedCell].view : nullptr;
    for (std::size_t i = 0; i < candidateCells.size(); ++i) {
        const std::int32_t cell = candidateCells[i];
        // A view that shows the right image already is repainted where it lands; a view taken
        // for a marked cell gets new content anyway.
        bool redraw = true;
        if (assigned[i] == nullptr) {
            assigned[i] = filed.begin()->second;
            filed.erase(filed.begin());
            redraw = false;
        }
        if (assigned[i] == m_cells[cell].view)
            continue;
        m_cells[cell].view = assigned[i];
        PlaceView(cell, redraw);
        if (const ViewMeasurements told = ViewMeasurements::Of(*assigned[i]))
            told.measurements->ForEachLinkedMeasurement(told.view);
    }

    ISegmentView* const newSelected =
        m_selectedCell >= 0 && m_selectedCell < cellCount ? m_cells[m_selectedCell].view : nullptr;
    if (newSelected == oldSelected || oldSelected == nullptr || newSelected == nullptr)
        return;
    const ViewMeasurements oldTold = ViewMeasurements::Of(*oldSelected);
    const ViewMeasurements newTold = ViewMeasurements::Of(*newSelected);
    if (oldTold && newTold)
        oldTold.measurements->ReplaceActiveView(oldTold.view, newTold.view);
    const CWnd* focus = CWnd::GetFocus();
    if (focus != nullptr && focus == oldSelected->GetWnd() && newSelected->GetWnd() != nullptr)
        newSelected->GetWnd()->SetFocus();
    workspace::GetMeasurementServices().SetViewForAllTools(newSelected);
}
