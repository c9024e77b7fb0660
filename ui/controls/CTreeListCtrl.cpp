// The tree of a tree list: its items in pre-order and under their parents, and the rows the list
// view shows, kept in step as items come, go, expand and collapse.
#include "ui/controls/CTreeListCtrl.h"

#include "platform/resources/StringTable.h"
#include "ui/controls/CSubclassTreeListCtrl.h"

#include <algorithm>
#include <utility>

namespace {

// Sentinels in the range no allocation returns, so that none ever equals a live item.
CTreeListCtrl::_ITEM* Sentinel(std::uintptr_t value)
{
    return reinterpret_cast<CTreeListCtrl::_ITEM*>(value);
}

}

// In a 32-bit build these are 0xFFFF0000, 0xFFFF0001 and 0xFFFF0002. They are only compared, never
// followed.
CTreeListCtrl::_ITEM* const CTreeListCtrl::TLI_ROOT = Sentinel(~std::uintptr_t{0} - 0xFFFF);
CTreeListCtrl::_ITEM* const CTreeListCtrl::TLI_FIRST = Sentinel(~std::uintptr_t{0} - 0xFFFE);
CTreeListCtrl::_ITEM* const CTreeListCtrl::TLI_LAST = Sentinel(~std::uintptr_t{0} - 0xFFFD);

const CRuntimeClass CTreeListCtrl::kRuntimeClass = RuntimeClassFor<CTreeListCtrl, CListCtrlEx>("CTreeListCtrl");

CTreeListCtrl::CTreeListCtrl()
{
    // Level -1 puts top-level items at level 0, and the expanded state lets them show. The root's
    // row stays -1, so the first row below it works out as 0.
    m_root.level = -1;
    m_root.state = _ITEM::kExpanded;
}

CTreeListCtrl::~CTreeListCtrl()
{
    // The window goes first: while it lives it may still ask for rows of the items freed below.
    if (m_hWnd != nullptr)
        DestroyWindow();
    FreeAllItems();
}

// Looks the pointer up by value without following it, so a stale handle or a sentinel can be
// passed in and comes back as null.
CTreeListCtrl::_ITEM* CTreeListCtrl::Live(const _ITEM* item) const
{
    if (item == nullptr)
        return nullptr;
    const auto found = m_items.find(item);
    return found != m_items.end() ? found->second.get() : nullptr;
}

CTreeListCtrl::_ITEM* CTreeListCtrl::InsertItem(const std::wstring& text, int image, bool leaf, int checkStatePlusOne,
                                                DWORD_PTR data, _ITEM* parent, _ITEM* insertAfter)
{
    return Insert(text, image, leaf, checkStatePlusOne, data, parent, insertAfter);
}

CTreeListCtrl::_ITEM* CTreeListCtrl::InsertItem(UINT textId, int image, bool leaf, int checkStatePlusOne,
                                                DWORD_PTR data, _ITEM* parent, _ITEM* insertAfter)
{
    return Insert(LoadStringText(textId), image, leaf, checkStatePlusOne, data, parent, insertAfter);
}

