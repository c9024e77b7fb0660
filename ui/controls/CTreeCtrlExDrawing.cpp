// The skinned tree's items: the custom-draw conversation with the tree view and the owner, each
// item composed off-screen over its row.
#include "ui/controls/CTreeCtrlEx.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/CTreeCtrlWrapper.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/ItemBackgroundState.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/drawing/CMemoryDC.h"

#include <algorithm>

namespace {

// Characters, terminating null included, so at most 511 characters of a label are read and drawn.
constexpr int kItemTextBuffer = 512;

// The TVM_GETBKCOLOR and TVM_GETTEXTCOLOR answer for the system's colour.
constexpr COLORREF kSystemColour = 0xFFFFFFFF;

// DT_NOPREFIX keeps an ampersand in a label as a plain character; DT_VCENTER works only together
// with DT_SINGLELINE.
constexpr UINT kItemTextFormat = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

// The 1-pixel pen that inks every other pixel of a line, as connecting lines are dotted.
HPEN CreateDottedPen(COLORREF colour)
{
    // PS_ALTERNATE is available to cosmetic pens only, and a cosmetic pen must be 1 wide.
    LOGBRUSH brush{BS_SOLID, colour, 0};
    return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
}

bool HasImages(CImageList* list)
{
    return list != nullptr && list->GetSafeHandle() != nullptr;
}

// Zero without a list, so layout can subtract the width unconditionally and the missing column
// takes no space.
int ImageWidth(CImageList* list)
{
    if (!HasImages(list))
        return 0;
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(list->GetSafeHandle(), &width, &height);
    return width;
}

// Unlike ImageWidth this follows `list` unchecked; callers test HasImages first.
int ImageHeight(CImageList* list)
{
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(list->GetSafeHandle(), &width, &height);
    return height;
}

void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour)
{
    platform::GdiHandle<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

// LineTo leaves out its end point: a line from y 10 to y 20 inks no pixel at y 20.
void DrawLine(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

}

HWND CTreeCtrlEx::Owner() const
{
    // A wrapped tree's parent is its wrapper; the owner is the wrapper's parent.
    const HWND parent = ::GetParent(m_hWnd);
    if (m_wrapped && parent != nullptr && parent == m_wrapper->GetSafeHwnd())
        return ::GetParent(parent);
    return parent;
}

// Offers the notification to the reflecting handlers first and to the owner's command routing
// second. FALSE means nobody took it; both callers then put CDRF_DODEFAULT back into the result,
// whatever it holds.
BOOL CTreeCtrlEx::ForwardNotify(NMHDR& header, LRESULT* result)
{
    const auto lParam = reinterpret_cast<LPARAM>(&header);
    if (ReflectChildNotify(WM_NOTIFY, static_cast<WPARAM>(header.idFrom), lParam, result))
        return TRUE;
    // Finds only owners that have a window object of their own; any other owner counts as not
    // having handled the notification.
    CWnd* owner = CWnd::FromHandlePermanent(Owner());
    if (owner == nullptr)
        return FALSE;
    // OnCmdMsg takes the notification code in the low word and WM_NOTIFY in the high word, with
    // the header and the result slot in the AFX_NOTIFY.
    AFX_NOTIFY notify{result, &header};
    return owner->OnCmdMsg(static_cast<UINT>(GetDlgCtrlID()), static_cast<int>(MAKELONG(header.code, WM_NOTIFY)),
                           &notify, nullptr);
}

LRESULT CTreeCtrlEx::OnCustomDraw(NMTVCUSTOMDRAW& record)
{
    if (record.nmcd.dwDrawStage == CDDS_PREPAINT) {
        // Every paint cycle starts here, so the first item drawn afterwards gathers the colours,
        // images and line columns afresh.
        m_paintShared.taken = false;
        LRESULT answer = CDRF_DODEFAULT;
        if (!ForwardNotify(record.nmcd.hdr, &answer))
            answer = CDRF_DODEFAULT;
        m_controlDrawResult = answer;
        // The tree view sends item stages only when asked to at this point. An owner that answers
        // CDRF_SKIPDEFAULT gets its answer passed on as it is, without that request.
        return (answer & CDRF_SKIPDEFAULT) != 0 ? answer : answer | CDRF_NOTIFYITEMDRAW;
    }
    return PaintItem(record);
}

// Asks the owner first, then composes the item in a memory DC and answers CDRF_SKIPDEFAULT so that
// the tree view does not draw over it. The item's text colour is settled here; DrawItem does the
// drawing.
LRESULT CTreeCtrlEx::PaintItem(NMTVCUSTOMDRAW& record)
{
    // The owner's handlers and the messages sent below can lead back here; a nested call must not
    // start a second composition. Each way out from here on has to clear the flag, or no item
    // would be drawn again.
    if (m_paintingItem)
        return CDRF_DODEFAULT;
    m_paintingItem = true;
    const auto item = reinterpret_cast<HTREEITEM>(record.nmcd.dwItemSpec);
    CRect row;
    if (!GetItemRect(item, &row, FALSE)) {
        m_paintingItem = false;
        return CDRF_SKIPDEFAULT;
    }
    LRESULT owner = CDRF_DODEFAULT;
    if (!ForwardNotify(record.nmcd.hdr, &owner))
        owner = CDRF_DODEFAULT;
    // The owner has dealt with the item itself, so nothing is composed over it.
    if ((owner & CDRF_SKIPDEFAULT) != 0) {
        m_paintingItem = false;
        return owner;
    }

    const HDC target = record.nmcd.hdc;
    // RestoreDC at the end undoes the clipping to the row, which would otherwise shut out the
    // items drawn after this one.
    const int saved = ::SaveDC(target);
    ::IntersectClipRect(target, row.left, row.top, row.right, row.bottom);
    // Read after the owner has answered, so a font it selected into the DC is the one the label
    // gets.
    const HGDIOBJ targetFont = ::GetCurrentObject(target, OBJ_FONT);
    {
        CDC targetDC;
        targetDC.Attach(target);
        {
            CMemoryDC memory(&targetDC);
            const HDC dc = memory.GetSafeHdc();
            ::SetTextColor(dc, ::GetTextColor(target));
            ::SetBkColor(dc, ::GetBkColor(target));
            ::SetBkMode(dc, ::GetBkMode(target));
            // A new memory DC starts with the stock font, so the target's font has to be carried
            // over, as the colours and background mode are above.
            const HGDIOBJ memoryFont = ::SelectObject(dc, targetFont);

            // A copy, so that the redirected DC, the colour and the changed draw stage never show
            // up in the tree view's own record.
            NMTVCUSTOMDRAW itemRecord = record;
            itemRecord.nmcd.hdc = dc;
            // The owner's text colour counts only when it answers CDRF_NEWFONT. A colour kept for
            // this item in m_itemTextColors overrides it, and with neither of them DrawItem falls
            // back to the look's colour.
            if ((owner & CDRF_NEWFONT) == 0)
                itemRecord.clrText = kSystemColour;
            if (const auto entry = m_itemTextColors.find(item); entry != m_itemTextColors.end())
                itemRecord.clrText = entry->second;
            DrawItem(&memory, item, row, itemRecord);

            // The tree view sends no post-paint stage for an item answered with CDRF_SKIPDEFAULT,
            // so it is sent by hand. It carries the memory DC, so what the receiver adds becomes
            // part of the composed picture.
            if ((owner & CDRF_NOTIFYPOSTPAINT) != 0) {
                itemRecord.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
                if (const HWND parent = ::GetParent(m_hWnd); parent != nullptr)
                    ::SendMessageW(parent, WM_NOTIFY, itemRecord.nmcd.hdr.idFrom,
                                   reinterpret_cast<LPARAM>(&itemRecord));
            }
            if (memoryFont != nullptr)
                ::SelectObject(dc, memoryFont);
            // The memory DC copies its picture to the target as it goes.
        }
        // The DC belongs to the tree view and must be released before targetDC's destructor would
        // delete it. This has to follow the inner block, because the memory DC still needs its
        // target while it is being destroyed.
        targetDC.Detach();
    }
    ::RestoreDC(target, saved);
    m_paintingItem = false;
    return CDRF_SKIPDEFAULT;
}

void CTreeCtrlEx::FetchRenderers()
{
    // Turns a renderer that is invalid or has no images into null, so the drawing code needs only
    // a null test.
    auto valid = [](CSkinnedControlRenderer* renderer) {
        return renderer != nullptr && renderer->IsValid() && renderer->GetImageCount() > 0 ? renderer : nullptr;
    };
    m_itemBackground = valid(GetSkinnedControlRenderer(
        IsDarkLook(this) ? L"TREE_ITEM_BACKGROUND_METRO_BW" : L"TREE_ITEM_BACKGROUND_METRO", {}));
    // DrawGlyph keeps the last glyph that fits, so kGlyphStyles has to run from the smallest to
    // the largest.
    for (std::size_t index = 0; index < std::size(kGlyphStyles); ++index)
        m_glyphs[index] = valid(GetSkinnedControlRenderer(kGlyphStyles[index], {}));
}

// A background colour set on the tree wins over the dark or light look.
COLORREF CTreeCtrlEx::BackgroundColour()
{
    const auto colour = static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR, 0, 0));
    if (colour != kSystemColour)
        return colour;
    return IsDarkLook(this) ? GetGlobalData().clrBarFace : GetSysColor(COLOR_WINDOW);
}

