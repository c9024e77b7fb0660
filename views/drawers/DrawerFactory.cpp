/*
 * Maps a drawer kind to a newly made drawer object, which the caller owns. It keeps no state, so
 * two calls with the same kind give two separate drawers.
 */
#include "views/drawers/DrawerFactory.h"

#include "views/drawers/CCutLinesDrawer.h"
#include "views/drawers/CGraphicAnnotationsDrawer.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CMarginDrawer.h"
#include "views/drawers/CMeasurementsDrawer.h"
#include "views/drawers/CROIConstrainDrawer.h"
#include "views/drawers/CReferenceLineDrawer.h"
#include "views/drawers/CRulerDrawer.h"
#include "views/drawers/CSectionLinesDrawer.h"
#include "views/drawers/CSectionViewTypeRectangleDrawer.h"
#include "views/drawers/CStructureDrawer.h"

namespace views {

std::unique_ptr<CDrawer> MakeDrawerOfKind(DrawerKind kind, CBaseView& view)
{
    // Each kind gains its drawer with the class that paints it; until then the view goes
    // without that overlay.
    switch (kind) {
    case DrawerKind::InformationContainer:
        // Of the drawers made here, this one alone receives the view at construction; the others
        // are built without arguments and know no view yet when they are returned.
        return std::make_unique<CInformationContainerDrawer>(&view);
    case DrawerKind::Measurements:
        return std::make_unique<CMeasurementsDrawer>();
    case DrawerKind::Ruler:
        return std::make_unique<CRulerDrawer>();
    case DrawerKind::CutLines:
        return std::make_unique<CCutLinesDrawer>();
    case DrawerKind::ReferenceLine:
        return std::make_unique<CReferenceLineDrawer>();
    case DrawerKind::SectionLines:
        return std::make_unique<CSectionLinesDrawer>();
    case DrawerKind::Structure:
        return std::make_unique<CStructureDrawer>();
    case DrawerKind::Margin:
        return std::make_unique<CMarginDrawer>();
    case DrawerKind::GraphicAnnotations:
        return std::make_unique<CGraphicAnnotationsDrawer>();
    case DrawerKind::RoiConstrain:
        return std::make_unique<CROIConstrainDrawer>();
    case DrawerKind::SectionViewTypeRectangle:
        return std::make_unique<CSectionViewTypeRectangleDrawer>();
    // These kinds are valid requests that yield null, so a caller has to test the result before
    // using it. A kind that gains a drawer moves out of this group to a case of its own.
    case DrawerKind::CroppingCube:
    case DrawerKind::Section:
    case DrawerKind::QuantitativeAnalyses:
    case DrawerKind::CprPath:
    case DrawerKind::Unknown:
        return nullptr;
    }
    // Reached only by a value that matches no case above, such as an integer cast to DrawerKind;
    // it gets null as well.
    return nullptr;
}

}
