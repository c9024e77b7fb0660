#include "platform/mfc/docking/CMFCAutoHideButton.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CWindowDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <string>

const CRuntimeClass CMFCAutoHideButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCAutoHideButton, CObject>("CMFCAutoHideButton");
// Stored layouts name it; loading makes it again by that name.
const bool g_autoHideButtonListed = AfxClassInit(&CMFCAutoHideButton::kRuntimeClass);

namespace {

int ScaledButtonPixels(int pixels)
{
    return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale());
}

// Draws `text` turned a quarter clockwise (running downwards) with its line's top at the right
// edge `right` and its start at `top`: the text is drawn level off screen and copied turned.
void DrawTurnedText(CDC* dc, const std::wstring& text, int right, int top, COLORREF colour)
{
    CGlobalData& data = GetGlobalData();
    CDC level;
    if (!level.CreateCompatibleDC(dc))
        return;
    const HFONT oldFont = level.SelectObject(&data.fontRegular);
    const CSize size = level.GetTextExtent(text);
    const int width = std::max(1, static_cast<int>(size.cx));
    const int height = std::max(1, static_cast<int>(size.cy));
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(width, height, 1, 32, nullptr)) {
        level.SelectObject(oldFont);
        return;
    }
    const HBITMAP oldBitmap = level.SelectObject(&bitmap);
    // White ground, black ink: the ink's darkness says where the text lies.
    const CRect all{0, 0, width, height};
    level.FillSolidRect(&all, RGB(255, 255, 255));
    level.SetBkMode(TRANSPARENT);
    level.SetTextColor(RGB(0, 0, 0));
    level.TextOut(0, 0, text);
    level.SelectObject(oldBitmap);
    level.SelectObject(oldFont);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (GetBitmapBits(bitmap, static_cast<LONG>(pixels.size() * sizeof(std::uint32_t)), pixels.data()) <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Anything darker than half grey is ink.
            if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] & 0xFF) < 0x80)
                dc->SetPixel(right - 1 - y, top + x, colour);
        }
    }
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
    m_dwAlignment = alignment & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CMFCAutoHideButton::IsHorizontal() const
{
    return (m_dwAlignment & CBRS_ORIENT_HORZ) != 0 ? TRUE : FALSE;
}

CSize CMFCAutoHideButton::GetSize() const
{
    CGlobalData& data = GetGlobalData();
    const int across = data.GetTextHeight(IsHorizontal()) + ScaledButtonPixels(2);
    int textWidth = 0;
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
    // Turned text runs downwards, its line centred across the button.
    const int textHeight = data.GetTextHeight(FALSE);
    const int right = m_rect.right - (m_rect.Width() - textHeight + 1) / 2;
    DrawTurnedText(dc, title, right, m_rect.top + margin, data.clrBarText);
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
