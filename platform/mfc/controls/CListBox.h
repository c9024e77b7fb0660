#pragma once
// The "ListBox" control's object: its items, selection and scrolling through the list-box
// messages, and the overridables an owner-drawn or keyboard-handling box calls through its
// parent's reflection.
#include "platform/controls/ListBoxMessages.h"
#include "platform/mfc/core/CWnd.h"

#include <string>

class CListBox : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child list box of `parent` (LBS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Items. Each answers what its message answers: the index, the count, LB_ERR or LB_ERRSPACE.
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetText(int index, LPWSTR buffer) const;
    void GetText(int index, std::wstring& text) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data);
    void* GetItemDataPtr(int index) const;
    int FindString(int startAfter, LPCWSTR text) const;
    int FindStringExact(int startAfter, LPCWSTR text) const;
    int SelectString(int startAfter, LPCWSTR text);

    // Selection: single-selection boxes by the current item, multiple-selection ones by items.
    int SetCurSel(int index);
    int GetCurSel() const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSel(int index) const;
    int GetSelCount() const;
    int GetSelItems(int maximum, int* items) const;
    int SelItemRange(BOOL select, int first, int last);
    int SetCaretIndex(int index, BOOL scroll = TRUE);
    int GetCaretIndex() const;
    void SetAnchorIndex(int index);
    int GetAnchorIndex() const;

    // The view.
    int SetTopIndex(int index);
    int GetTopIndex() const;
    int GetItemRect(int index, RECT* rect) const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    // The item nearest the point (client coordinates); `outside` says it lies outside the items.
    UINT ItemFromPoint(POINT point, BOOL& outside) const;
    void SetHorizontalExtent(int extent);
    int GetHorizontalExtent() const;

    // Overridables of owner-drawn boxes, called with the records the parent reflects. The
    // defaults draw and measure nothing, order every pair as equal and forget nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);
    virtual int CompareItem(COMPAREITEMSTRUCT* item);
    virtual void DeleteItem(DELETEITEMSTRUCT* item);
    // With LBS_WANTKEYBOARDINPUT: a key or character at the caret item `index`; the answer is
    // -2 (handled), -1 (the box handles it) or the item to go to. The defaults answer -1.
    virtual int VKeyToItem(UINT key, UINT index);
    virtual int CharToItem(UINT character, UINT index);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
