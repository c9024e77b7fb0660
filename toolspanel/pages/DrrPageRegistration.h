#pragma once

namespace toolspanel {
// The maker of the Sections page's reprojection sub-dialog, for the panel.
void RegisterDrrPage();
}
