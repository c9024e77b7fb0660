/*
 * Draws a list's column header by itself and replaces the common control's zones for drop-down and
 * check clicks. WindowProc answers hit tests and marks items owner-drawn; the mouse handlers ask
 * for a hit test, keep the hot and pressed items (-1 for none) and invalidate; OnPaint leads to
 * each item's background and then its content, drawn from that state. Clicks on the two zones are
 * sent to the list's parent in the list's name. Pressed state goes with the mouse capture:
 * OnCaptureChanged clears it when the capture moves elsewhere, but keeps the pressed drop-down
 * zone while its notification runs.
 */
#include "ui/controls/CHeaderCtrlEx.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/LeaveTracking.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/drawing/CMemoryDC.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The item text buffer of a paint, in characters with the terminating zero.
constexpr int kTextBuffer = 255;
// The content starts this far below the item's top and ends this far left of its right edge.
constexpr int kContentTop = 6;
constexpr int kContentRightInset = 2;

// Gives null for a style that is missing, invalid or without images, so callers test one pointer
// and fall back or leave the part out.
CSkinnedControlRenderer* RendererOf(const std::wstring& name)
{
    CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name.c_str(), {});
    return renderer != nullptr && renderer->IsValid() && renderer->GetImageCount() > 0 ? renderer : nullptr;
}

double DisplayScale()
{
    return GetGlobalData().GetInterfaceScale();
}

// A glyph at its natural size, centred horizontally in `area` from `top`; nothing when it would
// start at x 1 or less, where it would run into the header's left edge.
void DrawGlyph(CDC* dc, CSkinnedControlRenderer& glyph, const CRect& area, int top, UINT state)
{
    const CSize size = glyph.GetImageSize();
    // Example: an area from 0, 40 wide, and a glyph 9 wide give left 15; in an area 10 wide left
    // is 0 and nothing is drawn.
    const int left = area.left + (area.Width() - size.cx) / 2;
    if (left <= 1)
        return;
    glyph.Draw(dc, CRect(left, top, left + size.cx, top + size.cy), state);
}

}

const CRuntimeClass CHeaderCtrlEx::kRuntimeClass = RuntimeClassFor<CHeaderCtrlEx, CHeaderCtrl>("CHeaderCtrlEx");

const MessageMap* CHeaderCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CHeaderCtrlEx::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CHeaderCtrlEx::OnEraseBkgnd>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CHeaderCtrlEx::OnLButtonDblClk>(),
        WindowMessageEntry<WM_SETCURSOR, &CHeaderCtrlEx::OnSetCursor>(),
        WindowMessageEntry<WM_NCHITTEST, &CHeaderCtrlEx::OnNcHitTest>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CHeaderCtrlEx::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CHeaderCtrlEx::OnLButtonUp>(),
        MessageEntry<HDM_LAYOUT, &CHeaderCtrlEx::OnLayout>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CHeaderCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CHeaderCtrlEx::OnMouseLeave>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CHeaderCtrlEx::OnCaptureChanged>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGING, &CHeaderCtrlEx::OnWindowPosChanging>(),
    };
    static constexpr MessageMap map{&CHeaderCtrl::GetThisMessageMap, entries};
    return &map;
}

CHeaderCtrlEx::CHeaderCtrlEx() = default;

CHeaderCtrlEx::~CHeaderCtrlEx() = default;

void CHeaderCtrlEx::PreSubclassWindow() {}

LRESULT CHeaderCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case HDM_HITTEST: {
        auto* test = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (test == nullptr)
            break;
        UINT flags = 0;
        const int item = HitTestZones(test->pt, flags);
        if (item >= 0) {
            test->flags = flags;
            test->iItem = item;
            return item;
        }
        // The common control's own drop-down and check zones have other sizes; this header's are
        // the ones, tested above.
        const LRESULT answer = CHeaderCtrl::WindowProc(message, wParam, lParam);
        test->flags &= ~(HHT_ONDROPDOWN | HHT_ONITEMSTATEICON);
        return answer;
    }
    case HDM_INSERTITEMW:
    case HDM_SETITEMW: {
        auto* record = reinterpret_cast<HDITEMW*>(lParam);
        if (record == nullptr)
            break;
        // Every item is drawn here, whatever the caller asked for; the caller's record comes back
        // as it was given.
        const UINT mask = record->mask;
        const int format = record->fmt;
        if ((mask & HDI_FORMAT) == 0) {
            record->mask |= HDI_FORMAT;
            // A new item has no format yet, and wParam is only the place it goes to. For an
            // existing item the current format is read first; otherwise setting HDI_FORMAT would
            // wipe its alignment, sort and split flags.
            record->fmt = message == HDM_INSERTITEMW
                              ? HDF_OWNERDRAW
                              : FormatOf(static_cast<int>(static_cast<INT_PTR>(wParam))) | HDF_OWNERDRAW;
        } else {
            record->fmt |= HDF_OWNERDRAW;
        }
        const LRESULT answer = CHeaderCtrl::WindowProc(message, wParam, lParam);
        record->mask = mask;
        record->fmt = format;
        return answer;
    }
    default:
        break;
    }
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}

