#pragma once
// The zoom page of the touch panel: press-and-hold zoom and pan buttons for the active image
// view, and its reset.
#include "ui/dialogs/CSetupPage.h"

class CTouchModeZoomTabDlg : public CSetupPage {
public:
    CTouchModeZoomTabDlg();
    ~CTouchModeZoomTabDlg() override;

    // Places the controls once the page is in the tab list, and looks the view up.
    void LayoutControls();
    // The page's view becomes the frame's current view (notification 3).
    void LookUpView();
    // The enabled states and the zoom text; `lookUpView` first looks the view up.
    void UpdateControls(bool lookUpView);
};
