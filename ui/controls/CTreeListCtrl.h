#pragma once
// A skinned report list whose rows form a tree. The list view runs on owner data: it knows only
// how many rows show and asks for each row's text, image, indent and state, while the tree, its
// expansion and the mapping from rows to items live here. Rows are indented by their level and
// carry an expand/collapse image; in check-box mode the first column shows a skinned check box
// and the header a check box for all rows. Owners react through callbacks, not notifications.
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CPoint.h"
#include "ui/controls/CListCtrlEx.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSkinnedControlRenderer;
class CSubclassTreeListCtrl;

class CTreeListCtrl : public CListCtrlEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // One node of the tree. Items belong to the control; a handle stays valid until the item, an
    // ancestor or the whole tree is deleted, and every operation checks handles it is given.
    struct _ITEM {
        // Expansion states; the list shows state image (state - 1).
        static constexpr int kLeaf = 0;
        static constexpr int kCollapsed = 1;
        static constexpr int kExpanded = 2;
        // Check states: the check-box style's state offsets.
        static constexpr int kNoCheckBox = -1;
        static constexpr int kUnchecked = 0;
        static constexpr int kChecked = 4;

        // All items in pre-order, the hidden root first.
        _ITEM* nextInOrder = nullptr;
        _ITEM* previousInOrder = nullptr;
        // Siblings under the same parent.
        _ITEM* nextSibling = nullptr;
        _ITEM* previousSibling = nullptr;
        int level = 0; // 0 for top-level items, -1 for the hidden root
        int image = -1;
        int state = kLeaf;
        int checkState = kNoCheckBox;
        DWORD_PTR data = 0;
        // Only the first column's text is stored; other cells come from the cell-text callback.
        std::vector<std::wstring> texts;
        int row = -1; // -1 while inside a collapsed branch
        _ITEM* parent = nullptr;
        _ITEM* firstChild = nullptr;
        // The tail of the children, so that appending and finding the last descendant never
        // walk a long list of siblings.
        _ITEM* lastChild = nullptr;
    };

    // Positions given in place of item handles: the parent "top level", and insertion as first
    // or last child. None of them is ever a live item.
    static _ITEM* const TLI_ROOT;
    static _ITEM* const TLI_FIRST;
    static _ITEM* const TLI_LAST;

    // The bitmap of the expand/collapse images: square images as high as the bitmap, collapsed
    // first, black transparent.
    static constexpr UINT kExpandImagesBitmap = 560;
    // The header check state while checked and unchecked rows are mixed.
    static constexpr int kMixedCheckState = 8;

    using RowColorCallback = std::function<bool(_ITEM* item, COLORREF& color)>;
    using CellTextCallback = std::function<std::wstring(_ITEM* item, int column)>;
    using PointCallback = std::function<void(_ITEM* item, CPoint point)>;
    using ItemCallback = std::function<void(_ITEM* item)>;
    using HeaderCheckCallback = std::function<void()>;

    CTreeListCtrl();
    ~CTreeListCtrl() override;

    // `checkStatePlusOne`: 0 no check box, 1 unchecked, 5 checked. `parent` is TLI_ROOT or an
    // item; `insertAfter` TLI_FIRST, TLI_LAST or a child of the parent. Null when the parent is
    // no live item or a leaf, or the predecessor no live child of the parent.
    _ITEM* InsertItem(const std::wstring& text, int image, bool leaf, int checkStatePlusOne, DWORD_PTR data,
                      _ITEM* parent = TLI_ROOT, _ITEM* insertAfter = TLI_LAST);
    // The same with the text loaded from the string resource `textId` of the current module.
    _ITEM* InsertItem(UINT textId, int image, bool leaf, int checkStatePlusOne, DWORD_PTR data,
                      _ITEM* parent = TLI_ROOT, _ITEM* insertAfter = TLI_LAST);
    // Deletes the item with all its descendants; false for a handle that is no live item.
    bool DeleteItem(_ITEM* item);
    BOOL DeleteAllItems();
    // One level; nothing for a handle that is no live item.
    void ExpandItem(_ITEM* item);
    void ExpandAll();

    _ITEM* GetItemAtRow(int row) const;
    DWORD_PTR GetRowData(int row) const;
    DWORD_PTR GetItemData(_ITEM* item) const;
    // The handle itself when it is a live item, else null.
    _ITEM* FindItem(_ITEM* item) const;
    // The next checked item in pre-order after `item` (from the first item when null).
    _ITEM* GetNextCheckedItem(_ITEM* item) const;
    bool HasCheckedItems() const;
    _ITEM* GetSelectedItem() const;
    // Clears the selection, then selects, focuses and shows the item's row when it is shown.
    void SelectItem(_ITEM* item);
    // Over the items with a check box: their common state, kMixedCheckState when they differ,
    // -1 when none has one.
    int GetCombinedCheckState() const;

    int GetTreeItemCount() const { return static_cast<int>(m_items.size()); }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    bool IsCheckBoxMode() const { return m_checkBoxMode; }

    void SetRowColorCallback(RowColorCallback callback) { m_rowColor = std::move(callback); }
    void SetCellTextCallback(CellTextCallback callback) { m_cellText = std::move(callback); }
    void SetClickCallback(PointCallback callback) { m_click = std::move(callback); }
    void SetRightClickCallback(PointCallback callback) { m_rightClick = std::move(callback); }
    void SetDoubleClickCallback(PointCallback callback) { m_doubleClick = std::move(callback); }
    void SetItemChangedCallback(ItemCallback callback) { m_itemChanged = std::move(callback); }
    void SetHeaderCheckCallback(HeaderCheckCallback callback) { m_headerCheck = std::move(callback); }

    // LVS_EX_CHECKBOXES in `exStyle` makes a list in check-box mode.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID parameter = nullptr) override;
    using CListCtrlEx::CreateEx;
    // In check-box mode Enter checks the selected row.
    BOOL PreTranslateMessage(MSG* message) override;
    // The first cell of a row with a check box gets the box laid over its indent: the cell
    // stages of the paint go to the owner, never back to the list.
    void DrawSubItem(HDC dc, int item, int column, const RECT& cell, NMLVCUSTOMDRAW& itemRecord,
                     LRESULT controlResult) override;

