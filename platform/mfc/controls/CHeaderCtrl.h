#pragma once
// The header control's object: its items, order, layout and hit tests through the header
// messages, and DrawItem for owner-drawn items, called with the record its parent reflects.
#include "platform/controls/HeaderMessages.h"
#include "platform/mfc/core/CWnd.h"

class CImageList;

class CHeaderCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child header of `parent` (HDS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const;
    // Each answers what its message answers: the index, TRUE or FALSE, or -1.
    int InsertItem(int index, HDITEMW* item);
    BOOL DeleteItem(int index);
    BOOL GetItem(int index, HDITEMW* item) const;
    BOOL SetItem(int index, HDITEMW* item);
    BOOL Layout(HDLAYOUT* layout);
    int HitTest(HDHITTESTINFO* test);
    BOOL GetItemRect(int index, RECT* rect) const;
    int OrderToIndex(int order) const;
    BOOL GetOrderArray(int* order, int count) const;
    BOOL SetOrderArray(int count, int* order);
    // The previous list, as a temporary object; null when there was none.
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const;
    int SetBitmapMargin(int width);
    int GetBitmapMargin() const;

    // Draws an owner-drawn item; the default draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
