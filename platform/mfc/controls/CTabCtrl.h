#pragma once
// The tab control's object: its tabs, selection, layout and hit tests through the tab messages,
// and DrawItem for owner-drawn tabs, called with the record its parent reflects.
#include "platform/controls/TabMessages.h"
#include "platform/mfc/core/CWnd.h"

class CImageList;

class CTabCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child tab control of `parent` (TCS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // A tab with text only; the new tab's index or -1.
    LONG InsertItem(int index, LPCWSTR text);
    LONG InsertItem(int index, TCITEMW* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL GetItem(int index, TCITEMW* item) const;
    BOOL SetItem(int index, TCITEMW* item);
    int GetItemCount() const;
    int GetCurSel() const;
    // The previous selection, -1 for an index outside the tabs. Nothing is told to the parent.
    int SetCurSel(int index);
    int GetCurFocus() const;
    void SetCurFocus(int index);
    BOOL GetItemRect(int index, RECT* rect) const;
    int HitTest(TCHITTESTINFO* test) const;
    // TRUE: from a page rectangle to the control's; FALSE: the reverse.
    void AdjustRect(BOOL larger, RECT* rect);
    // The previous size.
    SIZE SetItemSize(SIZE size);
    void SetPadding(SIZE size);
    int GetRowCount() const;
    // The previous list, as a temporary object; null when there was none.
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const;
    HWND GetToolTips() const;
    void SetToolTips(HWND tooltip);

    // Draws an owner-drawn tab; the default draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
