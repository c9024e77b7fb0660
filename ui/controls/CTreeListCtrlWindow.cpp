// The tree list's window: its set-up, the rows it hands the list view, its painting, and what
// mouse, keys and the header's check box do to the tree.
#include "ui/controls/CTreeListCtrl.h"

#include "platform/controls/FoldedText.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "ui/controls/CHeaderCtrlEx.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/CSubclassTreeListCtrl.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"

#include <algorithm>
#include <string>

namespace {

// A DC object over a context that stays its owner's.
class TreeListDC : public CDC {
public:
    // Attach only borrows the context. The destructor detaches it before the base destructor runs,
    // because a CDC deletes the context it still holds, and this one is in use by the list view's
    // painting.
    explicit TreeListDC(HDC dc) { Attach(dc); }
    ~TreeListDC() override { Detach(); }
};

// `source` enlarged `factor` times, pixel by pixel, so that the images stay crisp; null when it
// cannot be made.
HBITMAP EnlargedBitmap(HBITMAP source, int width, int height, int factor)
{
    void* bits = nullptr;
    // The negative height asks for a top-down bitmap. A 32 x 16 strip with factor 2 becomes 64 x
    // 32.
    BITMAPINFO layout = platform::DibInfo(width * factor, -height * factor, 32);
    HBITMAP enlarged = CreateDIBSection(nullptr, &layout, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (enlarged == nullptr)
        return nullptr;
    const HDC from = ::CreateCompatibleDC(nullptr);
    const HDC to = ::CreateCompatibleDC(nullptr);
    // A bitmap can be selected into only one memory DC at a time, so both earlier objects go back
    // before the DCs are deleted; otherwise the returned bitmap would still be tied to one of
    // them.
    const HGDIOBJ oldFrom = ::SelectObject(from, source);
    const HGDIOBJ oldTo = ::SelectObject(to, enlarged);
    ::SetStretchBltMode(to, COLORONCOLOR);
    ::StretchBlt(to, 0, 0, width * factor, height * factor, from, 0, 0, width, height, SRCCOPY);
    ::SelectObject(from, oldFrom);
    ::SelectObject(to, oldTo);
    ::DeleteDC(from);
    ::DeleteDC(to);
    // The caller owns the result and still owns `source`, which is only read.
    return enlarged;
}

}

// Messages without an entry here go on to CListCtrlEx's map. The two Ex entries have handlers that
// return BOOL: FALSE lets the parent see the notification as well, TRUE ends it here.
const MessageMap* CTreeListCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CTreeListCtrl::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CTreeListCtrl::OnDestroy>(),
        WindowMessageEntry<WM_KEYDOWN, &CTreeListCtrl::OnKeyDown>(),
        NotifyReflectEntry<static_cast<int>(NM_CLICK), &CTreeListCtrl::OnClick>(),
        NotifyReflectEntry<static_cast<int>(NM_RCLICK), &CTreeListCtrl::OnRightClick>(),
        NotifyReflectExEntry<static_cast<int>(NM_DBLCLK), &CTreeListCtrl::OnDoubleClick>(),
        NotifyReflectEntry<static_cast<int>(LVN_GETDISPINFOW), &CTreeListCtrl::OnGetDispInfo>(),
        NotifyReflectEntry<static_cast<int>(NM_CUSTOMDRAW), &CTreeListCtrl::OnCustomDrawItem>(),
        NotifyReflectExEntry<static_cast<int>(HDN_ITEMSTATEICONCLICK), &CTreeListCtrl::OnHeaderCheckClick>(),
        NotifyReflectEntry<static_cast<int>(LVN_ITEMCHANGED), &CTreeListCtrl::OnItemChanged>(),
        NotifyReflectEntry<static_cast<int>(LVN_ODFINDITEMW), &CTreeListCtrl::OnFindItem>(),
    };
    static constexpr MessageMap map{&CListCtrlEx::GetThisMessageMap, entries};
    return &map;
}

BOOL CTreeListCtrl::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                             int height, HWND parent, HMENU idOrMenu, LPVOID parameter)
{
    // PreSubclassWindow runs while the base call is still creating the window. The flag makes it
    // leave the set-up to OnCreate, so that the set-up runs once and only after the list view has
    // handled its own creation.
    m_creating = true;
    const BOOL made =
        CListCtrlEx::CreateEx(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu, parameter);
    m_creating = false;
    return made;
}