COLORREF CTreeCtrlEx::TextColour(COLORREF recorded)
{
    if (recorded != kSystemColour)
        return recorded;
    return IsDarkLook(this) ? GetGlobalData().clrBarText : GetSysColor(COLOR_BTNTEXT);
}

COLORREF CTreeCtrlEx::LineColour()
{
    // For lines the "none set" answer is CLR_DEFAULT, not the kSystemColour value the background
    // and text use.
    const COLORREF colour = GetLineColor();
    if (colour != CLR_DEFAULT)
        return colour;
    return IsDarkLook(this) ? GetGlobalData().clrGrayedText : GetSysColor(COLOR_GRAYTEXT);
}

// Gathers once per paint what is the same for all items; later items get the stored values until
// the next CDDS_PREPAINT clears `taken`. LineColumn and DrawLines read m_paintShared directly and
// rely on this having run.
CTreeCtrlEx::PaintShared& CTreeCtrlEx::SharedForPaint()
{
    PaintShared& shared = m_paintShared;
    if (shared.taken)
        return shared;
    FetchRenderers();
    shared.background = BackgroundColour();
    shared.lines = LineColour();
    shared.lookText = TextColour(kSystemColour);
    shared.indent = static_cast<int>(GetIndent());
    shared.style = GetStyle();
    shared.focused = CWnd::GetFocus() == this;
    GetClientRect(&shared.client);
    shared.images = GetImageList(TVSIL_NORMAL);
    shared.stateImages = GetImageList(TVSIL_STATE);
    shared.imageWidth = ImageWidth(shared.images);
    shared.stateImageWidth = ImageWidth(shared.stateImages);
    shared.imageHeight = HasImages(shared.images) ? ImageHeight(shared.images) : 0;
    shared.stateImageHeight = HasImages(shared.stateImages) ? ImageHeight(shared.stateImages) : 0;
    // Needs shared.lines, set above. The pen is kept for the whole paint instead of being made for
    // each row.
    shared.dottedPen = platform::GdiHandle<HPEN>(CreateDottedPen(shared.lines));
    // Columns from the last paint may be out of date, as scrolling moves the item rectangles they
    // came from.
    shared.lineColumns.clear();
    shared.taken = true;
    return shared;
}

