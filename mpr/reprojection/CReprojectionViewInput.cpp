// The reprojection view's mouse: the tools that have nothing to act on in a radiograph, the
// window/level drag the view computes itself, and the cursor.
#include "mpr/reprojection/CReprojectionView.h"

#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "platform/gdi/SystemCursors.h"
#include "views/base/PackCursor.h"
#include "views/drawers/CMouseDrawer.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace frames;

// The presses that only refresh the cursor: the point selection, the measurements and the
// display shutters need an image plane or an image of the series, which a radiograph has not.
constexpr bool IsIgnoredPress(int code)
{
    switch (code) {
    case VM_POINT_SELECTION:
    case VM_MEASURE:
    case VM_ACTIVE_MEASURE:
    case VM_SHUTTER_RECTANGLE:
    case VM_SHUTTER_ELLIPSE:
    case VM_SHUTTER_HI:
        return true;
    default:
        return false;
    }
}

}

void CReprojectionView::DispatchButtonAction(UINT message, UINT flags, POINT point)
{
    if (IsIgnoredPress(GetActionCode(flags, point))) {
        RefreshCursor();
        return;
    }
    CBitmapView::DispatchButtonAction(message, flags, point);
}

void CReprojectionView::DispatchButtonUpAction(UINT message, UINT flags, POINT point)
{
    if (GetActionCode(flags, point) == VM_ACTIVE_MEASURE) {
        RefreshCursor();
        return;
    }
    CBitmapView::DispatchButtonUpAction(message, flags, point);
}

void CReprojectionView::DispatchMouseMove(UINT message, POINT point)
{
    if (point.x == m_lastMousePoint.x && point.y == m_lastMousePoint.y)
        return;
    // The corner texts had a hover first: the view base routes every move to them before it
    // comes here.
    if (GetActionCode(0, point) != VM_ACTIVE_GRAY) {
        CBitmapView::DispatchMouseMove(message, point);
        return;
    }
    const double dx = static_cast<double>(point.x - m_lastMousePoint.x);
    const double dy = static_cast<double>(point.y - m_lastMousePoint.y);
    DragWindowLevel(dx, dy);
    // The next step measures from here.
    m_lastMousePoint = point;
}

bool CReprojectionView::DragWindowLevel(double dx, double dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    WindowLevelPreset preset = m_graph != nullptr ? m_graph->GetWindowLevelPreset(-1) : GetDefaultWindow();
    const double widest = static_cast<double>(m_maxValue) + 1.0;
    const double highest = static_cast<double>(m_maxValue);
    // Whole numbers within the radiograph's range: the width at least 1, the centre on a value the
    // radiograph can hold.
    preset.width = std::clamp(std::trunc(preset.width + dx), 1.0, widest);
    preset.centre = std::clamp(std::trunc(preset.centre + dy), 0.0, highest);
    preset.kind = WindowLevelPreset::kKindUser;
    ApplyWindowLevelPreset(preset, false, true);
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate();
    return true;
}

void CReprojectionView::UpdateCursor(bool force)
{
    if (views::CMouseDrawer* texts = ContainerTakingMouse(); texts != nullptr && texts->IsHot()) {
        SetViewCursor(::LoadCursorW(nullptr, IDC_ARROW), force);
        return;
    }
    const int code = GetActionCode(0, m_lastMousePoint);
    if (code == VM_ACTIVE_POINT_SELECTION || code == VM_ACTIVE_STACK) {
        SetViewCursor(views::PackCursor(kActionInProgressCursor), force);
        return;
    }
    CBitmapView::UpdateCursor(force);
}
