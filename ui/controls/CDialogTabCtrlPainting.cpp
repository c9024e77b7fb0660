// The tab strip's painting: the strip, then the folder tabs from the last to the first and the
// selected one over them.
#include "ui/controls/CDialogTabCtrl.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/gdi/SystemColors.h"
#include "ui/controls/BitmapRotation.h"
#include "ui/controls/ColourMix.h"
#include "ui/dialogs/CFlatDialog.h"

#include <cstring>

namespace {

void DrawTabLine(CDC& dc, COLORREF colour, POINT from, POINT to)
{
    CPen pen(PS_SOLID, 1, colour);
    const HPEN previous = dc.SelectObject(&pen);
    dc.MoveTo(from);
    dc.LineTo(to);
    dc.SelectObject(previous);
}

// A top-down 24-bit DIB section and its bits.
struct TabPicture {
    platform::GdiHandle<HBITMAP> bitmap;
    BYTE* bits = nullptr;
};

TabPicture MakeTabPicture(int width, int height)
{
    const BITMAPINFO info = platform::DibInfo(width, -height, 24);
    TabPicture picture;
    void* bits = nullptr;
    picture.bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    picture.bits = static_cast<BYTE*>(bits);
    return picture;
}

}

CDialogTabCtrl::TabColours CDialogTabCtrl::ChooseColours()
{
    const auto* dialog = dynamic_cast<CFlatDialog*>(GetParent());
    if (dialog != nullptr && dialog->IsDarkLookDialog()) {
        const CGlobalData& global = GetGlobalData();
        COLORREF light = global.clrBarFace;
        if (const auto* office = dynamic_cast<CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance()))
            light = office->GetToolbarGradientLightColor(this);
        return {global.clrBarDkShadow,
                global.clrBarShadow,
                global.clrBarFace,
                global.clrBarText,
                MixColours(light, global.clrBarFace, 50),
                MixColours(global.clrBarShadow, global.clrBarFace, 50)};
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    return {GetSysColor(COLOR_3DDKSHADOW), shadow, face, GetSysColor(COLOR_BTNTEXT),
            MixColours(face, shadow, 75),  shadow};
}

BOOL CDialogTabCtrl::OnEraseBkgnd(HDC)
{
    return TRUE;
}

void CDialogTabCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC memory(paint, client);
    CDC& dc = memory.GetDC();
    const TabColours colours = ChooseColours();
    // The interface fonts may have been remade since the last paint; every tab draws with the
    // same pair.
    RefreshFonts();
    PaintStrip(dc, client, colours);
    for (int i = static_cast<int>(m_tabs.size()) - 1; i >= 0; --i)
        if (i != m_selection)
            PaintTab(dc, i, colours);
    if (IsValidIndex(m_selection))
        PaintTab(dc, m_selection, colours);
}

void CDialogTabCtrl::PaintStrip(CDC& dc, const CRect& client, const TabColours& colours)
{
    dc.FillSolidRect(&client, colours.stripFill);
    if (IsVertical())
        DrawTabLine(dc, colours.stripLine, POINT{client.right - 1, client.top}, POINT{client.right - 1, client.bottom});
    else
        DrawTabLine(dc, colours.stripLine, POINT{client.left, client.bottom - 1},
                    POINT{client.right, client.bottom - 1});
}

void CDialogTabCtrl::PaintTab(CDC& dc, int index, const TabColours& colours)
{
    const CRect rect = TabRect(index);
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const bool vertical = IsVertical();
    POINT outline[6];
    if (vertical) {
        const int W = r - l;
        const POINT points[6] = {{r - 1, t},     {l + 2, t},         {l, t + 2},
                                 {l, b - W - 3}, {l + 2, b - W + 2}, {r - 1, b - 1}};
        std::memcpy(outline, points, sizeof(outline));
    } else {
        const int H = b - t;
        const POINT points[6] = {{l, b - 1},     {l, t + 2},         {l + 2, t},
                                 {r - H - 3, t}, {r - H + 2, t + 2}, {r - 1, b - 1}};
        std::memcpy(outline, points, sizeof(outline));
    }
    const bool selected = index == m_selection;
    CFont& font = selected ? m_selectedFont : m_normalFont;
    const std::wstring& text = m_tabs[static_cast<std::size_t>(index)].text;

    const platform::GdiHandle<HRGN> clip(CreatePolygonRgn(outline, 6, WINDING));
    ::SelectClipRgn(dc.GetSafeHdc(), clip.Get());
    dc.FillSolidRect(&rect, colours.face);
    if (vertical) {
        DrawTurnedText(dc, text, font, rect, colours);
    } else {
        const HGDIOBJ previousFont = dc.SelectObject(font.GetSafeHandle());
        const int previousMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF previousColour = dc.SetTextColor(colours.text);
        dc.TextOut(l + 8, t + 1, text);
        dc.SetTextColor(previousColour);
        dc.SetBkMode(previousMode);
        dc.SelectObject(previousFont);
    }
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);

    CPen pen(PS_SOLID, 1, colours.outline);
    const HPEN previousPen = dc.SelectObject(&pen);
    dc.Polyline(outline, 6);
    dc.SelectObject(previousPen);
    const POINT edgeStart = vertical ? POINT{r - 1, t + 1} : POINT{l + 1, b - 1};
    DrawTabLine(dc, selected ? colours.face : colours.innerLine, edgeStart, POINT{r - 1, b - 1});
}

void CDialogTabCtrl::DrawTurnedText(CDC& dc, const std::wstring& text, CFont& font, const CRect& tab,
                                    const TabColours& colours)
{
    if (text.empty())
        return;
    CDC level;
    if (!level.CreateCompatibleDC(&dc))
        return;
    const HGDIOBJ previousFont = level.SelectObject(font.GetSafeHandle());
    SIZE extent{};
    GetTextExtentPoint32W(level.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &extent);
    const int cx = static_cast<int>(extent.cx);
    const int cy = static_cast<int>(extent.cy);
    TabPicture flat = cx > 0 && cy > 0 ? MakeTabPicture(cx, cy) : TabPicture{};
    TabPicture turned = cx > 0 && cy > 0 ? MakeTabPicture(cy, cx) : TabPicture{};
    if (flat.bits == nullptr || turned.bits == nullptr) {
        level.SelectObject(previousFont);
        return;
    }
    const HGDIOBJ previousBitmap = level.SelectObject(flat.bitmap.Get());
    level.FillSolidRect(0, 0, cx, cy, colours.face);
    level.SetBkMode(TRANSPARENT);
    level.SetTextColor(colours.text);
    level.TextOut(0, 0, text);
    GdiFlush();
    const std::vector<BYTE> pixels = TurnPixels24CounterClockwise(flat.bits, cx, cy);
    std::memcpy(turned.bits, pixels.data(), pixels.size());
    level.SelectObject(turned.bitmap.Get());
    const int W = tab.Width();
    dc.BitBlt((tab.left + tab.right - cy) / 2 - 1, (tab.bottom - W) - cx, cy, cx, &level, 0, 0, SRCCOPY);
    level.SelectObject(previousBitmap);
    level.SelectObject(previousFont);
}
