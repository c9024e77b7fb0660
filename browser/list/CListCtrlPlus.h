#pragma once
// The list control of the studies list and of its embedded series lists: a skinned list that
// knows the studies-list row owning it, and passes wheel turns to the window holding it so that
// an embedded list scrolls its studies list by whole rows.
#include "ui/controls/CListCtrlEx.h"

class CListCtrlPlus : public CListCtrlEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Posted to the holder with the wheel delta (sign-extended) as wParam and 0 as lParam.
    static constexpr UINT kWheelForwardMessage = WM_USER + 18;

    CListCtrlPlus();
    ~CListCtrlPlus() override;

    // The window standing in the list's place among its holder's children: the skin's wrapper
    // once the list lives in one, else the list itself.
    HWND GetPlacedWindow();
    // The window that holds the list: the parent of the placed window.
    HWND GetHolder();

    // The studies-list row that owns an embedded series list; -1 for a list no row owns.
    int m_ownerRow = -1;

protected:
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
};
