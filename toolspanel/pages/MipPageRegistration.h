#pragma once

namespace toolspanel {
// The maker of the Sections page's intensity projection sub-dialog, for the panel.
void RegisterMipPage();
}