protected:
    void PreSubclassWindow() override;

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnClick(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    BOOL OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnCustomDrawItem(NMHDR* header, LRESULT* result);
    BOOL OnHeaderCheckClick(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    // Typing in the list looks for a row by its first column's text; without an answer the list
    // view would take row 0 for every search.
    void OnFindItem(NMHDR* header, LRESULT* result);

private:
    _ITEM* Insert(std::wstring text, int image, bool leaf, int checkStatePlusOne, DWORD_PTR data, _ITEM* parent,
                  _ITEM* insertAfter);
    void Expand(_ITEM* item, bool recursive);
    void Collapse(_ITEM* item);
    void Toggle(_ITEM* item);
    // The live item of a handle; null for sentinels, stale and foreign handles.
    _ITEM* Live(const _ITEM* item) const;
    // The selected row and its item, taken before the rows change.
    struct RowSelection {
        const _ITEM* item = nullptr; // compared only, never followed: it may be gone after
        int row = -1;
    };
    RowSelection SelectionBefore() const;
    // Renumbers the rows from `first` on and tells the list view the row count. The list view
    // keeps its selection by row number: the item selected before stays selected where it moved
    // to, and a selection whose item went or was hidden is cleared.
    void RenumberRows(std::size_t first, const RowSelection& before);
    void SetCheck(_ITEM* item, int checkState);
    // The header check box follows the items; the list repaints at once.
    void UpdateHeaderCheck();
    void MakeExpandImages();
    void FetchCheckBoxRenderer();
    void EnterCheckBoxMode(bool on);
    void AttachSubclass();
    // Whether `point` (client coordinates) lies on the expand image of `item`'s row.
    bool OnExpandImage(const _ITEM& item, CPoint point) const;
    int IconWidth() const;
    // The text a cell shows: the cell-text callback's, else the stored one.
    std::wstring CellText(_ITEM* item, int column) const;
    void FreeAllItems();
    // The set-up both ways of getting a window share: full-row selection only, one selected row,
    // owner data, the expand images and, in check-box mode, the header's check box.
    void SetUpWindow();

    CImageList m_expandImages;
    bool m_checkBoxMode = false;
    // Set while CreateEx runs: the window is taken before the list view exists, and the set-up
    // waits for WM_CREATE.
    bool m_creating = false;
    // Deletes itself with the list's window, which goes before this object.
    CSubclassTreeListCtrl* m_subclass = nullptr;
    // Borrowed from the thread's renderer cache until WM_DESTROY; may be null.
    CSkinnedControlRenderer* m_checkBoxRenderer = nullptr;
    _ITEM m_root;
    // The live items, which this map owns; handles are checked against it before use.
    std::map<const _ITEM*, std::unique_ptr<_ITEM>> m_items;
    std::vector<_ITEM*> m_rows;
    RowColorCallback m_rowColor;
    CellTextCallback m_cellText;
    PointCallback m_click;
    PointCallback m_rightClick;
    PointCallback m_doubleClick;
    ItemCallback m_itemChanged;
    HeaderCheckCallback m_headerCheck;
};
