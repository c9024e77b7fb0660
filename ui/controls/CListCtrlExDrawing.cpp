// The skinned list's items: the custom-draw conversation with the list view and the owner, each
// item composed off-screen, cell by cell.
#include "ui/controls/CListCtrlEx.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowTree.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/controls/ItemBackgroundState.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/drawing/CMemoryDC.h"

#include <algorithm>

namespace {

// Counts the terminator, so a text copied into the buffer is cut to 1023 characters.
constexpr int kItemTextBuffer = 1024;

// Vertical centring works only together with the single-line flag, and without prefix handling an
// ampersand shows as itself.
constexpr UINT kCellTextFormat =
    DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;

bool Overlaps(const RECT& a, const RECT& b)
{
    CRect both;
    // Rectangles that only touch along an edge do not overlap.
    return both.IntersectRect(&a, &b);
}

bool IsEmptyArea(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The DC state an item's composition borrows from the target and gives back.
struct TextLook {
    COLORREF text;
    COLORREF background;
    int mode;
};

TextLook LookOf(HDC dc)
{
    return TextLook{::GetTextColor(dc), ::GetBkColor(dc), ::GetBkMode(dc)};
}

void ApplyLook(HDC dc, const TextLook& look)
{
    ::SetTextColor(dc, look.text);
    ::SetBkColor(dc, look.background);
    ::SetBkMode(dc, look.mode);
}

// A DC object over a context that stays its owner's.
class BorrowedDC : public CDC {
public:
    explicit BorrowedDC(HDC dc) { Attach(dc); }
    // Without this the base destructor would delete a context that its owner still uses.
    ~BorrowedDC() override { Detach(); }
};

}

// The first stage sets up what the whole paint shares: the owner's answer, the column order and
// the skin background. Each item stage then goes through PaintItem, and the last stage lays the
// area around the rows. Other stages are only passed on.
LRESULT CListCtrlEx::OnCustomDraw(NMLVCUSTOMDRAW& record)
{
    switch (record.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
        LRESULT answer = CDRF_DODEFAULT;
        // The answer counts only if somebody took the notification; otherwise it is reset,
        // whatever a declining handler left in it.
        if (!ForwardNotify(record.nmcd.hdr, &answer))
            answer = CDRF_DODEFAULT;
        m_controlDrawResult = answer;
        // Here the owner paints the whole list itself. The last stage tests the same flag and then
        // leaves the background alone.
        if ((answer & CDRF_SKIPDEFAULT) != 0)
            return answer;
        RefreshColumns();
        m_itemBackground = GetSkinnedControlRenderer(
            IsDarkLook(this) ? L"LIST_ITEM_BACKGROUND_METRO_BW" : L"LIST_ITEM_BACKGROUND_METRO", {});
        // An unusable renderer counts as none, and ApplyItemColors then marks selected items with
        // system colours.
        if (m_itemBackground != nullptr && (!m_itemBackground->IsValid() || m_itemBackground->GetImageCount() == 0))
            m_itemBackground = nullptr;
        // The list view fills its area between this stage and the items, so the column
        // backgrounds above and below the items are laid at the paint's last stage.
        m_ownerWantsPostPaint = (answer & CDRF_NOTIFYPOSTPAINT) != 0;
        // Item stages are requested whatever the owner answered, because the rows are painted
        // here. Whether the owner hears of them depends on its own answer, kept in
        // m_controlDrawResult.
        return answer | CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    }
    case CDDS_ITEMPREPAINT:
        return PaintItem(record);
    case CDDS_POSTPAINT: {
        if ((m_controlDrawResult & CDRF_SKIPDEFAULT) == 0)
            PaintBackground(record.nmcd.hdc);
        LRESULT answer = CDRF_DODEFAULT;
        if (m_ownerWantsPostPaint && !ForwardNotify(record.nmcd.hdr, &answer))
            answer = CDRF_DODEFAULT;
        return answer;
    }
    default: {
        LRESULT answer = CDRF_DODEFAULT;
        if (!ForwardNotify(record.nmcd.hdr, &answer))
            answer = CDRF_DODEFAULT;
        return answer;
    }
    }
}

