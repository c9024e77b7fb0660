#pragma once
// The class library's track bar with its whole painting replaced: a flat channel in two shades
// of the surface colour and a thumb drawn from the METRO thumb styles in five states. The native
// control keeps positioning, keys and dragging; this class only follows the mouse to choose the
// thumb's state. Tick marks are not drawn. Without its style only the background shows.
#include "platform/base/Types.h"
#include "platform/mfc/controls/CSliderCtrl.h"
#include "platform/mfc/core/CRect.h"

class CDC;

class CSliderCtrlEx : public CSliderCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The palette of the thumb style that holds the channel's shades, and its two entries.
    static constexpr WORD kChannelPalette = 101;
    static constexpr int kChannelFrameEntry = 214;
    static constexpr int kChannelFillEntry = 234;

    // The thumb's state for painting: 0 normal, 1 hot or pressed, 2 dragged, 3 focused,
    // 4 disabled.
    UINT GetThumbState() const;
    bool IsHot() const { return m_hot; }
    bool IsPressed() const { return m_pressed; }
    bool IsDragged() const { return m_dragged; }

    // What the slider paints its background with: the control brush of the skinned dialog it
    // stands in, the bar face inside panes and frames, else the button face. Never null.
    HBRUSH GetBackgroundBrush() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CRect ThumbRect() const;
    void RedrawNow();
    void OnPaint(HDC given);
    void Paint(CDC& dc);

    bool m_hot = false;
    bool m_pressed = false;
    bool m_dragged = false;
    bool m_trackingLeave = false;
};
