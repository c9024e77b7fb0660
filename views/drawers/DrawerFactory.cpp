#include "views/drawers/DrawerFactory.h"

#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CMeasurementsDrawer.h"

namespace views {

std::unique_ptr<CDrawer> MakeDrawerOfKind(DrawerKind kind, CBaseView& view)
{
    // Each kind gains its drawer with the class that paints it; until then the view goes
    // without that overlay.
    switch (kind) {
    case DrawerKind::InformationContainer:
        return std::make_unique<CInformationContainerDrawer>(&view);
    case DrawerKind::Measurements:
        return std::make_unique<CMeasurementsDrawer>();
    case DrawerKind::Ruler:
    case DrawerKind::CutLines:
    case DrawerKind::ReferenceLine:
    case DrawerKind::CroppingCube:
    case DrawerKind::Section:
    case DrawerKind::Structure:
    case DrawerKind::Margin:
    case DrawerKind::GraphicAnnotations:
    case DrawerKind::SectionLines:
    case DrawerKind::RoiConstrain:
    case DrawerKind::QuantitativeAnalyses:
    case DrawerKind::Unknown:
        return nullptr;
    }
    return nullptr;
}

}