BOOL CListCtrlEx::ForwardNotify(NMHDR& header, LRESULT* result)
{
    const auto lParam = reinterpret_cast<LPARAM>(&header);
    if (ReflectChildNotify(WM_NOTIFY, static_cast<WPARAM>(header.idFrom), lParam, result))
        return TRUE;
    const HWND wrapper = m_wrapper->GetSafeHwnd();
    // Only a parent that has a permanent window object can be asked through its command routing;
    // for others the notification counts as not taken.
    CWnd* parent = wrapper != nullptr ? CWnd::FromHandlePermanent(::GetParent(wrapper)) : nullptr;
    if (parent == nullptr)
        return FALSE;
    AFX_NOTIFY notify{result, &header};
    return parent->OnCmdMsg(static_cast<UINT>(GetDlgCtrlID()), static_cast<int>(MAKELONG(header.code, WM_NOTIFY)),
                            &notify, nullptr);
}

LRESULT CListCtrlEx::SendCustomDraw(DWORD stage, NMLVCUSTOMDRAW& cell)
{
    // The sub-item bit is added only for columns other than 0, so column 0 normally gets an item
    // stage. DrawSubItem passes the bit itself when it wants the cell stage of column 0.
    cell.nmcd.dwDrawStage = stage | CDDS_ITEM | (cell.iSubItem != 0 ? CDDS_SUBITEM : 0);
    cell.nmcd.hdr.hwndFrom = m_hWnd;
    cell.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    cell.nmcd.hdr.code = NM_CUSTOMDRAW;
    const HWND wrapper = m_wrapper->GetSafeHwnd();
    const HWND parent = wrapper != nullptr ? ::GetParent(wrapper) : nullptr;
    if (parent == nullptr)
        return CDRF_DODEFAULT;
    // The parent offers the record to this list's object first, as it does with every
    // notification of a control; this one is the owner's.
    const bool sending = m_sendingCustomDraw;
    m_sendingCustomDraw = true;
    const LRESULT answer = ::SendMessageW(parent, WM_NOTIFY, cell.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&cell));
    // Restored, not cleared, so a call nested inside the owner's handler does not end the marking
    // of the outer one.
    m_sendingCustomDraw = sending;
    return answer;
}

