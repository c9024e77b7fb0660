#pragma once
// The highlight of the place a dragged pane would take: a translucent pop-up (a layered window
// with constant opacity) above everything, shown over that place while the pointer rests on a
// docking guide or a pane's caption.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

class CSmartDockingHighlighterWnd : public CWnd {
public:
    CSmartDockingHighlighterWnd() = default;
    ~CSmartDockingHighlighterWnd() override;

    // Makes the (hidden) window, owned by `owner`.
    virtual BOOL Create(CWnd* owner);
    // Shows the highlight at `rect` (screen) without activating it.
    virtual void ShowAt(const CRect& rect);
    virtual void Hide();
    BOOL IsShown() const { return m_bShown; }
    const CRect& GetShownRect() const { return m_rectLast; }

    // The opacity of the highlight (of 255).
    static constexpr BYTE kOpacity = 100;
    // The colour the highlight starts from: the active caption's with the theme switch, else
    // this blue.
    static constexpr COLORREF kBaseColour = RGB(47, 103, 190);
    static COLORREF BaseColour(bool useThemeColour);
    // The fill: the base lightened to 105 %, with the theme switch as given or as the smart-docking
    // settings hold it now.
    static COLORREF FillColour(bool useThemeColour);
    static COLORREF FillColour();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pOwner = nullptr;
    CRect m_rectLast;
    BOOL m_bShown = FALSE;
};