int CHeaderCtrlEx::FormatOf(int item) const
{
    HDITEMW record{};
    record.mask = HDI_FORMAT;
    if (item < 0 || !GetItem(item, &record))
        return 0;
    return record.fmt;
}

bool CHeaderCtrlEx::HasCheckBox(int item, int format) const
{
    return (item == 0 && (GetStyle() & HDS_CHECKBOXES) != 0) || (format & HDF_CHECKBOX) != 0;
}

int CHeaderCtrlEx::HitTestZones(POINT point, UINT& flags)
{
    flags = 0;
    const int count = GetItemCount();
    for (int item = 0; item < count; ++item) {
        CRect rect;
        if (!GetItemRect(item, &rect) || !rect.PtInRect(point))
            continue;
        const int format = FormatOf(item);
        // The drop-down zone is the right-hand strip, kDropDownWidth wide, or the whole item if
        // that is narrower. It is tested first, so it wins where a narrow item's check zone
        // overlaps it.
        if ((format & HDF_SPLITBUTTON) != 0 && point.x >= std::max(rect.right - kDropDownWidth, rect.left)) {
            flags = HHT_ONHEADER | HHT_ONDROPDOWN;
            return item;
        }
        // The check zone is a square as wide as the item is high: in an item 24 high that starts
        // at x 100 it covers x 100 to 123.
        if (HasCheckBox(item, format) && point.x < rect.left + rect.Height()) {
            flags = HHT_ONHEADER | HHT_ONITEMSTATEICON;
            return item;
        }
    }
    // With flags 0 this means neither zone, not a miss: the point may still be on an item or a
    // divider, which WindowProc leaves to the common control.
    return -1;
}

bool CHeaderCtrlEx::CommonControlWouldNotify(POINT point)
{
    HDHITTESTINFO test{};
    test.pt = point;
    // DefWindowProc takes the question straight to the common control, past WindowProc, which
    // would answer with this header's zones.
    DefWindowProc(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&test));
    return test.iItem >= 0 && (test.flags & (HHT_ONITEMSTATEICON | HHT_ONDROPDOWN)) != 0;
}

void CHeaderCtrlEx::OnPaint()
{
    // Built before the early return: its BeginPaint validates the window, without which WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0)
        return;
    const int count = GetItemCount();
    int lastRight = client.left;
    for (int position = 0; position < count; ++position) {
        // Columns go by display position, not index, so after the loop lastRight is the right edge
        // of the last one shown even when the columns have been reordered.
        const int item = OrderToIndex(position);
        CRect rect;
        if (!GetItemRect(item, &rect))
            continue;
        DRAWITEMSTRUCT record{};
        record.CtlType = ODT_HEADER;
        record.itemID = static_cast<UINT>(item);
        record.itemAction = ODA_DRAWENTIRE;
        record.hwndItem = m_hWnd;
        record.hDC = dc.GetSafeHdc();
        record.rcItem = rect;
        DrawItem(&record);
        lastRight = rect.right;
    }
    if (count > 0 && lastRight < client.right) {
        DRAWITEMSTRUCT filler{};
        filler.CtlType = ODT_HEADER;
        filler.itemID = static_cast<UINT>(-1);
        filler.itemAction = ODA_DRAWENTIRE;
        filler.hwndItem = m_hWnd;
        filler.hDC = dc.GetSafeHdc();
        // The strip runs two pixels past the client area, so the right border of its background
        // falls outside the window.
        filler.rcItem = RECT{lastRight, client.top, client.right + 2, client.bottom};
        DrawItemBackground(&dc, 0, false, false, &filler);
    }
}

