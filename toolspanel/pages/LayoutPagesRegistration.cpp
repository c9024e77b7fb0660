/*
 * Registers one maker for each of three sub-dialog identifiers. Registration itself constructs no
 * page; each call of a maker returns a new one owned by the caller, and the integer argument is
 * ignored.
 */
#include "toolspanel/pages/LayoutPagesRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsDefineLayoutTab.h"
#include "toolspanel/pages/CToolsHPTab.h"
#include "toolspanel/pages/CToolsLayoutTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterLayoutPages()
{
    RegisterSubDialogMaker(kDefineLayoutSubDialog, [](int) { return std::make_unique<CToolsDefineLayoutTab>(); });
    RegisterSubDialogMaker(kLayoutSubDialog, [](int) { return std::make_unique<CToolsLayoutTab>(); });
    RegisterSubDialogMaker(kHangingProtocolSubDialog, [](int) { return std::make_unique<CToolsHPTab>(); });
}

}
