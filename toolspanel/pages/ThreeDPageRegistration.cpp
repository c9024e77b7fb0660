/*
 * Registers the maker of CTools3DTab; the panel looks it up while handling WM_CREATE, so a later
 * registration misses that panel.
 */
#include "toolspanel/pages/ThreeDPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CTools3DTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterThreeDPage()
{
    RegisterSubDialogMaker(kThreeDSubDialog, [](int) -> std::unique_ptr<CToolsRollUpSubDialog> {
        return std::make_unique<CTools3DTab>();
    });
}

}
