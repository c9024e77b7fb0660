#pragma once
// The layout page of the touch panel: four check buttons that give the active pane a grid.
#include "frames/touch/CTouchModeTabPage.h"
#include "ui/controls/CButtonEx.h"

class CDataExchange;

class CTouchModeLayoutTabDlg : public CTouchModeTabPage {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The grid each button gives, with its control and pictures.
    struct LayoutButton {
        int id;
        int columns;
        int rows;
    };
    static constexpr LayoutButton kLayouts[] = {{1684, 1, 1}, {1688, 2, 2}, {1689, 2, 1}, {1690, 3, 3}};

    CTouchModeLayoutTabDlg();
    ~CTouchModeLayoutTabDlg() override;

    BOOL OnInitDialog() override;

    // Places the controls once the page is in the tab list.
    void LayoutControls();
    // Marks the button of the active pane's grid.
    void UpdateChecks();
    // The grid of button `index` (0 to 3) goes to the active pane.
    void ApplyLayout(int index);

    CButtonEx& GetLayoutButton(int index) { return m_buttons[index]; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    bool AllControlsBound() const override;
    // The touch frame gives the active view the page's view mode, studies open or not.
    void OnPageShown() override;

private:
    void OnLayout1() { ApplyLayout(0); }
    void OnLayout2() { ApplyLayout(1); }
    void OnLayout3() { ApplyLayout(2); }
    void OnLayout4() { ApplyLayout(3); }

    void MarkOnly(int index);

    CButtonEx m_buttons[4];
};