void CTreeListCtrl::PreSubclassWindow()
{
    // Does the set-up for a window that existed before it was attached, such as a dialog
    // template's control: its WM_CREATE has passed, so OnCreate will not run for it.
    CListCtrlEx::PreSubclassWindow();
    if (m_creating)
        return;
    // Has to be read before SetUpWindow, which sets the extended style to full-row selection. The
    // mode must also be on by then, because SetUpWindow decides there whether the header gets a
    // check box.
    if ((GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0)
        EnterCheckBoxMode(true);
    SetUpWindow();
}

int CTreeListCtrl::OnCreate(CREATESTRUCTW* create)
{
    // The check-box bit is looked for in the creation's extended window style, where callers
    // that make the list themselves put it; the list view never gets it.
    if (create != nullptr && (create->dwExStyle & LVS_EX_CHECKBOXES) != 0) {
        // The bit is removed from the creation record, which the base OnCreate receives next, and
        // from the live window, which the record no longer influences.
        create->dwExStyle &= ~LVS_EX_CHECKBOXES;
        CWnd::ModifyStyleEx(LVS_EX_CHECKBOXES, 0);
        EnterCheckBoxMode(true);
    }
    if (create != nullptr)
        create->style |= LVS_SINGLESEL;
    // Set before the base class handles creation. The keyboard code works with one selected item,
    // so the list must not allow several.
    CWnd::ModifyStyle(0, LVS_SINGLESEL);
    // Returning -1 makes window creation fail. The set-up has to wait for this call, since it
    // talks to a list view that must be ready.
    if (CListCtrlEx::OnCreate(create) == -1)
        return -1;
    SetUpWindow();
    return 0;
}

void CTreeListCtrl::SetUpWindow()
{
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Rows exist only as a count: the tree is here, and the list view asks for what it shows.
    CWnd::ModifyStyle(0, LVS_SINGLESEL | LVS_OWNERDATA);
    MakeExpandImages();
    // If the bitmap could not be loaded, the list works on without state images, and the list view
    // is not told to ask for them.
    if (m_expandImages.GetSafeHandle() != nullptr) {
        SetImageList(&m_expandImages, LVSIL_STATE);
        // With this mask the list view stores no state image of its own but asks through
        // LVN_GETDISPINFO. OnGetDispInfo answers from the item's state, so expanding a branch
        // needs a repaint and no update of the list view.
        SetCallbackMask(GetCallbackMask() | LVIS_STATEIMAGEMASK);
    }
    if (m_checkBoxMode && GetHeaderCtrlEx().GetSafeHwnd() != nullptr)
        GetHeaderCtrlEx().ModifyStyle(0, HDS_CHECKBOXES);
    AttachSubclass();
    // Items may have been added before the window existed; their rows appear through this count.
    SetItemCount(static_cast<int>(m_rows.size()));
}

void CTreeListCtrl::AttachSubclass()
{
    // Made once per window. OnDestroy clears the pointer, so a window created later gets a
    // subclass of its own.
    if (m_subclass == nullptr)
        m_subclass = CSubclassTreeListCtrl::Subclass(m_hWnd, &m_checkBoxMode, &GetHeaderCtrlEx());
}

// Sets the flag that the painting, indenting and input code read, and does not touch the header's
// style or repaint. Turning the mode off keeps the renderer for a later use.
void CTreeListCtrl::EnterCheckBoxMode(bool on)
{
    m_checkBoxMode = on;
    if (on)
        FetchCheckBoxRenderer();
}

void CTreeListCtrl::FetchCheckBoxRenderer()
{
    // Without a window there is no style to choose yet. DrawSubItem calls again on each paint of a
    // check box, so a fetch that was too early or failed is made up for later.
    if (m_checkBoxRenderer != nullptr || m_hWnd == nullptr)
        return;
    const std::wstring name = JoinStyleName(
        {L"CHECK_BOX_THRESHOLD", ChooseSkinnedStyle(this).colour, GlyphSizeOf(GetGlobalData().GetInterfaceScale())});
    CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name.c_str(), {});
    // Only a usable renderer with at least one image is kept. Otherwise the pointer stays null, no
    // box is drawn, and the next call tries again.
    if (renderer != nullptr && renderer->IsValid() && renderer->GetImageCount() > 0)
        m_checkBoxRenderer = renderer;
}

