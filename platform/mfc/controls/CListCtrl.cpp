/*
 * Drives the system list view through LVM_* messages, with the items, columns and styles kept in
 * the control. The convenience overloads fill a zeroed record, set the mask bits for the fields
 * they supply and send it on. Two windows the control owns, the header and the label editor, are
 * handed out as objects: one attached on the caller's side if there is one, else a single object
 * this class keeps and points at the current window. Those two kept objects never own their
 * windows, so the destructor clears their handles first. Selected items are walked with a position
 * that encodes an index.
 */
#include "platform/mfc/controls/CListCtrl.h"

#include "platform/mfc/controls/CEdit.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/ReflectedDrawItem.h"

const CRuntimeClass CListCtrl::kRuntimeClass = RuntimeClassFor<CListCtrl, CWnd>("CListCtrl");

namespace {

// Widened with its sign, so that -1, which several messages read as "all items" or "before the
// first", is still -1 in a 64-bit parameter.
WPARAM IndexParam(int index)
{
    return static_cast<WPARAM>(static_cast<INT_PTR>(index));
}

// Accepts const records too, since turning a pointer into an integer needs no const_cast.
template <typename T>
LPARAM RecordParam(T* record)
{
    return reinterpret_cast<LPARAM>(record);
}

}

CListCtrl::~CListCtrl()
{
    // The header object names the header; the window goes with the list, not with it.
    if (m_headerObject)
        m_headerObject->m_hWnd = nullptr;
    // The label editor is likewise the list's own window.
    if (m_editObject)
        m_editObject->m_hWnd = nullptr;
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysListView32", nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int index, const LVCOLUMNW* column)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, IndexParam(index), RecordParam(column)));
}

int CListCtrl::InsertColumn(int index, LPCWSTR heading, int format, int width, int subItem)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPWSTR>(heading);
    column.fmt = format;
    // Here -1 means "not given": the mask bit stays clear and the control uses its default. Width
    // 100 with sub-item -1 sends text, format and width only.
    if (width != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = width;
    }
    if (subItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = subItem;
    }
    return InsertColumn(index, &column);
}

BOOL CListCtrl::DeleteColumn(int index)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, IndexParam(index)));
}

BOOL CListCtrl::GetColumn(int index, LVCOLUMNW* column) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, IndexParam(index), RecordParam(column)));
}

BOOL CListCtrl::SetColumn(int index, const LVCOLUMNW* column)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, IndexParam(index), RecordParam(column)));
}

int CListCtrl::GetColumnWidth(int index) const
{
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, IndexParam(index)));
}

BOOL CListCtrl::SetColumnWidth(int index, int width)
{
    // The width travels in the low word, so LVSCW_AUTOSIZE (-1) is sent as 0xFFFF.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, IndexParam(index), MAKELONG(static_cast<WORD>(width), 0)));
}

BOOL CListCtrl::GetColumnOrderArray(int* order, int count) const
{
    // The count goes first in the message, whichever order the method takes; the array needs room
    // for `count` indices.
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNORDERARRAY, IndexParam(count), RecordParam(order)));
}

BOOL CListCtrl::SetColumnOrderArray(int count, int* order)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, IndexParam(count), RecordParam(order)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    const auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header == nullptr)
        return nullptr;
    // An object the program attached to the header comes first; one of another class fails the
    // cast and the kept object is used.
    if (auto* attached = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header)))
        return attached;
    if (!m_headerObject)
        m_headerObject = std::make_unique<CHeaderCtrl>();
    // Set again on each call, because the header's handle may differ from the last one. The
    // returned object belongs to this list and must not be deleted.
    m_headerObject->m_hWnd = header;
    return m_headerObject.get();
}

int CListCtrl::InsertItem(const LVITEMW* item)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, RecordParam(item)));
}

// In a sorted list the item may land elsewhere, so later calls should use the returned index, not
// `index`.
int CListCtrl::InsertItem(int index, LPCWSTR text)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int index, LPCWSTR text, int image)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int index)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, IndexParam(index)));
}