// Checks the parent and the predecessor before anything changes, so a refused insertion leaves the
// tree as it was. It then links the item into the pre-order list and the sibling list, and adds a
// row only when the item shows.
CTreeListCtrl::_ITEM* CTreeListCtrl::Insert(std::wstring text, int image, bool leaf, int checkStatePlusOne,
                                            DWORD_PTR data, _ITEM* parent, _ITEM* insertAfter)
{
    _ITEM* owner = parent == TLI_ROOT ? &m_root : Live(parent);
    if (owner == nullptr || owner->state == _ITEM::kLeaf)
        return nullptr;
    _ITEM* sibling = nullptr;
    if (insertAfter != TLI_FIRST && insertAfter != TLI_LAST) {
        sibling = Live(insertAfter);
        if (sibling == nullptr || sibling->parent != owner)
            return nullptr;
    }
    // The hidden root has row -1 like a hidden item, yet its children do show, so it is tested by
    // address.
    const bool ownerShown = owner == &m_root || owner->row >= 0;
    const bool shown = ownerShown && owner->state == _ITEM::kExpanded;

    // The item follows, in pre-order, the parent itself (first child) or the last descendant of
    // the parent or of the given sibling; its row follows the last shown row before it.
    _ITEM* predecessor = owner;
    int row = owner->row + 1;
    // Following the last children down reaches the end of the branch; hidden items on the way
    // leave `row` alone. Appending at top level after a collapsed A in row 0 with a hidden child B
    // gives predecessor B but row 1.
    if (insertAfter != TLI_FIRST) {
        _ITEM* chain = sibling != nullptr ? sibling : owner;
        row = chain->row + 1;
        while (chain->lastChild != nullptr) {
            chain = chain->lastChild;
            if (chain->row >= 0)
                row = chain->row + 1;
        }
        predecessor = chain;
    }

    auto made = std::make_unique<_ITEM>();
    _ITEM* item = made.get();
    item->level = owner->level + 1;
    item->image = image;
    item->state = leaf ? _ITEM::kLeaf : _ITEM::kCollapsed;
    // 0 becomes -1 (no box), 1 becomes 0 (unchecked) and 5 becomes 4 (checked).
    item->checkState = checkStatePlusOne - 1;
    item->data = data;
    item->texts.push_back(std::move(text));
    item->parent = owner;

    // The predecessor is never null, since the root heads the list.
    item->previousInOrder = predecessor;
    item->nextInOrder = predecessor->nextInOrder;
    if (predecessor->nextInOrder != nullptr)
        predecessor->nextInOrder->previousInOrder = item;
    predecessor->nextInOrder = item;

    // Null means the item becomes the first child; TLI_LAST takes the current last child, which is
    // null as well for a parent without children.
    _ITEM* previous = insertAfter == TLI_FIRST ? nullptr : sibling != nullptr ? sibling : owner->lastChild;
    item->previousSibling = previous;
    item->nextSibling = previous != nullptr ? previous->nextSibling : owner->firstChild;
    if (item->nextSibling != nullptr)
        item->nextSibling->previousSibling = item;
    else
        owner->lastChild = item;
    if (previous != nullptr)
        previous->nextSibling = item;
    else
        owner->firstChild = item;

    // The map takes ownership; the item itself stays at its heap address, so `item` and the links
    // to it remain good.
    m_items.emplace(item, std::move(made));

    if (shown) {
        // Has to be read before m_rows changes, while row numbers still match what the list view
        // has selected.
        const RowSelection before = SelectionBefore();
        const auto at = static_cast<std::size_t>(row);
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), item);
        RenumberRows(at, before);
    }
    return item;
}

CTreeListCtrl::RowSelection CTreeListCtrl::SelectionBefore() const
{
    // Without a window there is no selection; the empty record makes RenumberRows leave the
    // selection alone.
    if (m_hWnd == nullptr)
        return {};
    const int row = GetNextItem(-1, LVNI_SELECTED);
    return RowSelection{GetItemAtRow(row), row};
}

// With row 5 selected and one row inserted at 2, the selected item is now in row 6: row 5 loses
// its marks and row 6 gets them.
void CTreeListCtrl::RenumberRows(std::size_t first, const RowSelection& before)
{
    for (std::size_t row = first; row < m_rows.size(); ++row)
        m_rows[row]->row = static_cast<int>(row);
    if (m_hWnd == nullptr)
        return;
    SetItemCount(static_cast<int>(m_rows.size()));
    // Rows above `first` have not moved, so a selection there is still right.
    if (before.item == nullptr || static_cast<std::size_t>(before.row) < first)
        return;
    // DeleteItem may have freed the item by now, so it is looked up instead of followed; a missing
    // item counts as hidden.
    const _ITEM* item = Live(before.item);
    const int now = item != nullptr ? item->row : -1;
    if (now == before.row)
        return;
    constexpr UINT kMarks = LVIS_SELECTED | LVIS_FOCUSED;
    // The old row may lie beyond the end of a list that has become shorter.
    if (before.row < GetItemCount())
        SetItemState(before.row, 0, kMarks);
    if (now >= 0)
        SetItemState(now, kMarks, kMarks);
}

