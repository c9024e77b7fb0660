/*
 * Ties kThreeDRotateSubDialog to a maker of CTools3DRotateTab; the panel leaves the sub-dialog out
 * if its GetIdentifier differs from that constant.
 */
#include "toolspanel/pages/ThreeDRotatePageRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CTools3DRotateTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

void RegisterThreeDRotatePage()
{
    RegisterSubDialogMaker(kThreeDRotateSubDialog, [](int) { return std::make_unique<CTools3DRotateTab>(); });
}

}
