// The scroll messages and commands of the edge controls: they become steps of the frame's
// current segment, a new target series of the dimension row, or the next free dimension.
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/window/ScrollBarFunctions.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/edges/CHorizontalScrollBar.h"
#include "workspace/edges/CVerticalScrollBar.h"
#include "workspace/edges/EdgeControlState.h"

#include <algorithm>

namespace {

// The axes and modes of the frame's scroll operation.
constexpr int kEdgeAxisImages = 0;
constexpr int kEdgeAxisFrames = 1;
constexpr int kEdgeAxisDimensionRow = 2;
constexpr int kEdgeModeThumbDrag = 0;
constexpr int kEdgeModeOrdinary = 1;
constexpr int kEdgeModePage = 2;
constexpr int kEdgeWheelNotch = 120;

// The position a scroll code asks for, before clamping.
int EdgeRequestedPosition(UINT code, int position, const SCROLLINFO& info)
{
    // The horizontal codes have the same values as the vertical ones, SB_LINELEFT as SB_LINEUP for
    // example, so one switch serves all three bars. A page code moves the bar by one position like
    // a line code; EdgeScrollMode passes the difference on to the frame.
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        return info.nPos - 1;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        return info.nPos + 1;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return position;
    case SB_TOP:
        return info.nMin;
    case SB_BOTTOM:
        return info.nMax;
    default:
        return info.nPos;
    }
}

int EdgeScrollMode(UINT code)
{
    if (code == SB_PAGEUP || code == SB_PAGEDOWN)
        return kEdgeModePage;
    return code == SB_THUMBTRACK ? kEdgeModeThumbDrag : kEdgeModeOrdinary;
}

// Reads the control and not m_scrollInfos: during a drag the bar keeps its old range while
// m_scrollInfos is still refreshed, and the thumb position belongs to the range on the bar.
SCROLLINFO EdgeReadBar(const CScrollBar& bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    bar.GetScrollInfo(&info, SIF_ALL);
    return info;
}

}

bool IFusionView::HasThirdSeries() const
{
    return GetFusionSettings().GetThirdSeries().series != nullptr;
}

void CWorkingAreaWnd::OnVScroll(UINT code, UINT position, HWND scrollBar)
{
    CScrollBarEx* bar = nullptr;
    int axis = kEdgeAxisImages;
    if (m_imageScrollBar && scrollBar != nullptr && scrollBar == m_imageScrollBar->GetSafeHwnd()) {
        bar = m_imageScrollBar.get();
    } else if (m_frameScrollBar && scrollBar != nullptr && scrollBar == m_frameScrollBar->GetSafeHwnd()) {
        bar = m_frameScrollBar.get();
        axis = kEdgeAxisFrames;
    }
    if (bar == nullptr)
        return;
    // The end of a drag frees the bar even when the view it was dragged for has gone meanwhile:
    // a bar left tracked would never again follow the selected view.
    if (code > SB_BOTTOM) {
        // The end of scrolling arrives as SB_ENDSCROLL, 8, which lies just above SB_BOTTOM, 7.
        m_trackedScrollBar = nullptr;
        return;
    }
    const edgecontrols::SelectedViewState state = edgecontrols::ReadSelectedView(*this);
    if (state.view == nullptr)
        return;
    const SCROLLINFO info = EdgeReadBar(*bar);
    // Set before the frame scrolls, so that an update caused by the scrolling leaves the dragged
    // bar alone.
    if (code == SB_THUMBTRACK)
        m_trackedScrollBar = bar;
    // The last position at which a full page still fits. A range of 0 to 19 with a page of 4 ends
    // at 16, and a page of 0 counts as 1, giving 19. The outer maximum keeps the upper bound from
    // falling below nMin, which std::clamp requires.
    const int highest = std::max(info.nMin, info.nMax - static_cast<int>(std::max<UINT>(info.nPage, 1)) + 1);
    const int target = std::clamp(EdgeRequestedPosition(code, static_cast<int>(position), info), info.nMin, highest);
    bar->SetScrollPos(target, TRUE);

    // The step is measured from where the view stands and not from the bar, since the view may lag
    // behind a drag. If the thumb is at 12 and the view has only reached 7, the frame is asked for
    // 5 more.
    int current = 0;
    if (axis == kEdgeAxisFrames) {
        SCROLLINFO frames{};
        state.view->GetFrameScrollInfo(frames);
        current = frames.nPos;
    } else {
        SCROLLINFO row{};
        SCROLLINFO images{};
        state.view->GetSliceScrollInfo(row, images);
        current = images.nPos;
    }
    if (CGenericFrameWnd* frame = GetHostFrame())
        frame->ScrollImages(target - current, axis, EdgeScrollMode(code));
}

void CWorkingAreaWnd::OnHScroll(UINT code, UINT position, HWND scrollBar)
{
    if (!m_dimensionRowScrollBar || scrollBar == nullptr || scrollBar != m_dimensionRowScrollBar->GetSafeHwnd())
        return;
    ScrollDimensionRowBy(code, static_cast<int>(position));
}

