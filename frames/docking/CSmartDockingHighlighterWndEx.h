#pragma once
// The program's highlight of the place a dragged pane would take: the library's translucent
// pop-up, which on a display of 256 colours or fewer inverts the screen beneath instead of
// blending, and which on hiding lets the owner and the dragged frame repaint at once.
#include "platform/mfc/docking/CSmartDockingHighlighterWnd.h"

class CSmartDockingHighlighterWndEx : public CSmartDockingHighlighterWnd {
public:
    CSmartDockingHighlighterWndEx() = default;
    ~CSmartDockingHighlighterWndEx() override;

    BOOL Create(CWnd* owner) override;
    void ShowAt(const CRect& rect) override;
    void Hide() override;

    // The floating frame being dragged, which repaints when the highlight goes. Its handle is
    // kept, since the frame goes away when its pane docks.
    void SetDockingWindow(CWnd* window) { m_hDockingWnd = window != nullptr ? window->GetSafeHwnd() : nullptr; }
    HWND GetDockingWindow() const { return m_hDockingWnd; }
    // The colour the highlight starts from, with the theme switch as it was at the window's making.
    COLORREF BaseColour() const;
    // The fill on displays of more than 8 bits a pixel: the base lightened to 105 %.
    COLORREF BlendedFill() const;
    // The pattern that inverts the screen on displays of 8 bits or fewer: the inverted base at
    // half strength.
    COLORREF InvertingPattern() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    // Whether the display has more than 8 bits a pixel.
    static bool IsTrueColourDisplay();

    HWND m_hDockingWnd = nullptr;
    BOOL m_bUseThemeColor = FALSE;
};
