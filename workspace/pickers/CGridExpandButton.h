#pragma once
// The header of one group of the layouts drop-down: a full-width child window with the group's
// title (its window text) after a triangle, pointing down while the group is expanded and right
// while it is collapsed, lit while the pointer is over it. A click inside runs the handler the
// drop-down gave it, or without one tells the parent through WM_COMMAND with the control id; the
// drop-down toggles the group and sets the expanded mark.
#include "frames/neighbours/LayoutPickerParts.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <functional>
#include <string>

class CDC;

class CGridExpandButton : public CWnd, public frames::GridExpandButton {
public:
    QV_DECLARE_MESSAGE_MAP()

    explicit CGridExpandButton(std::function<void()> onClick);
    ~CGridExpandButton() override;

    // --- The drop-down's view of the button
    CWnd& GetWindow() override { return *this; }
    bool Create(CWnd& parent, const std::wstring& title, DWORD style, const RECT& rect, UINT id) override;
    bool IsExpanded() override { return m_expanded; }
    void SetExpanded(bool expanded) override { m_expanded = expanded; }

    bool IsHovered() const { return m_hover; }

    // The whole button as it paints itself: background, title and glyph, over `rect`.
    void Draw(CDC& dc, const CRect& rect) const;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();

private:
    void DrawWindowsBackground(CDC& dc, const CRect& rect) const;
    void DrawText(CDC& dc, const CRect& rect, COLORREF textColor) const;

    bool m_hover = false;
    bool m_expanded = true;
    std::function<void()> m_onClick;
};
