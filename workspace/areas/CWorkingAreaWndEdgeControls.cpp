// The edge controls of the working area: the image and frame scroll bars with the frame-number
// text between them along the right edge, and the dimension row along the bottom edge. They act
// on the selected view of the area; their scroll messages become scroll requests to the frame.
#include "app/core/LanguagePacks.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/edges/CDimensionRowTargetButton.h"
#include "workspace/edges/CDimensionSwitchButton.h"
#include "workspace/edges/CFrameNumberIndicator.h"
#include "workspace/edges/CHorizontalScrollBar.h"
#include "workspace/edges/CVerticalScrollBar.h"
#include "workspace/edges/EdgeControlState.h"

#include <algorithm>
#include <string>

namespace {

// None of the edge controls is created with WS_VISIBLE. They stay hidden until PlaceEdgeControl
// first receives a non-empty rectangle for them, so nothing flashes up at the initial rectangle.
constexpr DWORD kEdgeVerticalBarStyle = WS_CHILD | SBS_VERT;
constexpr DWORD kEdgeHorizontalBarStyle = WS_CHILD | SBS_HORZ;
constexpr RECT kEdgeInitialRect{0, 0, 10, 10};
// Appended to each target text before it is measured: room for the button's own margins.
constexpr const wchar_t* kEdgeTargetWidthPadding = L"******";
// The height of the frame-number text at an interface scale of 1.
constexpr int kEdgeIndicatorHeight = 11;

// Reads the control's own style bit. IsWindowVisible would also answer false while a parent is
// hidden, and PlaceEdgeControl would then take a control that is merely covered by a hidden parent
// for one it had hidden itself.
bool EdgeIsShown(const CWnd& control)
{
    return (control.GetStyle() & WS_VISIBLE) != 0;
}

}

// The deleters stand in a file that includes the headers of the control classes, because deleting
// through a type that is only declared would not run its destructor.
void CWorkingAreaWnd::EdgeControlDeleter::operator()(CVerticalScrollBar* control) const
{
    delete control;
}

void CWorkingAreaWnd::EdgeControlDeleter::operator()(CHorizontalScrollBar* control) const
{
    delete control;
}

void CWorkingAreaWnd::EdgeControlDeleter::operator()(CFrameNumberIndicator* control) const
{
    delete control;
}

void CWorkingAreaWnd::EdgeControlDeleter::operator()(CDimensionSwitchButton* control) const
{
    delete control;
}

void CWorkingAreaWnd::EdgeControlDeleter::operator()(CDimensionRowTargetButton* control) const
{
    delete control;
}

// Stops at the first control that fails. The controls made before it stay owned by their members,
// and the failed one leaves an object without a window, which is why the other methods test
// GetSafeHwnd as well as the pointer.
bool CWorkingAreaWnd::CreateEdgeControls()
{
    ShowScrollBar(SB_BOTH, FALSE);
    m_imageScrollBar.reset(new CVerticalScrollBar);
    if (m_imageScrollBar->Create(kEdgeVerticalBarStyle, kEdgeInitialRect, this, kImageScrollBarId) == FALSE)
        return false;
    m_imageScrollBar->SetControlName(L"ImageScrollBar");
    m_frameScrollBar.reset(new CVerticalScrollBar);
    if (m_frameScrollBar->Create(kEdgeVerticalBarStyle, kEdgeInitialRect, this, kFrameScrollBarId) == FALSE)
        return false;
    m_frameScrollBar->SetControlName(L"FrameScrollBar");
    m_frameNumberIndicator.reset(new CFrameNumberIndicator);
    if (m_frameNumberIndicator->Create(this, kFrameNumberIndicatorId) == FALSE)
        return false;
    m_frameNumberIndicator->SetControlName(L"FrameNumberIndicator");
    // On first creation the dimension row's bar does not exist yet, so this call refreshes
    // m_scrollInfos and returns before it places anything.
    UpdateScrollBars();

    m_dimensionRowScrollBar.reset(new CHorizontalScrollBar);
    if (m_dimensionRowScrollBar->Create(kEdgeHorizontalBarStyle, kEdgeInitialRect, this, kDimensionRowScrollBarId) ==
        FALSE)
        return false;
    m_dimensionRowScrollBar->SetControlName(L"DimensionRowScrollBar");
    m_dimensionSwitchButton.reset(new CDimensionSwitchButton);
    // Starts disabled; UpdateScrollBars enables it once the row's series has two dimensions to
    // choose between.
    if (m_dimensionSwitchButton->Create(L"*", WS_CHILD | WS_DISABLED, kEdgeInitialRect, this,
                                        kDimensionSwitchButtonId) == FALSE)
        return false;
    m_dimensionSwitchButton->SetControlName(L"DimensionSwitch");
    m_dimensionRowTargetButton.reset(new CDimensionRowTargetButton);
    if (m_dimensionRowTargetButton->Create(L"", WS_CHILD, kEdgeInitialRect, this, kDimensionRowTargetId) == FALSE)
        return false;
    m_dimensionRowTargetButton->SetControlName(L"DimensionRowTarget");

    // The button gets one width that fits each of the three target texts, so the row's bar beside
    // it does not shift when the target changes.
    for (const std::int32_t target : {kTargetBase, kTargetFusion, kTargetSubSeries}) {
        const std::wstring text = CDimensionRowTargetButton::TargetText(target) + kEdgeTargetWidthPadding;
        m_rowTargetButtonWidth = std::max(m_rowTargetButtonWidth, m_dimensionRowTargetButton->MeasureText(text).cx);
    }
    return true;
}

