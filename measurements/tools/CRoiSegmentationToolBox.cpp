// The segmentation tool's constraint box: where it lies on the view, how its tracker draws and
// hit-tests it, and how a handle's drag moves and resizes it in normalised image coordinates.
#include "measurements/tools/CRoiSegmentationTool.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/objects/LabelViewQueries.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <cmath>

namespace {

// The codes in which the box shows its hatched border and resize handles: no action, the
// segmentation box's own, and a pending press over one of them.
bool ShowsHandles(int code)
{
    return code == 0 || code == 1 || code == 96 || code == 97;
}

constexpr int kPendingPress = 86;
constexpr int kPendingPressDrag = 87;
constexpr int kClearAction = 0;
constexpr int kConstraintAction = 96;
constexpr int kConstraintDrag = 97;

constexpr UINT kHandlesStyle = CRectTracker::hatchedBorder | CRectTracker::resizeOutside;
constexpr UINT kOutlineStyle = CRectTracker::dottedLine;

// Which edges of the box a handle moves, by the tracker's handle indices.
bool MovesLeft(int handle)
{
    return handle == 0 || handle == 3 || handle == 7 || handle == 8;
}
bool MovesTop(int handle)
{
    return handle == 0 || handle == 1 || handle == 4 || handle == 8;
}
bool MovesRight(int handle)
{
    return handle == 1 || handle == 2 || handle == 5 || handle == 8;
}
bool MovesBottom(int handle)
{
    return handle == 2 || handle == 3 || handle == 6 || handle == 8;
}

// One image axis of the box dragged by `delta` from its saved bounds.
void DragAxis(bool lowMoves, bool highMoves, double delta, double savedLow, double savedHigh, double& low, double& high)
{
    constexpr double minimum = CRoiSegmentationTool::kMinimumBoxExtent;
    if (lowMoves && highMoves) {
        const double extent = savedHigh - savedLow;
        if (savedLow + delta < 0) {
            low = 0;
            high = extent;
        } else if (savedHigh + delta > 1) {
            high = 1;
            low = 1 - extent;
        } else {
            low = savedLow + delta;
            high = savedHigh + delta;
        }
    } else if (lowMoves) {
        low = std::min(std::max(savedLow + delta, 0.0), high - minimum);
    } else if (highMoves) {
        high = std::max(std::min(savedHigh + delta, 1.0), low + minimum);
    }
}

LONG ToClient(double value)
{
    return static_cast<LONG>(std::lround(value));
}

}

void CRoiSegmentationTool::OnMouseMove(POINT point)
{
    if (!IsActive() || m_dragHandle == -1 || !m_boxSet || !IsShownIn(true) || !UpdateTrackerRect())
        return;
    const zolib::Point2 position = ToImage(point);
    const zolib::Point2 delta{position.x - m_dragStart.x, position.y - m_dragStart.y};
    // On a view turned by a quarter turn the screen's horizontal handles move the image's rows.
    const bool quarterTurn = (LabelView::GetOrientationCode(GetView()) & 2) != 0;
    const bool xLow = quarterTurn ? MovesTop(m_dragHandle) : MovesLeft(m_dragHandle);
    const bool xHigh = quarterTurn ? MovesBottom(m_dragHandle) : MovesRight(m_dragHandle);
    const bool yLow = quarterTurn ? MovesLeft(m_dragHandle) : MovesTop(m_dragHandle);
    const bool yHigh = quarterTurn ? MovesRight(m_dragHandle) : MovesBottom(m_dragHandle);

    double x0 = m_box.GetMin().x, y0 = m_box.GetMin().y, x1 = m_box.GetMax().x, y1 = m_box.GetMax().y;
    DragAxis(xLow, xHigh, delta.x, m_savedBox.GetMin().x, m_savedBox.GetMax().x, x0, x1);
    DragAxis(yLow, yHigh, delta.y, m_savedBox.GetMin().y, m_savedBox.GetMax().y, y0, y1);
    m_box = zolib::Rectangle(x0, y0, x1, y1);
    InvalidateView();
}

void CRoiSegmentationTool::OnButtonDown(POINT point)
{
    if (!IsActive() || GetBitmapView() == nullptr || !IsShownIn(true) || !m_boxSet || !UpdateTrackerRect())
        return;
    m_dragHandle = HitTestBox(point);
    if (m_dragHandle == -1)
        return;
    m_savedBox = m_box;
    m_dragStart = ToImage(point);
}

void CRoiSegmentationTool::OnButtonUp(POINT)
{
    if (IsActive())
        m_dragHandle = -1;
}

HCURSOR CRoiSegmentationTool::GetCursor()
{
    if (GetView() == nullptr || !IsShownIn(true) || !m_boxSet || !UpdateTrackerRect())
        return nullptr;
    POINT cursor{0, 0};
    if (!LabelView::GetCursorInClient(GetView(), cursor))
        return nullptr;
    return m_tracker.GetCursor(m_tracker.HitTest(CPoint(cursor)));
}

void CRoiSegmentationTool::SetConstraintBox(const zolib::Rectangle& box)
{
    CBaseView* view = GetView();
    const int code = view != nullptr ? view->GetActionCode(0, POINT{0, 0}) : kClearAction;
    if (box.IsZero()) {
        m_boxSet = false;
        m_box = zolib::Rectangle();
        if (view != nullptr && (code == kConstraintAction || code == kConstraintDrag))
            view->SetCurrentAction(kClearAction, false);
    } else {
        m_box = box;
        m_boxSet = true;
        if (view != nullptr)
            view->SetCurrentAction(kClearAction, false);
    }
    InvalidateIfShown();
}

bool CRoiSegmentationTool::GetConstraintBox(zolib::Rectangle& box) const
{
    if (m_boxSet)
        box = m_box;
    return m_boxSet;
}

int CRoiSegmentationTool::HitTestBox(POINT point)
{
    if (!IsAttached() || GetBitmapView() == nullptr || !m_boxSet || !IsShownIn(true) || !UpdateTrackerRect())
        return -1;
    return m_tracker.HitTest(CPoint(point));
}

bool CRoiSegmentationTool::UpdateTrackerRect()
{
    CBitmapView* view = GetBitmapView();
    if (view == nullptr || !m_boxSet) {
        m_tracker.m_rect.SetRectEmpty();
        return false;
    }
    const zolib::Point2 first = view->NormalizedToView(m_box.GetMin(), 0);
    const zolib::Point2 second = view->NormalizedToView(m_box.GetMax(), 0);
    m_tracker.m_rect.SetRect(ToClient(first.x), ToClient(first.y), ToClient(second.x), ToClient(second.y));
    return true;
}

bool CRoiSegmentationTool::DrawBox(CDC& dc)
{
    if (!IsShownIn(true) || !m_boxSet || !UpdateTrackerRect())
        return false;
    CBaseView* view = GetView();
    const int code = view->GetActionCode(0, POINT{0, 0});
    bool handles = ShowsHandles(code);
    if (!handles && (code == kPendingPress || code == kPendingPressDrag)) {
        const CGenericFrameWnd* frame = view->GetFrame();
        handles = ShowsHandles(frame != nullptr ? frame->GetLastViewMode() : kClearAction);
    }
    m_tracker.m_nStyle = handles ? kHandlesStyle : kOutlineStyle;
    m_tracker.Draw(&dc);
    return true;
}
