#pragma once

namespace toolspanel {
// The makers of the ROI page's structure list and properties sub-dialogs, for the panel.
void RegisterRoiListPages();
}