BOOL CHeaderCtrlEx::OnEraseBkgnd(HDC)
{
    // Reports the background as erased without touching it: OnPaint draws over it, and an erase
    // first would flicker.
    return TRUE;
}

void CHeaderCtrlEx::DrawItem(DRAWITEMSTRUCT* record)
{
    if (record == nullptr || record->hDC == nullptr)
        return;
    wchar_t text[kTextBuffer] = {};
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE | HDI_ORDER | HDI_FILTER;
    item.pszText = text;
    item.cchTextMax = kTextBuffer;
    const int index = static_cast<int>(record->itemID);
    if (!GetItem(index, &item))
        return;
    CDC target;
    // The handle belongs to the caller and is only lent to this CDC; Detach at the end keeps the
    // destructor from deleting it.
    target.Attach(record->hDC);
    const int saved = target.SaveDC();
    target.IntersectClipRect(&record->rcItem);
    {
        // The inner block ends the memory DC while target is still attached and clipped to the
        // item; it must be gone before RestoreDC and Detach.
        CMemoryDC memory(&target);
        if (memory.GetSafeHdc() != nullptr) {
            DRAWITEMSTRUCT composed = *record;
            composed.hDC = memory.GetSafeHdc();
            DrawItemBackground(&memory, item.fmt, index == m_hotItem, index == m_pressedItem, &composed);
            DrawItemContent(&memory, &item, &composed);
        }
    }
    target.RestoreDC(saved);
    target.Detach();
}