BOOL CListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

BOOL CListCtrl::GetItem(LVITEMW* item) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, RecordParam(item)));
}

BOOL CListCtrl::SetItem(const LVITEMW* item)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, RecordParam(item)));
}

std::wstring CListCtrl::GetItemText(int index, int subItem) const
{
    // Grown until the text fits with room to spare.
    std::wstring text(256, L'\0');
    for (;;) {
        const int copied = GetItemText(index, subItem, text.data(), static_cast<int>(text.size()));
        // A full buffer may mean cut text: 255 characters in 256 places fail the test and are read
        // again with 1024. Sizes go 256, 1024, 4096, 16384, 65536, and the last is accepted even
        // when full. A negative count becomes an empty string.
        if (copied < static_cast<int>(text.size()) - 1 || text.size() >= 65536) {
            text.resize(static_cast<std::size_t>(std::max(copied, 0)));
            return text;
        }
        text.assign(text.size() * 4, L'\0');
    }
}

// Sub-item 0 is the item's own label. `size` counts the terminator, and the answer is the number
// of characters copied without it.
int CListCtrl::GetItemText(int index, int subItem, LPWSTR buffer, int size) const
{
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = size;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, IndexParam(index), RecordParam(&item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text)
{
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, IndexParam(index), RecordParam(&item)));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, IndexParam(index), static_cast<LPARAM>(mask)));
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    // Only bits in `mask` change. State 0 with mask LVIS_SELECTED at index -1 deselects every
    // item.
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return SetItemState(index, &item);
}

BOOL CListCtrl::SetItemState(int index, LVITEMW* item)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, IndexParam(index), RecordParam(item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A failed read answers 0, the same as an item whose data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

// In an LVS_OWNERDATA list this sets the number of items; in others it only reserves room and adds
// none. Flags 0 let the control redraw fully, which SetItemCountEx can restrain with LVSICF_*
// flags.
BOOL CListCtrl::SetItemCount(int count)
{
    return SetItemCountEx(count, 0);
}

BOOL CListCtrl::SetItemCountEx(int count, DWORD flags)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, IndexParam(count), static_cast<LPARAM>(flags)));
}

// The search begins after `start`, so -1 includes item 0; the answer is -1 when nothing matches.
int CListCtrl::GetNextItem(int start, int flags) const
{
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, IndexParam(start), MAKELONG(static_cast<WORD>(flags), 0)));
}

UINT CListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

// A position holds the selected item plus one, so that item 0 is no null position.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first) + 1);
}

// `position` must not be null on entry. With items 0 and 3 selected the first position is 1; this
// returns 0 and leaves 4, then returns 3 and leaves null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    const auto item = static_cast<int>(reinterpret_cast<INT_PTR>(position) - 1);
    // The next item is found before this one is returned, so the caller may deselect the returned
    // item. Deleting it shifts later items down, and the stored position no longer matches them.
    const int next = GetNextItem(item, LVNI_SELECTED);
    position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next) + 1);
    return item;
}

UINT CListCtrl::GetCallbackMask() const
{
    return static_cast<UINT>(SendMessage(LVM_GETCALLBACKMASK));
}

BOOL CListCtrl::SetCallbackMask(UINT mask)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCALLBACKMASK, mask));
}

// `compare` receives the data of two items, as stored by SetItemData, and then `value`; it does
// not receive their indices.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR value)
{
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, value, reinterpret_cast<LPARAM>(compare)));
}

// With `partialOk` nonzero an item already partly in view is not scrolled.
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOk)
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, IndexParam(index), partialOk));
}

BOOL CListCtrl::Scroll(SIZE size)
{
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, IndexParam(size.cx), size.cy));
}

// Only marks the items for repainting; they are drawn with the next paint message.
BOOL CListCtrl::RedrawItems(int first, int last)
{
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, IndexParam(first), last));
}

BOOL CListCtrl::Update(int index)
{
    return static_cast<BOOL>(SendMessage(LVM_UPDATE, IndexParam(index)));
}

