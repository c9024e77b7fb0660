/*
 * Paints a separator in two passes that share FillBackground and DrawEtchedLine. OnNcPaint covers
 * the border and OnPaint the client area, through a memory DC. When the client area has no height
 * and there is no caption, the line is drawn by the non-client pass instead. The background comes
 * from the parent on each pass, and the pens are chosen anew for each paint, so a change of theme
 * needs no notice here.
 */
#include "ui/controls/CStaticSeparator.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/DialogStyles.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/PaintFunctions.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/ColourMix.h"
#include "ui/controls/NonClientBorder.h"
#include "ui/controls/ParentControlColor.h"
#include "ui/themes/CVisualManagerDark.h"

#include <algorithm>
#include <string>

const CRuntimeClass CStaticSeparator::kRuntimeClass = RuntimeClassFor<CStaticSeparator, CStatic>("CStaticSeparator");

namespace {

// The two pens of the etched line for one paint: the dark theme's own, else light grey over
// white made for the paint.
class SeparatorPens {
public:
    // The theme's pens are only borrowed and stay its property, while the grey and white ones live
    // in this object. It must therefore outlive each use of Upper() and Lower().
    SeparatorPens()
    {
        if (auto* dark = dynamic_cast<CVisualManagerDark*>(CMFCVisualManager::GetInstance())) {
            m_upper = &dark->GetToolbarSeparatorPen();
            m_lower = &dark->GetToolbarSeparatorLightPen();
            return;
        }
        m_ownUpper.CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
        m_ownLower.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        m_upper = &m_ownUpper;
        m_lower = &m_ownLower;
    }
    CPen& Upper() { return *m_upper; }
    CPen& Lower() { return *m_lower; }

private:
    CPen m_ownUpper;
    CPen m_ownLower;
    CPen* m_upper = nullptr;
    CPen* m_lower = nullptr;
};
}

const MessageMap* CStaticSeparator::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CStaticSeparator::OnCreate>(),
        WindowMessageEntry<WM_ERASEBKGND, &CStaticSeparator::OnEraseBkgnd>(),
        MessageEntry<WM_NCPAINT, &CStaticSeparator::OnNcPaint>(),
        WindowMessageEntry<WM_PAINT, &CStaticSeparator::OnPaint>(),
    };
    // Chains to CWnd's map directly, so entries of CStatic's own map, if it has them, are not
    // consulted.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CStaticSeparator::~CStaticSeparator() = default;

void CStaticSeparator::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    ModifyStyle(0, SS_OWNERDRAW);
}

int CStaticSeparator::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    ModifyStyle(0, SS_OWNERDRAW);
    return 0;
}

void CStaticSeparator::DrawItem(DRAWITEMSTRUCT*)
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CStaticSeparator::OnEraseBkgnd(HDC)
{
    // Claims the background as erased, since PaintClient fills the whole client area itself;
    // erasing first would flicker.
    return TRUE;
}

void CStaticSeparator::FillBackground(CDC& dc, const CRect& rect)
{
    const HWND parent = ::GetParent(m_hWnd);
    // The parent is handed the drawing DC and may set its text colour while answering. PaintClient
    // falls back on that colour for the caption, so it has to fill before it draws text.
    const HBRUSH brush = parent != nullptr ? ParentStaticBrush(parent, m_hWnd, dc.GetSafeHdc()) : nullptr;
    if (IsHollowBrush(brush)) {
        GetGlobalData().DrawParentBackground(this, &dc, &rect);
        return;
    }
    if (brush != nullptr)
        ::FillRect(dc.GetSafeHdc(), &rect, brush);
}

void CStaticSeparator::DrawEtchedLine(CDC& dc, const CRect& rect, CPen& upper, CPen& lower)
{
    // The two rows straddle the middle: a rectangle from 0 to 10 gives rows 4 and 5, and one 2
    // pixels high gives rows 0 and 1.
    const int y = rect.top + rect.Height() / 2 - 1;
    const HPEN previous = dc.SelectObject(&upper);
    dc.MoveTo(rect.left, y);
    dc.LineTo(rect.right, y);
    dc.SelectObject(&lower);
    dc.MoveTo(rect.left, y + 1);
    dc.LineTo(rect.right, y + 1);
    // The pens may belong to a SeparatorPens about to be destroyed, and a pen must not be deleted
    // while it is selected.
    dc.SelectObject(previous);
}

