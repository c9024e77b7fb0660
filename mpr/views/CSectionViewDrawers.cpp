// The overlay drawers of a section view: which it makes, in which order they paint, and the three
// of them it keeps hold of (the cropping cube and the section of a linked 3D view, whose
// highlights the view's 3D tools change, and the reference line).
#include "mpr/views/CSectionView.h"

#include "views/drawers/CDrawer.h"
#include "views/drawers/CReferenceLineDrawer.h"
#include "views/drawers/DrawerFactory.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentWorkingArea.h"

#include <array>
#include <utility>

namespace {

using views::DrawerKind;

// In painting order; the section kind's square only where the area asks for it.
constexpr std::array kSectionViewDrawers{
    DrawerKind::Ruler,
    DrawerKind::CutLines,
    DrawerKind::ReferenceLine,
    DrawerKind::CroppingCube,
    DrawerKind::Section,
    DrawerKind::Structure,
    DrawerKind::Margin,
    DrawerKind::CprPath,
    DrawerKind::SectionLines,
    DrawerKind::Measurements,
    DrawerKind::RoiConstrain,
    DrawerKind::SectionViewTypeRectangle,
    DrawerKind::InformationContainer,
};

}

void CSectionView::CreateDrawers()
{
    const CMultipleViewPane* pane = GetPane();
    const ISegmentWorkingArea* area = pane != nullptr ? pane->GetWorkingArea() : nullptr;
    // Only in the inner area of an embedded working area (the orthogonal MPR area is one) do the
    // section views mark their kind with the coloured square: the panes of other areas have no
    // frames of those colours to match.
    const bool marksKind = area != nullptr && area->GetKind() == CWorkingAreaWnd::kEmbeddedHostMode;
    for (const DrawerKind kind : kSectionViewDrawers) {
        if (kind == DrawerKind::SectionViewTypeRectangle && !marksKind)
            continue;
        std::unique_ptr<views::CDrawer> drawer = CreateDrawer(kind);
        if (!drawer)
            continue;
        auto* referenceLine =
            kind == DrawerKind::ReferenceLine ? dynamic_cast<views::CReferenceLineDrawer*>(drawer.get()) : nullptr;
        // Remembered only once the list holds it: a refused drawer is already deleted.
        if (AddDrawer(std::move(drawer)) && referenceLine != nullptr)
            m_referenceLineDrawer = referenceLine;
    }
}

std::unique_ptr<views::CDrawer> CSectionView::CreateDrawer(views::DrawerKind kind)
{
    return views::MakeDrawerOfKind(kind, *this);
}

bool CSectionView::AddDrawer(std::unique_ptr<views::CDrawer> drawer)
{
    if (drawer == nullptr)
        return false;
    const DrawerKind kind = drawer->GetDrawerKind();
    views::CDrawer* offered = drawer.get();
    // A refused drawer is deleted by the list and so never remembered.
    if (!CBitmapView::AddDrawer(std::move(drawer)))
        return false;
    if (kind == DrawerKind::CroppingCube && m_croppingBoxDrawer == nullptr)
        m_croppingBoxDrawer = offered;
    else if (kind == DrawerKind::Section && m_sectionDrawer == nullptr)
        m_sectionDrawer = offered;
    return true;
}

void CSectionView::RemoveAllDrawers()
{
    // The drawers die with the list; a rebuilt list remembers its own.
    m_croppingBoxDrawer = nullptr;
    m_sectionDrawer = nullptr;
    m_referenceLineDrawer = nullptr;
    CBitmapView::RemoveAllDrawers();
}