// Composes one row in a memory DC: column backgrounds first, then the owner's item stage, then the
// cells. The usual answer is CDRF_SKIPDEFAULT, so the list view draws nothing over the result.
LRESULT CListCtrlEx::PaintItem(NMLVCUSTOMDRAW& record)
{
    // A row requested while another is being composed, for example from an owner's handler, is
    // left to the list view, because the fields describing the current row are in use.
    if (m_paintingItem)
        return CDRF_DODEFAULT;
    const int item = static_cast<int>(record.nmcd.dwItemSpec);
    RECT bounds{};
    if (!GetItemRect(item, &bounds, LVIR_BOUNDS))
        return CDRF_SKIPDEFAULT;
    m_paintingItem = true;
    const HDC target = record.nmcd.hdc;
    // The restore comes after the inner block has ended, so the memory DC's copy to the target is
    // still clipped to this row.
    const int saved = ::SaveDC(target);
    ::IntersectClipRect(target, bounds.left, bounds.top, bounds.right, bounds.bottom);
    LRESULT answer = CDRF_SKIPDEFAULT;
    {
        BorrowedDC targetDC(target);
        // Declared after the target's DC object, so it is destroyed first and can still copy to
        // it.
        CMemoryDC memory(&targetDC);
        const HDC dc = memory.GetSafeHdc();
        ApplyLook(dc, LookOf(target));
        ::SelectObject(dc, ::GetCurrentObject(target, OBJ_FONT));

        // The owner works on this copy. Its colours are picked up below, and the list view's
        // record stays as it was.
        NMLVCUSTOMDRAW itemRecord = record;
        itemRecord.nmcd.hdc = dc;
        itemRecord.nmcd.rc = bounds;
        itemRecord.clrText = GetTextColor();
        itemRecord.clrTextBk = GetTextBkColor();
        itemRecord.iSubItem = 0;

        // A disabled list keeps its own colours. The highlighted item uses only its own pair;
        // where that says keep, the list's colour applies, not the checked or unchecked one.
        if (IsWindowEnabled()) {
            COLORREF background = kKeepColor;
            COLORREF text = kKeepColor;
            if (item == m_highlightedItem) {
                background = m_highlightedTextBackground;
                text = m_highlightedText;
            } else {
                const bool checkBoxes = (GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0;
                // State image 1 is the unchecked box: 0x1000 >> 12 is 1, and a checked item gives
                // 2. With check boxes off, items that are not highlighted take the checked pair.
                const bool unchecked = checkBoxes && (GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) == 1;
                background = unchecked ? m_uncheckedTextBackground : m_checkedTextBackground;
                text = unchecked ? m_uncheckedText : m_checkedText;
            }
            if (background != kKeepColor)
                itemRecord.clrTextBk = background;
            if (text != kKeepColor)
                itemRecord.clrText = text;
        }

        PaintColumnBackgrounds(dc, bounds);

        LVITEMW state{};
        state.mask = LVIF_STATE | LVIF_PARAM;
        state.iItem = item;
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        if (GetItem(&state)) {
            itemRecord.nmcd.lItemlParam = state.lParam;
            // The list view's own state bits are dropped and rebuilt from the item. Focus here is
            // the item's flag alone, whether or not the list has the keyboard focus.
            itemRecord.nmcd.uItemState = 0;
            if ((state.state & LVIS_SELECTED) != 0)
                itemRecord.nmcd.uItemState |= CDIS_SELECTED;
            if ((state.state & LVIS_FOCUSED) != 0)
                itemRecord.nmcd.uItemState |= CDIS_FOCUS;
        }
        if (item == GetHotItem())
            itemRecord.nmcd.uItemState |= CDIS_HOT;

        m_itemDrawResult = CDRF_DODEFAULT;
        m_hasFocus = CWnd::GetFocus() == this;
        bool drawCells = true;
        // The owner hears the item stage only if it asked for it at the first stage. If it then
        // skips the default, what it drew into the memory DC still reaches the screen, but no
        // cells follow.
        if ((m_controlDrawResult & CDRF_NOTIFYITEMDRAW) != 0) {
            LRESULT itemAnswer = CDRF_DODEFAULT;
            if (!ForwardNotify(itemRecord.nmcd.hdr, &itemAnswer))
                itemAnswer = CDRF_DODEFAULT;
            m_itemDrawResult = itemAnswer;
            if ((itemAnswer & CDRF_SKIPDEFAULT) != 0) {
                answer = itemAnswer;
                drawCells = false;
            }
        }
        if (drawCells) {
            // Read after the owner's turn, so item colours it changed carry over to the cells,
            // except in the dark look.
            m_itemTextBkColor = itemRecord.clrTextBk;
            m_itemTextColor = itemRecord.clrText;
            // What the first cell stores for the others, set here as well: a first cell outside
            // the clip box is not drawn and would leave the previous row's answer behind.
            m_firstCellDrawResult =
                (m_controlDrawResult & CDRF_NOTIFYSUBITEMDRAW) != 0 ? m_itemDrawResult : CDRF_DODEFAULT;
            DrawItemCells(dc, itemRecord);
        }
        ::SetBkMode(target, ::GetBkMode(dc));
        ::SetTextColor(target, ::GetTextColor(dc));
        ::SetBkColor(target, ::GetBkColor(dc));
        // The memory DC copies its picture to the target as it goes.
    }
    ::RestoreDC(target, saved);
    m_paintingItem = false;
    return answer;
}

void CListCtrlEx::DrawItemCells(HDC dc, NMLVCUSTOMDRAW& itemRecord)
{
    RECT clip{};
    // A row with nothing visible is not drawn, and the owner is not asked about its cells.
    if (::GetClipBox(dc, &clip) == NULLREGION || IsEmptyArea(clip))
        return;
    ApplyItemColors(dc, itemRecord);
    const int item = static_cast<int>(itemRecord.nmcd.dwItemSpec);
    const RECT& bounds = itemRecord.nmcd.rc;
    const bool fullRow = (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
    int x = bounds.left;
    bool first = true;
    // A copy, because an owner's handler may cause a background paint, in which RefreshColumns
    // would refill the vector under this loop.
    const std::vector<int> order = m_columnOrder;
    for (const int column : order) {
        const int width = GetColumnWidth(column);
        const RECT cell{x, bounds.top, x + width, bounds.bottom};
        x += width;
        // With full-row select, column 0 draws the background of the whole row, so a leading cell
        // is drawn even outside the clip box. With that cell at 0 to 100 and a clip of 150 to 300,
        // the selection would otherwise be missing.
        const bool meets = cell.right > clip.left && cell.left < clip.right;
        if (meets || (first && fullRow))
            DrawSubItem(dc, item, column, cell, itemRecord, m_controlDrawResult);
        first = false;
    }
}

int CListCtrlEx::ItemBackgroundState(UINT itemState, bool showSelectionAlways) const
{
    return ItemBackgroundStateOf(itemState, m_hasFocus, showSelectionAlways);
}

// Reads the cell, lets the owner answer its stage, then paints from back to front: item
// background, state image, icon, text. Column 0 is special: it carries the item's focus and state
// image and, with full-row select, the background of the whole row.
void CListCtrlEx::DrawSubItem(HDC dc, int item, int column, const RECT& cell, NMLVCUSTOMDRAW& itemRecord,
                              LRESULT controlResult)
{
    const DWORD style = GetStyle();
    const bool report = (style & LVS_TYPEMASK) == LVS_REPORT;
    const bool fullRow = (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;

    wchar_t buffer[kItemTextBuffer] = {};
    LVITEMW read{};
    // State and parameter belong to the item, so only column 0 reads them; for other columns
    // read.state stays 0.
    read.mask = column > 0 ? LVIF_TEXT | LVIF_IMAGE : LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    if (report)
        read.mask |= LVIF_INDENT;
    read.iItem = item;
    read.iSubItem = column;
    read.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;
    read.pszText = buffer;
    read.cchTextMax = kItemTextBuffer;
    if (!GetItem(&read))
        return;
    std::wstring text;
    // The list view may point pszText at text of its own and leave the buffer alone, so the text
    // is taken through the pointer. The callback marker is not a readable address.
    if (read.pszText != nullptr && read.pszText != LPSTR_TEXTCALLBACKW)
        text.assign(read.pszText, std::wcslen(read.pszText));
    UINT state = read.state;
    // With full-row select the other cells follow the item's selection; without it they count as
    // unselected.
    if (column > 0 && fullRow)
        state = GetItemState(item, LVIS_SELECTED);

    const bool hasImage = (read.mask & LVIF_IMAGE) != 0 && read.iImage >= 0;
    RECT icon{};
    RECT label{};
    RECT area{};
    if (column > 0) {
        // A cell's image box serves only to draw its image; most cells have none, and asking
        // costs a message to the list for each of them.
        if (hasImage)
            GetSubItemRect(item, column, LVIR_ICON, icon);
        GetSubItemRect(item, column, LVIR_LABEL, label);
        area = cell;
    } else {
        GetItemRect(item, &icon, LVIR_ICON);
        GetItemRect(item, &label, LVIR_LABEL);
        // For column 0 the bounds are those of the whole row, which lets it draw the row's
        // background. Other columns keep to their cell.
        GetItemRect(item, &area, LVIR_BOUNDS);
    }

    NMLVCUSTOMDRAW cellRecord = itemRecord;
    cellRecord.nmcd.hdc = dc;
    cellRecord.nmcd.rc = cell;
    // Keeps the reported rectangle off the divider: a cell from 100 to 180 is reported as 100 to
    // 179, and the divider is pixel 179.
    if (cell.right > cell.left)
        --cellRecord.nmcd.rc.right;
    cellRecord.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
    cellRecord.nmcd.uItemState = 0;
    if ((state & LVIS_SELECTED) != 0)
        cellRecord.nmcd.uItemState |= CDIS_SELECTED;
    // Only column 0 can report focus, as read.state is 0 elsewhere, and only while the list has
    // the keyboard focus.
    if ((read.state & LVIS_FOCUSED) != 0 && m_hasFocus)
        cellRecord.nmcd.uItemState |= CDIS_FOCUS;
    if ((itemRecord.nmcd.uItemState & CDIS_HOT) != 0)
        cellRecord.nmcd.uItemState |= CDIS_HOT;
    if (column == 0)
        cellRecord.nmcd.lItemlParam = read.lParam;
    cellRecord.iSubItem = column;
    if (IsDarkLook(this)) {
        // The dark look replaces the item's colours, overrides included. An owner can still change
        // them at the cell's own stage.
        cellRecord.clrTextBk = GetGlobalData().clrBarFace;
        cellRecord.clrText = GetGlobalData().clrBarText;
    } else {
        cellRecord.clrTextBk = m_itemTextBkColor;
        cellRecord.clrText = m_itemTextColor;
    }

    LRESULT flags = column == 0 ? controlResult : m_firstCellDrawResult;
    LRESULT handled = CDRF_DODEFAULT;
    // CDRF_NOTIFYSUBITEMDRAW and CDRF_NOTIFYITEMDRAW are the same bit. For column 0 this therefore
    // tests whether the owner asked for item stages, and for the others whether its item answer
    // asked for cells.
    if ((flags & CDRF_NOTIFYSUBITEMDRAW) != 0) {
        // While an item is painted its owner has answered the item's stage already; asking again
        // for the first cell would make the owner hear every row twice.
        if (column == 0 && m_paintingItem)
            handled = m_itemDrawResult;
        else
            handled = SendCustomDraw(CDDS_ITEMPREPAINT, cellRecord);
    }
    // During a row's paint this equals what PaintItem stored, so a column displayed before column
    // 0 works from the same answer.
    if (column == 0)
        m_firstCellDrawResult = handled;

    if ((handled & CDRF_SKIPDEFAULT) == 0) {
        ApplyItemColors(dc, cellRecord);
        RECT background = label;
        if (report && fullRow) {
            int iconWidth = 0;
            int iconHeight = 0;
            if (CImageList* small = GetImageList(LVSIL_SMALL))
                ImageList_GetIconSize(small->GetSafeHandle(), &iconWidth, &iconHeight);
            background = area;
            // An indent of 2 with 16-pixel small icons moves the left edge by 32 pixels, at most
            // to the right end. Without a small image list the indent has no width.
            background.left = std::min(area.left + read.iIndent * iconWidth, area.right);
        }
        // With full-row select only column 0 draws the background, once for the whole row; drawn
        // again by a later column it would cover finished cells.
        if (m_itemBackground != nullptr && (!report || !fullRow || column == 0)) {
            const int look = ItemBackgroundState(cellRecord.nmcd.uItemState, (style & LVS_SHOWSELALWAYS) != 0);
            if (look >= 0) {
                BorrowedDC borrowed(dc);
                CDC* cdc = &borrowed;
                if (report && fullRow && column == 0) {
                    m_itemBackground->DrawState(cdc, CRect(background), static_cast<UINT>(look), true, true, true, true,
                                                255);
                } else {
                    // The background is cut to the cell, and a side flag is set only where that
                    // end lies inside it: a label from 104 to 190 in a cell from 100 to 180 is
                    // drawn from 104 to 180, with the left flag set and the right one not.
                    CRect drawn;
                    if (drawn.IntersectRect(&background, &cell))
                        m_itemBackground->DrawState(cdc, drawn, static_cast<UINT>(look), background.left >= cell.left,
                                                    true, background.right <= cell.right, true, 255);
                }
            }
        }

        // The item answer asked for cell stages and nothing else, so column 0 gets its own now,
        // with the background already under it. If the owner takes the cell over, it ends here,
        // after a post-paint stage if one was requested.
        if (column == 0 && handled == CDRF_NOTIFYSUBITEMDRAW) {
            const LRESULT subItem = SendCustomDraw(CDDS_ITEMPREPAINT | CDDS_SUBITEM, cellRecord);
            if ((subItem & CDRF_SKIPDEFAULT) != 0) {
                if ((subItem & CDRF_NOTIFYPOSTPAINT) != 0)
                    SendCustomDraw(CDDS_POSTPAINT | CDDS_SUBITEM, cellRecord);
                return;
            }
            handled = subItem;
        }

        // Applied again because the owner may just have changed the colours in the record.
        ApplyItemColors(dc, cellRecord);
        const int stateIndex = static_cast<int>((read.state & LVIS_STATEIMAGEMASK) >> 12);
        if (column == 0 && stateIndex != 0)
            DrawStateImage(dc, stateIndex, icon, label, area, background, cell);
        if (hasImage && !IsEmptyArea(icon) && Overlaps(icon, cell))
            DrawIcon(dc, read.iImage, icon, cell);
        // While the list view's label editor is open, the focused item's text is left out, or it
        // could show around the editor.
        const bool editing = column == 0 && (read.state & LVIS_FOCUSED) != 0 && GetEditControl() != nullptr;
        if (!editing)
            DrawCellText(dc, column, text, label, cellRecord.nmcd.uItemState);
    }
    // Cells that the owner drew itself come here too and get their post-paint stage if it was
    // requested.
    if ((handled & CDRF_NOTIFYPOSTPAINT) != 0)
        SendCustomDraw(CDDS_POSTPAINT, cellRecord);
}

void CListCtrlEx::DrawStateImage(HDC dc, int stateIndex, const RECT& icon, const RECT& label, const RECT& area,
                                 const RECT& background, const RECT& cell)
{
    CImageList* states = GetImageList(LVSIL_STATE);
    if (states == nullptr)
        return;
    int width = 0;
    int height = 0;
    if (!ImageList_GetIconSize(states->GetSafeHandle(), &width, &height))
        return;
    const int areaHeight = area.bottom - area.top;
    // Outside full-row select the background is the label alone, and a box kept inside it would
    // cover the text: the cell's own left edge bounds it there.
    const bool fullRow = (GetStyle() & LVS_TYPEMASK) == LVS_REPORT && (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
    // The box goes left of icon and label, into a square as wide as the row is high. With a row 20
    // high and an icon at 22 it starts at 22 - 20 + 1 = 3; the next line keeps it at least 2
    // pixels from the edge.
    int x = std::min(icon.left, label.left) - areaHeight + 1;
    x = std::max(x, static_cast<int>(fullRow ? background.left : cell.left) + 2);
    const int y = area.top + (areaHeight - height) / 2;
    // An image clearly too tall for the row is not drawn: 24 pixels in a row of 20 give an offset
    // of -2.
    if (x < area.left || y < area.top)
        return;
    const RECT image{x, y, x + width, y + height};
    // The DC is saved and clipped only if the image sticks out of the cell, which spares the other
    // cells both calls.
    const bool crosses =
        image.left < cell.left || image.right > cell.right || image.top < cell.top || image.bottom > cell.bottom;
    const int saved = crosses ? ::SaveDC(dc) : 0;
    if (crosses)
        ::IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    // State indices start at 1, images at 0.
    ImageList_Draw(states->GetSafeHandle(), stateIndex - 1, dc, x, y, ILD_NORMAL);
    if (crosses)
        ::RestoreDC(dc, saved);
}

void CListCtrlEx::DrawIcon(HDC dc, int image, const RECT& icon, const RECT& cell)
{
    const bool iconView = (GetStyle() & LVS_TYPEMASK) == LVS_ICON;
    CImageList* images = GetImageList(iconView ? LVSIL_NORMAL : LVSIL_SMALL);
    if (images == nullptr)
        return;
    int width = 0;
    int height = 0;
    if (!ImageList_GetIconSize(images->GetSafeHandle(), &width, &height))
        return;
    // Centred in height only. The image keeps the left edge of its box, so a column narrower than
    // the image cuts off its right side through the clipping below.
    const int y = icon.top + (icon.bottom - icon.top - height) / 2;
    const bool crosses =
        icon.left < cell.left || icon.left + width > cell.right || y < cell.top || y + height > cell.bottom;
    const int saved = crosses ? ::SaveDC(dc) : 0;
    if (crosses)
        ::IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    ImageList_Draw(images->GetSafeHandle(), image, dc, icon.left, y, ILD_TRANSPARENT);
    if (crosses)
        ::RestoreDC(dc, saved);
}

void CListCtrlEx::DrawCellText(HDC dc, int column, const std::wstring& text, RECT label, UINT itemState)
{
    const DWORD view = GetStyle() & LVS_TYPEMASK;
    UINT format = kCellTextFormat;
    if (view == LVS_ICON) {
        // A focused label shows its whole text, wrapped and unclipped; the others end in an
        // ellipsis.
        const bool focusedLabel = (itemState & CDIS_FOCUS) != 0;
        format = focusedLabel
                     ? DT_CENTER | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX | DT_EDITCONTROL
                     : DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
    } else if (column == 0) {
        // Column 0 is drawn left-aligned without its column format being read.
        label.left += 2;
    } else {
        LVCOLUMNW read{};
        read.mask = LVCF_FMT;
        GetColumn(column, &read);
        // With an edge width of 2 the inset is 6 pixels: in a label from 100 to 180, left-aligned
        // text starts at 106 and right-aligned text ends at 174.
        const int edge = ::GetSystemMetrics(SM_CXEDGE);
        switch (read.fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT:
            label.right -= 3 * edge;
            format |= DT_RIGHT;
            break;
        case LVCFMT_CENTER:
            format |= DT_CENTER;
            break;
        default:
            label.left += 3 * edge;
            break;
        }
    }
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, format);
}

void CListCtrlEx::ApplyItemColors(HDC dc, const NMLVCUSTOMDRAW& record) const
{
    COLORREF background = record.clrTextBk;
    COLORREF text = record.clrText;
    // System colours replace the record's only when no skin background marks the selection.
    // Without focus and without LVS_SHOWSELALWAYS a selected item then looks like an unselected
    // one.
    if ((record.nmcd.uItemState & CDIS_SELECTED) != 0 && m_itemBackground == nullptr) {
        if (m_hasFocus) {
            background = ::GetSysColor(COLOR_HIGHLIGHT);
            text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if ((GetStyle() & LVS_SHOWSELALWAYS) != 0) {
            background = ::GetSysColor(COLOR_BTNFACE);
            text = ::GetSysColor(COLOR_BTNTEXT);
        }
    }
    // CLR_NONE leaves the DC's background colour as it is, while CLR_DEFAULT is resolved to a
    // system colour.
    if (background != CLR_NONE)
        ::SetBkColor(dc, background == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOW) : background);
    ::SetTextColor(dc, text == CLR_DEFAULT ? ::GetSysColor(COLOR_BTNTEXT) : text);
    ::SetBkMode(dc, TRANSPARENT);
}
