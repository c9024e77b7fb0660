#pragma once

namespace toolspanel {
// The maker of the Tools page's rotate and flip sub-dialog, for the panel.
void RegisterRotatePage();
}
