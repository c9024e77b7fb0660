#pragma once
// The maker of the Tools page's window/level sub-dialog.

namespace toolspanel {

void RegisterWindowLevelPage();

}
