#pragma once

namespace toolspanel {
// The maker of the ROI page's drawing sub-dialog, for the panel.
void RegisterRoiDrawingPage();
}
