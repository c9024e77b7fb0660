#pragma once
// The "ComboBox" control's object: its items, selection, list and edit through the combo-box
// messages, and the overridables an owner-drawn box calls through its parent's reflection.
#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/core/CWnd.h"

#include <string>

class CComboBox : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child combo box of `parent` (CBS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Items. Each answers what its message answers: the index, the count, CB_ERR or CB_ERRSPACE.
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetLBText(int index, LPWSTR buffer) const;
    void GetLBText(int index, std::wstring& text) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data);
    void* GetItemDataPtr(int index) const;
    int FindString(int startAfter, LPCWSTR text) const;
    int FindStringExact(int startAfter, LPCWSTR text) const;
    int SelectString(int startAfter, LPCWSTR text);

    // The selection: -1 (CB_ERR) for none.
    int GetCurSel() const;
    int SetCurSel(int index);

    // The list.
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    // Index -1 is the selection field.
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    BOOL SetMinVisibleItems(int count);
    int GetMinVisible() const;
    void SetHorizontalExtent(UINT extent);
    UINT GetHorizontalExtent() const;

    // The edit of a drop-down or simple box; a drop-down list answers FALSE or CB_ERR.
    BOOL LimitText(int limit);
    // The selection's start in the low word, its end in the high word.
    DWORD GetEditSel() const;
    // -1 as the start removes the selection; -1 as the end reaches the end of the text.
    BOOL SetEditSel(int start, int end);

    // Overridables of owner-drawn boxes, called with the records the parent reflects. The
    // defaults draw and measure nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
