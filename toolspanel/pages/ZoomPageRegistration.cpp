/*
 * Registers the maker of CToolsZoomTab under kZoomSubDialog; a panel created before this call
 * comes up without that sub-dialog.
 */
#include "toolspanel/pages/ZoomPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsZoomTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterZoomPage()
{
    RegisterSubDialogMaker(kZoomSubDialog, [](int) { return std::make_unique<CToolsZoomTab>(); });
}

}
