/*
 * Registers a maker that builds a new CToolsRotateTab on each call, without using its integer
 * argument.
 */
#include "toolspanel/pages/RotatePageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsRotateTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterRotatePage()
{
    RegisterSubDialogMaker(kRotateSubDialog, [](int) { return std::make_unique<CToolsRotateTab>(); });
}

}
