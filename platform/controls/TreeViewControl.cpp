/*
 * Runs a tree view window: nodes sit in a map keyed by handle, and vectors of child handles hold
 * their order. The rows on show are not stored but worked out by walking the expanded nodes, and
 * m_top and m_xOffset place the client area over them. Handle() turns each message into a call,
 * and edits to the tree end in Changed(), which brings the top row, scroll bars and picture back
 * in line. Notifications run the parent's handlers in the middle of a method; these may delete
 * items or destroy the window, so handles are looked up again afterwards instead of keeping node
 * pointers.
 */
#include "platform/controls/TreeViewControl.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/FoldedText.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwctype>

namespace platform {

namespace {

// Handles count up for the whole process and are never given twice, so that a kept copy of a
// deleted item's handle, or an item of another tree, never names an item of this one.
std::atomic<std::uintptr_t> g_nextTreeItem{1};

}

namespace {

// Messages that only read the tree: the rows a paint took stay good across them.
bool LeavesTreeAlone(UINT message)
{
    // A message missing from this list counts as a change, which costs no more than a fresh walk
    // of the rows. Listing one that alters the tree would let a paint go on with outdated rows.
    switch (message) {
    case TVM_GETITEMRECT:
    case TVM_GETNEXTITEM:
    case TVM_GETITEMW:
    case TVM_HITTEST:
    case TVM_GETCOUNT:
    case TVM_GETVISIBLECOUNT:
    case TVM_GETINDENT:
    case TVM_GETITEMHEIGHT:
    case TVM_GETBKCOLOR:
    case TVM_GETTEXTCOLOR:
    case TVM_GETLINECOLOR:
    case TVM_GETIMAGELIST:
    case WM_GETFONT:
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return true;
    default:
        return false;
    }
}

}

LRESULT TreeViewWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<TreeViewControl>(window, message, wParam, lParam);
}

// Null is never a key, since handles start at 1, so a null item simply finds nothing. The pointer
// is dead once the item is erased; after a notification callers must look the handle up again.
TreeViewControl::Node* TreeViewControl::Find(HTREEITEM item)
{
    const auto found = m_nodes.find(item);
    return found == m_nodes.end() ? nullptr : &found->second;
}

const TreeViewControl::Node* TreeViewControl::Find(HTREEITEM item) const
{
    const auto found = m_nodes.find(item);
    return found == m_nodes.end() ? nullptr : &found->second;
}

// A null parent means the root list, and so does an unknown one, so a caller that must tell the
// two apart checks the parent first, as Insert() does. The reference may point into a node and
// ends with it.
std::vector<HTREEITEM>& TreeViewControl::SiblingsOf(HTREEITEM parent)
{
    Node* node = parent != nullptr ? Find(parent) : nullptr;
    return node != nullptr ? node->children : m_roots;
}

// Counts the steps up to a root item: 0 for a root, 1 for its child. An unknown item also gives 0.
int TreeViewControl::Level(HTREEITEM item) const
{
    int level = 0;
    for (const Node* node = Find(item); node != nullptr && node->parent != nullptr; node = Find(node->parent))
        ++level;
    return level;
}

// A depth-first walk with its own stack. Handles are pushed in reverse so that the first child is
// popped next: roots A and B, with A expanded over C and D, give A, C, D, B. Children of collapsed
// nodes are skipped. Each listed handle must have a node, as at() throws otherwise.
std::vector<HTREEITEM> TreeViewControl::Rows() const
{
    std::vector<HTREEITEM> rows;
    std::vector<HTREEITEM> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        const HTREEITEM item = pending.back();
        pending.pop_back();
        rows.push_back(item);
        const Node& node = m_nodes.at(item);
        if (Expanded(node))
            pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
    }
    return rows;
}

// Answers with the paint's rows while no message that might change the tree has come since they
// were taken, and otherwise fills the caller's vector. The result may refer to that vector, so it
// must live as long as the result is used.
const std::vector<HTREEITEM>& TreeViewControl::CurrentRows(std::vector<HTREEITEM>& made) const
{
    if (m_paintRows != nullptr && m_paintRowsAt == m_changes)
        return *m_paintRows;
    made = Rows();
    return made;
}

