#pragma once
// The maker of the DSA page's subtraction sub-dialog.

namespace toolspanel {

void RegisterDsaPage();

}
