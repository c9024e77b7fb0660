/*
 * Registers the same maker under two identifiers, one page class serving both sub-dialogs.
 */
#include "toolspanel/pages/MprPagesRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsMprTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterMprPages()
{
    for (const int identifier : {kMprSubDialog, kFusionMprSubDialog})
        RegisterSubDialogMaker(identifier, [](int made) -> std::unique_ptr<CToolsRollUpSubDialog> {
            // The page receives the number the maker is called with, which lets it tell its two
            // uses apart.
            return std::make_unique<CToolsMprTab>(made);
        });
}

}