// The index counts from the first row of the whole tree, not from m_top. It is -1 for an unknown
// item and for one under a collapsed ancestor.
int TreeViewControl::RowOf(HTREEITEM item) const
{
    std::vector<HTREEITEM> made;
    const std::vector<HTREEITEM>& rows = CurrentRows(made);
    const auto found = std::find(rows.begin(), rows.end(), item);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// A height set by TVM_SETITEMHEIGHT wins. Otherwise the row fits the larger of the text line plus
// 3 pixels and the image: a 16-pixel line gives 19 with 16-pixel images and 24 with 24-pixel ones.
// The line is measured once and kept until ForgetMeasures().
int TreeViewControl::ItemHeight() const
{
    if (m_itemHeight > 0)
        return m_itemHeight;
    if (m_lineHeight < 0)
        m_lineHeight = LineHeightIn(Window(), Font());
    return std::max<int>(m_lineHeight + 3, ImageSize(m_images).cy);
}

// Counts whole rows only: 100 pixels at 19 a row give 5, the cut-off sixth left out. It is 0 when
// the client area is lower than one row, so callers that scroll by it raise it to 1.
int TreeViewControl::VisibleCount() const
{
    RECT client{};
    GetClientRect(Window(), &client);
    return std::max(static_cast<int>(client.bottom) / ItemHeight(), 0);
}

SIZE TreeViewControl::ImageSize(HIMAGELIST list) const
{
    int width = 0;
    int height = 0;
    if (list == nullptr || ImageList_GetIconSize(list, &width, &height) == FALSE)
        return SIZE{0, 0};
    return SIZE{width, height};
}

// Measured on first need and kept in the node, where -1 stands for not measured. Whatever changes
// the text or the font has to put -1 back.
int TreeViewControl::TextWidth(const Node& node) const
{
    if (node.textWidth < 0)
        node.textWidth = TextWidthIn(Window(), Font(), node.text);
    return node.textWidth;
}

void TreeViewControl::ForgetMeasures()
{
    m_lineHeight = -1;
    for (auto& [item, node] : m_nodes)
        node.textWidth = -1;
}

// Lays out one row from left to right: indent, state icon, icon, label. The caller must pass the
// item's own index in Rows(), as it is not checked here; a row above m_top gets a negative top.
// With an indent of 19, no horizontal offset and a root column, an item at level 1 has 2 columns,
// so its content starts at x 38 and its button column at 19.
TreeViewControl::RowParts TreeViewControl::Parts(HTREEITEM item, int row) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const Node& node = m_nodes.at(item);
    const int height = ItemHeight();
    const int top = (row - m_top) * height;
    RowParts parts{};
    parts.row = RECT{0, top, client.right, top + height};
    // One indent column per level, and one more for root items with lines at the root.
    const DWORD style = Style();
    // TVS_LINESATROOT alone adds no column; there must also be lines or buttons to put in it.
    const bool rootColumn = (style & TVS_LINESATROOT) != 0 && (style & (TVS_HASLINES | TVS_HASBUTTONS)) != 0;
    const int columns = Level(item) + (rootColumn ? 1 : 0);
    int x = columns * m_indent - m_xOffset;
    // The button takes the last indent column, just left of the content. A root item without the
    // root column has no such place and gets -1.
    parts.buttonLeft = columns > 0 ? x - m_indent : -1;
    // The state image's index is kept in bits 12 to 15 of the state, so a state of 0x2000 means
    // image 2. Index 0 means no state image, and then no width is taken up.
    const UINT stateIndex = (node.state & TVIS_STATEIMAGEMASK) >> 12;
    const SIZE stateSize = ImageSize(m_stateImages);
    if (stateIndex > 0 && stateSize.cx > 0) {
        // Centred in the row's height: a 16-pixel image in a 19-pixel row covers top + 1 to top +
        // 17.
        parts.stateIcon = RECT{x, top + (height - stateSize.cy) / 2, x + stateSize.cx, top + (height + stateSize.cy) / 2};
        x += stateSize.cx;
    } else {
        // An absent image leaves an empty rectangle at x, so the parts after it move left to fill
        // the gap.
        parts.stateIcon = RECT{x, top, x, top};
    }
    const SIZE imageSize = ImageSize(m_images);
    if (imageSize.cx > 0) {
        parts.icon = RECT{x, top + (height - imageSize.cy) / 2, x + imageSize.cx, top + (height + imageSize.cy) / 2};
        x += imageSize.cx;
    } else {
        parts.icon = RECT{x, top, x, top};
    }
    // The label starts right after the icon: owners that draw items themselves put the icon
    // at the label's left minus the image width. Its own 2 pixels of padding part the two.
    parts.label = RECT{x, top, x + TextWidth(node) + 4, top + height};
    return parts;
}

// Points outside the client area are answered first with a single direction, the vertical one
// before the horizontal: a point both above and to the left reports TVHT_ABOVE. Inside, a row is
// hit over its full width, and the flags tell which part of it.
HTREEITEM TreeViewControl::HitTest(POINT point, UINT& flags) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    if (point.y < 0) {
        flags = TVHT_ABOVE;
        return nullptr;
    }
    if (point.y >= client.bottom) {
        flags = TVHT_BELOW;
        return nullptr;
    }
    if (point.x < 0) {
        flags = TVHT_TOLEFT;
        return nullptr;
    }
    if (point.x >= client.right) {
        flags = TVHT_TORIGHT;
        return nullptr;
    }
    const std::vector<HTREEITEM> rows = Rows();
    // With m_top 10 and rows 19 pixels high, y 40 lies in the third row shown, which is row 12.
    const int row = m_top + point.y / ItemHeight();
    if (row >= static_cast<int>(rows.size())) {
        flags = TVHT_NOWHERE;
        return nullptr;
    }
    const HTREEITEM item = rows[static_cast<std::size_t>(row)];
    const RowParts parts = Parts(item, row);
    const Node& node = m_nodes.at(item);
    // The parts are tried in turn and the first match wins. What lies left of the label and is
    // neither an image nor a working button counts as indent, which includes the button's column
    // when the item has no children or the style has no buttons.
    if (RectHolds(parts.stateIcon, point))
        flags = TVHT_ONITEMSTATEICON;
    else if (RectHolds(parts.icon, point))
        flags = TVHT_ONITEMICON;
    else if (RectHolds(parts.label, point))
        flags = TVHT_ONITEMLABEL;
    else if (point.x >= parts.label.right)
        flags = TVHT_ONITEMRIGHT;
    else if (parts.buttonLeft >= 0 && point.x >= parts.buttonLeft && point.x < parts.buttonLeft + m_indent &&
             (Style() & TVS_HASBUTTONS) != 0 && HasChildren(node))
        flags = TVHT_ONITEMBUTTON;
    else
        flags = TVHT_ONITEMINDENT;
    return item;
}

