/*
 * Registers a maker that builds a new CToolsDrrTab on each call; the maker's integer argument is
 * not used.
 */
#include "toolspanel/pages/DrrPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsDrrTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterDrrPage()
{
    RegisterSubDialogMaker(
        kDrrSubDialog, [](int) -> std::unique_ptr<CToolsRollUpSubDialog> { return std::make_unique<CToolsDrrTab>(); });
}

}
