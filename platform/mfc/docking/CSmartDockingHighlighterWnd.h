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
    [[nodiscard]] BOOL IsShown() const { return m_bShown; }
    [[nodiscard]] const CRect& GetShownRect() const { return m_rectLast; }

    // The opacity of the highlight (of 255) and its colour.
    static constexpr BYTE kOpacity = 100;
    [[nodiscard]] static COLORREF FillColour();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pOwner = nullptr;
    CRect m_rectLast;
    BOOL m_bShown = FALSE;
};