// Opens a collapsed item and inserts all rows that come into view in one go. With `recursive`,
// collapsed branches met on the way are opened as well.
void CTreeListCtrl::Expand(_ITEM* item, bool recursive)
{
    if (item->state != _ITEM::kCollapsed)
        return;
    item->state = _ITEM::kExpanded;
    // A hidden item only changes its state; its children get rows when the branch above it opens.
    if (item->row < 0)
        return;
    // A descendant shows when its parent shows and is expanded; a branch expanded while it was
    // hidden shows its children with it, so that its image never claims rows it does not show.
    std::vector<_ITEM*> shown;
    // In pre-order the descendants follow the item directly, and the first item at the same or a
    // lower level ends the branch.
    for (_ITEM* next = item->nextInOrder; next != nullptr && next->level > item->level; next = next->nextInOrder) {
        const _ITEM* above = next->parent;
        const bool visible = above == item || (above->row >= 0 && above->state == _ITEM::kExpanded);
        if (!visible)
            continue;
        // Opened before its children are reached, so they pass the visibility test when their turn
        // comes.
        if (recursive && next->state == _ITEM::kCollapsed)
            next->state = _ITEM::kExpanded;
        // Marks the item shown for its own children; the real row follows below.
        next->row = 0;
        shown.push_back(next);
    }
    if (shown.empty())
        return;
    const RowSelection before = SelectionBefore();
    const auto at = static_cast<std::size_t>(item->row) + 1;
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), shown.begin(), shown.end());
    RenumberRows(at, before);
}

// Also closes the shown branches inside, so expanding the item again brings back one level only.
void CTreeListCtrl::Collapse(_ITEM* item)
{
    if (item->state != _ITEM::kExpanded)
        return;
    item->state = _ITEM::kCollapsed;
    if (item->row < 0)
        return;
    const RowSelection before = SelectionBefore();
    std::size_t hidden = 0;
    for (_ITEM* next = item->nextInOrder; next != nullptr && next->level > item->level; next = next->nextInOrder) {
        // Already hidden inside a closed branch: it has no row to remove.
        if (next->row < 0)
            continue;
        next->row = -1;
        if (next->state != _ITEM::kLeaf)
            next->state = _ITEM::kCollapsed;
        ++hidden;
    }
    if (hidden == 0)
        return;
    // The shown descendants are the rows right below the item.
    const auto at = static_cast<std::size_t>(item->row) + 1;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(at),
                 m_rows.begin() + static_cast<std::ptrdiff_t>(at + hidden));
    RenumberRows(at, before);
}

// A leaf ends up in Collapse, which ignores it.
void CTreeListCtrl::Toggle(_ITEM* item)
{
    if (item->state == _ITEM::kCollapsed)
        Expand(item, false);
    else
        Collapse(item);
}

bool CTreeListCtrl::DeleteItem(_ITEM* handle)
{
    _ITEM* item = Live(handle);
    if (item == nullptr)
        return false;
    // Finds the end of the branch and counts its shown rows, which lie next to each other in
    // m_rows.
    _ITEM* last = item;
    std::size_t shownRows = item->row >= 0 ? 1 : 0;
    while (last->nextInOrder != nullptr && last->nextInOrder->level > item->level) {
        last = last->nextInOrder;
        if (last->row >= 0)
            ++shownRows;
    }
    // Kept in a local, because the item is freed before the rows are renumbered.
    const int firstRow = item->row;
    const RowSelection before = SelectionBefore();

    // Out of the pre-order list as one run, and out of the parent's children.
    item->previousInOrder->nextInOrder = last->nextInOrder;
    if (last->nextInOrder != nullptr)
        last->nextInOrder->previousInOrder = item->previousInOrder;
    _ITEM* parent = item->parent;
    if (item->previousSibling != nullptr)
        item->previousSibling->nextSibling = item->nextSibling;
    else
        parent->firstChild = item->nextSibling;
    if (item->nextSibling != nullptr)
        item->nextSibling->previousSibling = item->previousSibling;
    else
        parent->lastChild = item->previousSibling;

    // A hidden item has no shown descendants, so m_rows needs no change.
    if (firstRow >= 0) {
        const auto at = static_cast<std::size_t>(firstRow);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(at),
                     m_rows.begin() + static_cast<std::ptrdiff_t>(at + shownRows));
    }
    const _ITEM* end = last->nextInOrder;
    for (_ITEM* gone = item; gone != end;) {
        // Read before the erase, which frees `gone` and its links with it.
        _ITEM* next = gone->nextInOrder;
        m_items.erase(gone);
        gone = next;
    }
    // Runs after the items are freed, so a selected item that was deleted is no longer found and
    // its selection is cleared.
    if (firstRow >= 0)
        RenumberRows(static_cast<std::size_t>(firstRow), before);
    return true;
}

