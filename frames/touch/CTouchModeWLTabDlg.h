#pragma once
// The window/level page of the touch panel: press-and-hold buttons and sliders for the window
// centre, width and shape of the active image view, and its presets.
#include "ui/dialogs/CSetupPage.h"

class CTouchModeWLTabDlg : public CSetupPage {
public:
    CTouchModeWLTabDlg();
    ~CTouchModeWLTabDlg() override;

    // Places the controls once the page is in the tab list (the ranges first).
    void LayoutControls();
    // The value ranges and step limits from the active view (notification 3).
    void UpdateRanges();
    // The texts, sliders and buttons from the active view.
    void RefreshFromView();
    // Both presets back to the default preset.
    void ResetPresets();
};