void CTreeListCtrl::MakeExpandImages()
{
    // The image list outlasts a single set-up, so a second call must not create it again.
    if (m_expandImages.GetSafeHandle() != nullptr)
        return;
    auto* loaded = static_cast<HBITMAP>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kExpandImagesBitmap),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (loaded == nullptr)
        return;
    BITMAP info{};
    // Both sizes are checked because the height is used below as the cell size and as a divisor.
    if (GetObjectW(loaded, sizeof(info), &info) != sizeof(info) || info.bmWidth <= 0 || info.bmHeight == 0) {
        DeleteObject(loaded);
        return;
    }
    int width = info.bmWidth;
    int height = std::abs(info.bmHeight);
    // The expand images are enlarged by the whole part of the scale, so that they stay crisp.
    const int factor = GetGlobalData().GetWholeInterfaceScale();
    if (factor > 1) {
        // The sizes grow only together with the bitmap. If enlarging fails, the loaded bitmap is
        // used with its own sizes, so the cells still match the pixels.
        if (HBITMAP enlarged = EnlargedBitmap(loaded, width, height, factor)) {
            DeleteObject(loaded);
            loaded = enlarged;
            width *= factor;
            height *= factor;
        }
    }
    CBitmap strip;
    // `strip` now owns the bitmap and deletes it at the end of the method, which is fine because
    // an image list copies what is added to it.
    strip.Attach(loaded);
    // The images are square and lie side by side, so the height gives the cell: a 32 x 16 strip
    // yields two images of 16 x 16. Black is the transparent colour.
    if (m_expandImages.Create(height, height, ILC_COLOR32 | ILC_MASK, width / height, 1))
        m_expandImages.Add(&strip, RGB(0, 0, 0));
}

void CTreeListCtrl::OnDestroy()
{
    // The count goes to zero before the items are freed, so the list view has no rows left to ask
    // for while their items disappear.
    if (m_hWnd != nullptr)
        SetItemCount(0);
    FreeAllItems();
    // The subclass deletes itself with the window; the renderer stays the cache's.
    m_subclass = nullptr;
    m_checkBoxRenderer = nullptr;
    CListCtrlEx::OnDestroy();
}

// The width of one indent step, which the list view takes from the small image list. Without such
// a list it is 0.
int CTreeListCtrl::IconWidth() const
{
    CImageList* images = GetImageList(LVSIL_SMALL);
    int width = 0;
    int height = 0;
    if (images == nullptr || !ImageList_GetIconSize(images->GetSafeHandle(), &width, &height))
        return 0;
    return width;
}

bool CTreeListCtrl::OnExpandImage(const _ITEM& item, CPoint point) const
{
    // An item without a row is not on show and cannot be hit.
    if (item.row < 0)
        return false;
    RECT bounds{};
    RECT icon{};
    if (!GetItemRect(item.row, &bounds, LVIR_BOUNDS) || !GetItemRect(item.row, &icon, LVIR_ICON))
        return false;
    // Must be the same indent that OnGetDispInfo reports, or clicks would miss the drawn image. At
    // level 1 in check-box mode with 16-pixel icons the indent is 3, so the image is hit from just
    // right of bounds.left + 48 up to the icon's left edge.
    const int indent = item.level + (m_checkBoxMode ? 2 : 0);
    return point.x < icon.left && point.x > bounds.left + indent * IconWidth();
}

// Stores the state and nothing more: parents, children, header and screen stay as they are.
// Callers follow it with UpdateHeaderCheck.
void CTreeListCtrl::SetCheck(_ITEM* item, int checkState)
{
    item->checkState = checkState;
}

