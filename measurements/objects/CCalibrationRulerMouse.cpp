// The ruler's mouse and keys: the hit tests of the two bands, the drag that stretches the scales
// and its three ways out (release, Escape, a capture taken away), and the hover highlight.
#include "measurements/objects/CCalibrationRuler.h"

#include "platform/window/InputFunctions.h"

#include <algorithm>
#include <cstdlib>

bool CCalibrationRuler::HitHorizontalBand(POINT point) const
{
    if (!m_horizontalBand.PtInRect(point))
        return false;
    // Where the bands cross, a point as far across as down from the origin belongs here.
    return !m_verticalBand.PtInRect(point) || std::abs(point.x - m_origin.x) >= std::abs(point.y - m_origin.y);
}

bool CCalibrationRuler::HitVerticalBand(POINT point) const
{
    if (!m_verticalBand.PtInRect(point))
        return false;
    return !m_horizontalBand.PtInRect(point) || std::abs(point.x - m_origin.x) < std::abs(point.y - m_origin.y);
}

void CCalibrationRuler::OnLButtonDown(UINT, CPoint point)
{
    if (HitHorizontalBand(point))
        StartScaleDrag(DragAxis::Horizontal, point.x - m_origin.x);
    else if (HitVerticalBand(point))
        StartScaleDrag(DragAxis::Vertical, point.y - m_origin.y);
    else
        Default();
}

void CCalibrationRuler::StartScaleDrag(DragAxis axis, int grabbed)
{
    m_dragAxis = axis;
    m_dragStartPixelSize = m_pixelSize;
    m_dragging = true;
    // A press next to the origin would make every later pixel of movement a jump of the size.
    m_grabbedLength = std::max(std::abs(grabbed), 4) * m_pixelSize;
    UpdateCursor();
    m_focusWindow = ::SetFocus(m_hWnd);
    SetCapture();
}

void CCalibrationRuler::OnMouseMove(UINT, CPoint point)
{
    if (m_dragging) {
        const int distance =
            m_dragAxis == DragAxis::Horizontal ? std::abs(point.x - m_origin.x) : std::abs(point.y - m_origin.y);
        // On the origin no pixel size puts the grabbed mark under the pointer.
        if (distance != 0)
            SetPixelSize(m_grabbedLength / distance, true);
        return;
    }
    const bool horizontalHot = HitHorizontalBand(point);
    const bool verticalHot = !horizontalHot && HitVerticalBand(point);
    if (horizontalHot == m_horizontalHot && verticalHot == m_verticalHot)
        return;
    m_horizontalHot = horizontalHot;
    m_verticalHot = verticalHot;
    Invalidate(FALSE);
}

void CCalibrationRuler::EndScaleDrag(bool cancel)
{
    if (!m_dragging)
        return;
    // Cleared first: letting the capture go comes back here through WM_CAPTURECHANGED.
    m_dragging = false;
    ReleaseMouse();
    // Every step of the drag was reported already; only a cancel has something new to say.
    if (cancel)
        SetPixelSize(m_dragStartPixelSize, true);
}

void CCalibrationRuler::OnLButtonUp(UINT, CPoint)
{
    EndScaleDrag(false);
}

void CCalibrationRuler::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == static_cast<UINT>(VK_ESCAPE) && m_dragging) {
        EndScaleDrag(true);
        return;
    }
    Default();
}

void CCalibrationRuler::OnCaptureChanged(HWND)
{
    EndScaleDrag(true);
}
