#pragma once
// The "SysListView32" control in report view: rows of items with sub-items under the columns of
// a header child, selection by program, mouse and keys, the window's scroll bars in rows and
// pixels, custom draw, and owner data (the parent holds the items; the list keeps only their
// count and the selection, as runs).
#include "platform/controls/Control.h"
#include "platform/controls/IndexRanges.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/gdi/GdiHandle.h"

#include <string>
#include <vector>

namespace platform {

// The list's timer that opens the label editor once a click on a label turned out to be no
// double click (WM_TIMER's wParam).
inline constexpr UINT_PTR kLabelEditTimerId = 0x4C45;
// The list's timer that selects the item under a resting pointer (LVS_EX_TRACKSELECT).
inline constexpr UINT_PTR kHoverSelectTimerId = 0x4C48;

class ListViewControl : public Control {
public:
    explicit ListViewControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Closes the label editor: Enter and focus loss commit, Esc cancels. The parent hears
    // LVN_ENDLABELEDITW with the text (null when cancelled); a true answer stores it.
    void EndLabelEdit(bool commit);

protected:
    ControlAccessible* CreateAccessible() override;

private:
    struct Cell {
        std::wstring text;
        bool callback = false;   // LPSTR_TEXTCALLBACKW: asked of the parent
    };
    struct Item {
        std::vector<Cell> cells;   // by sub-item; missing ones are empty
        int image = I_IMAGENONE;
        LPARAM param = 0;
        int indent = 0;
        UINT state = 0;            // every state but selection and focus, which the list keeps apart
    };
    struct Column {
        int format = LVCFMT_LEFT;
        int width = 0;
        std::wstring text;
        int subItem = 0;
    };
    // An item's look as drawn: what the item or its parent says.
    struct Shown {
        std::wstring text;
        int image = I_IMAGENONE;
        int indent = 0;
        UINT stateImage = 0;
    };
    // The places within a row (client coordinates).
    struct RowParts {
        RECT bounds;      // the whole row
        RECT state;       // the state image
        RECT icon;        // the small image
        RECT label;       // from the image to the first column's right edge
        RECT firstCell;   // the first column's cell
    };

    bool OwnerData() const { return (Style() & LVS_OWNERDATA) != 0; }
    bool Report() const { return (Style() & LVS_TYPEMASK) == LVS_REPORT; }
    bool ValidItem(int index) const { return index >= 0 && index < m_count; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }

    // Items and their states.
    LRESULT InsertItem(const LVITEMW* item);
    LRESULT DeleteItem(int index);
    LRESULT DeleteAllItems();
    LRESULT GetItem(LVITEMW* item);
    LRESULT SetItem(const LVITEMW* item);
    LRESULT GetItemText(int index, LVITEMW* item);
    LRESULT SetItemText(int index, const LVITEMW* item);
    LRESULT SetItemCount(int count);
    UINT StateOf(int index) const;
    // Changes `mask` bits of an item's state to `state`, through LVN_ITEMCHANGING (a true answer
    // keeps the old state) and LVN_ITEMCHANGED. False when refused or nothing changed.
    bool ChangeState(int index, UINT state, UINT mask);
    // The same for every item; owner data selects in one run (LVN_ODSTATECHANGED for the
    // parent), otherwise item by item.
    void ChangeAllStates(UINT state, UINT mask);
    // Selects first..last (either order) and clears every other selected item.
    void SelectRange(int first, int last, bool keepOthers);
    void SetFocusItem(int index);
    LRESULT GetNextItem(int start, UINT flags) const;
    LRESULT SortItems(PFNLVCOMPARE compare, LPARAM value);
    // The text, image, indent and state image of an item, asking the parent for callbacks.
    Shown Display(int index, int subItem, UINT mask) const;
    std::wstring TextOf(int index, int subItem) const;
    LRESULT Notify(UINT code, NMHDR& header) const;
    LRESULT NotifyItem(UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                       LPARAM param) const;
    void NotifyActivate(UINT code, int item, int subItem, POINT point) const;

    // Columns and the header.
    void MakeHeader();
    void UpdateHeaderStyle();
    LRESULT InsertColumn(int index, const LVCOLUMNW* column);
    LRESULT DeleteColumn(int index);
    LRESULT GetColumn(int index, LVCOLUMNW* column) const;
    LRESULT SetColumn(int index, const LVCOLUMNW* column);
    LRESULT SetColumnWidth(int index, int width);
    int MeasureColumn(int index, bool withHeader) const;
    LRESULT SetColumnOrder(int count, const int* order);
    std::vector<int> ColumnOrder() const;
    // The parent hears the header's notification first; its answer counts.
    LRESULT OnHeaderNotify(NMHDR* header);