int CListCtrl::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const
{
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}

int CListCtrl::GetHotItem() const
{
    return static_cast<int>(SendMessage(LVM_GETHOTITEM));
}

// Measures the text alone in the control's font; a column that must show it whole needs some
// padding on top.
int CListCtrl::GetStringWidth(LPCWSTR text) const
{
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT kind) const
{
    if (rect == nullptr)
        return FALSE;
    // The record carries a request in and the answer out: `left` holds the LVIR_* code that picks
    // bounds, icon or label until the control overwrites it.
    rect->left = static_cast<LONG>(kind);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, IndexParam(index), RecordParam(rect)));
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int kind, RECT& rect) const
{
    rect.left = kind;
    // As with `left`, this field is input first: it names the sub-item, and the control then
    // replaces it with a coordinate.
    rect.top = subItem;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, IndexParam(index), RecordParam(&rect)));
}

int CListCtrl::HitTest(LVHITTESTINFO* test) const
{
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, RecordParam(test)));
}

int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    LVHITTESTINFO test{};
    test.pt = point;
    const int item = HitTest(&test);
    // The flags are stored even when the answer is -1, since they tell where a point off the items
    // lies.
    if (flags != nullptr)
        *flags = test.flags;
    return item;
}

// Also fills in the sub-item under the point, which matters in report view, where HitTest reports
// the item alone.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* test)
{
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, RecordParam(test)));
}

DWORD CListCtrl::SetExtendedStyle(DWORD styles)
{
    // A zero mask replaces the whole set, so styles left out are switched off. To add one, pass
    // GetExtendedStyle() combined with it. The answer is the previous set.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(styles)));
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

// Unless the list has LVS_SHAREIMAGELISTS, the control destroys its image lists along with itself.
// A CImageList that owns the handle must then be detached, or the list has two owners.
CImageList* CListCtrl::SetImageList(CImageList* images, int kind)
{
    const HIMAGELIST list = images != nullptr ? images->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list))));
}

CImageList* CListCtrl::GetImageList(int kind) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind))));
}

BOOL CListCtrl::SetBkColor(COLORREF colour)
{
    return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour)));
}

COLORREF CListCtrl::GetBkColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
}

BOOL CListCtrl::SetTextColor(COLORREF colour)
{
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colour)));
}

COLORREF CListCtrl::GetTextColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR));
}

// The colour behind the text is separate from SetBkColor, so changing one alone leaves the text on
// boxes of the other colour.
BOOL CListCtrl::SetTextBkColor(COLORREF colour)
{
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(colour)));
}

COLORREF CListCtrl::GetTextBkColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR));
}

HWND CListCtrl::SetToolTips(HWND tooltip)
{
    return reinterpret_cast<HWND>(SendMessage(LVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tooltip)));
}

HWND CListCtrl::GetToolTips() const
{
    return reinterpret_cast<HWND>(SendMessage(LVM_GETTOOLTIPS));
}

// Serves both label-editing calls. A single kept object is pointed at each new editor, so a
// pointer from an earlier edit then names the later window, and its use ends when that edit does.
CEdit* CListCtrl::EditObject(HWND editor) const
{
    if (editor == nullptr)
        return nullptr;
    if (auto* attached = dynamic_cast<CEdit*>(CWnd::FromHandlePermanent(editor)))
        return attached;
    if (!m_editObject)
        m_editObject = std::make_unique<CEdit>();
    m_editObject->m_hWnd = editor;
    return m_editObject.get();
}

// Needs LVS_EDITLABELS and the focus on the list; null means no editing began.
CEdit* CListCtrl::EditLabel(int index)
{
    return EditObject(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, IndexParam(index))));
}

// Null while no label is being edited.
CEdit* CListCtrl::GetEditControl() const
{
    return EditObject(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)));
}

// An owner-drawn list shows no items until a derived class overrides this.
void CListCtrl::DrawItem(DRAWITEMSTRUCT* /*item*/)
{
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return platform::DrawReflectedItem(*this, message, wParam, lParam, result);
}
