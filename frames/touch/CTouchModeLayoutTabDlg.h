#pragma once
// The layout page of the touch panel: four check buttons that give the active pane a grid.
#include "ui/dialogs/CSetupPage.h"

class CTouchModeLayoutTabDlg : public CSetupPage {
public:
    CTouchModeLayoutTabDlg();
    ~CTouchModeLayoutTabDlg() override;

    // Places the controls once the page is in the tab list.
    void LayoutControls();
    // Marks the button of the active pane's grid.
    void UpdateChecks();
};
