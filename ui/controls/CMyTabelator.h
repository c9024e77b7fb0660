#pragma once
// A tab control that hosts one dialog per tab: each tab's item parameter is its page, the page of
// the selected tab is shown, and a page may refuse to be left.
#include "ui/controls/CTabCtrlEx.h"

class ITabPage;

class CMyTabelator : public CTabCtrlEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CMyTabelator() = default;
    ~CMyTabelator() override;

    // A tab titled with the page's window text, at `index` (-1, negative or beyond the count:
    // appended), with `image` from the image list (-1: none); the pages are moved over the page
    // area. The page stays its owner's: it must outlive its tab. False for a null page or a
    // refused insertion.
    BOOL AddPage(ITabPage* page, int image = -1, int index = -1);
    // Selects a tab with the selection notifications a click sends; the previous selection, -1
    // when the selection did not change to `index`.
    int SelectPage(int index);
    // The page of a tab; null for none.
    ITabPage* GetPage(int index) const;

protected:
    void OnSelChanging(NMHDR* header, LRESULT* result);
    void OnSelChange(NMHDR* header, LRESULT* result);
};