    // Geometry.
    void Measure();
    void Layout();
    int HeaderHeight() const;
    RECT ListArea() const; // the client area below the header
    int PageRows() const;  // whole rows shown (at least 1)
    int TotalWidth() const;
    int ColumnLeft(int column) const; // in the row, before scrolling
    RowParts PartsOf(int index) const;
    RECT CellRect(int index, int column) const;
    LRESULT GetItemRect(int index, RECT* rect) const;
    LRESULT GetSubItemRect(int index, RECT* rect) const;
    int HitTest(LVHITTESTINFO* test, bool subItems) const;
    int StringWidth(const std::wstring& text) const;

    // Icon view: items in a grid of equal cells, each its normal image with the label centred
    // below; in rows (LVS_ALIGNTOP) or columns (LVS_ALIGNLEFT), always in index order.
    struct IconGrid {
        int cellWidth;
        int cellHeight;
        int perLine;   // cells in a row (LVS_ALIGNTOP) or a column (LVS_ALIGNLEFT)
        bool columns;  // LVS_ALIGNLEFT
    };
    IconGrid Grid() const;
    RowParts IconPartsOf(int index) const;
    SIZE IconContentSize() const;
    int IconHitTest(LVHITTESTINFO* test) const;
    void PaintIcons(HDC dc);
    void SetScrollY(int y);
    void UpdateIconScrollBars();

    // Scrolling.
    void UpdateScrollBars();
    void SetTop(int top);
    void SetScrollX(int x);
    bool EnsureVisible(int index, bool partialOk);
    void OnVerticalScroll(WORD code);
    void OnHorizontalScroll(WORD code);

    // The user.
    void OnButtonDown(WPARAM keys, POINT point, bool right, bool doubleClick);
    void OnMouseMove(POINT point);
    void OnKeyDown(UINT key);
    void OnChar(wchar_t character);
    void Choose(int index, bool control, bool shift);

    // The label editor: an "Edit" child over the item's label, after LVN_BEGINLABELEDITW.
    HWND EditLabel(int index);
    // A click on the label of the focused, selected item opens the editor after the
    // double-click time, unless a double click comes first.
    void ArmLabelEdit(int index);
    void DisarmLabelEdit();
    void OnTimer(UINT_PTR id);

    // LVS_EX_LABELTIP: the whole label of a cut one in a tip over it, in the list's tooltip
    // (made when the program gave none).
    void UpdateLabelTip(const LVHITTESTINFO& test);
    void HideLabelTip();
    // LVS_EX_TRACKSELECT: a pointer resting on an item for the hover time selects it.
    void ArmHoverSelect();

    // LVS_EX_CHECKBOXES: the list's own state images (unchecked 1, checked 2), given every item.
    void UseCheckBoxes(bool use);

    // Painting.
    void InvalidateItem(int index) const;
    void Paint(HDC dc);
    void PaintRow(HDC dc, CustomDrawPass& pass, NMLVCUSTOMDRAW& record, int index);
    void PaintCell(HDC dc, int index, int column, const RECT& cell, COLORREF text, COLORREF background,
                   bool selectedLook);
    COLORREF TextColour() const;
    COLORREF TextBackground() const; // CLR_NONE: none

    HWND m_header = nullptr;
    std::vector<Column> m_columns;
    std::vector<int> m_headerlessOrder;   // the display order of a list without a header
    std::vector<Item> m_items;   // empty for owner data
    int m_count = 0;             // items, of either kind
    IndexRanges m_selected;
    int m_focus = -1;
    int m_anchor = -1;
    int m_hot = -1;
    int m_top = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;           // icon view, pixels
    int m_rowHeight = 16;
    int m_fontHeight = 13;
    DWORD m_exStyle = 0;
    UINT m_callbackMask = 0;
    HIMAGELIST m_normalImages = nullptr;
    HIMAGELIST m_smallImages = nullptr;
    HIMAGELIST m_stateImages = nullptr;
    GdiHandle<HIMAGELIST, &ImageList_Destroy> m_checkImages;   // LVS_EX_CHECKBOXES's own state images
    HWND m_tooltip = nullptr;
    bool m_ownTooltip = false;   // made by the list, destroyed with it
    bool m_labelTool = false;    // the label tip's tool is in m_tooltip
    bool m_tooltipGiven = false; // the program chose the tooltip (none included): make no other
    int m_labelTipItem = -1;
    COLORREF m_background;
    COLORREF m_text;
    COLORREF m_textBackground;
    bool m_focused = false;
    bool m_updatingBars = false;
    int m_wheelRemainder = 0;
    HWND m_editor = nullptr;     // the open label editor
    int m_editItem = -1;
    bool m_endingEdit = false;
    int m_pendingEdit = -1;      // the item a click on its label will edit once no double click follows
    std::wstring m_typed;        // type-ahead so far
    DWORD m_typedTime = 0;
};

LRESULT ListViewWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
