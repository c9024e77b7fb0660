#pragma once
// The makers of the Layout page's sub-dialogs: define layout, layouts and hanging protocols.

namespace toolspanel {

void RegisterLayoutPages();

}