// The sibling, child and parent codes follow the tree's structure, whether or not the items are on
// show. The visible codes follow the rows, so an item under a collapsed ancestor has no visible
// neighbour.
HTREEITEM TreeViewControl::NextItem(HTREEITEM item, WPARAM code) const
{
    const Node* node = Find(item);
    // Finds the item in its parent's list, or among the roots, and steps from there; a step past
    // either end gives null.
    auto sibling = [this](const Node& of, HTREEITEM self, int step) -> HTREEITEM {
        const std::vector<HTREEITEM>& siblings = of.parent != nullptr ? m_nodes.at(of.parent).children : m_roots;
        const auto at = std::find(siblings.begin(), siblings.end(), self);
        const auto index = (at - siblings.begin()) + step;
        return index >= 0 && index < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[static_cast<std::size_t>(index)]
                                                                                    : nullptr;
    };
    switch (code) {
    case TVGN_ROOT: return m_roots.empty() ? nullptr : m_roots.front();
    case TVGN_CARET: return m_caret;
    case TVGN_CHILD:
        if (item == nullptr || item == TVI_ROOT)
            return m_roots.empty() ? nullptr : m_roots.front();
        return node != nullptr && !node->children.empty() ? node->children.front() : nullptr;
    case TVGN_NEXT: return node != nullptr ? sibling(*node, item, 1) : nullptr;
    case TVGN_PREVIOUS: return node != nullptr ? sibling(*node, item, -1) : nullptr;
    case TVGN_PARENT: return node != nullptr ? node->parent : nullptr;
    case TVGN_FIRSTVISIBLE: {
        std::vector<HTREEITEM> made;
        const std::vector<HTREEITEM>& rows = CurrentRows(made);
        return m_top < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(m_top)] : nullptr;
    }
    // The last row of the expanded tree, even when it lies below the client area.
    case TVGN_LASTVISIBLE: {
        std::vector<HTREEITEM> made;
        const std::vector<HTREEITEM>& rows = CurrentRows(made);
        return rows.empty() ? nullptr : rows.back();
    }
    // Visible here means that no ancestor is collapsed; the neighbour may still be scrolled out of
    // view.
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        if (node == nullptr)
            return nullptr;
        std::vector<HTREEITEM> made;
        const std::vector<HTREEITEM>& rows = CurrentRows(made);
        const auto at = std::find(rows.begin(), rows.end(), item);
        if (at == rows.end())
            return nullptr;
        if (code == TVGN_NEXTVISIBLE)
            return at + 1 == rows.end() ? nullptr : *(at + 1);
        return at == rows.begin() ? nullptr : *(at - 1);
    }
    default: return nullptr;
    }
}

// CLR_NONE stands for no colour set. The system colour is then asked for at each call, so a change
// to it is picked up without storing anything.
COLORREF TreeViewControl::BackgroundColour() const
{
    return m_background != CLR_NONE ? m_background : GetSysColor(COLOR_WINDOW);
}

COLORREF TreeViewControl::TextColour() const
{
    return m_text != CLR_NONE ? m_text : GetSysColor(COLOR_WINDOWTEXT);
}

// Unlike the other two colours, the unset value here is CLR_DEFAULT.
COLORREF TreeViewControl::LineColour() const
{
    return m_lines != CLR_DEFAULT ? m_lines : GetSysColor(COLOR_GRAYTEXT);
}

// Nothing is stored until the parent and the place are known to be good, so a null answer leaves
// the tree as it was. The parent must belong to this tree, and an item to insert after must be one
// of that parent's children.
HTREEITEM TreeViewControl::Insert(const TVINSERTSTRUCTW* insert)
{
    if (insert == nullptr)
        return nullptr;
    HTREEITEM parent = insert->hParent == TVI_ROOT ? nullptr : insert->hParent;
    if (parent != nullptr && Find(parent) == nullptr)
        return nullptr;
    std::vector<HTREEITEM>& siblings = SiblingsOf(parent);
    const TVITEMW& item = insert->item;
    Node node;
    node.parent = parent;
    if ((item.mask & TVIF_TEXT) != 0 && item.pszText != nullptr)
        node.text = item.pszText;
    if ((item.mask & TVIF_IMAGE) != 0)
        node.image = item.iImage;
    if ((item.mask & TVIF_SELECTEDIMAGE) != 0)
        node.selectedImage = item.iSelectedImage;
    if ((item.mask & TVIF_PARAM) != 0)
        node.param = item.lParam;
    if ((item.mask & TVIF_CHILDREN) != 0)
        node.childrenFlag = item.cChildren;
    // An item inserted expanded is simply so: nothing is asked or told.
    if ((item.mask & TVIF_STATE) != 0)
        node.state = item.state & item.stateMask & ~TVIS_SELECTED;
    // The end of the list is the default, which serves TVI_LAST and a null hInsertAfter alike.
    std::size_t at = siblings.size();
    const HTREEITEM after = insert->hInsertAfter;
    if (after == TVI_FIRST) {
        at = 0;
    } else if (after == TVI_SORT) {
        at = 0;
        // Stops at the first sibling that sorts after the new text: "b" among "a" and "c" goes to
        // index 1. An equal text is passed over, so equals keep their order of insertion. The
        // place is right only if the siblings are already in order, as nothing is re-sorted.
        while (at < siblings.size() && CompareFolded(node.text, m_nodes.at(siblings[at]).text) >= 0)
            ++at;
    } else if (after != TVI_LAST && after != nullptr) {
        const auto found = std::find(siblings.begin(), siblings.end(), after);
        if (found == siblings.end())
            return nullptr;
        at = static_cast<std::size_t>(found - siblings.begin()) + 1;
    }
    const auto handle = reinterpret_cast<HTREEITEM>(g_nextTreeItem.fetch_add(1));
    // The siblings reference may point into a node of this same map and is used again on the next
    // step, so the map must not move its elements when it grows.
    m_nodes.emplace(handle, std::move(node));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), handle);
    Changed();
    return handle;
}

