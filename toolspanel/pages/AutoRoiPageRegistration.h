#pragma once

namespace toolspanel {
// The maker of the AutoROI page's segmentation sub-dialog, for the panel.
void RegisterAutoRoiPage();
}
