#pragma once
// The bar of the grid picker's popup: the display-mode commands (stack, matrix, all, make
// default) in a row above the grid board. Its buttons keep the places worked out once when the
// bar is made; their tooltips show the label alone, and there is no image gutter.
#include "ui/menus/CQuenryPopupMenuBar.h"

#include <string>
#include <vector>

class CGridSelectorBar : public CQuenryPopupMenuBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The board's index among the bar's buttons.
    static constexpr int kBoardIndex = 4;

    CGridSelectorBar();
    ~CGridSelectorBar() override;

    // The five buttons' rectangles in bar client coordinates, then the whole bar's.
    const std::vector<CRect>& GetButtonRects() const { return m_buttonRects; }

    void AdjustLocations() override;
    CSize CalcSize(BOOL vertical) override;
    // No tooltip over the board; the command buttons' as on any bar.
    INT_PTR OnToolHitTest(POINT point, TOOLINFOW* info) const override;
    // The board has no tip text, so its tool shows nothing.
    BOOL GetButtonToolTipText(int index, std::wstring& text, std::wstring& description) override;

protected:
    int OnCreate(CREATESTRUCTW* create);

private:
    void ShowLabelOnlyToolTips();
    void BuildButtons();
    void BuildRects();

    std::vector<CRect> m_buttonRects;
};
