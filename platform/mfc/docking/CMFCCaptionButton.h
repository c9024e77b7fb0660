#pragma once
// A button in the caption of a pane: its hit code (the non-client code the pane answers over
// it), its flags and its origin relative to the pane's window rectangle.
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

class CDC;

// Hit codes of the caption buttons: close, pin (the maximise code) and menu (the minimise code).
inline constexpr UINT AFX_HTCLOSE = 19;
inline constexpr UINT AFX_HTPIN = 9;
inline constexpr UINT AFX_HTMENU = 8;

class CMFCCaptionButton {
public:
    CMFCCaptionButton() = default;
    explicit CMFCCaptionButton(UINT hit, BOOL leftAlign = FALSE) : m_nHit(hit), m_bLeftAlign(leftAlign) {}
    virtual ~CMFCCaptionButton() = default;

    // The side of every caption button, in pixels (the display scale applied).
    static CSize GetSize();
    CRect GetRect() const { return CRect{m_ptOrg, GetSize()}; }
    void Move(CPoint origin, BOOL hide = FALSE)
    {
        m_ptOrg = origin;
        m_bHidden = hide;
    }
    UINT GetHit() const { return m_nHit; }

    // Draws the button by itself at its place: its frame while active (sunken while pushed) and
    // the glyph of its hit code, the close cross for the close code and for codes without a
    // glyph of their own, an arrow for the menu code (up when maximised, down otherwise; left
    // and right when not horizontal), a pin for the pin code (upright when maximised). The glyph
    // takes the foreground colour while one is set, else the bar text (grey when disabled).
    virtual void OnDraw(CDC* dc, BOOL active, BOOL horizontal = TRUE, BOOL maximised = TRUE, BOOL disabled = FALSE);
    void SetForegroundColor(COLORREF colour) { m_clrForeground = colour; }
    COLORREF GetForegroundColor() const { return m_clrForeground; }

    UINT m_nHit = 0;
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bDroppedDown = FALSE;
    BOOL m_bLeftAlign = FALSE;
    CPoint m_ptOrg;
    // -1: the default colour.
    COLORREF m_clrForeground = static_cast<COLORREF>(-1);
};
