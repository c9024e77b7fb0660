/*
 * Registers a maker that builds a new CToolsDsaDlg on each call, whatever integer it is given.
 */
#include "toolspanel/pages/DsaPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsDsaDlg.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterDsaPage()
{
    RegisterSubDialogMaker(
        kDsaSubDialog, [](int) -> std::unique_ptr<CToolsRollUpSubDialog> { return std::make_unique<CToolsDsaDlg>(); });
}

}
