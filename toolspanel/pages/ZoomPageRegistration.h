#pragma once

namespace toolspanel {
// The maker of the Tools page's zoom sub-dialog, for the panel.
void RegisterZoomPage();
}