void CTreeListCtrl::FreeAllItems()
{
    m_rows.clear();
    m_items.clear();
    // The root is a member and not in the map, so it outlives the items and must drop its links to
    // them.
    m_root.nextInOrder = nullptr;
    m_root.firstChild = nullptr;
    m_root.lastChild = nullptr;
}

BOOL CTreeListCtrl::DeleteAllItems()
{
    // The count goes to zero first, so the list view has no rows left to ask about while the items
    // are freed.
    if (m_hWnd != nullptr)
        SetItemCount(0);
    FreeAllItems();
    // FALSE without a window, although the tree has been emptied all the same.
    return m_hWnd != nullptr ? CListCtrlEx::DeleteAllItems() : FALSE;
}

void CTreeListCtrl::ExpandItem(_ITEM* handle)
{
    _ITEM* item = Live(handle);
    if (item == nullptr)
        return;
    Expand(item, false);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CTreeListCtrl::ExpandAll()
{
    // Ancestors come before descendants, so a collapsed item is opened with its whole branch in
    // one insertion, and the branches below it are already expanded when the loop reaches them.
    for (_ITEM* item = m_root.nextInOrder; item != nullptr; item = item->nextInOrder) {
        if (item->state == _ITEM::kCollapsed)
            Expand(item, true);
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

// Accepts any number; the -1 that GetNextItem returns for "none" gives null.
CTreeListCtrl::_ITEM* CTreeListCtrl::GetItemAtRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)];
}

// 0 stands for a row that does not exist as well as for an item stored with data 0.
DWORD_PTR CTreeListCtrl::GetRowData(int row) const
{
    const _ITEM* item = GetItemAtRow(row);
    return item != nullptr ? item->data : 0;
}

DWORD_PTR CTreeListCtrl::GetItemData(_ITEM* handle) const
{
    const _ITEM* item = Live(handle);
    return item != nullptr ? item->data : 0;
}

CTreeListCtrl::_ITEM* CTreeListCtrl::FindItem(_ITEM* handle) const
{
    return Live(handle);
}

// Passing each result back in visits all checked items, those in collapsed branches included. A
// handle that is no longer live ends the walk with null instead of starting it over.
CTreeListCtrl::_ITEM* CTreeListCtrl::GetNextCheckedItem(_ITEM* handle) const
{
    const _ITEM* from = &m_root;
    if (handle != nullptr) {
        from = Live(handle);
        if (from == nullptr)
            return nullptr;
    }
    for (_ITEM* item = from->nextInOrder; item != nullptr; item = item->nextInOrder) {
        if (item->checkState == _ITEM::kChecked)
            return item;
    }
    return nullptr;
}

bool CTreeListCtrl::HasCheckedItems() const
{
    return GetNextCheckedItem(nullptr) != nullptr;
}

CTreeListCtrl::_ITEM* CTreeListCtrl::GetSelectedItem() const
{
    return m_hWnd != nullptr ? GetItemAtRow(GetNextItem(-1, LVNI_SELECTED)) : nullptr;
}

void CTreeListCtrl::SelectItem(_ITEM* handle)
{
    if (m_hWnd == nullptr)
        return;
    // The old selection goes even when the handle is not live or its item is hidden; nothing is
    // selected then.
    ClearSelection();
    const _ITEM* item = Live(handle);
    if (item == nullptr || item->row < 0)
        return;
    SetItemState(item->row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(item->row, FALSE);
}

// Hidden items count too. Items without a box are skipped, and the first difference ends the
// search: 0 and 4 together give 8.
int CTreeListCtrl::GetCombinedCheckState() const
{
    int combined = -1;
    for (const _ITEM* item = m_root.nextInOrder; item != nullptr; item = item->nextInOrder) {
        if (item->checkState < 0)
            continue;
        if (combined < 0)
            combined = item->checkState;
        else if (combined != item->checkState)
            return kMixedCheckState;
    }
    return combined;
}
