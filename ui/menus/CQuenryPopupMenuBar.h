#pragma once
// The bar inside the program's popup menus. Beside the class library's popup bar it builds its
// items through the program's item classes, hands mouse, key and command events to custom items,
// can act as a choice list (a default item always highlighted, the prompt kept idle), draws the
// separators between its columns and may fix its row height, column width and popup width.
#include "platform/mfc/bars/CMFCPopupMenuBar.h"

class CQuenryCustomMenuButton;

class CQuenryPopupMenuBar : public CMFCPopupMenuBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CQuenryPopupMenuBar();
    ~CQuenryPopupMenuBar() override;

    // --- Accessibility: child 0 the bar, child k the k-th item ---------------------------------------

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // --- Slots of the class library ------------------------------------------------------------------

    // A copied item goes in through InsertCopiedMenuButton.
    int InsertButton(const CMFCToolBarButton& button, INT_PTR index = -1) override;
    using CMFCPopupMenuBar::InsertButton;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    void OnFillBackground(CDC* dc) override;
    void OnChangeHot(int hot) override;
    BOOL OnSendCommand(const CMFCToolBarButton* button) override;
    BOOL OnKey(UINT key) override;
    void ShowCommandMessageString(UINT command) override;
    BOOL IsHighlightKeptOnMouseLeave() const override;

    // --- Members ------------------------------------------------------------------------------------------

    // Turns the bar into a choice list: a default item always highlighted, no image side bar,
    // the popup scrolling within `maxHeight` pixels (-1: the work area).
    void SetChoiceListMode(int maxHeight);
    // The width of the popup that holds the bar, whatever its items' texts (-1: their natural
    // width). Set before the popup is created; also passed to the popup when it is the program's.
    void SetPopupMenuWidth(int width);
    int GetPopupMenuWidth() const { return m_nPopupMenuWidth; }

    // Highlights the first checked item, else the first item, when nothing is highlighted and
    // the bar is a choice list (the popup calls it once the bar is filled).
    void HighlightDefaultItem();

    BOOL m_bDefaultItem = FALSE; // a choice list: the highlight never leaves it
    int m_nRowHeight = -1;       // pixels; -1: the class library's
    int m_nColumnWidth = -1;     // pixels; -1: the class library's

protected:
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

    // The custom item at `index`; null for any other item or index.
    CQuenryCustomMenuButton* CustomButton(int index) const;

    int m_nPopupMenuWidth = -1;

private:
    bool m_bPopupMenuWidthSet = false;
    int m_iLastHot = -1; // the last item made hot, for a choice list losing its hot item

    friend class CQuenryPopupMenu;
};
