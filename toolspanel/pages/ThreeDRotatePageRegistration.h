#pragma once

namespace toolspanel {
// The maker of the ThreeD page's rotate sub-dialog, for the panel.
void RegisterThreeDRotatePage();
}