// Removes the item and its whole subtree, then tells the parent of each one, then finds a new
// selection if the old one went. Null or TVI_ROOT empties the tree root by root.
bool TreeViewControl::Delete(HTREEITEM item)
{
    if (item == nullptr || item == TVI_ROOT) {
        // Works on a copy, because each call takes its root out of m_roots. A handler may already
        // have deleted a later root, hence the lookup before each call.
        const std::vector<HTREEITEM> roots = m_roots;
        for (const HTREEITEM root : roots) {
            if (Find(root) != nullptr)
                Delete(root);
        }
        return true;
    }
    Node* node = Find(item);
    if (node == nullptr)
        return false;
    // The subtree leaves the tree at once, so that whatever the handlers of its notifications do
    // finds a consistent tree and its items already gone.
    const HTREEITEM parent = node->parent;
    std::vector<HTREEITEM>& siblings = SiblingsOf(parent);
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    // Kept for choosing the next selection: once the item is out of the list, the same index names
    // its next sibling.
    const std::ptrdiff_t index = at - siblings.begin();
    siblings.erase(at);
    // The nodes are erased before the parent is told, so the handle and the param are put aside
    // here. The param is what lets the parent find its own data for the item.
    struct Gone {
        HTREEITEM item;
        LPARAM param;
    };
    std::vector<Gone> gone;
    std::vector<HTREEITEM> pending{item};
    bool caretGone = false;
    while (!pending.empty()) {
        const HTREEITEM next = pending.back();
        pending.pop_back();
        Node& dying = m_nodes.at(next);
        // The children's handles go onto the stack before their parent's node, which holds the
        // list, is erased. Collapsed children are taken along too.
        pending.insert(pending.end(), dying.children.begin(), dying.children.end());
        gone.push_back({next, dying.param});
        caretGone = caretGone || next == m_caret;
        m_nodes.erase(next);
    }
    if (caretGone)
        m_caret = nullptr;
    // A parent left without children drops its expanded state, so that children inserted later do
    // not start out unfolded. For a root item Find() gets null and nothing happens.
    if (Node* parentNode = Find(parent); parentNode != nullptr && parentNode->children.empty())
        parentNode->state &= ~TVIS_EXPANDED;
    Changed();
    // Read before the loop, so that the check after each notification needs no member of a control
    // whose window a handler has destroyed.
    const HWND window = Window();
    for (const Gone& entry : gone) {
        NMTREEVIEWW record{};
        record.hdr.code = TVN_DELETEITEMW;
        record.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        record.itemOld.hItem = entry.item;
        record.itemOld.lParam = entry.param;
        SendNotifyToParent(window, record.hdr);
        if (IsWindow(window) == FALSE)
            return true;
    }
    // m_caret is tested again because a handler may have selected something in the meantime, and
    // that choice stands.
    if (caretGone && m_caret == nullptr && !m_destroying) {
        // The selection goes to a neighbour: the next sibling, else the previous, else the parent.
        const std::vector<HTREEITEM>& left = SiblingsOf(Find(parent) != nullptr ? parent : nullptr);
        HTREEITEM neighbour = nullptr;
        if (Find(parent) != nullptr || parent == nullptr) {
            // From A, B, C, deleting B (index 1) leaves C at index 1, which is chosen; deleting C
            // (index 2) runs past the end and gives B. Handlers may have changed the list, so the
            // index is held against its present size. A last root item leaves null, and nothing is
            // selected.
            if (index < static_cast<std::ptrdiff_t>(left.size()))
                neighbour = left[static_cast<std::size_t>(index)];
            else if (!left.empty())
                neighbour = left.back();
            else
                neighbour = parent;
        }
        if (neighbour != nullptr)
            Select(neighbour, TVC_UNKNOWN);
    }
    return true;
}

// The text is left out, and the mask says so; a parent that wants it has to ask. For an item
// already gone just the handle is filled in, and the state and param stay as the caller set them.
void TreeViewControl::FillRecord(TVITEMW& record, HTREEITEM item) const
{
    record.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    record.hItem = item;
    record.stateMask = 0xFFFF;
    if (const Node* node = Find(item)) {
        record.state = node->state;
        record.lParam = node->param;
    }
}

