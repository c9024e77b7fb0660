#pragma once
// The ruler of the monitor pixel-size calibration: two millimetre scales that cross at an origin
// near the control's top-left corner, ticked every 10 mm on both sides of it. The user holds a
// real ruler to the screen and drags anywhere in the band around either scale: the millimetre
// mark under the press follows the pointer, which stretches or shrinks both scales and so sets
// the size of a screen pixel. Every change reaches the parent at once as WM_COMMAND with the
// control's identifier and EN_UPDATE, as an edit control tells its changes; Escape or a capture
// taken away ends the drag with the size it started from.
//
// The host creates it over its client area and, after each of its own resizes, sets the origin
// and the origin limits; it reads GetPixelSize on every notification and hands what the user
// typed to SetPixelSize without notification.
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

class CDC;

class CCalibrationRuler : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Millimetres per screen pixel.
    static constexpr double kMinimumPixelSize = 0.05;
    static constexpr double kMaximumPixelSize = 5.0;
    static constexpr double kInitialPixelSize = 0.165;
    // The origin keeps this distance from the left and top edges.
    static constexpr int kOriginInset = 15;
    // Cursors of the language resources: over a band, and while dragging.
    static constexpr WORD kBandCursor = 13650;
    static constexpr WORD kDragCursor = 13526;

    enum class DragAxis { Horizontal, Vertical };

    CCalibrationRuler();
    ~CCalibrationRuler() override;
    CCalibrationRuler(const CCalibrationRuler&) = delete;
    CCalibrationRuler& operator=(const CCalibrationRuler&) = delete;

    // A hidden child (WS_CHILD | WS_CLIPSIBLINGS) without text; the host shows it.
    [[nodiscard]] bool Create(CWnd* parent, const RECT& rect, UINT id);

    // Clamped to [kMinimumPixelSize, kMaximumPixelSize]; a size that is no finite number is
    // refused, since it would reach the tick loop's conversion to pixels and the parent. Nothing
    // happens when the size stays as it is; otherwise the control repaints and, when `notify`,
    // sends the parent EN_UPDATE before returning.
    void SetPixelSize(double pixelSize, bool notify);
    double GetPixelSize() const { return m_pixelSize; }
    // Screen pixels per 10 mm, at least 2.
    double GetTickSpacing() const { return m_tickSpacing; }

    // In client coordinates; Layout keeps it inside the limits and the client area.
    void SetOrigin(POINT origin);
    CPoint GetOrigin() const { return m_origin; }
    // From now on the origin's x stays at most size.cx less the vertical band's width plus
    // kOriginInset, its y at most size.cy less the horizontal band's height plus kOriginInset;
    // never below kOriginInset, also for sizes of zero or less.
    void SetOriginLimits(SIZE size);
    // (0, 0, width, height) of the band of the horizontal or the vertical scale, sized to hold
    // the widest label in the control's font.
    RECT GetBandSize(bool horizontal) const;
    const RECT& GetHorizontalBand() const { return m_horizontalBand; }
    const RECT& GetVerticalBand() const { return m_verticalBand; }

    // Places origin and bands for the current client area.
    void Layout();
    // Every how many ticks a label is written, chosen at the first paint after a change of the
    // pixel size for labels `labelRoom` pixels wide; -1 until then.
    void UpdateLabelStep(int labelRoom);
    int GetLabelStep() const { return m_labelStep; }

    // Whether a press at `point` (client coordinates) drags the horizontal or the vertical
    // scale; where the bands cross, the scale nearer to the point's direction from the origin.
    bool HitHorizontalBand(POINT point) const;
    bool HitVerticalBand(POINT point) const;

    bool IsDragging() const { return m_dragging; }
    DragAxis GetDragAxis() const { return m_dragAxis; }
    // The millimetres between the origin and the grabbed point of the running drag.
    double GetGrabbedLength() const { return m_grabbedLength; }
    bool IsHorizontalBandHot() const { return m_horizontalHot; }
    bool IsVerticalBandHot() const { return m_verticalHot; }

    // Ends a running drag; `cancel` restores the size it started from and tells the parent.
    void EndScaleDrag(bool cancel);

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    UINT OnGetDlgCode();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnCaptureChanged(HWND gaining);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnEnable(BOOL enable);

private:
    // Owner-drawn style and an immediate repaint, for a window made here or taken over.
    void MakeOwnerDrawn();
    // The size of "0000 mm" in the control's font, the widest label; (0, 0) without a DC.
    SIZE MeasureBandText() const;
    void StartScaleDrag(DragAxis axis, int grabbed);
    // The capture let go and the focus given back to the window that had it before the drag.
    void ReleaseMouse();
    // The band or arrow cursor for where the pointer is; false when the control is disabled or
    // the pointer's place is unknown, and no cursor was set.
    bool UpdateCursor();

    // Painting, in CCalibrationRulerPaint.cpp.
    void PaintHorizontalScale(CDC& dc, const RECT& client);
    void PaintVerticalScale(CDC& dc, const RECT& client);
    void PaintOriginMark(CDC& dc);

    double m_pixelSize = kInitialPixelSize;
    double m_tickSpacing;
    int m_labelStep = -1;
    CPoint m_origin{kOriginInset, kOriginInset};
    CPoint m_originLimit{kOriginInset, kOriginInset};
    bool m_limitsApply = false;
    CRect m_horizontalBand;
    CRect m_verticalBand;

    bool m_dragging = false;
    DragAxis m_dragAxis = DragAxis::Horizontal;
    double m_dragStartPixelSize = kInitialPixelSize;
    double m_grabbedLength = 0.0;

    bool m_horizontalHot = false;
    bool m_verticalHot = false;

    // The window that had the focus when the drag started; looked up again before use, since
    // it may be gone by the end of the drag.
    HWND m_focusWindow = nullptr;
};
