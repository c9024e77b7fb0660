#pragma once
// The tree view's object: its items, their walks, selection, expansion, hit tests, sizes and
// colours through the tree view messages.
#include "platform/controls/TreeViewMessages.h"
#include "platform/mfc/core/CWnd.h"

#include <string>

class CImageList;

class CTreeCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child tree view of `parent` (TVS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Each answers the new item, or null when the parent or the place is no item.
    HTREEITEM InsertItem(TVINSERTSTRUCTW* insert);
    HTREEITEM InsertItem(LPCWSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    BOOL GetItem(TVITEMW* item) const;
    BOOL SetItem(TVITEMW* item);
    std::wstring GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCWSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    BOOL ItemHasChildren(HTREEITEM item) const;

    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
    HTREEITEM GetLastVisibleItem() const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM item);
    BOOL SelectSetFirstVisible(HTREEITEM item);
    BOOL Expand(HTREEITEM item, UINT code);
    BOOL EnsureVisible(HTREEITEM item);

    HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* test) const;
    BOOL GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const;
    UINT GetCount() const;
    UINT GetVisibleCount() const;
    void SetIndent(UINT indent);
    UINT GetIndent() const;
    // The previous height.
    SHORT SetItemHeight(SHORT height);
    SHORT GetItemHeight() const;
    // Each answers the previous colour; -1 (CLR_DEFAULT for lines) is the system's.
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetLineColor(COLORREF colour = CLR_DEFAULT);
    COLORREF GetLineColor() const;
    // `which`: TVSIL_NORMAL or TVSIL_STATE; the previous list as a temporary object.
    CImageList* SetImageList(CImageList* images, int which);
    CImageList* GetImageList(int which) const;
};