bool TreeViewControl::GetItem(TVITEMW* item) const
{
    if (item == nullptr)
        return false;
    const Node* node = Find(item->hItem);
    if (node == nullptr)
        return false;
    if ((item->mask & TVIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
        // cchTextMax counts the terminator too: with room for 5, "Folder" is cut to "Fold" and its
        // null.
        const std::size_t count = std::min<std::size_t>(node->text.size(), static_cast<std::size_t>(item->cchTextMax) - 1);
        std::copy_n(node->text.data(), count, item->pszText);
        item->pszText[count] = L'\0';
    }
    if ((item->mask & TVIF_IMAGE) != 0)
        item->iImage = node->image;
    if ((item->mask & TVIF_SELECTEDIMAGE) != 0)
        item->iSelectedImage = node->selectedImage;
    if ((item->mask & TVIF_PARAM) != 0)
        item->lParam = node->param;
    if ((item->mask & TVIF_STATE) != 0)
        item->state = node->state & item->stateMask;
    // Answers whether the item counts as having children, as 1 or 0, and not the raw value that
    // was set.
    if ((item->mask & TVIF_CHILDREN) != 0)
        item->cChildren = HasChildren(*node) ? 1 : 0;
    return true;
}

bool TreeViewControl::SetItem(const TVITEMW* item)
{
    if (item == nullptr)
        return false;
    Node* node = Find(item->hItem);
    if (node == nullptr)
        return false;
    if ((item->mask & TVIF_TEXT) != 0) {
        // A null text with TVIF_TEXT set empties the label. The kept width goes with the old text,
        // or the label's rectangle would stay at the old size.
        node->text = item->pszText != nullptr ? item->pszText : L"";
        node->textWidth = -1;
    }
    if ((item->mask & TVIF_IMAGE) != 0)
        node->image = item->iImage;
    if ((item->mask & TVIF_SELECTEDIMAGE) != 0)
        node->selectedImage = item->iSelectedImage;
    if ((item->mask & TVIF_PARAM) != 0)
        node->param = item->lParam;
    if ((item->mask & TVIF_CHILDREN) != 0)
        node->childrenFlag = item->cChildren;
    if ((item->mask & TVIF_STATE) != 0) {
        // The selection belongs to TVM_SELECTITEM; the rest of the state is the caller's.
        const UINT mask = item->stateMask & ~TVIS_SELECTED;
        // Just the bits named by the mask change: a state of 0x2020 with mask 0xF000 and new state
        // 0x1000 becomes 0x1020. The expanded bit can be set this way as well, with no expand
        // notification.
        node->state = (node->state & ~mask) | (item->state & mask);
    }
    Changed();
    return true;
}

// Gives back the parent's answer; for the "changing" and "expanding" codes the callers take a
// nonzero one as a refusal. A null item leaves its half of the record zeroed.
LRESULT TreeViewControl::Notify(UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem, POINT drag) const
{
    NMTREEVIEWW record{};
    record.hdr.code = code;
    record.action = action;
    if (oldItem != nullptr)
        FillRecord(record.itemOld, oldItem);
    if (newItem != nullptr)
        FillRecord(record.itemNew, newItem);
    record.ptDrag = drag;
    return SendNotifyToParent(Window(), record.hdr);
}

LRESULT TreeViewControl::NotifyPlain(UINT code) const
{
    NMHDR header{};
    header.code = code;
    return SendNotifyToParent(Window(), header);
}

// Asks the parent first, then moves the selected bit and m_caret together, so that at most the
// caret's node carries TVIS_SELECTED. Selecting the present caret succeeds without any
// notification; a null item clears the selection.
bool TreeViewControl::Select(HTREEITEM item, UINT action)
{
    if (item != nullptr && Find(item) == nullptr)
        return false;
    if (item == m_caret)
        return true;
    const HWND window = Window();
    const HTREEITEM previous = m_caret;
    if (Notify(TVN_SELCHANGINGW, action, previous, item) != 0)
        return false;
    // The handler may have deleted either item.
    if (IsWindow(window) == FALSE || (item != nullptr && Find(item) == nullptr))
        return false;
    // Uses m_caret and not the earlier copy, as the handler may itself have moved the selection;
    // clearing the bit on the earlier item would leave two nodes marked.
    if (Node* old = Find(m_caret))
        old->state &= ~TVIS_SELECTED;
    m_caret = item;
    if (Node* node = Find(item))
        node->state |= TVIS_SELECTED;
    if (item != nullptr)
        EnsureVisible(item);
    Redraw();
    // The earlier item is named only if it still exists, since a handler may have deleted it.
    Notify(TVN_SELCHANGEDW, action, Find(previous) != nullptr ? previous : nullptr, m_caret);
    return true;
}

// True means the state really changed. An item without children, one already in the wanted state,
// and a refusal by the parent all give false.
bool TreeViewControl::Expand(HTREEITEM item, WPARAM code, bool notify)
{
    Node* node = Find(item);
    if (node == nullptr || !HasChildren(*node))
        return false;
    const bool expanded = Expanded(*node);
    // Only the two action bits are kept: a code of 0x8001 becomes 1, a plain collapse, and the
    // children stay in the tree.
    WPARAM action = code & TVE_TOGGLE;
    if (action == TVE_TOGGLE)
        action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    // Holds for expanding what is expanded and for collapsing what is collapsed, and for a code
    // with neither action bit.
    if ((action == TVE_EXPAND) == expanded || action == 0)
        return false;
    const HWND window = Window();
    if (notify) {
        if (Notify(TVN_ITEMEXPANDINGW, static_cast<UINT>(action), nullptr, item) != 0)
            return false;
        // The handler may have inserted or deleted items, so the node is looked up afresh before
        // its state is touched.
        if (IsWindow(window) == FALSE || (node = Find(item)) == nullptr)
            return false;
    }
    if (action == TVE_EXPAND) {
        node->state |= TVIS_EXPANDED;
    } else {
        node->state &= ~TVIS_EXPANDED;
        // A selection hidden by the collapse moves up to the collapsed item.
        for (const Node* up = Find(m_caret); up != nullptr; up = Find(up->parent)) {
            // Looks for the item among the caret's ancestors; a caret on the item itself is not
            // under it and stays. The walk must end after Select(), whose handlers may delete the
            // node it stands on.
            if (up->parent == item) {
                Select(item, TVC_UNKNOWN);
                break;
            }
        }
    }
    Changed();
    if (notify && IsWindow(window) != FALSE && Find(item) != nullptr)
        Notify(TVN_ITEMEXPANDEDW, static_cast<UINT>(action), nullptr, item);
    return true;
}

void TreeViewControl::ExpandAll(HTREEITEM item)
{
    Expand(item, TVE_EXPAND);
    const Node* node = Find(item);
    if (node == nullptr)
        return;
    // A copy, because expanding a child notifies or redraws and may change the list. A child
    // deleted meanwhile is not found and ends its own branch. The recursion goes as deep as the
    // tree.
    const std::vector<HTREEITEM> children = node->children;
    for (const HTREEITEM child : children)
        ExpandAll(child);
}

// Opens the collapsed ancestors, then scrolls by the least that brings the row into view. False if
// the item is unknown or an ancestor stayed closed.
bool TreeViewControl::EnsureVisible(HTREEITEM item)
{
    const Node* node = Find(item);
    if (node == nullptr)
        return false;
    std::vector<HTREEITEM> ancestors;
    for (HTREEITEM up = node->parent; up != nullptr; up = m_nodes.at(up).parent)
        ancestors.push_back(up);
    // Outermost first, and each handle is looked up again, as opening one ancestor may lead to
    // another being deleted.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (const Node* ancestor = Find(*it); ancestor != nullptr && !Expanded(*ancestor))
            Expand(*it, TVE_EXPAND);
    }
    const int row = RowOf(item);
    if (row < 0)
        return false;
    const int shown = std::max(VisibleCount(), 1);
    // A row above the view becomes the top one, a row below it the last whole one: with 5 rows
    // shown from 0, row 7 moves the top to 3, showing 3 to 7. A row already in view moves nothing.
    if (row < m_top)
        SetTop(row);
    else if (row >= m_top + shown)
        SetTop(row - shown + 1);
    return true;
}

// Any row number may be passed, since it is clamped so that the last page stays full: 20 rows with
// 5 shown allow 0 to 15.
void TreeViewControl::SetTop(int row)
{
    const int count = static_cast<int>(Rows().size());
    const int highest = std::max(count - std::max(VisibleCount(), 1), 0);
    const int top = std::clamp(row, 0, highest);
    if (top == m_top)
        return;
    m_top = top;
    UpdateScrollBars();
    Redraw();
}

