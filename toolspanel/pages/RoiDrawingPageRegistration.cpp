/*
 * Registers a maker that builds a new CToolsRoiDrawingTab on each call; the integer it is given
 * plays no part.
 */
#include "toolspanel/pages/RoiDrawingPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsRoiDrawingTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterRoiDrawingPage()
{
    RegisterSubDialogMaker(kRoiDrawingSubDialog, [](int) { return std::make_unique<CToolsRoiDrawingTab>(); });
}

}
