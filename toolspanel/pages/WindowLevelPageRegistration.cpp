/*
 * Registers a maker that creates a new CToolsWLTab at each call and hands its ownership to the
 * caller, ignoring the identifier argument.
 */
#include "toolspanel/pages/WindowLevelPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsWLTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterWindowLevelPage()
{
    RegisterSubDialogMaker(
        kWlSubDialog, [](int) -> std::unique_ptr<CToolsRollUpSubDialog> { return std::make_unique<CToolsWLTab>(); });
}

}
