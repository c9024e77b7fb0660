/*
 * Draws, sizes and drives one button of an auto-hide bar. Create ties the button to its bar and
 * pane, which it points to without owning, and the other methods work through those two pointers.
 * GetSize tells how much room the button needs, while OnDraw paints into m_rect, the place last
 * given by Move. The title is read from the pane's window each time, so a new title changes
 * GetSize at once but leaves m_rect as it was.
 */
#include "platform/mfc/docking/CMFCAutoHideButton.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CWindowDC.h"

#include <string>

// The class is creatable, so a button can be made by its default constructor and has no bar or
// pane until Create succeeds.
const CRuntimeClass CMFCAutoHideButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCAutoHideButton, CObject>("CMFCAutoHideButton");
// Stored layouts name it; loading makes it again by that name.
const bool g_autoHideButtonListed = AfxClassInit(&CMFCAutoHideButton::kRuntimeClass);

namespace {

int ScaledButtonPixels(int pixels)
{
    // The result is cut, not rounded: 15 pixels at a scale of 1.5 give 22.
    return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale());
}

std::wstring TitleOf(const CDockablePane* pane)
{
    std::wstring title;
    if (pane != nullptr && pane->m_hWnd != nullptr)
        pane->GetWindowText(title);
    return title;
}

}

BOOL CMFCAutoHideButton::Create(CMFCAutoHideBar* bar, CDockablePane* pane, DWORD alignment)
{
    if (bar == nullptr || pane == nullptr)
        return FALSE;
    m_pParentBar = bar;
    m_pAutoHideWindow = pane;
    // Only the alignment bits are kept; IsHorizontal and UnSetAutoHideMode rely on them.
    m_dwAlignment = alignment & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CMFCAutoHideButton::IsHorizontal() const
{
    // The mask holds the top and bottom bits, so a left or right alignment gives FALSE.
    return (m_dwAlignment & CBRS_ORIENT_HORZ) != 0 ? TRUE : FALSE;
}

CSize CMFCAutoHideButton::GetSize() const
{
    CGlobalData& data = GetGlobalData();
    const int across = data.GetTextHeight(IsHorizontal()) + ScaledButtonPixels(2);
    int textWidth = 0;
    // The width is measured in the regular font for vertical buttons too. At a scale of 1.5 a
    // title 80 wide gives 80 + 2 * 22 = 124; an empty one gives 44.
    if (const std::wstring title = TitleOf(m_pAutoHideWindow); !title.empty()) {
        CWindowDC dc(m_pParentBar);
        const HFONT old = dc.SelectObject(&data.fontRegular);
        textWidth = static_cast<int>(dc.GetTextExtent(title).cx);
        dc.SelectObject(old);
    }
    const int along = textWidth + 2 * ScaledButtonPixels(kTextMargin);
    return IsHorizontal() ? CSize{along, across} : CSize{across, along};
}

void CMFCAutoHideButton::OnDraw(CDC* dc)
{
    if (dc == nullptr || !m_bVisible)
        return;
    CMFCVisualManager::GetInstance()->OnFillAutoHideButtonBackground(dc, m_rect, this);
    const std::wstring title = TitleOf(m_pAutoHideWindow);
    if (title.empty())
        return;
    CGlobalData& data = GetGlobalData();
    const int margin = ScaledButtonPixels(kTextMargin);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(data.clrBarText);
    if (IsHorizontal()) {
        const HFONT old = dc->SelectObject(&data.fontRegular);
        CRect text = m_rect;
        text.DeflateRect(margin, 0);
        dc->DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
        dc->SelectObject(old);
        return;
    }
    // The vertical font runs the text downwards, the top of its line at the right: the line is
    // centred across the button.
    const int textHeight = data.GetTextHeight(FALSE);
    // The odd pixel goes to the right: width 20 and text height 15 leave 3 pixels right of the
    // line and 2 left of it.
    const int right = m_rect.right - (m_rect.Width() - textHeight + 1) / 2;
    const HFONT old = dc->SelectObject(&data.fontVert);
    dc->TextOut(right, m_rect.top + margin, title);
    dc->SelectObject(old);
}

void CMFCAutoHideButton::ShowAttachedWindow(BOOL show)
{
    if (m_pAutoHideWindow != nullptr)
        m_pAutoHideWindow->Slide(show);
}

void CMFCAutoHideButton::UnSetAutoHideMode(CDockablePane*)
{
    if (m_pAutoHideWindow != nullptr)
        m_pAutoHideWindow->SetAutoHideMode(FALSE, m_dwAlignment);
}
