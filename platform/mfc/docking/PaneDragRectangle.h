#pragma once
// The drag rectangle of standard docking: a band above every window that lets the pointer and
// what lies inside it through. No screen device context reaches what the hosts show, so the
// band is a window of its own (class "QvPaneDragRectangle"), painted with the drag-rectangle
// pattern of CDC::DrawDragRect.
#include "platform/mfc/core/CRect.h"

class PaneDragRectangle {
public:
    // The width of the band.
    static constexpr int kBand = 4;

    PaneDragRectangle() = default;
    PaneDragRectangle(const PaneDragRectangle&) = delete;
    PaneDragRectangle& operator=(const PaneDragRectangle&) = delete;
    ~PaneDragRectangle() { Hide(); }

    // Shows the band around `rect` (screen).
    void Show(const CRect& rect);
    // The band goes.
    void Hide();
    HWND Window() const { return m_window; }

private:
    HWND m_window = nullptr;
    CRect m_rect;
};