void TreeViewControl::ScrollVertically(WORD code, int position)
{
    // A page is one row less than is shown, so that one row stays in sight as a guide: 5 shown
    // rows move by 4.
    const int page = std::max(VisibleCount() - 1, 1);
    switch (code) {
    case SB_LINEUP: SetTop(m_top - 1); break;
    case SB_LINEDOWN: SetTop(m_top + 1); break;
    case SB_PAGEUP: SetTop(m_top - page); break;
    case SB_PAGEDOWN: SetTop(m_top + page); break;
    case SB_TOP: SetTop(0); break;
    // The count lies past the last row on purpose; SetTop() brings it back to the last full page.
    case SB_BOTTOM: SetTop(static_cast<int>(Rows().size())); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetTop(position);
        break;
    default: break;
    }
}

void TreeViewControl::ScrollHorizontally(WORD code)
{
    RECT client{};
    GetClientRect(Window(), &client);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Window(), SB_HORZ, &info);
    int x = m_xOffset;
    switch (code) {
    case SB_LINELEFT: x -= m_indent; break;
    case SB_LINERIGHT: x += m_indent; break;
    case SB_PAGELEFT: x -= client.right; break;
    case SB_PAGERIGHT: x += client.right; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = info.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = info.nTrackPos; break;
    default: return;
    }
    // The range runs to the widest row minus 1, so the farthest offset is nMax - nPage + 1: rows
    // 300 pixels wide in a client area of 200 give 299 - 200 + 1 = 100. This also cuts SB_RIGHT's
    // nMax back.
    x = std::clamp(x, 0, std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0));
    if (x != m_xOffset) {
        m_xOffset = x;
        UpdateScrollBars();
        Redraw();
    }
}

// To be called after whatever changes the rows, their height or the client area. The top row is
// clamped first because the scroll bar takes its position from it: going from 20 rows to 8 with 5
// shown moves a top of 15 to 3.
void TreeViewControl::Changed()
{
    const int count = static_cast<int>(Rows().size());
    m_top = std::clamp(m_top, 0, std::max(count - std::max(VisibleCount(), 1), 0));
    UpdateScrollBars();
    Redraw();
}

void TreeViewControl::UpdateScrollBars()
{
    const std::vector<HTREEITEM> rows = Rows();
    RECT client{};
    GetClientRect(Window(), &client);
    // Rows down, pixels across.
    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(rows.size()) - 1,
                        static_cast<UINT>(VisibleCount()), m_top, 0};
    // An empty tree would otherwise give a maximum of -1.
    if (rows.empty())
        vertical.nMax = 0;
    int widest = 0;
    const int saved = m_xOffset;
    // Parts() subtracts the offset, so it is set to 0 while the widths are taken and put back
    // after; the widest right edge is then measured from the content's own left edge. Every row is
    // measured, which the kept text widths make cheap.
    m_xOffset = 0;
    for (std::size_t row = 0; row < rows.size(); ++row)
        widest = std::max<int>(widest, Parts(rows[row], static_cast<int>(row)).label.right);
    m_xOffset = saved;
    const bool needVertical = static_cast<int>(rows.size()) > VisibleCount();
    const bool needHorizontal = widest > client.right;
    // The bars are switched only when their style differs from the need. A change of the client
    // area's size comes back here through WM_SIZE and Changed(), and must find nothing more to
    // switch.
    if (((Style() & WS_VSCROLL) != 0) != needVertical)
        ShowScrollBar(Window(), SB_VERT, needVertical ? TRUE : FALSE);
    if (((Style() & WS_HSCROLL) != 0) != needHorizontal)
        ShowScrollBar(Window(), SB_HORZ, needHorizontal ? TRUE : FALSE);
    // When everything fits there is no bar to scroll back with, so the offset has to go.
    if (!needHorizontal)
        m_xOffset = 0;
    SetScrollInfo(Window(), SB_VERT, &vertical, TRUE);
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(widest - 1, 0),
                          static_cast<UINT>(std::max<LONG>(client.right, 0)), m_xOffset, 0};
    SetScrollInfo(Window(), SB_HORZ, &horizontal, TRUE);
}

// True means the key was used; for false the message goes on to the default handling. In an empty
// tree that holds for each key.
bool TreeViewControl::Key(WPARAM key)
{
    const std::vector<HTREEITEM> rows = Rows();
    if (rows.empty())
        return false;
    // Without a caret the row is -1, so down leads to row 0, and up is clamped to row 0.
    const int row = m_caret != nullptr ? RowOf(m_caret) : -1;
    const int last = static_cast<int>(rows.size()) - 1;
    const int page = std::max(VisibleCount() - 1, 1);
    // Clamping makes a key at either end choose the row it is on, which Select() accepts without
    // notifying.
    auto go = [&](int target) { Select(rows[static_cast<std::size_t>(std::clamp(target, 0, last))], TVC_BYKEYBOARD); };
    const Node* caret = Find(m_caret);
    switch (key) {
    case VK_UP: go(row - 1); return true;
    case VK_DOWN: go(row + 1); return true;
    case VK_HOME: go(0); return true;
    case VK_END: go(last); return true;
    case VK_PRIOR: go(row - page); return true;
    case VK_NEXT: go(row < 0 ? page : row + page); return true;
    case VK_LEFT:
        // Left first closes an open item and, once it is closed, goes to its parent; right mirrors
        // this by opening first and then going to the first child.
        if (caret != nullptr && Expanded(*caret) && HasChildren(*caret))
            Expand(m_caret, TVE_COLLAPSE);
        else if (caret != nullptr && caret->parent != nullptr)
            Select(caret->parent, TVC_BYKEYBOARD);
        return true;
    case VK_RIGHT:
        if (caret != nullptr && HasChildren(*caret) && !Expanded(*caret))
            Expand(m_caret, TVE_EXPAND);
        else if (caret != nullptr && !caret->children.empty())
            Select(caret->children.front(), TVC_BYKEYBOARD);
        return true;
    case VK_ADD:
        if (caret != nullptr)
            Expand(m_caret, TVE_EXPAND);
        return true;
    case VK_SUBTRACT:
        if (caret != nullptr)
            Expand(m_caret, TVE_COLLAPSE);
        return true;
    case VK_MULTIPLY:
        if (caret != nullptr)
            ExpandAll(m_caret);
        return true;
    default: return false;
    }
}