void CStaticSeparator::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // The paint DC is constructed before this return, so the update region is validated and
    // WM_PAINT does not keep coming.
    if (client.Height() == 0)
        return;
    CMemDC memory(paint, client);
    PaintClient(memory.GetDC(), client);
}

void CStaticSeparator::PaintClient(CDC& dc, const CRect& client)
{
    FillBackground(dc, client);
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const HGDIOBJ previousFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    SeparatorPens pens;
    std::wstring text;
    GetWindowText(text);
    if (text.empty()) {
        DrawEtchedLine(dc, client, pens.Upper(), pens.Lower());
    } else {
        // All distances come from the width of an M in the control's font. With an M 12 wide and
        // 16 high in a client area 200 by 16, the short line covers x 0-12 and the caption starts
        // at 18. A caption 60 wide puts the second line at 18 + 60 + 6 = 84, running to 200; both
        // lines lie on rows 9 and 10.
        CRect letter;
        dc.DrawText(L"M", 1, &letter, DT_NOPREFIX | DT_CALCRECT);
        const int m = letter.Width();
        const int half = m / 2;
        DrawEtchedLine(
            dc, CRect(client.left, client.top + letter.Height() / 4, client.left + m, client.top + letter.Height()),
            pens.Upper(), pens.Lower());

        CRect caption = client;
        caption.left += 3 * half;
        // This call only measures: it shrinks the rectangle to the text, and its width then places
        // the second line.
        dc.DrawText(text, &caption, DT_NOPREFIX | DT_CALCRECT | DT_VCENTER);
        COLORREF colour = CLR_INVALID;
        if (CSkinnedControlColors* colours = GetSkinnedControlColors(this))
            colour = colours->GetFrameColor(this, IsWindowEnabled() ? 0 : 4);
        // Without skinned colours, or when they give none for this state, the DC's current text
        // colour is the base of the mix.
        if (colour == CLR_INVALID)
            colour = dc.GetTextColor();
        const COLORREF previousColour = dc.SetTextColor(MixColours(colour, GetGlobalData().clrBarFace, 70));
        const int previousMode = dc.SetBkMode(TRANSPARENT);
        dc.DrawText(text, &caption, DT_NOPREFIX | DT_VCENTER);
        dc.SetBkMode(previousMode);
        dc.SetTextColor(previousColour);

        DrawEtchedLine(dc,
                       CRect(client.left + 3 * half + caption.Width() + half, client.top + client.Height() / 4,
                             client.right, client.bottom),
                       pens.Upper(), pens.Lower());
    }
    if (previousFont != nullptr)
        dc.SelectObject(previousFont);
}

LRESULT CStaticSeparator::OnNcPaint(WPARAM wParam, LPARAM)
{
    const auto region = reinterpret_cast<HRGN>(wParam);
    const int border = BorderThickness(m_hWnd);
    m_borderRegion = InsideBorderRegion(m_hWnd, border, region);
    HDC handle = GetDCEx(m_hWnd, region, DCX_WINDOW | DCX_INTERSECTRGN | DCX_USESTYLE);
    // When no DC can be had for the given region, the DC of the whole window takes its place.
    if (handle == nullptr)
        handle = ::GetWindowDC(m_hWnd);
    if (handle == nullptr)
        return 0;
    CRect windowRect;
    GetWindowRect(&windowRect);
    const CRect whole(0, 0, windowRect.Width(), windowRect.Height());
    CRect client;
    GetClientRect(&client);
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    // Turns the client corner into window coordinates, which a window DC uses: a window at (100,
    // 200) with its client corner at (101, 201) gives (1, 1).
    origin.Offset(-windowRect.left, -windowRect.top);
    CDC dc;
    dc.Attach(handle);
    // Keeps the fill below out of the client area, which the other pass paints; the fill is given
    // the whole window rectangle.
    dc.ExcludeClipRect(origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height());
    FillBackground(dc, whole);
    std::wstring text;
    GetWindowText(text);
    // A window 2 pixels high with a 1-pixel border has no client rows, and OnPaint returns at
    // once. The line then takes rows 0 and 1 of the window.
    if (client.Height() == 0 && text.empty()) {
        SeparatorPens pens;
        DrawEtchedLine(dc, whole, pens.Upper(), pens.Lower());
    }
    // The DC came from the window and has to be released, not deleted, so the CDC gives it up
    // first.
    dc.Detach();
    ::ReleaseDC(m_hWnd, handle);
    return 0;
}
