#include "platform/mfc/CGlobalData.h"

#include "platform/display/Monitors.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>
#include <cmath>

namespace {

LOGFONTW GuiFontDescription()
{
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
}

// Swaps in a font made from `description`. A font still selected into some DC cannot be freed
// and stays with that DC; the wrapper holds the new one all the same.
void Remake(CFont& font, const LOGFONTW& description)
{
    const HFONT made = CreateFontIndirectW(&description);
    if (made == nullptr)
        return;
    if (font.m_hObject != nullptr && !font.DeleteObject())
        font.Detach();
    font.Attach(made);
}

void Remake(CBrush& brush, COLORREF color)
{
    if (brush.m_hObject != nullptr && !brush.DeleteObject())
        brush.Detach();
    brush.CreateSolidBrush(color);
}

}

CGlobalData::CGlobalData()
{
    m_interfaceScale = ScaleOfGuiFontHeight(GuiFontDescription().lfHeight);
    cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    UpdateSysColors();
    UpdateFonts();
}

double CGlobalData::ScaleOfGuiFontHeight(LONG height)
{
    double scale = static_cast<double>(height) / -11.0;
    const double whole = std::ceil(scale);
    if (whole - scale < 0.1)
        scale = whole;
    return std::max(scale, 1.0);
}

void CGlobalData::SetInterfaceScale(double scale)
{
    m_explicitScale = scale >= 1.0 ? scale : 0.0;
    m_interfaceScale = m_explicitScale != 0.0 ? m_explicitScale : ScaleOfGuiFontHeight(GuiFontDescription().lfHeight);
    UpdateFonts();
}

void CGlobalData::UpdateSysColors()
{
    clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrBarFace = GetSysColor(COLOR_BTNFACE);
    clrBarText = GetSysColor(COLOR_BTNTEXT);
    Remake(brBtnFace, clrBtnFace);
    Remake(brBarFace, clrBarFace);
}

BOOL CGlobalData::DrawParentBackground(CWnd* window, CDC* dc, const RECT* clip) const
{
    if (window == nullptr || dc == nullptr || dc->GetSafeHdc() == nullptr || !::IsWindow(window->m_hWnd))
        return FALSE;
    const HWND parent = ::GetParent(window->m_hWnd);
    if (parent == nullptr)
        return FALSE;
    CRect area;
    window->GetClientRect(&area);
    if (clip != nullptr)
        area &= *clip;
    if (area.IsRectEmpty())
        return FALSE;
    POINT origin{0, 0};   // the window's client origin in the parent's client coordinates
    MapWindowPoints(window->m_hWnd, parent, &origin, 1);

    // The parent erases into a copy of the area, so that it can neither draw outside the area
    // nor leave the DC's origin or clip changed; what it leaves unpainted keeps the DC's pixels.
    CBitmap bitmap;
    CDC memory;   // Declared after the bitmap: it lets the bitmap go before the bitmap is freed.
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, area.Width(), area.Height()))
        return FALSE;
    memory.SelectObject(&bitmap);
    ::BitBlt(memory, 0, 0, area.Width(), area.Height(), *dc, area.left, area.top, SRCCOPY);
    ::SetWindowOrgEx(memory, origin.x + area.left, origin.y + area.top, nullptr);
    const bool erased = ::SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0) != 0;
    ::SetWindowOrgEx(memory, 0, 0, nullptr);
    if (erased)
        ::BitBlt(*dc, area.left, area.top, area.Width(), area.Height(), memory, 0, 0, SRCCOPY);
    return erased ? TRUE : FALSE;
}

void CGlobalData::UpdateFonts()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW regular = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)
        ? metrics.lfMessageFont
        : GuiFontDescription();
    if (m_explicitScale != 0.0)
        regular.lfHeight = static_cast<LONG>(std::lround(regular.lfHeight * m_explicitScale));
    LOGFONTW smallFont = regular;
    smallFont.lfHeight = regular.lfHeight * 2 / 3;
    smallFont.lfWidth = regular.lfWidth * 2 / 3;
    Remake(fontRegular, regular);
    Remake(fontSmall, smallFont);
}

CGlobalData& GetGlobalData()
{
    // Never destroyed: interface threads may paint with its objects until the process ends.
    static CGlobalData* const data = new CGlobalData;
    return *data;
}