void TreeViewControl::Character(wchar_t character)
{
    // The next shown item after the selection whose text starts with the character.
    const std::vector<HTREEITEM> rows = Rows();
    // Control characters such as Enter, Escape and Backspace arrive as WM_CHAR too and must not
    // start a search.
    if (rows.empty() || std::iswprint(character) == 0)
        return;
    const int start = m_caret != nullptr ? RowOf(m_caret) : -1;
    const auto count = static_cast<int>(rows.size());
    // Goes once round all rows and comes to the selected one last: from row 2 of 5 the order is 3,
    // 4, 0, 1, 2. Without a selection the start of -1 makes row 0 the first. Repeating a character
    // thus steps through its matches.
    for (int step = 1; step <= count; ++step) {
        const HTREEITEM item = rows[static_cast<std::size_t>((start + step + count) % count)];
        const std::wstring& text = m_nodes.at(item).text;
        if (!text.empty() && std::towlower(text.front()) == std::towlower(character)) {
            Select(item, TVC_BYKEYBOARD);
            return;
        }
    }
}

void TreeViewControl::ButtonDown(POINT point, bool doubleClick)
{
    const HWND window = Window();
    // Changing the focus notifies the parent, whose handler may destroy the window, hence the
    // check that follows.
    SetFocus(window);
    if (IsWindow(window) == FALSE)
        return;
    UINT flags = 0;
    const HTREEITEM item = HitTest(point, flags);
    m_pressed = nullptr;
    if (item == nullptr)
        return;
    // A press on the button only folds or unfolds; it neither selects the item nor prepares a
    // drag.
    if (flags == TVHT_ONITEMBUTTON) {
        Expand(item, TVE_TOGGLE);
        return;
    }
    const bool onItem = (flags & TVHT_ONITEM) != 0 || (Style() & TVS_FULLROWSELECT) != 0;
    if (!onItem)
        return;
    if (doubleClick) {
        // A parent that answers nonzero has dealt with the double click itself, and the item is
        // not toggled.
        if (NotifyPlain(NM_DBLCLK) == 0 && IsWindow(window) != FALSE)
            Expand(item, TVE_TOGGLE);
        return;
    }
    Select(item, TVC_BYMOUSE);
    if (IsWindow(window) == FALSE || Find(item) == nullptr)
        return;
    // Remembers a press that may become a drag, even if the parent refused the selection. The
    // capture keeps the moves and the release coming when the pointer leaves the window.
    m_pressed = item;
    m_pressPoint = point;
    m_dragTold = false;
    SetCapture(window);
}

