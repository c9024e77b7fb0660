// The tab strip's painting: the strip in a light mix of the look's toolbar colour, its base line,
// the slanted tabs from the last to the first and the selected one over its neighbours, with the
// group tabs' icons taken from the bars' shared command images.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "platform/controls/TabMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/PaneFrameSettings.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "thumbnails/windows/StripLook.h"
#include "thumbnails/windows/TabStripMetrics.h"
#include "ui/controls/ColourMix.h"

#include <array>
#include <cstring>

namespace {

using thumbnails::CommandIcon;
using thumbnails::SelectedWindowFrameColour;
using thumbnails::ToolbarLook;

// LineTo leaves out its end point, so `to` lies one pixel beyond the last one drawn.
void DrawLine(CDC& dc, COLORREF colour, POINT from, POINT to)
{
    CPen pen(PS_SOLID, 1, colour);
    const HPEN previous = dc.SelectObject(&pen);
    dc.MoveTo(from);
    dc.LineTo(to);
    // The pen has to leave the device context before its destructor runs, since a GDI object must
    // not be deleted while it is selected.
    dc.SelectObject(previous);
}

// The outline of a tab: a slanted leading edge, the flat outer side with a small bevel at its
// far corner, and the open side towards the strip's base line last.
std::array<POINT, 6> TabOutline(const RECT& rect, bool vertical)
{
    // A level tab of 100 by 20 at the origin gives (0,19), (17,2), (22,0), (97,0), (99,2),
    // (99,19). The slant is about as wide as the tab is high. A turned tab has its slant at the
    // top and its open side on the right.
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    if (vertical) {
        const int w = r - l;
        return {{{r - 1, t}, {l + 2, t + w - 3}, {l, t + w + 2}, {l, b - 3}, {l + 2, b - 1}, {r - 1, b - 1}}};
    }
    const int h = b - t;
    return {{{l, b - 1}, {l + h - 3, t + 2}, {l + h + 2, t}, {r - 3, t}, {r - 1, t + 2}, {r - 1, b - 1}}};
}

// Where the key-object tab's icon goes: a square 4 pixels thinner than the tab, 2 pixels below
// the top of a level tab (3 right of a turned tab's left side), centred between the outline's
// corners on that outer side.
RECT KeyObjectIconSquare(const RECT& rect, bool vertical)
{
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    if (vertical) {
        const int side = (r - l) - 4;
        const int first = t + (r - l) + 2;
        const int top = first + ((b - 3) - first) / 2 - side / 2;
        return RECT{l + 3, top, l + 3 + side, top + side};
    }
    // For a level tab of 100 by 20 at the origin the side is 16 and the flat edge runs from 22 to
    // 97, so left is 22 + 37 - 8 = 51 and the square spans 51 to 67 across and 2 to 18 down.
    const int side = (b - t) - 4;
    const int first = l + (b - t) + 2;
    const int left = first + ((r - 3) - first) / 2 - side / 2;
    return RECT{left, t + 2, left + side, t + 2 + side};
}
}

bool CThumbnailsTabCtrl::SelectedTabHolds(const RecordPtr& record) const
{
    if (record == nullptr || !IsValidIndex(m_curSel))
        return false;
    const int param = m_items[static_cast<std::size_t>(m_curSel)].param;
    // A param that is a series key stands for exactly one record. The key-object tab stands for a
    // whole group, so all its records are compared below, and a signature tab always gives false.
    if (const auto found = m_seriesGrids.find(param); found != m_seriesGrids.end())
        return found->second != nullptr && found->second->EqualsRecord(record);
    if (param != TabParamKeyObjects || record->GetKind() != CThumbGridInfo::kKeyObjectGrid ||
        record->GetSubKind() != CThumbGridInfo::kNoSubKind)
        return false;
    for (const auto& [key, held] : m_keyObjectGrids)
        if (held != nullptr && held->EqualsRecord(record))
            return true;
    return false;
}

void CThumbnailsTabCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Everything is drawn into the memory context, which reaches the window when `memory` is
    // destroyed at the end, so the overlapping layers do not flicker.
    CMemDC memory(paint, client);
    CDC& dc = memory.GetDC();
    const CGlobalData& global = GetGlobalData();
    const CMFCVisualManagerOffice2003* look = ToolbarLook();
    const COLORREF light = look != nullptr ? look->GetToolbarGradientLightColor(this) : global.clrBarFace;
    dc.FillSolidRect(&client, MixColours(light, global.clrBarFace, 30));
    const COLORREF baseLine = MixColours(global.clrBarShadow, global.clrBarFace, 50);
    if ((GetStyle() & TCS_VERTICAL) != 0)
        DrawLine(dc, baseLine, POINT{client.right - 1, client.top}, POINT{client.right - 1, client.bottom});
    else
        DrawLine(dc, baseLine, POINT{client.left, client.bottom - 1}, POINT{client.right, client.bottom - 1});

    const int count = static_cast<int>(m_items.size());
    // Going backwards leaves the earlier tab on top wherever two tabs overlap. The selected tab is
    // left out here and drawn last, so that neither neighbour covers it.
    for (int i = count - 1; i >= 0; --i) {
        RECT rect{};
        if (i != m_curSel && GetTabRect(i, &rect))
            DrawTab(dc, rect, m_items[static_cast<std::size_t>(i)], false, false);
    }
    RECT rect{};
    // The selection may be negative when no tab is selected, so it is checked before it indexes
    // m_items.
    if (m_curSel >= 0 && m_curSel < count && GetTabRect(m_curSel, &rect)) {
        const TabItem& selected = m_items[static_cast<std::size_t>(m_curSel)];
        // Like the grid labels, the stripe marks the selected tab only while it holds what the
        // active view shows.
        const bool shown = m_owner != nullptr && m_owner->m_palette != nullptr &&
                           SelectedTabHolds(m_owner->m_palette->m_displayedSeries);
        DrawTab(dc, rect, selected, true, shown);
    }
}

// The order matters: fill, stripe, icon and text are drawn clipped to the outline, then the clip
// is lifted for the outline itself, and the open side comes last because it draws over the
// outline's neighbour, the base line.
void CThumbnailsTabCtrl::DrawTab(CDC& dc, const RECT& rect, const TabItem& tab, bool selected, bool stripe)
{
    const bool vertical = (GetStyle() & TCS_VERTICAL) != 0;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const std::array<POINT, 6> outline = TabOutline(rect, vertical);
    CGlobalData& global = GetGlobalData();
    const CMFCVisualManagerOffice2003* look = ToolbarLook();
    // With a toolbar look the selected tab stands out by 90 percent of the look's dark gradient
    // colour. Without one the selected tab keeps the plain bar colour and the others are darkened
    // to 95 percent of it.
    COLORREF fill = global.clrBarFace;
    if (look != nullptr && selected)
        fill = CDrawingManager::PixelAlpha(look->GetToolbarGradientDarkColor(this), 90);
    else if (look == nullptr && !selected)
        fill = CDrawingManager::PixelAlpha(global.clrBarFace, 95);

    // SelectClipRgn works with a copy of the region, so the handle stays owned by `clip` and is
    // released at the end of the method.
    const platform::GdiHandle<HRGN> clip(CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), WINDING));
    ::SelectClipRgn(dc.GetSafeHdc(), clip.Get());
    dc.FillSolidRect(&rect, fill);
    if (stripe) {
        // Four pixels along the outer side: the top of a level tab, the left of a turned one. The
        // clip cuts the band to the slant and the bevel.
        const RECT band = vertical ? RECT{l, t, l + 4, b} : RECT{l, t, r, t + 4};
        dc.FillSolidRect(&band, SelectedWindowFrameColour());
    }

    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc.SetTextColor(global.clrBarText);
    // VerticalFont may return null. The tab is then drawn without text, and there is no previous
    // font to put back.
    CFont* font = vertical ? VerticalFont(selected) : (selected ? &global.fontBold : &global.fontRegular);
    const HFONT previousFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    // A level tab's text starts one tab height in, past the slant: at x = 20 for a tab 20 high
    // that begins at 0. Turned text runs upwards, so it starts 8 pixels above the bottom.
    int x = vertical ? l + 2 : l + (b - t);
    int y = vertical ? b - 8 : t + 3;
    const HICON icon = TabIcon(tab.param);
    // The key-object tab shows its icon in place of its text.
    if (tab.param == TabParamKeyObjects) {
        if (icon != nullptr) {
            const RECT square = KeyObjectIconSquare(rect, vertical);
            ::DrawIconEx(dc.GetSafeHdc(), square.left, square.top, icon, square.right - square.left,
                         square.bottom - square.top, 0, nullptr, DI_NORMAL);
        }
    } else {
        if (icon != nullptr) {
            const CSize size = CMFCToolBar::GetImages()->GetImageSize();
            // In a turned tab y is where the content starts at the bottom, so the icon is placed
            // its own height above it, and the text then moves further up instead of to the right.
            const POINT at = vertical ? POINT{x, y - size.cy} : POINT{x, y - 1};
            ::DrawIconEx(dc.GetSafeHdc(), at.x, at.y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
            if (vertical)
                y -= size.cy + thumbnails::TabStripMetrics::kIconGap;
            else
                x += size.cx + thumbnails::TabStripMetrics::kIconGap;
        }
        if (font != nullptr)
            dc.TextOut(x, y, tab.text);
    }
    if (font != nullptr)
        dc.SelectObject(previousFont);
    dc.SetTextColor(previousColour);
    dc.SetBkMode(previousMode);
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);

    {
        // Drawn without the clip, because a polygon region leaves out its right and bottom border
        // pixels. Polyline does not join the last point to the first, which keeps the base side
        // open.
        CPen pen(PS_SOLID, 1, global.clrBarDkShadow);
        const HPEN previousPen = dc.SelectObject(&pen);
        dc.Polyline(outline.data(), static_cast<int>(outline.size()));
        dc.SelectObject(previousPen);
    }
    // The selected tab opens onto the base line; the others close on it.
    const COLORREF openSide = selected ? fill : global.clrBarShadow;
    // The line starts one pixel in and stops short of its end point, so the corner pixels of the
    // outline keep their colour.
    if (vertical)
        DrawLine(dc, openSide, POINT{r - 1, t + 1}, POINT{r - 1, b - 1});
    else
        DrawLine(dc, openSide, POINT{l + 1, b - 1}, POINT{r - 1, b - 1});
}

