#pragma once
// One button of an auto-hide bar: it stands for one auto-hidden pane, shows the pane's title
// (turned along a left or right bar) and slides the pane in and out.
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

class CDC;
class CDockablePane;
class CMFCAutoHideBar;

class CMFCAutoHideButton : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCAutoHideButton() = default;
    ~CMFCAutoHideButton() override = default;

    // Attaches the button to `bar` for `pane` at `alignment` (one CBRS_ALIGN_ bit). FALSE
    // without a bar or a pane.
    virtual BOOL Create(CMFCAutoHideBar* bar, CDockablePane* pane, DWORD alignment);
    // The size the button takes on its bar: across the bar the bar's thickness, along it the
    // title's width plus a margin of 15 pixels (scaled) at either end.
    virtual CSize GetSize() const;
    // Draws the button's background through the visual manager and the pane's title.
    virtual void OnDraw(CDC* dc);
    // Slides the pane in (`show`) or out.
    virtual void ShowAttachedWindow(BOOL show);
    // Shows or hides the button itself on its bar.
    virtual void ShowButton(BOOL show) { m_bVisible = show; }
    // Leaves auto-hide mode for the button's pane (the bar passes the group's first pane).
    virtual void UnSetAutoHideMode(CDockablePane* firstPaneInGroup);

    BOOL IsVisible() const { return m_bVisible; }
    CDockablePane* GetAutoHideWindow() const { return m_pAutoHideWindow; }
    CMFCAutoHideBar* GetParentToolBar() const { return m_pParentBar; }
    DWORD GetAlignment() const { return m_dwAlignment; }
    BOOL IsHorizontal() const;
    // The button's place in its bar's client coordinates.
    void Move(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    void HighlightButton(BOOL highlight) { m_bHighlighted = highlight; }
    BOOL IsHighlighted() const { return m_bHighlighted; }

    // The space at either end of the title, before the display scale.
    static constexpr int kTextMargin = 15;

protected:
    CMFCAutoHideBar* m_pParentBar = nullptr;
    CDockablePane* m_pAutoHideWindow = nullptr;
    DWORD m_dwAlignment = 0;
    CRect m_rect;
    BOOL m_bVisible = TRUE;
    BOOL m_bHighlighted = FALSE;
};
