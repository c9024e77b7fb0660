/*
 * Registers a maker that builds a new CToolsMipTab on each call and ignores its integer argument.
 */
#include "toolspanel/pages/MipPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsMipTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterMipPage()
{
    RegisterSubDialogMaker(kMipSubDialog, [](int) { return std::make_unique<CToolsMipTab>(); });
}

}
