/*
 * Registers two separate makers, one for the structure list and one for the properties; each call
 * builds a new page and ignores the integer argument.
 */
#include "toolspanel/pages/RoiListPagesRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsRoiPropertiesTab.h"
#include "toolspanel/pages/CToolsRoisTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterRoiListPages()
{
    RegisterSubDialogMaker(kRoiSubDialog, [](int) { return std::make_unique<CToolsRoisTab>(); });
    RegisterSubDialogMaker(kRoiPropertiesSubDialog, [](int) { return std::make_unique<CToolsRoiPropertiesTab>(); });
}

}