void CHeaderCtrlEx::DrawItemBackground(CDC* dc, int format, bool hot, bool pressed, const DRAWITEMSTRUCT* record)
{
    if (dc == nullptr || record == nullptr)
        return;
    CWnd* list = GetParent();
    const bool dark = IsDarkLook(list != nullptr ? list : this);
    const auto item = static_cast<int>(record->itemID);
    // The filler strip comes with item -1, the same value the split members use for none; this
    // test keeps the two from matching.
    const bool realItem = item >= 0;
    const bool sorted = (format & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
    const UINT sortedOffset = sorted ? 3 : 0;
    CRect rect(record->rcItem);

    if (CSkinnedControlRenderer* background =
            RendererOf(dark ? L"HEADER_BACKGROUND_METRO_BW" : L"HEADER_BACKGROUND_METRO_BLUE")) {
        // Images 0 to 2 are normal, hot and pressed, 3 to 5 the same for a sorted column: hot and
        // sorted gives 1 + 3 = 4. Pressed wins over hot.
        background->Draw(dc, rect, (pressed ? 2 : hot ? 1 : 0) + sortedOffset);
        if ((format & HDF_SPLITBUTTON) != 0) {
            const CRect zone(std::max(rect.right - kDropDownWidth, rect.left), rect.top, rect.right, rect.bottom);
            // The zone has images of its own from 6 on: 6 normal, 7 hot, 8 pressed, again plus 3
            // when sorted, so a hot zone in a sorted column takes 10. When the mouse is on the
            // item but not on the zone, the zone takes the item's hot image 1 and blends in with
            // it.
            UINT zoneState = 6;
            if (pressed || (realItem && item == m_pressedSplitItem))
                zoneState = 8;
            else if (realItem && item == m_hotSplitItem)
                zoneState = 7;
            else if (hot)
                zoneState = 1;
            background->Draw(dc, zone, zoneState + sortedOffset);
            if (CSkinnedControlRenderer* glyph = RendererOf(dark ? L"HEADER_SPLIT_METRO_BW" : L"HEADER_SPLIT_METRO")) {
                const int top = zone.top + (zone.Height() - glyph->GetImageSize().cy) / 2;
                DrawGlyph(dc, *glyph, zone, top, (format & HDF_CHECKED) != 0 ? 1 : 0);
            }
        }
    } else {
        ::FillRect(dc->GetSafeHdc(), &rect, GetSysColorBrush(COLOR_WINDOW));
        rect.bottom -= 1;
        dc->DrawEdge(&rect, BDR_RAISEDOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST | (pressed ? BF_FLAT : BF_SOFT));
    }

    // Drawn after the backgrounds, which would otherwise cover the arrow. Image 0 is for
    // ascending, 1 for descending.
    if (sorted) {
        const std::wstring name =
            JoinStyleName({L"HEADER_SORT_THRESHOLD", dark ? L"BW" : L"", ScaleSuffixOf(DisplayScale())});
        if (CSkinnedControlRenderer* arrow = RendererOf(name))
            DrawGlyph(dc, *arrow, CRect(record->rcItem), 0, (format & HDF_SORTUP) != 0 ? 0 : 1);
    }
}

void CHeaderCtrlEx::DrawItemContent(CDC* dc, HDITEMW* item, const DRAWITEMSTRUCT* record)
{
    if (dc == nullptr || item == nullptr || record == nullptr)
        return;
    CWnd* list = GetParent();
    CWnd* colours = list != nullptr ? list : this;
    const bool enabled = list == nullptr || list->IsWindowEnabled();
    const int index = static_cast<int>(record->itemID);
    const CRect itemRect(record->rcItem);
    CRect area(itemRect.left, itemRect.top + kContentTop, itemRect.right - kContentRightInset, itemRect.bottom);

    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (font == nullptr)
        font = static_cast<HFONT>(GetGlobalData().fontRegular);
    // Selected before anything is measured: DT_CALCRECT uses the current font, so a later
    // selection would leave the layout with widths of another one.
    const HGDIOBJ previousFont = dc->SelectObject(static_cast<HGDIOBJ>(font));
    const int margin = GetBitmapMargin();

    if (HasCheckBox(index, item->fmt)) {
        const std::wstring name =
            JoinStyleName({L"CHECK_BOX_THRESHOLD", ChooseSkinnedStyle(colours).colour, GlyphSizeOf(DisplayScale())});
        if (CSkinnedControlRenderer* box = RendererOf(name)) {
            // One check state serves the whole header. The offsets exclude each other: 1 for an
            // enabled item that is hot or has its drop-down pressed, 3 for a disabled list.
            UINT state = static_cast<UINT>(m_headerCheckState);
            if (enabled && (index == m_hotItem || index == m_pressedSplitItem))
                state += 1;
            if (!enabled)
                state += 3;
            const CSize size = box->GetImageSize();
            const int x = area.left + margin - 2;
            const int y = area.top + (area.Height() - size.cy) / 2 - 1;
            box->Draw(dc, CRect(x, y, x + size.cx, y + size.cy), state);
            // What follows is laid out to the right of the box; the split strip is likewise taken
            // off the right side below, so text and pictures start clear of both.
            area.left = x + size.cx;
        }
    }
    if ((item->fmt & HDF_SPLITBUTTON) != 0)
        area.right -= kDropDownWidth;

    const bool hasText = (item->fmt & HDF_STRING) != 0 && item->pszText != nullptr;
    int textWidth = 0;
    if (hasText) {
        CRect measured(0, 0, 0, 0);
        dc->DrawText(item->pszText, -1, &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        textWidth = measured.Width();
    }
    const HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST, HDSIL_NORMAL));
    CSize imageSize(0, 0);
    const bool hasImage = (item->fmt & HDF_IMAGE) != 0 && images != nullptr &&
                          ImageList_GetIconSize(images, &imageSize.cx, &imageSize.cy) != FALSE;
    BITMAP bitmap{};
    const bool hasBitmap = (item->fmt & HDF_BITMAP) != 0 && item->hbm != nullptr &&
                           GetObjectW(item->hbm, sizeof bitmap, &bitmap) == sizeof bitmap;
    // Each picture with a margin either side, like the text.
    const int imageSpan = hasImage ? imageSize.cx + 2 * margin : 0;
    const int bitmapSpan = hasBitmap ? bitmap.bmWidth + 2 * margin : 0;
    // Example with margin 6, a text 40 wide and an image 16 wide: the image span is 28 and the
    // content 40 + 12 + 28 = 80.
    const int contentWidth = textWidth + 2 * margin + imageSpan + bitmapSpan;

    int left = area.left;
    if ((item->fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
        left = area.right - contentWidth;
    else if ((item->fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
        left = area.left + (area.Width() - contentWidth) / 2;
    // Content wider than the area is pinned to its left edge and cut at its right, whatever the
    // alignment: 240 in an area from 0 to 198 gives left 0 and right 198, and the text then ends
    // in an ellipsis.
    left = std::max(left, static_cast<int>(area.left));
    const int right = std::min(left + contentWidth, static_cast<int>(area.right));

    // The pictures take their places from the content's outer edge: the bitmap outermost, the
    // image next to the text; on the right with HDF_BITMAP_ON_RIGHT, else on the left.
    const bool picturesOnRight = (item->fmt & HDF_BITMAP_ON_RIGHT) != 0;
    int bitmapX = 0;
    int imageX = 0;
    CRect textRect(left + margin, area.top, right - margin, area.bottom);
    // With left 0, right 80 and the sizes of the example above, the image on the left sits at 6
    // and the text runs from 34 to 74; on the right the image sits at 58 and the text runs from 6
    // to 46.
    if (picturesOnRight) {
        bitmapX = right - bitmapSpan + margin;
        imageX = right - bitmapSpan - imageSpan + margin;
        textRect.right = right - bitmapSpan - imageSpan - margin;
    } else {
        bitmapX = left + margin;
        imageX = left + bitmapSpan + margin;
        textRect.left = left + bitmapSpan + imageSpan + margin;
    }

    if (hasImage || hasBitmap) {
        const int saved = dc->SaveDC();
        // Pictures are drawn at full size, so this clip is what keeps a wide one out of the
        // neighbouring columns.
        dc->IntersectClipRect(&record->rcItem);
        if (hasImage)
            ImageList_DrawEx(images, item->iImage, dc->GetSafeHdc(), imageX,
                             area.top + (area.Height() - imageSize.cy) / 2, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
        if (hasBitmap) {
            const HDC source = CreateCompatibleDC(dc->GetSafeHdc());
            const HGDIOBJ previous = SelectObject(source, item->hbm);
            BitBlt(dc->GetSafeHdc(), bitmapX, area.top + (area.Height() - bitmap.bmHeight) / 2, bitmap.bmWidth,
                   bitmap.bmHeight, source, 0, 0, SRCCOPY);
            SelectObject(source, previous);
            DeleteDC(source);
        }
        dc->RestoreDC(saved);
    }

    if (hasText && textRect.right > textRect.left) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetControlStateColor(colours, enabled ? 0 : 4, kNoControlColor, kNoControlColor));
        dc->DrawText(item->pszText, -1, &textRect, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    }
    dc->SelectObject(previousFont);
}

void CHeaderCtrlEx::NotifyDropDown(int item)
{
    NotifyListParent(HDN_DROPDOWN, item);
}

void CHeaderCtrlEx::NotifyListParent(UINT code, int item)
{
    // The way is header, list, list's parent: the message goes to the last of them with the list
    // as sender. Nothing is sent when either level is missing.
    const HWND list = ::GetParent(m_hWnd);
    const HWND listParent = list != nullptr ? ::GetParent(list) : nullptr;
    if (listParent == nullptr)
        return;
    NMHEADERW header{};
    header.hdr.hwndFrom = list;
    header.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list));
    header.hdr.code = code;
    header.iItem = item;
    header.iButton = 0;
    header.pitem = nullptr;
    ::SendMessageW(listParent, WM_NOTIFY, header.hdr.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CHeaderCtrlEx::InvalidateItem(int item)
{
    CRect rect;
    // An index of -1 is ignored, so callers can pass a hot item without checking that there is
    // one.
    if (item >= 0 && GetItemRect(item, &rect))
        InvalidateRect(&rect, FALSE);
}

void CHeaderCtrlEx::ClearPressed()
{
    m_pressedItem = -1;
    m_pressedSplitItem = -1;
}

void CHeaderCtrlEx::ReleaseOwnCapture()
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CHeaderCtrlEx::TellDropDown(int item)
{
    // Releasing the capture sends WM_CAPTURECHANGED at once, and OnCaptureChanged reads this flag:
    // while it is set the pressed zone is kept, so it can be drawn as pressed until the handler
    // returns. Setting it after the release would be too late.
    m_dropDownInProgress = true;
    ReleaseOwnCapture();
    NotifyDropDown(item);
    m_dropDownInProgress = false;
}

void CHeaderCtrlEx::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    // With a button down the hot item is frozen, so a drag does not light up the columns it
    // crosses.
    if ((flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
        HDHITTESTINFO test{};
        test.pt = point;
        HitTest(&test);
        const int hot = test.iItem;
        const int hotSplit = (test.flags & HHT_ONDROPDOWN) != 0 ? test.iItem : -1;
        if (hot != m_hotItem || hotSplit != m_hotSplitItem) {
            // The old places are invalidated before the members change and the new ones after;
            // otherwise one of the two would keep a stale look.
            InvalidateItem(m_hotItem);
            InvalidateItem(m_hotSplitItem);
            m_hotItem = hot;
            m_hotSplitItem = hotSplit;
            InvalidateItem(m_hotItem);
            InvalidateItem(m_hotSplitItem);
        }
    }
    // The system's leave request is used up once WM_MOUSELEAVE has come, so each move renews it.
    RenewLeaveTracking(m_hWnd);
}

void CHeaderCtrlEx::OnMouseLeave()
{
    InvalidateItem(m_hotItem);
    InvalidateItem(m_hotSplitItem);
    m_hotItem = -1;
    m_hotSplitItem = -1;
    Default();
}

void CHeaderCtrlEx::OnLButtonDown(UINT, CPoint point)
{
    HDHITTESTINFO test{};
    test.pt = point;
    const int item = HitTest(&test);
    const UINT flags = test.flags;
    if (item >= 0 && (flags & HHT_ONDROPDOWN) != 0) {
        m_pressedItem = -1;
        m_pressedSplitItem = item;
        Invalidate(FALSE);
        SetCapture();
        return;
    }
    // The common control would tell of a check or drop-down click itself, in its own name and by
    // its own zones; those clicks are this header's to report.
    if (!((flags & HHT_ONITEMSTATEICON) != 0 && item >= 0) && !CommonControlWouldNotify(point))
        Default();
    if (item < 0) {
        ClearPressed();
    } else {
        m_pressedSplitItem = -1;
        // A hit on a divider has no HHT_ONHEADER: the column is not marked as pressed, and the
        // capture is left to the common control, which sizes columns.
        if ((flags & HHT_ONHEADER) != 0) {
            m_pressedItem = item;
            SetCapture();
        }
    }
    Invalidate(FALSE);
}

void CHeaderCtrlEx::OnLButtonUp(UINT, CPoint point)
{
    HDHITTESTINFO test{};
    test.pt = point;
    const int item = HitTest(&test);
    if (item >= 0 && (test.flags & HHT_ONDROPDOWN) != 0) {
        // Only the zone that was pressed: a press taken onto another zone opens neither.
        if (m_pressedSplitItem == item)
            TellDropDown(item);
        if (m_pressedSplitItem >= 0 || m_pressedItem >= 0) {
            // Cleared before the capture is let go, so OnCaptureChanged finds nothing pressed and
            // leaves the repaint to this method.
            ClearPressed();
            // A press on the item took the mouse; the common control lets go only of a capture
            // of its own, which it has not taken without sort buttons.
            ReleaseOwnCapture();
            Invalidate(FALSE);
        }
        Default();
        return;
    }
    if (item >= 0 && (test.flags & HHT_ONITEMSTATEICON) != 0) {
        ClearPressed();
        ReleaseOwnCapture();
        m_headerCheckState = m_headerCheckState == kUnchecked ? kChecked : kUnchecked;
        NotifyListParent(HDN_ITEMSTATEICONCLICK, item);
        Invalidate(FALSE);
        return;
    }
    Default();
    // The common control may have dropped its capture in Default, and OnCaptureChanged has then
    // cleared the state already; this covers the case where it has not.
    if (m_pressedItem >= 0 || m_pressedSplitItem >= 0) {
        ClearPressed();
        ReleaseOwnCapture();
        Invalidate(FALSE);
    }
}

void CHeaderCtrlEx::OnLButtonDblClk(UINT, CPoint point)
{
    HDHITTESTINFO test{};
    test.pt = point;
    const int item = HitTest(&test);
    if (item >= 0 && (test.flags & HHT_ONDROPDOWN) != 0) {
        // The second press reports at once, without waiting for the release. ClearPressed
        // afterwards makes the button-up that follows find no pressed zone, so it does not report
        // again.
        m_pressedSplitItem = item;
        TellDropDown(item);
        ClearPressed();
        Invalidate(FALSE);
        return;
    }
    if (m_cursorMaySize && !CommonControlWouldNotify(point))
        Default();
    if (m_pressedItem >= 0 || m_pressedSplitItem >= 0) {
        ClearPressed();
        ReleaseOwnCapture();
        Invalidate(FALSE);
    }
}

void CHeaderCtrlEx::OnCaptureChanged(CWnd* window)
{
    // The argument is the window that gains the capture, null when it was simply released; gaining
    // it here is no loss.
    const HWND capture = window != nullptr ? window->GetSafeHwnd() : nullptr;
    if (capture != m_hWnd && (m_pressedItem >= 0 || m_pressedSplitItem >= 0)) {
        m_pressedItem = -1;
        if (!m_dropDownInProgress)
            m_pressedSplitItem = -1;
        Invalidate(FALSE);
    }
    Default();
}

LRESULT CHeaderCtrlEx::OnNcHitTest(CPoint point)
{
    POINT client = point;
    ScreenToClient(&client);
    // Without a capture the system sends this message ahead of the cursor and button messages for
    // the same point, so OnSetCursor and OnLButtonDblClk can go by the answer stored here.
    m_cursorMaySize = m_columnsResizable || IsAwayFromDividers(client.x);
    return Default();
}

BOOL CHeaderCtrlEx::OnSetCursor(CWnd*, UINT, UINT)
{
    // Returning TRUE ends the handling with the cursor as it is, so near a divider of fixed
    // columns the common control does not get to show its sizing cursor.
    if (!m_cursorMaySize)
        return TRUE;
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(&point);
    HDHITTESTINFO test{};
    test.pt = point;
    if (HitTest(&test) >= 0 && (test.flags & HHT_ONDROPDOWN) != 0) {
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

bool CHeaderCtrlEx::IsAwayFromDividers(int x) const
{
    // Each item's own right edge: widths summed in index order would miss the dividers once the
    // columns are shown in another order.
    const int half = GetSystemMetrics(SM_CXCURSOR) / 2;
    const int count = GetItemCount();
    for (int item = 0; item < count; ++item) {
        CRect rect;
        // With a cursor 32 wide half is 16: for a divider at 100, x 85 is near and x 84 is away.
        if (GetItemRect(item, &rect) && std::abs(x - rect.right) < half)
            return false;
    }
    return true;
}

LRESULT CHeaderCtrlEx::OnLayout(WPARAM, LPARAM lParam)
{
    // The common control fills in the rectangle and position first; the changes below correct its
    // values.
    const LRESULT answer = Default();
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    if ((GetStyle() & HDS_HIDDEN) != 0 || layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
        return answer;
    LOGFONTW font{};
    if (GetGlobalData().fontRegular.GetLogFont(&font) != static_cast<int>(sizeof font))
        return answer;
    // Example: a font height of -11 gives 24 pixels. If the common control had chosen 20, the
    // header grows by 4 and the top of the area left for the rows moves down by 4 as well, so the
    // two still meet.
    const int height = std::abs(static_cast<int>(font.lfHeight) * 24 / 11);
    layout->prc->top += height - layout->pwpos->cy;
    layout->pwpos->cy = height;
    return answer;
}

void CHeaderCtrlEx::OnWindowPosChanging(WINDOWPOS* position)
{
    Default();
    const HWND parent = ::GetParent(m_hWnd);
    if (position == nullptr || parent == nullptr)
        return;
    RECT parentClient{};
    ::GetClientRect(parent, &parentClient);
    RECT place{};
    ::GetWindowRect(m_hWnd, &place);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    // Under SWP_NOMOVE or SWP_NOSIZE the matching fields of the record do not count, so the
    // window's present place, in the parent's coordinates, stands in for them.
    const int x = (position->flags & SWP_NOMOVE) != 0 ? place.left : position->x;
    const int y = (position->flags & SWP_NOMOVE) != 0 ? place.top : position->y;
    const int width = (position->flags & SWP_NOSIZE) != 0 ? place.right - place.left : position->cx;
    const int height = (position->flags & SWP_NOSIZE) != 0 ? place.bottom - place.top : position->cy;
    if (x + width >= parentClient.right)
        return;
    position->x = x;
    position->y = y;
    // Example: a header at x -50 with a width of 320 ends at 270; in a parent 300 wide it is made
    // 350 wide and reaches the right edge.
    position->cx = parentClient.right - x;
    position->cy = height;
    // Left in place, SWP_NOSIZE would make the system ignore the new width. x and y are the wanted
    // or present ones by now, so clearing SWP_NOMOVE moves nothing by itself.
    position->flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
}
