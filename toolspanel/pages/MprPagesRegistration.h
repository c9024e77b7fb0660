#pragma once

namespace toolspanel {
// The makers of the MPR sub-dialogs of the Sections and the Fusion pages, for the panel.
void RegisterMprPages();
}