void CTreeListCtrl::UpdateHeaderCheck()
{
    CHeaderCtrlEx& header = GetHeaderCtrlEx();
    const int combined = GetCombinedCheckState();
    // A combined state of -1 gives the header nothing to show, so its box keeps its state. The
    // rows are repainted in either case, at once and not with the next paint message.
    if (combined != -1 && header.GetSafeHwnd() != nullptr) {
        header.SetHeaderCheckState(combined);
        header.Invalidate(FALSE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CTreeListCtrl::OnClick(NMHDR* header, LRESULT* result)
{
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    const CPoint point(activate->ptAction);
    _ITEM* item = GetItemAtRow(activate->iItem);
    if (item != nullptr) {
        bool checked = false;
        // A negative check state marks an item that has no check box, even in check-box mode.
        if (m_checkBoxMode && item->checkState >= 0) {
            RECT bounds{};
            GetItemRect(item->row, &bounds, LVIR_BOUNDS);
            // With Ctrl held, a click anywhere on the row checks the item and never unchecks it.
            if (::GetKeyState(VK_CONTROL) < 0) {
                SetCheck(item, _ITEM::kChecked);
                checked = true;
            } else if (point.x < bounds.left + (bounds.bottom - bounds.top)) {
                // The hot area is a square as wide as the row is high, at the row's left edge:
                // with rows of 20 pixels, the first 20 pixels. Any state other than checked turns
                // into checked.
                SetCheck(item, item->checkState == _ITEM::kChecked ? _ITEM::kUnchecked : _ITEM::kChecked);
                checked = true;
            }
        }
        if (checked) {
            // A click that worked on the check box does not also toggle the branch, even if it
            // lies on the expand image.
            UpdateHeaderCheck();
        } else if (item->state != _ITEM::kLeaf && OnExpandImage(*item, point)) {
            Toggle(item);
            Invalidate();
        }
    }
    // Called last, so the callback finds the new check and branch state. It is also called for a
    // click that hit no item and must then accept null.
    if (m_click)
        m_click(item, point);
    *result = 0;
}

void CTreeListCtrl::OnRightClick(NMHDR* header, LRESULT* result)
{
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // The item is passed on untested, so the callback has to accept null for a click beside the
    // rows.
    if (m_rightClick)
        m_rightClick(GetItemAtRow(activate->iItem), CPoint(activate->ptAction));
    *result = 0;
}

BOOL CTreeListCtrl::OnDoubleClick(NMHDR* header, LRESULT* result)
{
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    const CPoint point(activate->ptAction);
    *result = 0;
    _ITEM* item = GetItemAtRow(activate->iItem);
    // The first click of the pair already toggled the branch.
    if (item != nullptr && item->state != _ITEM::kLeaf && OnExpandImage(*item, point))
        return FALSE;
    if (item != nullptr && m_checkBoxMode && item->checkState >= 0) {
        // Checks and does not toggle, since the first click of the pair may already have changed
        // the box. A checked item double-clicked on its box is unchecked by the first click and
        // ends up checked again here.
        SetCheck(item, _ITEM::kChecked);
        UpdateHeaderCheck();
    }
    if (m_doubleClick)
        m_doubleClick(item, point);
    // FALSE lets the parent receive the double click too.
    return FALSE;
}

void CTreeListCtrl::OnItemChanged(NMHDR* header, LRESULT* result)
{
    // Arrives for each kind of item change, a loss of selection as well as a gain, and the
    // callback is not told which. For a list that holds only a count, the row is -1 when the
    // change concerns all items at once, so the item may be null.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (m_itemChanged)
        m_itemChanged(GetItemAtRow(change->iItem));
    *result = 0;
}

void CTreeListCtrl::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    LVITEMW& record = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    // A row without an item leaves the request unanswered. Each field below is filled only if the
    // mask asks for it, as the others may hold no valid data.
    _ITEM* item = GetItemAtRow(record.iItem);
    if (item == nullptr)
        return;
    if ((record.mask & LVIF_STATE) != 0) {
        // State images count from 1 and 0 means none, so the numeric value of the item's state
        // picks the image directly: state 1 shows the first image of the strip. Other state bits
        // are kept.
        record.state = (record.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(static_cast<UINT>(item->state));
        record.stateMask |= LVIS_STATEIMAGEMASK;
    }
    if ((record.mask & LVIF_IMAGE) != 0)
        record.iImage = item->image;
    // The two extra steps in check-box mode make room for the box that DrawSubItem paints;
    // OnExpandImage counts with the same number.
    if ((record.mask & LVIF_INDENT) != 0)
        record.iIndent = item->level + (m_checkBoxMode ? 2 : 0);
    if ((record.mask & LVIF_PARAM) != 0)
        record.lParam = reinterpret_cast<LPARAM>(item);
    if ((record.mask & LVIF_TEXT) != 0 && record.pszText != nullptr && record.cchTextMax > 0) {
        const std::wstring text = CellText(item, record.iSubItem);
        // One place is kept for the terminator: with cchTextMax 5, "Folder" becomes "Fold". The
        // text is copied into the list view's buffer because the string ends with this block.
        const std::size_t length = std::min(text.size(), static_cast<std::size_t>(record.cchTextMax - 1));
        std::copy_n(text.data(), length, record.pszText);
        record.pszText[length] = L'\0';
    }
}

std::wstring CTreeListCtrl::CellText(_ITEM* item, int column) const
{
    // A callback replaces the stored texts for every column. Without one, a column beyond the
    // item's texts is simply empty.
    if (m_cellText)
        return m_cellText(item, column);
    if (column >= 0 && static_cast<std::size_t>(column) < item->texts.size())
        return item->texts[static_cast<std::size_t>(column)];
    return {};
}

void CTreeListCtrl::OnFindItem(NMHDR* header, LRESULT* result)
{
    const auto& find = *reinterpret_cast<const NMLVFINDITEMW*>(header);
    *result = -1;
    // The list view holds no texts to search, so it asks here when the user types a name. Searches
    // other than by text answer -1, not found. The test for empty rows also keeps the remainder
    // below from dividing by zero.
    if ((find.lvfi.flags & LVFI_STRING) == 0 || find.lvfi.psz == nullptr || m_rows.empty())
        return;
    const std::wstring wanted = find.lvfi.psz;
    const bool partial = (find.lvfi.flags & LVFI_PARTIAL) != 0;
    const auto count = static_cast<int>(m_rows.size());
    const int start = std::clamp(find.iStart, 0, count);
    // With wrapping each row is tried once; without it the search stops at the last row. For 5
    // rows and start 3, wrapping tries 3, 4, 0, 1, 2, and otherwise only 3 and 4. A start equal to
    // the count gives no steps without wrapping.
    const int steps = (find.lvfi.flags & LVFI_WRAP) != 0 ? count : count - start;
    for (int step = 0; step < steps; ++step) {
        const int row = (start + step) % count;
        const std::wstring text = CellText(m_rows[static_cast<std::size_t>(row)], 0);
        if (partial ? platform::StartsWithFolded(text, wanted) : platform::CompareFolded(text, wanted) == 0) {
            *result = row;
            return;
        }
    }
}

void CTreeListCtrl::OnCustomDrawItem(NMHDR* header, LRESULT* result)
{
    auto& record = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // Check boxes are laid over the first cells as they are painted (DrawSubItem); row colours
    // belong to the rows outside check-box mode.
    if (m_checkBoxMode)
        return;
    // The list view sends the per-row stage only if the first stage asks for it, so the reply at
    // CDDS_PREPAINT is what makes row colours possible.
    switch (record.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT: {
        _ITEM* item = GetItemAtRow(static_cast<int>(record.nmcd.dwItemSpec));
        if (item == nullptr)
            return;
        COLORREF colour = 0;
        // The callback returns false for a row that keeps its normal background. The fill happens
        // before the list view draws the row, so its content lands on top of the colour.
        if (m_rowColor && m_rowColor(item, colour)) {
            const platform::GdiHandle<HBRUSH> brush(::CreateSolidBrush(colour));
            ::FillRect(record.nmcd.hdc, &record.nmcd.rc, brush.Get());
        }
        *result = CDRF_NOTIFYPOSTPAINT;
        return;
    }
    default:
        return;
    }
}

void CTreeListCtrl::DrawSubItem(HDC dc, int item, int column, const RECT& cell, NMLVCUSTOMDRAW& itemRecord,
                                LRESULT controlResult)
{
    // The cell is painted first, because the box has to lie on top of it.
    CListCtrlEx::DrawSubItem(dc, item, column, cell, itemRecord, controlResult);
    if (column != 0 || !m_checkBoxMode)
        return;
    const _ITEM* node = GetItemAtRow(item);
    if (node == nullptr || node->checkState < 0)
        return;
    // The renderer may still be missing if the mode was switched on before there was a window.
    FetchCheckBoxRenderer();
    if (m_checkBoxRenderer == nullptr)
        return;
    const CSize size = m_checkBoxRenderer->GetImageSize();
    const int margin = GetHeaderCtrlEx().GetSafeHwnd() != nullptr ? GetHeaderCtrlEx().GetBitmapMargin() : 0;
    // The horizontal place follows the header's bitmap margin, so that the boxes line up with the
    // header's own. Vertically the box is centred: a 16-pixel image in a cell from 100 to 120
    // starts at 102.
    const int x = cell.left + margin - 2;
    const int y = cell.top + (cell.bottom - cell.top - size.cy) / 2;
    TreeListDC target(dc);
    // The check state itself is handed over as the unsigned argument, which is why items with a
    // negative state had to be left out above.
    m_checkBoxRenderer->Draw(&target, CRect(x, y, x + size.cx, y + size.cy), static_cast<UINT>(node->checkState), 255);
}

BOOL CTreeListCtrl::OnHeaderCheckClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (!m_checkBoxMode)
        return TRUE;
    // The header has toggled its state already.
    const int state =
        GetHeaderCtrlEx().GetHeaderCheckState() != CHeaderCtrlEx::kUnchecked ? _ITEM::kChecked : _ITEM::kUnchecked;
    // Follows the chain of items and not m_rows, so items inside collapsed branches change as
    // well. Items without a check box are skipped, and the header is not updated because the new
    // state came from it.
    for (_ITEM* item = m_root.nextInOrder; item != nullptr; item = item->nextInOrder) {
        if (item->checkState >= 0)
            item->checkState = state;
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_headerCheck)
        m_headerCheck();
    return FALSE;
}

void CTreeListCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    // Without a selected item the list view handles each key itself.
    _ITEM* item = GetSelectedItem();
    if (item == nullptr) {
        Default();
        return;
    }
    // Moves the selection and focus from the item's row to `row`.
    const auto moveTo = [this, item](int row) {
        // The old row is cleared first; the item's own row number is still valid because moving
        // does not change the tree.
        SetItemState(item->row, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(row, FALSE);
    };
    // Remembered so that the end of the method can tell whether the tree changed. Keys that only
    // move the selection then cause no full repaint.
    const int before = GetRowCount();
    const int stateBefore = item->state;
    switch (key) {
    case VK_SPACE:
        if (!m_checkBoxMode || item->checkState < 0) {
            Default();
            return;
        }
        SetCheck(item, item->checkState == _ITEM::kChecked ? _ITEM::kUnchecked : _ITEM::kChecked);
        UpdateHeaderCheck();
        return;
    case VK_LEFT:
        // An expanded branch closes first; the next press moves to the parent. Top-level items
        // stay where they are, since their parent is the root, which is not a row to select.
        if (item->state == _ITEM::kExpanded)
            Collapse(item);
        else if (item->parent != &m_root && item->parent->row >= 0)
            moveTo(item->parent->row);
        break;
    case VK_RIGHT:
        // The mirror of the left key: open first, then step in. The first child of an expanded
        // item is always on the row directly below it.
        if (item->state == _ITEM::kCollapsed)
            Expand(item, false);
        else if (item->state == _ITEM::kExpanded && item->firstChild != nullptr)
            moveTo(item->row + 1);
        break;
    case VK_MULTIPLY:
        // The flag is what sets this key apart from VK_ADD, which passes false.
        Expand(item, true);
        break;
    case VK_ADD:
        Expand(item, false);
        break;
    case VK_SUBTRACT:
        Collapse(item);
        break;
    case VK_DIVIDE:
        ExpandAll();
        break;
    default:
        // Only keys not handled above reach the list view, so it does not move the selection a
        // second time for the arrow keys.
        Default();
        return;
    }
    if (GetRowCount() != before || item->state != stateBefore)
        Invalidate();
}

BOOL CTreeListCtrl::PreTranslateMessage(MSG* message)
{
    // Enter is caught here because a dialog may use it for its default button before the list gets
    // a key message. The message is passed on afterwards, so whatever Enter triggers finds the
    // selected item already checked. Keys meant for a child window are left alone.
    if (m_checkBoxMode && message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN &&
        message->hwnd == m_hWnd) {
        if (_ITEM* item = GetSelectedItem(); item != nullptr && item->checkState >= 0) {
            SetCheck(item, _ITEM::kChecked);
            UpdateHeaderCheck();
        }
    }
    return CListCtrlEx::PreTranslateMessage(message);
}
