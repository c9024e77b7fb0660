#pragma once
// The "SysTreeView32" control: items under items, expanded and collapsed, one selected; rows of
// one height scrolled by whole rows down and by pixels across. Every change the user makes is
// asked of the parent first where it may be refused, and told after.
#include "platform/controls/Control.h"
#include "platform/controls/TreeViewMessages.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// The default indent of each level and the pixels a button box takes.
inline constexpr int kTreeIndent = 19;
inline constexpr int kTreeButtonSide = 9;
// Rows the wheel scrolls per notch.
inline constexpr int kTreeWheelRows = 3;

class TreeViewControl : public Control {
public:
    explicit TreeViewControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Node {
        HTREEITEM parent = nullptr;
        std::vector<HTREEITEM> children;
        std::wstring text;
        int image = 0;
        int selectedImage = 0;
        int childrenFlag = 0;   // TVIF_CHILDREN's cChildren: a button without items yet
        LPARAM param = 0;
        UINT state = 0;
        // The label's width in the control's font, measured when first needed: every paint,
        // hit test and item rectangle asks for it, and measuring takes a device context.
        mutable int textWidth = -1;
    };
    // A row's parts, in client coordinates.
    struct RowParts {
        RECT row;
        int buttonLeft;   // the column of the button and lines; -1 without one
        RECT stateIcon;
        RECT icon;
        RECT label;
    };

    Node* Find(HTREEITEM item);
    const Node* Find(HTREEITEM item) const;
    std::vector<HTREEITEM>& SiblingsOf(HTREEITEM parent);
    bool HasChildren(const Node& node) const { return !node.children.empty() || node.childrenFlag > 0; }
    bool Expanded(const Node& node) const { return (node.state & TVIS_EXPANDED) != 0; }
    int Level(HTREEITEM item) const;
    // Every item whose ancestors are all expanded, in order: the rows.
    std::vector<HTREEITEM> Rows() const;
    int RowOf(HTREEITEM item) const;
    // The rows the paint under way took while no message that may change the tree has come
    // since, else the rows made now into `made`.
    const std::vector<HTREEITEM>& CurrentRows(std::vector<HTREEITEM>& made) const;
    int ItemHeight() const;
    int VisibleCount() const;
    SIZE ImageSize(HIMAGELIST list) const;
    int TextWidth(const Node& node) const;
    // Forgets the measured label widths and line height, as after a change of font.
    void ForgetMeasures();
    RowParts Parts(HTREEITEM item, int row) const;
    HTREEITEM HitTest(POINT point, UINT& flags) const;
    HTREEITEM NextItem(HTREEITEM item, WPARAM code) const;
    COLORREF BackgroundColour() const;
    COLORREF TextColour() const;
    COLORREF LineColour() const;

    HTREEITEM Insert(const TVINSERTSTRUCTW* insert);
    bool Delete(HTREEITEM item);
    bool GetItem(TVITEMW* item) const;
    bool SetItem(const TVITEMW* item);
    // A selection that asks the parent first; false when refused or not possible.
    bool Select(HTREEITEM item, UINT action);
    // An expansion or collapse that asks the parent first (`notify`), false when refused or
    // when nothing changes.
    bool Expand(HTREEITEM item, WPARAM code, bool notify = true);
    void ExpandAll(HTREEITEM item);
    bool EnsureVisible(HTREEITEM item);
    LRESULT Notify(UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem, POINT drag = {}) const;
    LRESULT NotifyPlain(UINT code) const;
    void FillRecord(TVITEMW& record, HTREEITEM item) const;

    void SetTop(int row);
    void ScrollVertically(WORD code, int position);
    void ScrollHorizontally(WORD code);
    void Changed();
    void UpdateScrollBars();
    bool Key(WPARAM key);
    void Character(wchar_t character);
    void ButtonDown(POINT point, bool doubleClick);

    // Keeps `rows` for the messages that come while it lives, then gives back the rows kept
    // before, for a paint nested in another.
    class KeptRows {
    public:
        KeptRows(TreeViewControl& tree, const std::vector<HTREEITEM>& rows)
            : m_tree(tree), m_previous(tree.m_paintRows), m_previousAt(tree.m_paintRowsAt)
        {
            tree.m_paintRows = &rows;
            tree.m_paintRowsAt = tree.m_changes;
        }
        ~KeptRows()
        {
            m_tree.m_paintRows = m_previous;
            m_tree.m_paintRowsAt = m_previousAt;
        }
        KeptRows(const KeptRows&) = delete;
        KeptRows& operator=(const KeptRows&) = delete;

    private:
        TreeViewControl& m_tree;
        const std::vector<HTREEITEM>* m_previous;
        unsigned m_previousAt;
    };

    void Paint(HDC dc);
    void PaintLines(HDC dc, HTREEITEM item, const RowParts& parts) const;
    void PaintButton(HDC dc, const Node& node, const RowParts& parts) const;

    std::map<HTREEITEM, Node> m_nodes;
    std::vector<HTREEITEM> m_roots;
    HTREEITEM m_caret = nullptr;
    int m_top = 0;        // the first row shown
    int m_xOffset = 0;    // pixels scrolled across
    int m_indent = kTreeIndent;
    int m_itemHeight = -1;   // -1: from the font
    mutable int m_lineHeight = -1;      // the font's, measured when first needed
    COLORREF m_background = CLR_NONE;   // CLR_NONE: the system's
    COLORREF m_text = CLR_NONE;
    COLORREF m_lines = CLR_DEFAULT;
    HIMAGELIST m_images = nullptr;
    HIMAGELIST m_stateImages = nullptr;
    // A press on an item that may become a drag.
    HTREEITEM m_pressed = nullptr;
    POINT m_pressPoint{};
    bool m_dragTold = false;
    bool m_destroying = false;   // the items go with the window: no selection moves to a neighbour
    // The erase and custom-draw handlers of a paint ask for the rectangles and neighbours of its
    // rows, each of which would otherwise walk the whole tree again.
    const std::vector<HTREEITEM>* m_paintRows = nullptr;
    unsigned m_paintRowsAt = 0; // m_changes when the paint took them
    unsigned m_changes = 0;     // messages that may have changed the tree
};

LRESULT TreeViewWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
