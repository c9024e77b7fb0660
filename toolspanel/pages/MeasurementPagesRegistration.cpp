/*
 * Binds four sub-dialog identifiers to their page classes through one template, so each
 * registration differs only in its type and identifier.
 */
#include "toolspanel/pages/MeasurementPagesRegistration.h"

#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsAnnotationsTab.h"
#include "toolspanel/pages/CToolsMeasurementsTab.h"
#include "toolspanel/pages/CToolsMsrBtnTab.h"
#include "toolspanel/pages/CToolsMsrShuttersTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <memory>

namespace toolspanel {

namespace {

// Page must derive from CToolsRollUpSubDialog and have a default constructor, as the lambda
// returns it through a base pointer and passes it nothing.
template <class Page>
void RegisterMakerOf(int identifier)
{
    RegisterSubDialogMaker(identifier,
                           [](int) -> std::unique_ptr<CToolsRollUpSubDialog> { return std::make_unique<Page>(); });
}

}

void RegisterMeasurementPages()
{
    RegisterMakerOf<CToolsAnnotationsTab>(kAnnotationsSubDialog);
    RegisterMakerOf<CToolsMeasurementsTab>(kMeasurementsSubDialog);
    RegisterMakerOf<CToolsMsrShuttersTab>(kShutterSubDialog);
    RegisterMakerOf<CToolsMsrBtnTab>(kMeasurementButtonsSubDialog);
}

}
