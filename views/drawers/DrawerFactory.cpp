#include "views/drawers/DrawerFactory.h"

namespace views {

std::unique_ptr<CDrawer> MakeDrawerOfKind(ViewServices::DrawerKind kind, CBaseView&)
{
    using Kind = ViewServices::DrawerKind;
    // Each kind gains its drawer with the class that paints it; until then the view goes
    // without that overlay.
    switch (kind) {
    case Kind::Ruler:
    case Kind::CutLines:
    case Kind::ReferenceLine:
    case Kind::CroppingCube:
    case Kind::Section:
    case Kind::Structure:
    case Kind::Margin:
    case Kind::GraphicAnnotations:
    case Kind::Measurements:
    case Kind::SectionLines:
    case Kind::RoiConstrain:
    case Kind::InformationContainer:
    case Kind::QuantitativeAnalyses:
    case Kind::Unknown:
        return nullptr;
    }
    return nullptr;
}

ViewServices::DrawerKind KindOfDrawer(const CDrawer&)
{
    // No drawer of the factory exists yet.
    return ViewServices::DrawerKind::Unknown;
}

}