// The x of the vertical line beside an item: the middle of the indent step left of its state
// image, or of its icon when it has none. With text at 60, a 16-pixel icon, no state image and an
// indent of 19, iconLeft is 44 and the column (25 + 44) / 2 = 34.
int CTreeCtrlEx::LineColumn(HTREEITEM item, int indent) const
{
    CRect text;
    // INT_MIN marks a missing rectangle; -1 would not do, since a tree scrolled sideways has real
    // columns below zero.
    if (!GetItemRect(item, &text, TRUE))
        return INT_MIN;
    const int iconLeft = text.left - m_paintShared.imageWidth;
    int stateLeft = iconLeft;
    if ((GetItemState(item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) != 0)
        stateLeft -= m_paintShared.stateImageWidth;
    return (stateLeft - indent + stateLeft) / 2;
}

int CTreeCtrlEx::AncestorLineColumn(HTREEITEM item, int indent)
{
    // Every row below an ancestor asks for the same column; its rectangle stays put while one
    // paint lasts.
    const auto [entry, added] = m_paintShared.lineColumns.try_emplace(item, 0);
    // A failed lookup is stored as INT_MIN too, so it is not repeated for each row.
    if (added)
        entry->second = LineColumn(item, indent);
    return entry->second;
}

void CTreeCtrlEx::DrawLines(HDC dc, HTREEITEM item, const RECT& row, int lineColumn, int stateLeft, int indent)
{
    const HPEN pen = m_paintShared.dottedPen.Get();
    if (pen == nullptr)
        return;
    const HGDIOBJ previous = ::SelectObject(dc, pen);
    // Rounded down to an even y, so that the dotted segments starting here begin on the same
    // parity in every row: a row from 19 to 36 gives 27, which becomes 26.
    const int y = ((row.top + row.bottom) / 2) & ~1;
    DrawLine(dc, lineColumn, y, stateLeft, y);
    // The upper half leads to the previous sibling or the parent; the first top-level item has
    // neither and gets none.
    if (GetPrevSiblingItem(item) != nullptr || GetParentItem(item) != nullptr)
        DrawLine(dc, lineColumn, row.top, lineColumn, y);
    if (GetNextSiblingItem(item) != nullptr)
        DrawLine(dc, lineColumn, y, lineColumn, row.bottom + 1);
    if (indent > 0) {
        // An ancestor with a later sibling has a line passing through this row on its way down to
        // that sibling. An ancestor that is the last child needs none, but those above it still
        // may.
        for (HTREEITEM up = GetParentItem(item); up != nullptr; up = GetParentItem(up)) {
            if (GetNextSiblingItem(up) == nullptr)
                continue;
            const int x = AncestorLineColumn(up, indent);
            if (x != INT_MIN)
                DrawLine(dc, x, row.top, x, row.bottom + 1);
        }
    }
    ::SelectObject(dc, previous);
}

void CTreeCtrlEx::DrawGlyph(CDC* dc, const TVITEMW& read, HTREEITEM item, const RECT& row, int lineColumn, int indent,
                            COLORREF background)
{
    // The largest glyph that leaves a pixel of the indent free on each side.
    CSkinnedControlRenderer* glyph = nullptr;
    // With an indent of 19, glyphs up to 17 pixels wide qualify.
    for (CSkinnedControlRenderer* candidate : m_glyphs) {
        if (candidate != nullptr && candidate->GetImageSize().cx <= indent - 2)
            glyph = candidate;
    }
    // Nothing fits a very small indent; the first glyph is used then, if it was loaded at all.
    if (glyph == nullptr)
        glyph = m_glyphs[0];
    if (glyph == nullptr)
        return;
    const CSize size = glyph->GetImageSize();
    const int left = lineColumn - size.cx / 2 + 1;
    // Wipes the dotted lines behind the glyph over the full row height, so DrawGlyph has to run
    // after DrawLines.
    FillSolidRect(dc->GetSafeHdc(), RECT{left, row.top, left + size.cx, row.bottom}, background);
    const int top = row.top + (row.bottom - row.top - size.cy) / 2;
    // Glyph images: 0 collapsed, 1 collapsed and hot, 2 expanded, 3 expanded and hot.
    UINT state = (read.state & TVIS_EXPANDED) != 0 ? 2 : 0;
    if (item == m_hotGlyphItem)
        state += 1;
    glyph->Draw(dc, CRect(left, top, left + size.cx, top + size.cy), state);
}

// Paints from back to front: row background, lines, glyph, item background, state image, icon,
// label. Each layer covers the ones before it, so the order matters.
void CTreeCtrlEx::DrawItem(CDC* dc, HTREEITEM item, const RECT& row, NMTVCUSTOMDRAW& record)
{
    wchar_t buffer[kItemTextBuffer] = {};
    TVITEMW read{};
    read.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_STATE | TVIF_HANDLE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    read.hItem = item;
    read.stateMask = 0xFFFF;
    read.pszText = buffer;
    read.cchTextMax = kItemTextBuffer;
    CRect text;
    if (!GetItem(&read) || !GetItemRect(item, &text, TRUE))
        return;
    const HDC hdc = dc->GetSafeHdc();

    const PaintShared& shared = SharedForPaint();
    const COLORREF textColour = record.clrText != kSystemColour ? record.clrText : shared.lookText;
    const COLORREF background = shared.background;
    const int indent = shared.indent;

    CImageList* images = shared.images;
    CImageList* stateImages = shared.stateImages;
    const int iconLeft = text.left - shared.imageWidth;
    // The state image index sits in bits 12 to 15: a state of 0x2000 gives 2, and 0 means no state
    // image.
    const UINT stateIndex = (read.state & TVIS_STATEIMAGEMASK) >> 12;
    const int stateLeft = stateIndex != 0 ? iconLeft - shared.stateImageWidth : iconLeft;
    // Must stay the same formula as in LineColumn, or the line drawn here would not meet the
    // ancestor lines in the rows below.
    const int lineColumn = (stateLeft - indent + stateLeft) / 2;

    const DWORD style = shared.style;
    const CRect& client = shared.client;
    CRect itemBackground = text;
    if ((style & TVS_FULLROWSELECT) != 0) {
        // Full-row selection starts at the client edge and reaches at least to the end of the
        // text, even where that lies beyond the client area.
        itemBackground.left = client.left;
        itemBackground.right = std::max(client.right, text.right);
    } else {
        itemBackground.InflateRect(2, 0);
    }

    FillSolidRect(hdc, row, background);
    if ((style & TVS_HASLINES) != 0)
        DrawLines(hdc, item, row, lineColumn, stateLeft, indent);
    if (read.cChildren != 0)
        DrawGlyph(dc, read, item, row, lineColumn, indent, background);

    if (m_itemBackground != nullptr) {
        UINT itemState = record.nmcd.uItemState;
        // The hot item is the control's own record, added to whatever state the tree view
        // reported.
        if (item == m_hotItem)
            itemState |= CDIS_HOT;
        const int look = ItemBackgroundStateOf(itemState, shared.focused, (style & TVS_SHOWSELALWAYS) != 0);
        // A negative look means the item has no background of its own to draw.
        if (look >= 0)
            m_itemBackground->DrawState(dc, itemBackground, static_cast<UINT>(look), true, true, true, true, 255);
    }

    const int rowHeight = row.bottom - row.top;
    if (stateIndex != 0 && stateImages != nullptr && stateImages->GetSafeHandle() != nullptr)
        ImageList_Draw(stateImages->GetSafeHandle(), static_cast<int>(stateIndex), hdc, stateLeft,
                       row.top + (rowHeight - shared.stateImageHeight) / 2, ILD_NORMAL);
    if (images != nullptr && images->GetSafeHandle() != nullptr) {
        const bool selected = (read.state & TVIS_SELECTED) != 0;
        // A negative selected-image index falls back to the normal image.
        const int image = selected && read.iSelectedImage >= 0 ? read.iSelectedImage : read.iImage;
        // The overlay index takes the same bits in the item state as in the ImageList_Draw flags,
        // so it is passed on without a shift.
        ImageList_Draw(images->GetSafeHandle(), image, hdc, iconLeft, row.top + (rowHeight - shared.imageHeight) / 2,
                       ILD_NORMAL | (read.state & TVIS_OVERLAYMASK));
    }

    CRect label = text;
    label.DeflateRect(2, 1);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, textColour);
    ::DrawTextW(hdc, read.pszText, -1, &label, kItemTextFormat);
}
