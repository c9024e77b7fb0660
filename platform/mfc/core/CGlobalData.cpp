#include "platform/mfc/core/CGlobalData.h"

#include "platform/display/Monitors.h"
#include "platform/gdi/FaceName.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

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

// Gives `field` its new colour; its brush (null: none) is made again only when the colour changed
// or it has none, so that a handle handed out stays valid while its colour does.
void Assign(COLORREF& field, CBrush* brush, COLORREF colour)
{
    const bool changed = field != colour;
    field = colour;
    if (brush != nullptr && (changed || brush->m_hObject == nullptr))
        Remake(*brush, colour);
}

// Characters from the top of a line to the top of the next, in `font`.
int FontLineHeight(const CFont& font)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(font));
    TEXTMETRICW metrics{};
    const BOOL measured = GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    return measured ? metrics.tmHeight + metrics.tmExternalLeading : 0;
}

// Scales below 1 are not used: images are never drawn smaller than made.
double ImageScaleAtLeastOne(double scale)
{
    return scale >= 1.0 ? scale : 1.0;
}

}

CGlobalData::CGlobalData()
{
    m_interfaceScale = ScaleOfGuiFontHeight(GuiFontDescription().lfHeight);
    cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    UpdateSysColors();
    UpdateFonts();
    UpdateTextHeights();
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
    const double explicitScale = scale >= 1.0 ? scale : 0.0;
    m_explicitScale = explicitScale;
    m_interfaceScale = explicitScale != 0.0 ? explicitScale : ScaleOfGuiFontHeight(GuiFontDescription().lfHeight);
    Rebuild();
}

void CGlobalData::SetInterfaceFace(const std::u16string& face)
{
    // LOGFONTW holds 31 characters and the terminator.
    m_face = face.substr(0, LF_FACESIZE - 1);
    Rebuild();
}

void CGlobalData::Rebuild()
{
    cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    UpdateFonts();
    UpdateTextHeights();
    UpdateSysColors();
    if (this == &GetGlobalData())
        CMFCVisualManager::OnGlobalDataRebuilt();
}

void CGlobalData::UpdateSysColors()
{
    // Every look starts by reading the system's colours again.
    const auto update = [](COLORREF& field, CBrush* brush, int index) { Assign(field, brush, GetSysColor(index)); };
    update(clrBtnFace, &brBtnFace, COLOR_BTNFACE);
    update(clrBarFace, &brBarFace, COLOR_BTNFACE);
    update(clrBarText, nullptr, COLOR_BTNTEXT);
    update(clrBarShadow, &brBarShadow, COLOR_BTNSHADOW);
    update(clrBarDkShadow, &brBarDkShadow, COLOR_3DDKSHADOW);
    update(clrBarLight, &brBarLight, COLOR_3DLIGHT);
    update(clrBarHilite, &brBarHilite, COLOR_BTNHIGHLIGHT);
    update(clrBtnText, nullptr, COLOR_BTNTEXT);
    update(clrHilite, &brHilite, COLOR_HIGHLIGHT);
    update(clrTextHilite, nullptr, COLOR_HIGHLIGHTTEXT);
    update(clrGrayedText, nullptr, COLOR_GRAYTEXT);
    update(clrWindow, &brWindow, COLOR_WINDOW);
    update(clrWindowText, nullptr, COLOR_WINDOWTEXT);
    update(clrWindowFrame, nullptr, COLOR_WINDOWFRAME);
    update(clrActiveCaption, &brActiveCaption, COLOR_ACTIVECAPTION);
    update(clrInactiveCaption, nullptr, COLOR_INACTIVECAPTION);
    update(clrCaptionText, nullptr, COLOR_CAPTIONTEXT);
    update(clrInactiveCaptionText, nullptr, COLOR_INACTIVECAPTIONTEXT);
}