// The array order is also the order in which GetAccessibleChild numbers the controls. Those
// without a window come back null and are skipped there, so reordering the entries renumbers the
// accessible children.
CWnd* CWorkingAreaWnd::GetEdgeControl(std::int32_t index) const
{
    CWnd* const controls[kEdgeControlCount] = {
        m_imageScrollBar.get(),           m_frameNumberIndicator.get(),  m_frameScrollBar.get(),
        m_dimensionRowTargetButton.get(), m_dimensionRowScrollBar.get(), m_dimensionSwitchButton.get(),
    };
    if (index < 0 || index >= kEdgeControlCount)
        return nullptr;
    CWnd* const control = controls[index];
    return control != nullptr && control->GetSafeHwnd() != nullptr ? control : nullptr;
}

// Only the width and height leave this method, so the screen coordinates of GetWindowRect need no
// conversion. The frame-number text lies between the two bars, so the height of their union
// includes it.
SIZE CWorkingAreaWnd::ScrollStripExtent() const
{
    if (!m_scrollBarsVisible)
        return SIZE{0, 0};
    CRect strip;
    for (const CVerticalScrollBar* bar : {m_imageScrollBar.get(), m_frameScrollBar.get()}) {
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr || !EdgeIsShown(*bar))
            continue;
        CRect rect;
        bar->GetWindowRect(&rect);
        strip |= rect;
    }
    return SIZE{strip.Width(), strip.Height()};
}

void CWorkingAreaWnd::SetScrollBarsVisible(bool visible)
{
    if (visible == m_scrollBarsVisible)
        return;
    // Must change before the two calls below, since UpdateScrollBars and HasSplittingSeries read
    // it to decide which controls get a place.
    m_scrollBarsVisible = visible;
    RecalcLayout(false, false, true);
    UpdateScrollBars();
}

// Asks all open series and not the selected view, so that moving the selection alone does not make
// the row come and go and the panes change size.
bool CWorkingAreaWnd::HasSplittingSeries() const
{
    if (GetSafeHwnd() == nullptr || !m_scrollBarsVisible)
        return false;
    for (const auto& series : OpenStudies().GetAllSeries(false)) {
        if (series && series->HasSplittingDimension())
            return true;
    }
    return false;
}

void CWorkingAreaWnd::RefreshScrollInfo(const edgecontrols::SelectedViewState& state)
{
    // Reset first, so that without a selected view no range of the previous view is left behind.
    for (SCROLLINFO& info : m_scrollInfos)
        info = edgecontrols::ResetScrollInfo();
    if (state.view == nullptr || state.segment == nullptr)
        return;
    // The chosen target can outlive the view it was chosen for. It falls back to the base series
    // here, before UpdateScrollBars uses it to pick the image selection whose dimensions it
    // counts.
    if (!state.fusionInUse || !state.multi || (m_dimensionRowTarget == kTargetSubSeries && !state.thirdSeries))
        m_dimensionRowTarget = kTargetBase;

    SCROLLINFO row = edgecontrols::ResetScrollInfo();
    SCROLLINFO images = edgecontrols::ResetScrollInfo();
    state.view->GetSliceScrollInfo(row, images);
    // For another target than the base series, the view's own row range is replaced by one over
    // the cursor's positions. With 5 positions and the third one current, the bar runs from 0 to 4
    // with a page of 1 and stands at 2.
    if (m_dimensionRowTarget != kTargetBase) {
        const odm::DimensionCursor cursor =
            state.segment->GetImageSelection(m_dimensionRowTarget).GetDimensionCursor(false);
        row.nMin = 0;
        row.nPage = 1;
        row.nMax = static_cast<int>(cursor.positions.size()) - 1;
        row.nPos = cursor.current;
    }
    m_scrollInfos[kImageInfo] = images;
    m_scrollInfos[kDimensionRowInfo] = row;
    state.view->GetFrameScrollInfo(m_scrollInfos[kFrameInfo]);
}

