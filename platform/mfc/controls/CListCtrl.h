#pragma once
// The list view control's object: members over the list messages, the header child as a
// CHeaderCtrl, iteration over the selected items, and DrawItem for owner drawing (empty: report
// lists here are custom-drawn).
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/controls/CEdit.h"
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/Position.h"

#include <memory>
#include <string>

class CImageList;

class CListCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CListCtrl() = default;
    ~CListCtrl() override;

    // A child list of `parent` (LVS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Columns. Each answers what its message answers: the index, -1, TRUE or FALSE.
    int InsertColumn(int index, const LVCOLUMNW* column);
    int InsertColumn(int index, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int index);
    BOOL GetColumn(int index, LVCOLUMNW* column) const;
    BOOL SetColumn(int index, const LVCOLUMNW* column);
    int GetColumnWidth(int index) const;
    BOOL SetColumnWidth(int index, int width);
    BOOL GetColumnOrderArray(int* order, int count) const;
    BOOL SetColumnOrderArray(int count, int* order);
    // The header child, as a temporary object unless the program attached one; null without a
    // header.
    CHeaderCtrl* GetHeaderCtrl() const;

    // Items.
    int InsertItem(const LVITEMW* item);
    int InsertItem(int index, LPCWSTR text);
    int InsertItem(int index, LPCWSTR text, int image);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEMW* item) const;
    BOOL SetItem(const LVITEMW* item);
    std::wstring GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPWSTR buffer, int size) const;
    BOOL SetItemText(int index, int subItem, LPCWSTR text);
    UINT GetItemState(int index, UINT mask) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, LVITEMW* item);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    int GetItemCount() const;
    BOOL SetItemCount(int count);
    BOOL SetItemCountEx(int count, DWORD flags = 0);
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;
    // The selected items in order: the first position, then each GetNextSelectedItem answers an
    // item and moves the position on (null after the last).
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    UINT GetCallbackMask() const;
    BOOL SetCallbackMask(UINT mask);
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR value);

    // The view.
    BOOL EnsureVisible(int index, BOOL partialOk);
    BOOL Scroll(SIZE size);
    BOOL RedrawItems(int first, int last);
    BOOL Update(int index);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int GetHotItem() const;
    int GetStringWidth(LPCWSTR text) const;
    BOOL GetItemRect(int index, RECT* rect, UINT kind) const;
    BOOL GetSubItemRect(int index, int subItem, int kind, RECT& rect) const;
    int HitTest(LVHITTESTINFO* test) const;
    int HitTest(POINT point, UINT* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* test);

    // Look.
    DWORD SetExtendedStyle(DWORD styles);
    DWORD GetExtendedStyle() const;
    // The previous list, as a temporary object; null when there was none.
    CImageList* SetImageList(CImageList* images, int kind);
    CImageList* GetImageList(int kind) const;
    BOOL SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    BOOL SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    BOOL SetTextBkColor(COLORREF colour);
    COLORREF GetTextBkColor() const;
    // The previous tooltip window.
    HWND SetToolTips(HWND tooltip);
    HWND GetToolTips() const;

    // The label editor: opened on the item, and the object of the open one (null when none is
    // open): the program's own object when it subclassed the editor, else one the list keeps.
    CEdit* EditLabel(int index);
    CEdit* GetEditControl() const;

    // Owner drawing: nothing to draw by default.
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The object GetHeaderCtrl answers when the program attached none: it names the header
    // without owning it.
    mutable std::unique_ptr<CHeaderCtrl> m_headerObject;
    // Likewise for the label editor.
    mutable std::unique_ptr<CEdit> m_editObject;
    CEdit* EditObject(HWND editor) const;
};