// Keeps one turned copy per weight, owned by the control, and remakes it only when the level
// font's description differs from the one it was made from.
CFont* CThumbnailsTabCtrl::VerticalFont(bool bold)
{
    const CGlobalData& global = GetGlobalData();
    const CFont& level = bold ? global.fontBold : global.fontRegular;
    LOGFONTW description{};
    if (level.GetLogFont(&description) == 0)
        return nullptr;
    LOGFONTW& madeFrom = bold ? m_lfVerticalBold : m_lfVertical;
    CFont& turned = bold ? m_fontVerticalBold : m_fontVertical;
    // The interface fonts are remade when the system's metrics change; the turned copy follows
    // the description, not the handle.
    if (std::memcmp(&description, &madeFrom, sizeof(LOGFONTW)) != 0) {
        // Stored before the angles are changed below; otherwise the next comparison with the level
        // font would fail and the font would be remade at each paint.
        madeFrom = description;
        turned.DeleteObject();
        // Escapement counts tenths of a degree, so 900 turns the text by 90 degrees and it reads
        // from bottom to top.
        description.lfEscapement = 900;
        description.lfOrientation = 2700;
        turned.CreateFontIndirect(&description);
    }
    return turned.GetSafeHandle() != nullptr ? &turned : nullptr;
}

// The icons are fetched on first use and kept in the control's slots until DestroyIcons, so a
// caller must not destroy what it gets. Series, waveforms and not-signed tabs have no icon.
HICON CThumbnailsTabCtrl::TabIcon(int param)
{
    HICON* icon = nullptr;
    UINT command = 0;
    switch (param) {
    case TabParamKeyObjects:
        icon = &m_kosIcon;
        command = ID_KOS;
        break;
    case TabParamSignatureValid:
        icon = &m_signOkIcon;
        command = ID_SIGN_OK;
        break;
    case TabParamSignatureFailed:
        icon = &m_signFailedIcon;
        command = ID_SIGN_FAILED;
        break;
    default:
        return nullptr;
    }
    // A command without an image leaves the slot empty, so it is asked again at the next paint.
    if (*icon == nullptr)
        *icon = CommandIcon(command);
    return *icon;
}

// Emptying the slot makes TabIcon fetch the image again and keeps a second call from destroying
// the same handle twice.
void CThumbnailsTabCtrl::DestroyIcons()
{
    for (HICON* icon : {&m_kosIcon, &m_signOkIcon, &m_signFailedIcon}) {
        if (*icon != nullptr)
            ::DestroyIcon(*icon);
        *icon = nullptr;
    }
}

void CThumbnailsTabCtrl::OnApplicationLookChanged(UINT_PTR, UINT_PTR)
{
    // The cached icons may belong to the previous look, so they are dropped and fetched again by
    // the next paint. That paint fills the whole client area, so no background erase is needed.
    DestroyIcons();
    Invalidate(FALSE);
}