// An empty rectangle means hide, and leaves the control's size and enabled state as they were.
// Otherwise each property is changed only where it differs, so that frequent updates cause no
// needless moves and repaints.
void CWorkingAreaWnd::PlaceEdgeControl(CWnd& control, const RECT& rect, bool enable)
{
    if (control.GetSafeHwnd() == nullptr)
        return;
    if (CRect(rect).IsRectEmpty()) {
        if (EdgeIsShown(control))
            control.ShowWindow(SW_HIDE);
        return;
    }
    CRect current;
    control.GetWindowRect(&current);
    // MoveWindow takes coordinates of the parent's client area, so the current rectangle is
    // converted to them before the comparison.
    ScreenToClient(&current);
    if (current != CRect(rect))
        control.MoveWindow(rect, TRUE);
    if (!EdgeIsShown(control))
        control.ShowWindow(SW_SHOW);
    if ((control.IsWindowEnabled() != FALSE) != enable)
        control.EnableWindow(enable ? TRUE : FALSE);
}

// Works in a fixed order: scroll ranges, then the row's presence with a new layout if it changed,
// then the rectangles, then the placing. The ranges are refreshed even when there is no window or
// the bars are not created yet.
void CWorkingAreaWnd::UpdateScrollBars()
{
    // Read once: the selected view's state walks the cursors of all its series.
    const edgecontrols::SelectedViewState state = edgecontrols::ReadSelectedView(*this);
    RefreshScrollInfo(state);
    if (GetSafeHwnd() == nullptr)
        return;
    ShowScrollBar(SB_BOTH, FALSE);
    if (!m_dimensionRowScrollBar || !m_imageScrollBar || !m_frameScrollBar ||
        m_dimensionRowScrollBar->GetSafeHwnd() == nullptr || m_imageScrollBar->GetSafeHwnd() == nullptr ||
        m_frameScrollBar->GetSafeHwnd() == nullptr)
        return;
    if (const bool present = HasSplittingSeries(); present != m_dimensionRowPresent) {
        // Stored before RecalcLayout, so that an update nested in the layout finds the value
        // unchanged and does not start another layout.
        m_dimensionRowPresent = present;
        RecalcLayout(false, false, true);
    }

    SCROLLINFO frameInfo = edgecontrols::ResetScrollInfo();
    // Only the return value is used, to tell whether the view has frames to scroll; the range that
    // the bar shows comes from m_scrollInfos.
    const bool frames = state.view != nullptr && state.view->GetFrameScrollInfo(frameInfo);
    std::int32_t splittingDimensions = 0;
    if (state.segment != nullptr) {
        splittingDimensions = state.segment->GetImageSelection(m_dimensionRowTarget)
                                  .GetDimensionCursor(m_dimensionRowTarget != kTargetBase)
                                  .dimensions;
    }
    const bool row = m_scrollBarsVisible && m_dimensionRowPresent;
    const bool frameBar = m_scrollBarsVisible && frames;
    const bool fusionRow = row && state.fusionInUse;

    CRect client;
    GetClientRect(&client);
    CRect layout = client;
    // Reduces the client rectangle to the part left for the panes. The right strip then lies
    // between layout.right and client.right, the bottom row between layout.bottom and
    // client.bottom.
    GetLayoutRect(layout);
    const int v = ScaledSystemMetric(SM_CXVSCROLL);
    const int h = ScaledSystemMetric(SM_CYHSCROLL);
    const double scale = GetGlobalData().GetInterfaceScale();
    CRect targetRect;
    CRect rowRect;
    CRect switchRect;
    CRect imageRect;
    CRect indicatorRect;
    CRect frameRect;
    if (row) {
        int width = 0;
        if (fusionRow) {
            width = m_rowTargetButtonWidth;
            // Keeps at least three bar heights free for the row's scroll bar. With h at 17, a
            // client width of 150 limits the button to 99; a width of 40 would give -11, which
            // becomes 0. Without fusion the width stays 0, so the target rectangle is empty and
            // the button is hidden.
            if (width > client.Width() - 3 * h)
                width = std::max(0, client.Width() - 3 * h);
        }
        targetRect.SetRect(client.left, layout.bottom, client.left + width, client.bottom);
        rowRect.SetRect(client.left + width, layout.bottom, layout.right, client.bottom);
        switchRect.SetRect(layout.right, layout.bottom, client.right, client.bottom);
    }
    if (m_scrollBarsVisible) {
        if (!frameBar) {
            imageRect.SetRect(layout.right, client.top, client.right, layout.bottom);
        } else {
            // The image bar ends at two fifths of the client height less v, the number follows,
            // and the frame bar takes the rest. With a top of 0, a height of 1000, v at 17 and a
            // scale of 1.5, the image bar ends at 383 and the number at 399, as 16.5 is cut to 16.
            const int y1 = client.top + (2 * client.Height()) / 5 - v;
            const int indicatorBottom = y1 + static_cast<int>(kEdgeIndicatorHeight * scale);
            imageRect.SetRect(layout.right, client.top, client.right, y1);
            indicatorRect.SetRect(layout.right, y1, client.right, indicatorBottom);
            frameRect.SetRect(layout.right, indicatorBottom, client.right, layout.bottom);
        }
    }

    // A bar whose thumb is dragged keeps its place and range until the drag ends.
    const auto placeBar = [this](CScrollBarEx& bar, const RECT& rect, SCROLLINFO info) {
        if (m_trackedScrollBar == &bar)
            return;
        PlaceEdgeControl(bar, rect, true);
        bar.SetScrollInfo(&info, TRUE);
    };
    placeBar(*m_imageScrollBar, imageRect, m_scrollInfos[kImageInfo]);
    placeBar(*m_dimensionRowScrollBar, rowRect, m_scrollInfos[kDimensionRowInfo]);
    if (m_dimensionRowTargetButton) {
        // The button is visible for any fusion but can be clicked only when state.multi is set,
        // the same condition without which RefreshScrollInfo returns the target to the base
        // series.
        PlaceEdgeControl(*m_dimensionRowTargetButton, targetRect, fusionRow && state.multi);
        if (fusionRow)
            m_dimensionRowTargetButton->SetTarget(m_dimensionRowTarget);
    }
    // The same test as in CanSwitchDimension: with a single splitting dimension there is no other
    // to switch to.
    if (m_dimensionSwitchButton)
        PlaceEdgeControl(*m_dimensionSwitchButton, switchRect, splittingDimensions >= 2);
    placeBar(*m_frameScrollBar, frameRect, m_scrollInfos[kFrameInfo]);
    if (m_frameNumberIndicator) {
        const SCROLLINFO& info = m_scrollInfos[kFrameInfo];
        PlaceEdgeControl(*m_frameNumberIndicator, indicatorRect, info.nMin != info.nMax);
    }

    if (frames && m_frameNumberIndicator) {
        std::wstring text;
        std::wstring widest;
        if (state.view->GetFrameNumberText(text, widest)) {
            // Fitted to the widest text and not to the current one, so the fit does not depend on
            // the frame number being shown.
            m_frameNumberIndicator->FitText(widest);
            m_frameNumberIndicator->SetWindowText(text.c_str());
            m_frameNumberIndicator->Invalidate();
        }
    }
}

// Reads the selected view afresh, so the answer does not depend on when UpdateScrollBars last ran.
bool CWorkingAreaWnd::CanSwitchDimension() const
{
    const edgecontrols::SelectedViewState state = edgecontrols::ReadSelectedView(*this);
    if (state.segment == nullptr)
        return false;
    return state.segment->GetImageSelection(m_dimensionRowTarget)
               .GetDimensionCursor(m_dimensionRowTarget != kTargetBase)
               .dimensions > 1;
}

// Takes the same path as the arrows of the bar, with its clamping and its guard against nested
// calls. Only the sign of the steps counts, and 0 does nothing.
void CWorkingAreaWnd::ScrollDimensionRow(std::int32_t steps)
{
    if (steps > 0)
        ScrollDimensionRowBy(SB_LINERIGHT, 0);
    else if (steps < 0)
        ScrollDimensionRowBy(SB_LINELEFT, 0);
}
