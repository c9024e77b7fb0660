// The stack slider under the mouse: the knob lights up under the cursor, a press on it starts a
// drag, and the drag moves the stack by the whole image spacings between the knob and the cursor.
#include "views/drawers/CMammoStackSliderDrawer.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace views {

namespace {

// The step kind of the plain image step that the mouse wheel makes without modifier keys.
constexpr int kWheelStepUnit = 3;
constexpr int kPlainImageStep = 1;

}

bool CMammoStackSliderDrawer::UpdateHighlight(POINT point)
{
    if (!GetStackPosition().IsShown())
        return false;
    const double dx = point.x - static_cast<double>(m_knobX);
    const double dy = point.y - static_cast<double>(m_knobY);
    const bool highlighted = m_knobDiameter * 0.25 * m_knobDiameter >= dx * dx + dy * dy;
    const bool changed = highlighted != m_highlighted;
    m_highlighted = highlighted;
    return changed;
}

UINT CMammoStackSliderDrawer::DragTo(POINT point, const StackPosition& position)
{
    const double track = static_cast<double>(m_endY) - m_startY;
    // A view too low for the slider's share of its height leaves no track to measure a spacing
    // along.
    if (track < 1.0)
        return 0;
    const double d = (point.y - static_cast<double>(m_startY)) / track * (position.count - 1) - position.index;
    if (std::abs(d) < 0.5)
        return 0;
    // Half a spacing or more counts as a whole one, either way. The capture lets the cursor go far
    // beyond a short track: the steps are bounded to what an int holds before they are converted.
    const double rounded =
        std::clamp(d > 0 ? d + 0.5 : d - 0.5, static_cast<double>(-INT_MAX), static_cast<double>(INT_MAX));
    const int steps = static_cast<int>(rounded);
    CImageView* view = GetImageView();
    if (position.fromCine) {
        const std::int64_t frame = std::clamp<std::int64_t>(std::int64_t{position.index} + steps, 0, position.count);
        view->GoToFrame(static_cast<std::int32_t>(frame));
    } else if (CGenericFrameWnd* frame = view->GetFrame()) {
        frame->ScrollImages(steps, kWheelStepUnit, kPlainImageStep);
    }
    return MOUSE_HANDLED;
}

UINT CMammoStackSliderDrawer::OnMouseMove(UINT, POINT point)
{
    const StackPosition position = GetStackPosition();
    if (!position.IsShown())
        return 0;
    if (IsTracking())
        return DragTo(point, position);
    const bool changed = UpdateHighlight(point);
    return (changed ? MOUSE_HANDLED | MOUSE_REDRAW : 0) | (m_highlighted ? MOUSE_HANDLED | MOUSE_HOT : 0);
}

UINT CMammoStackSliderDrawer::OnLButtonDown(UINT, POINT)
{
    if (!m_highlighted || !GetStackPosition().IsShown())
        return 0;
    SetTracking(true);
    return MOUSE_HANDLED | MOUSE_REDRAW;
}

UINT CMammoStackSliderDrawer::OnLButtonUp(UINT, POINT point)
{
    if (!IsTracking())
        return 0;
    SetTracking(false);
    const bool changed = UpdateHighlight(point);
    return MOUSE_HANDLED | (changed ? MOUSE_REDRAW : 0) | (m_highlighted ? MOUSE_HOT : 0);
}

UINT CMammoStackSliderDrawer::OnMouseLeave()
{
    if (!m_highlighted)
        return 0;
    m_highlighted = false;
    return MOUSE_HANDLED | MOUSE_REDRAW;
}

UINT CMammoStackSliderDrawer::OnLButtonDblClk(UINT, POINT)
{
    return 0;
}

UINT CMammoStackSliderDrawer::OnTimer(UINT_PTR)
{
    return 0;
}

}