void CWorkingAreaWnd::ScrollDimensionRowBy(UINT code, int position)
{
    if (!m_dimensionRowScrollBar || m_dimensionRowScrollBar->GetSafeHwnd() == nullptr || m_inDimensionRowScroll)
        return;
    // As for the vertical bars: the end of a drag frees the bar whether or not a view is left.
    if (code > SB_BOTTOM) {
        // Frees only this bar, so that a drag on one of the vertical bars is not ended from here.
        if (m_trackedScrollBar == m_dimensionRowScrollBar.get())
            m_trackedScrollBar = nullptr;
        return;
    }
    const edgecontrols::SelectedViewState state = edgecontrols::ReadSelectedView(*this);
    if (state.view == nullptr)
        return;
    // Calls that arrive while the frame scrolls are ignored until the flag is cleared at the end.
    // A return added in between would leave the row dead for good.
    m_inDimensionRowScroll = true;
    const SCROLLINFO info = EdgeReadBar(*m_dimensionRowScrollBar);
    if (code == SB_THUMBTRACK)
        m_trackedScrollBar = m_dimensionRowScrollBar.get();
    // With no positions nMax is -1; the inner maximum then raises the upper bound to nMin, so that
    // the clamp stays valid.
    const int target =
        std::clamp(EdgeRequestedPosition(code, position, info), info.nMin, std::max(info.nMin, info.nMax));
    m_dimensionRowScrollBar->SetScrollPos(target, TRUE);
    SCROLLINFO row{};
    SCROLLINFO images{};
    state.view->GetSliceScrollInfo(row, images);
    if (CGenericFrameWnd* frame = GetHostFrame())
        frame->ScrollImages(target - row.nPos, kEdgeAxisDimensionRow, EdgeScrollMode(code));
    m_inDimensionRowScroll = false;
}

// Returns 0 when the row's bar is hidden or disabled and 1 when the wheel was taken, even if the
// movement is still too small for a step.
LRESULT CWorkingAreaWnd::OnMouseHWheel(WPARAM wParam, LPARAM)
{
    CHorizontalScrollBar* const bar = m_dimensionRowScrollBar.get();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || (bar->GetStyle() & WS_VISIBLE) == 0 ||
        bar->IsWindowEnabled() == FALSE)
        return 0;
    // The high word is signed, so the cast keeps leftward movement negative. Small movements add
    // up: three of 50 make 150, which gives one step and leaves 30. Division and remainder both
    // round toward zero, so -150 gives -1 and leaves -30.
    m_wheelAccumulator += static_cast<short>(HIWORD(wParam));
    if (m_wheelAccumulator > -kEdgeWheelNotch && m_wheelAccumulator < kEdgeWheelNotch)
        return 1;
    const int notches = m_wheelAccumulator / kEdgeWheelNotch;
    m_wheelAccumulator %= kEdgeWheelNotch;
    const SCROLLINFO info = EdgeReadBar(*bar);
    const int target = std::clamp(info.nPos + notches, info.nMin, std::max(info.nMin, info.nMax));
    // Sent as a final thumb position, so that several notches go in one jump and the bar is not
    // marked as dragged.
    ScrollDimensionRowBy(SB_THUMBPOSITION, target);
    bar->Invalidate();
    return 1;
}

ISegmentView* CWorkingAreaWnd::FocusSelectedView()
{
    CMultipleViewPane* const pane = FindPaneWithSelection();
    if (pane == nullptr)
        return nullptr;
    ISegmentView* const selected = pane->GetSelectedView();
    if (selected != nullptr) {
        if (CWnd* window = selected->GetWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
            window->SetFocus();
    }
    // The focus has moved to the view by now, whatever the kind of pane; null only tells the
    // caller that there is no view for its command to act on.
    return pane->GetKind() == 0 ? selected : nullptr;
}

// Steps from the base series to the fusion, then to the sub-series if there is a third series,
// then back to the base. A view that is no fusion goes straight to the base. UpdateScrollBars then
// rebuilds the row's range for the new target.
void CWorkingAreaWnd::OnDimensionRowTarget()
{
    ISegmentView* const view = FocusSelectedView();
    const auto* fusion = dynamic_cast<const IFusionView*>(view);
    std::int32_t next = m_dimensionRowTarget;
    if (fusion != nullptr) {
        if (m_dimensionRowTarget == kTargetBase)
            next = kTargetFusion;
        else if (m_dimensionRowTarget == kTargetFusion)
            next = fusion->HasThirdSeries() ? kTargetSubSeries : kTargetBase;
        else
            next = kTargetBase;
    } else {
        next = kTargetBase;
    }
    if (next == m_dimensionRowTarget)
        return;
    m_dimensionRowTarget = next;
    UpdateScrollBars();
}

void CWorkingAreaWnd::OnDimensionSwitch()
{
    ISegmentView* const view = FocusSelectedView();
    if (!CanSwitchDimension() || view == nullptr)
        return;
    CSegment* const segment = view->GetSegment();
    CMultipleViewPane* const pane = FindPaneWithSelection();
    CSegmentManager* const manager = pane != nullptr ? pane->GetSegmentManager() : nullptr;
    if (segment == nullptr || manager == nullptr)
        return;
    const odm::SeriesSubset subset = segment->GetImageSelection(m_dimensionRowTarget);
    // Must come before the calls below, which dereference the series.
    if (!subset.series)
        return;
    const odm::DimensionCursor cursor = subset.GetDimensionCursor(m_dimensionRowTarget != kTargetBase);
    std::vector<std::int32_t> key;
    // The key stays empty when the cursor's current index lies outside its positions.
    if (cursor.current >= 0 && static_cast<std::size_t>(cursor.current) < cursor.positions.size())
        key = cursor.positions[static_cast<std::size_t>(cursor.current)];
    const std::int32_t freeDimension = DimensionIndex::Find(key, -1);
    const std::int32_t nextDimension = subset.series->GetNextSplittingDimension(freeDimension);
    // A negative result means there is no dimension to go to, and the view stays as it is.
    if (nextDimension < 0)
        return;
    const odm::SeriesSubset shown(subset.series, subset.series->GetDimensionPosition(nextDimension, nullptr));
    // The target goes along, so that the new selection is shown for the series the row acts on and
    // not always for the base.
    manager->ShowSelectionInView(view, shown, m_dimensionRowTarget, nullptr);
}
