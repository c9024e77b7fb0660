// The overlay objects of an image view: which it makes, which it remembers, and dragging a face
// of a linked 3D view's cropping box through the remembered cropping-cube drawer.
#include "views/image/CImageView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "views/drawers/CDrawer.h"
#include "views/drawers/DrawerFactory.h"
#include "views/neighbours/ThreeDViews.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <array>

namespace {

using FactoryDrawerKind = views::DrawerKind;

// A pane of this tag shows its images without the lines and boxes of other views.
constexpr std::int32_t kPaneWithoutCrossReferences = 2;

// These five kinds draw the lines and boxes of other views. CreateDrawers leaves them out in a
// pane that carries the tag above, so a new kind of that sort has to be listed here as well.
bool IsCrossReferenceDrawer(FactoryDrawerKind kind)
{
    return kind == FactoryDrawerKind::CutLines || kind == FactoryDrawerKind::ReferenceLine ||
           kind == FactoryDrawerKind::CroppingCube || kind == FactoryDrawerKind::Section ||
           kind == FactoryDrawerKind::SectionLines;
}

}

// Walks the table below, makes a drawer for each kind and hands it to AddDrawer, which gives
// ownership to the base class. The cropping-cube and section drawers are remembered inside
// AddDrawer, the reference-line drawer only here.
void CImageView::CreateDrawers()
{
    // In painting order.
    static constexpr std::array kinds{
        FactoryDrawerKind::Ruler,
        FactoryDrawerKind::CutLines,
        FactoryDrawerKind::ReferenceLine,
        FactoryDrawerKind::CroppingCube,
        FactoryDrawerKind::Section,
        FactoryDrawerKind::Structure,
        FactoryDrawerKind::Margin,
        FactoryDrawerKind::GraphicAnnotations,
        FactoryDrawerKind::Measurements,
        FactoryDrawerKind::SectionLines,
        FactoryDrawerKind::RoiConstrain,
        FactoryDrawerKind::InformationContainer,
        FactoryDrawerKind::QuantitativeAnalyses,
    };
    // A view without a pane counts as one that shows cross references. In a pane of tag 2, eight
    // of the thirteen kinds remain.
    const bool crossReferences = GetPane() == nullptr || GetPane()->GetTag() != kPaneWithoutCrossReferences;
    for (const FactoryDrawerKind kind : kinds) {
        if (!crossReferences && IsCrossReferenceDrawer(kind))
            continue;
        std::unique_ptr<views::CDrawer> drawer = CreateDrawer(kind);
        if (!drawer)
            continue;
        // The raw pointer is taken before the move empties the unique_ptr, and it is stored only
        // when AddDrawer reports success, since a refused drawer is already gone.
        views::CDrawer* made = drawer.get();
        // The base deletes a drawer it refuses.
        if (AddDrawer(std::move(drawer)) && kind == FactoryDrawerKind::ReferenceLine)
            m_referenceLineDrawer = made;
    }
}

std::unique_ptr<views::CDrawer> CImageView::CreateDrawer(views::DrawerKind kind)
{
    return views::MakeDrawerOfKind(kind, *this);
}

bool CImageView::AddDrawer(std::unique_ptr<views::CDrawer> drawer)
{
    if (drawer == nullptr)
        return false;
    // Kind and address are read before the move, because after a refusal the drawer can no longer
    // be asked.
    const FactoryDrawerKind kind = drawer->GetDrawerKind();
    views::CDrawer* offered = drawer.get();
    if (!CBaseView::AddDrawer(std::move(drawer)))
        return false;
    // The first accepted drawer of each kind stays remembered; a second one joins the list but
    // does not replace it.
    if (kind == FactoryDrawerKind::CroppingCube && m_croppingCubeDrawer == nullptr)
        m_croppingCubeDrawer = offered;
    else if (kind == FactoryDrawerKind::Section && m_sectionDrawer == nullptr)
        m_sectionDrawer = offered;
    return true;
}

// The remembered pointers own nothing, so they are cleared before the base destroys the drawers. A
// pointer kept past that would dangle, and AddDrawer would not remember the replacement, as it
// fills only null pointers.
void CImageView::RemoveAllDrawers()
{
    // The drawers die with the list; a rebuilt list remembers its own.
    m_croppingCubeDrawer = nullptr;
    m_sectionDrawer = nullptr;
    m_referenceLineDrawer = nullptr;
    CBaseView::RemoveAllDrawers();
}

bool CImageView::IsReferenceLineDrawerOn() const
{
    return m_referenceLineDrawer != nullptr && m_referenceLineDrawer->IsVisible();
}

// Turns a view point into patient coordinates through the image plane and moves the face selected
// in the cropping-cube drawer there, in the linked 3D view. Returns false, without redrawing or
// notifying, when a precondition is missing or the 3D view refuses.
bool CImageView::MoveCropFaceFromView(POINT point)
{
    CBaseView* linked = FindLinkedView();
    const ImagePtr image = GetCurrentImage();
    if (linked == nullptr || m_croppingCubeDrawer == nullptr || !image)
        return false;
    const ImagePlaneGeometry* plane = image->GetPlaneGeometry();
    if (plane == nullptr || !plane->IsValid())
        return false;
    const int face = m_croppingCubeDrawer->GetSelectedCropFace();
    const zolib::Point3 patient = plane->ImageToPatient(ToImagePoint(point));
    // The high bit of GetKeyState means the key is down; the low bit is only its toggle state.
    const bool ctrlHeld = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (!views::GetThreeDViewServices().MoveCropFaceOf3DView(*linked, patient.x, patient.y, patient.z, face, ctrlHeld))
        return false;
    // RDW_UPDATENOW repaints this window before the call returns, so the notification goes out
    // after the new box position is painted.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(this),
                                          reinterpret_cast<UINT_PTR>(linked));
    return true;
}
