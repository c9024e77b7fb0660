/*
 * Paints the margins of those structures, among all open studies, whose images are the given
 * series. DrawSeriesStructures selects them and DrawMargin drops the ones that are hidden or have
 * no margin before handing the rest to the base drawer's geometry painting.
 */
#include "views/drawers/CMarginDrawer.h"

#include "frames/neighbours/Rois.h"
#include "objectmodel/Series.h"
#include "platform/gdi/PenFunctions.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "views/neighbours/Structures.h"

namespace views {

void CMarginDrawer::DrawSeriesStructures(const utility::intrusive_ptr<odm::Series>& series, CDC& dc,
                                         const odm::CorrelationBase_C* correlation)
{
    if (!series)
        return;
    RoiServices& rois = GetRoiServices();
    for (const utility::intrusive_ptr<IStructure>& structure : OpenStudies().GetAllStructures())
        if (structure && rois.GetStructureImages(*structure) == series)
            DrawMargin(dc, *structure, correlation);
}

void CMarginDrawer::DrawMargin(CDC& dc, IStructure& structure, const odm::CorrelationBase_C* correlation)
{
    RoiServices& rois = GetRoiServices();
    // A correlation means the structures come from another series than the view's own, and no
    // margin is drawn then.
    if (correlation != nullptr || !rois.HasMargin(structure) || !rois.IsVisible(structure) ||
        !rois.IsMarginVisible(structure))
        return;
    DrawGeometry(dc, StructureGeometry{utility::intrusive_ptr<IStructure>(&structure), true}, nullptr);
}

platform::GdiHandle<HPEN> CMarginDrawer::CreatePen(std::uint32_t colorValue, StructurePenKind, int)
{
    const LOGBRUSH brush{BS_SOLID, DarkColorOf(colorValue), 0};
    // One unit on, three off; a geometric pen counts these in logical units.
    const DWORD dashes[] = {1, 3};
    return platform::GdiHandle<HPEN>(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, &brush, 2, dashes));
}

}
