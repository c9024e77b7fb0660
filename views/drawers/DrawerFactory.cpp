#include "views/drawers/DrawerFactory.h"

namespace views {

std::unique_ptr<CDrawer> MakeDrawerOfKind(DrawerKind kind, CBaseView&)
{
    // Each kind gains its drawer with the class that paints it; until then the view goes
    // without that overlay.
    switch (kind) {
    case DrawerKind::Ruler:
    case DrawerKind::CutLines:
    case DrawerKind::ReferenceLine:
    case DrawerKind::CroppingCube:
    case DrawerKind::Section:
    case DrawerKind::Structure:
    case DrawerKind::Margin:
    case DrawerKind::GraphicAnnotations:
    case DrawerKind::Measurements:
    case DrawerKind::SectionLines:
    case DrawerKind::RoiConstrain:
    case DrawerKind::InformationContainer:
    case DrawerKind::QuantitativeAnalyses:
    case DrawerKind::Unknown:
        return nullptr;
    }
    return nullptr;
}

}