void CGlobalData::SetLookColors(const LookColors& colors)
{
    Assign(clrBarText, nullptr, colors.barText);
    Assign(clrBarFace, &brBarFace, colors.barFace);
    Assign(clrActiveCaption, &brActiveCaption, colors.activeCaption);
    Assign(clrBarShadow, &brBarShadow, colors.barShadow);
    Assign(clrBarDkShadow, &brBarDkShadow, colors.barDkShadow);
    Assign(clrBarLight, &brBarLight, colors.barLight);
    Assign(clrHilite, &brHilite, colors.highlight);
    Assign(clrTextHilite, nullptr, colors.highlightText);
}

bool CGlobalData::IsWriterThread()
{
    if (const CWinApp* application = AfxGetApp())
        return application->m_nThreadID == GetCurrentThreadId();
    return static_cast<pid_t>(GetCurrentThreadId()) == getpid();
}

void CGlobalData::SetImageScale(double scale)
{
    m_imageScale.store(ImageScaleAtLeastOne(scale), std::memory_order_relaxed);
}

void CGlobalData::SetRibbonImageScale(double scale)
{
    m_ribbonImageScale.store(ImageScaleAtLeastOne(scale), std::memory_order_relaxed);
}

void CGlobalData::EnableMenuShadows(BOOL enable)
{
    m_menuShadows.store(enable != FALSE, std::memory_order_relaxed);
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

HBITMAP CGlobalData::GetMenuDotBitmap() const
{
    // Any interface thread may ask first; the bitmap is made once.
    std::call_once(m_menuDotMade, [this] {
        const CSize cell = CMenuImages::Size(CMenuImages::IdRadio);
        if (!m_menuDot.CreateBitmap(cell.cx, cell.cy, 1, 1, nullptr))
            return;
        CDC dc;
        if (!dc.CreateCompatibleDC(nullptr))
            return;
        const HBITMAP old = dc.SelectObject(&m_menuDot);
        const CRect all{0, 0, cell.cx, cell.cy};
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        CMenuImages::Draw(&dc, CMenuImages::IdRadio, all, RGB(0, 0, 0), 0);
        dc.SelectObject(old);
    });
    return m_menuDot;
}

void CGlobalData::UpdateFonts()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    const bool haveMetrics = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
    LOGFONTW regular = haveMetrics ? metrics.lfMessageFont : GuiFontDescription();
    LOGFONTW tooltip = haveMetrics ? metrics.lfStatusFont : GuiFontDescription();
    for (LOGFONTW* font : {&regular, &tooltip}) {
        if (const double explicitScale = m_explicitScale; explicitScale != 0.0)
            font->lfHeight = static_cast<LONG>(std::lround(font->lfHeight * explicitScale));
        if (!m_face.empty()) {
            std::fill(std::begin(font->lfFaceName), std::end(font->lfFaceName), u'\0');
            std::copy(m_face.begin(), m_face.end(), font->lfFaceName);
        }
    }
    LOGFONTW smallFont = regular;
    smallFont.lfHeight = regular.lfHeight * 2 / 3;
    smallFont.lfWidth = regular.lfWidth * 2 / 3;
    LOGFONTW bold = regular;
    bold.lfWeight = FW_BOLD;
    LOGFONTW vertical = regular;
    vertical.lfEscapement = 2700;
    vertical.lfOrientation = 900;
    Remake(fontRegular, regular);
    Remake(fontSmall, smallFont);
    Remake(fontBold, bold);
    Remake(fontVert, vertical);
    Remake(fontTooltip, tooltip);
    LOGFONTW marlett{};
    marlett.lfHeight = regular.lfHeight;
    marlett.lfWeight = FW_NORMAL;
    marlett.lfCharSet = SYMBOL_CHARSET;
    platform::SetFaceName(marlett, "Marlett");
    Remake(fontMarlett, marlett);
}

void CGlobalData::UpdateTextHeights()
{
    m_nTextHeightHorz = FontLineHeight(fontRegular);
    // Turned text is measured by the same metrics: its lines stack across the bar.
    m_nTextHeightVert = FontLineHeight(fontVert);
}

CGlobalData& GetGlobalData()
{
    // Never destroyed: interface threads may paint with its objects until the process ends.
    static CGlobalData* const data = new CGlobalData;
    return *data;
}
