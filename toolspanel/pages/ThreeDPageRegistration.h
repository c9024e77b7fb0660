#pragma once

namespace toolspanel {
// The maker of the ThreeD page's 3D sub-dialog, for the panel.
void RegisterThreeDPage();
}