LRESULT TreeViewControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counted before the message is handled, so that rows kept by a paint are already outdated for
    // whatever a handler asks while the change is under way.
    if (!LeavesTreeAlone(message))
        ++m_changes;
    switch (message) {
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(Insert(reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM:
        return Delete(reinterpret_cast<HTREEITEM>(lParam)) ? TRUE : FALSE;
    case TVM_GETITEMW:
        return GetItem(reinterpret_cast<TVITEMW*>(lParam)) ? TRUE : FALSE;
    case TVM_SETITEMW:
        return SetItem(reinterpret_cast<const TVITEMW*>(lParam)) ? TRUE : FALSE;
    case TVM_GETNEXTITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        // A walk from an item that is not (any longer) this tree's leads nowhere.
        const bool fromItem = wParam != TVGN_ROOT && wParam != TVGN_CARET && wParam != TVGN_FIRSTVISIBLE &&
                              wParam != TVGN_LASTVISIBLE && !(wParam == TVGN_CHILD && (item == nullptr || item == TVI_ROOT));
        if (fromItem && Find(item) == nullptr)
            return 0;
        return reinterpret_cast<LRESULT>(NextItem(item, wParam));
    }
    case TVM_SELECTITEM: {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (item != nullptr && Find(item) == nullptr)
            return FALSE;
        if (wParam == TVGN_CARET)
            return Select(item, TVC_UNKNOWN) ? TRUE : FALSE;
        if (wParam == TVGN_FIRSTVISIBLE && item != nullptr) {
            EnsureVisible(item);
            // The clamp in SetTop() may keep an item near the end from becoming the topmost row;
            // the answer is TRUE all the same.
            SetTop(RowOf(item));
            return TRUE;
        }
        return FALSE;
    }
    case TVM_EXPAND:
        return Expand(reinterpret_cast<HTREEITEM>(lParam), wParam) ? TRUE : FALSE;
    case TVM_ENSUREVISIBLE:
        return EnsureVisible(reinterpret_cast<HTREEITEM>(lParam)) ? TRUE : FALSE;
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return FALSE;
        HTREEITEM item = nullptr;
        // The caller passes the item's handle in the first bytes of the rectangle that receives
        // the answer, so it must be read before the rectangle is written. Copying the bytes avoids
        // reading a RECT as a handle.
        std::memcpy(&item, rect, sizeof item);
        const int row = Find(item) != nullptr ? RowOf(item) : -1;
        // Items under a collapsed ancestor have no rectangle. Rows merely scrolled out of view do
        // get one, outside the client area.
        if (row < 0)
            return FALSE;
        const RowParts parts = Parts(item, row);
        *rect = wParam != FALSE ? parts.label : parts.row;
        return TRUE;
    }
    case TVM_HITTEST: {
        auto* test = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (test == nullptr)
            return 0;
        test->hItem = HitTest(test->pt, test->flags);
        return reinterpret_cast<LRESULT>(test->hItem);
    }
    case TVM_GETCOUNT:
        // Counts the items under collapsed ones too.
        return static_cast<LRESULT>(m_nodes.size());
    case TVM_GETVISIBLECOUNT:
        return VisibleCount();
    case TVM_SETINDENT:
        m_indent = std::max(static_cast<int>(wParam), 4);
        Changed();
        return 0;
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETITEMHEIGHT: {
        const int previous = ItemHeight();
        // The low word is signed: 0xFFFF is -1, and any value not above 0 goes back to the height
        // worked out from font and images. The answer is the height in use before, set or worked
        // out.
        const int height = static_cast<int>(static_cast<SHORT>(LOWORD(wParam)));
        m_itemHeight = height > 0 ? height : -1;
        Changed();
        return previous;
    }
    case TVM_GETITEMHEIGHT:
        return ItemHeight();
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
        COLORREF& colour = message == TVM_SETBKCOLOR ? m_background : m_text;
        const COLORREF previous = colour;
        colour = static_cast<COLORREF>(lParam);
        Redraw();
        // Sign-extended, so that an unset CLR_NONE comes back as -1 in a 64-bit result too.
        return static_cast<LRESULT>(static_cast<LONG>(previous));
    }
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(static_cast<LONG>(m_background));
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(static_cast<LONG>(m_text));
    case TVM_SETLINECOLOR: {
        const COLORREF previous = m_lines;
        m_lines = static_cast<COLORREF>(lParam);
        Redraw();
        return static_cast<LRESULT>(previous);
    }
    case TVM_GETLINECOLOR:
        return static_cast<LRESULT>(m_lines);
    case TVM_SETIMAGELIST: {
        if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE)
            return 0;
        // Only the handle is exchanged; the former list is given back to the caller and not
        // destroyed here.
        HIMAGELIST& list = wParam == TVSIL_NORMAL ? m_images : m_stateImages;
        const HIMAGELIST previous = list;
        list = reinterpret_cast<HIMAGELIST>(lParam);
        Changed();
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_NORMAL ? m_images : wParam == TVSIL_STATE ? m_stateImages : nullptr);
    case WM_VSCROLL: {
        // The 16-bit position of the message, unless more rows than that need the bar's own.
        int position = HIWORD(static_cast<DWORD_PTR>(wParam));
        if (Rows().size() > 0xFFFF) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(Window(), SB_VERT, &info);
            position = info.nTrackPos;
        }
        ScrollVertically(LOWORD(static_cast<DWORD_PTR>(wParam)), position);
        return 0;
    }
    case WM_HSCROLL:
        ScrollHorizontally(LOWORD(static_cast<DWORD_PTR>(wParam)));
        return 0;
    case WM_MOUSEWHEEL: {
        // The signed cast keeps the direction: without it -120 would read as 65416. A positive
        // turn moves towards the start, so 240 is 2 notches and lowers m_top by twice
        // kTreeWheelRows.
        const int notches = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))) / WHEEL_DELTA;
        SetTop(m_top - notches * kTreeWheelRows);
        return 0;
    }
    case WM_GETDLGCODE:
        // Asks a dialog to leave the arrow keys and characters to this window; it would otherwise
        // use them to move between its controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if (Key(wParam))
            return 0;
        return Default(message, wParam, lParam);
    case WM_CHAR:
        Character(static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(PointFromLParam(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        if (m_pressed != nullptr && !m_dragTold) {
            const POINT point = PointFromLParam(lParam);
            // The pointer must go farther than the system's drag distance on one axis: with a
            // distance of 4, a press at x 10 becomes a drag at 15, not at 14.
            if (std::abs(point.x - m_pressPoint.x) > GetSystemMetrics(SM_CXDRAG) ||
                std::abs(point.y - m_pressPoint.y) > GetSystemMetrics(SM_CYDRAG)) {
                m_dragTold = true;
                // The item is put aside and the press cleared before the capture is released,
                // since the release sends WM_CAPTURECHANGED back to this window.
                const HTREEITEM item = m_pressed;
                m_pressed = nullptr;
                if (GetCapture() == Window())
                    ReleaseCapture();
                // The drag is reported from where the button went down, not from where the pointer
                // is now. With TVS_DISABLEDRAGDROP the press ends here just the same, without a
                // notification.
                if ((Style() & TVS_DISABLEDRAGDROP) == 0 && Find(item) != nullptr)
                    Notify(TVN_BEGINDRAGW, 0, nullptr, item, m_pressPoint);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_pressed != nullptr) {
            m_pressed = nullptr;
            if (GetCapture() == Window())
                ReleaseCapture();
        }
        NotifyPlain(NM_CLICK);
        return 0;
    case WM_RBUTTONDOWN:
        SetFocus(Window());
        return 0;
    case WM_RBUTTONUP:
        NotifyPlain(NM_RCLICK);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window has taken the capture, so the release will not come here and the press is
        // dropped.
        if (reinterpret_cast<HWND>(lParam) != Window())
            m_pressed = nullptr;
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Redraw();
        NotifyPlain(message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    case WM_DESTROY:
        // The parent hears of every item's end, to free what it keeps for them.
        m_destroying = true;
        // With m_destroying set, no neighbour is selected as the items go, which spares the parent
        // selection changes to items about to be deleted. This must come before the default
        // handling.
        Delete(nullptr);
        return Default(message, wParam, lParam);
    case WM_SIZE:
        Changed();
        return 0;
    case WM_SETFONT: {
        // The order counts: the font is handled first, then the old measures are dropped, and only
        // then does Changed() measure again. Otherwise the scroll range would rest on the old
        // font's widths.
        const LRESULT result = Default(message, wParam, lParam);
        ForgetMeasures();
        Changed();
        return result;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // Taken before the erase, whose handlers may walk the rows as the paint's do.
        const std::vector<HTREEITEM> rows = Rows();
        // While this lives, CurrentRows() can answer from the vector, which spares a parent that
        // draws the items itself a full walk for each question it asks. The vector is declared
        // first so that it outlives this object.
        const KeptRows kept(*this, rows);
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    }
    default:
        return Default(message, wParam, lParam);
    }
}

}
