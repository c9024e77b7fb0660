#include "toolspanel/ToolsPanelRegistration.h"

#include "frames/neighbours/ToolsPanel.h"
#include "toolspanel/FusionPageQueries.h"
#include "toolspanel/ToolsPanelImplementation.h"
#include "toolspanel/pages/AutoRoiPageRegistration.h"
#include "toolspanel/pages/CToolsCineTab.h"
#include "toolspanel/pages/CToolsFilterTab.h"
#include "toolspanel/pages/CToolsFusionTab.h"
#include "toolspanel/pages/DrrPageRegistration.h"
#include "toolspanel/pages/DsaPageRegistration.h"
#include "toolspanel/pages/LayoutPagesRegistration.h"
#include "toolspanel/pages/MeasurementPagesRegistration.h"
#include "toolspanel/pages/MipPageRegistration.h"
#include "toolspanel/pages/MprPagesRegistration.h"
#include "toolspanel/pages/RoiDrawingPageRegistration.h"
#include "toolspanel/pages/RoiListPagesRegistration.h"
#include "toolspanel/pages/RotatePageRegistration.h"
#include "toolspanel/pages/ThreeDPageRegistration.h"
#include "toolspanel/pages/ThreeDRotatePageRegistration.h"
#include "toolspanel/pages/WindowLevelPageRegistration.h"
#include "toolspanel/pages/ZoomPageRegistration.h"

#include <memory>

namespace toolspanel {

void RegisterToolsPanel()
{
    SetToolsPanelServices(std::make_unique<ToolsPanelImplementation>());
    RegisterCineTab();
    RegisterFilterTab();
    RegisterRotatePage();
    RegisterLayoutPages();
    RegisterMeasurementPages();
    RegisterFusionPage();
    RegisterFusionPageQueries();
    RegisterDsaPage();
    RegisterMprPages();
    RegisterMipPage();
    RegisterThreeDPage();
    RegisterThreeDRotatePage();
    RegisterWindowLevelPage();
    RegisterZoomPage();
    RegisterDrrPage();
    RegisterAutoRoiPage();
    RegisterRoiDrawingPage();
    RegisterRoiListPages();
}

}
