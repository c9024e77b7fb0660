#pragma once
// The cine page of the touch panel: playing, stopping and stepping the frames of the active
// image view, the frame rate and the frame slider.
#include "ui/dialogs/CSetupPage.h"

class CImageView;

class CTouchModeCineTabDlg : public CSetupPage {
public:
    CTouchModeCineTabDlg();
    ~CTouchModeCineTabDlg() override;

    // Places the controls once the page is in the tab list, and reads its repeat configuration.
    void LayoutControls();
    // Follows the frame's active view (notification 3, and when the page is shown).
    void SyncFromActiveView();
    // Stops the cine of the active image view and gives its pane back the grid it had.
    void StopCine();
};
