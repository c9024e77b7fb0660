/*
 * Registers a maker that builds a new segmentation tab on each call and ignores the integer it is
 * given.
 */
#include "toolspanel/pages/AutoRoiPageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterAutoRoiPage()
{
    RegisterSubDialogMaker(kAutoRoiSubDialog, [](int) { return std::make_unique<CToolsRoiSegmentationTab>(); });
}

}
