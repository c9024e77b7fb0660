/*
 * Paints the graphic annotations of the image that a view currently shows, through a GDI+ graphics
 * made for that one paint. Draw passes a row of checks, lets AnnotationsToDraw pick the set, and
 * hands it with the layer filter to the presentation state services. A set or layer given earlier
 * takes effect at the next Draw, since the setters only store it.
 */
#include "views/drawers/CGraphicAnnotationsDrawer.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Slice_C.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/mfc/core/CDC.h"
#include "settings/ViewKindSettings.h"
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadStatus.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/image/CImageView.h"
#include "views/neighbours/PresentationStates.h"

namespace views {

bool CGraphicAnnotationsDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, {frames::ViewType::Image}))
        return false;
    return CDrawer::Attach(view);
}

void CGraphicAnnotationsDrawer::SetGraphicAnnotations(const void* annotations)
{
    m_givenAnnotations = static_cast<const CImageGraphicAnnotations*>(annotations);
}

// A current image is needed even for a handed-in set, because the image test comes first. An image
// that is not a Slice_C has no set of its own, so the result is null unless one was handed in.
const CImageGraphicAnnotations* CGraphicAnnotationsDrawer::AnnotationsToDraw() const
{
    auto* imageView = dynamic_cast<CImageView*>(m_view);
    const utility::intrusive_ptr<odm::Image> image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    if (!image)
        return nullptr;
    if (m_givenAnnotations != nullptr)
        return m_givenAnnotations;
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    return slice != nullptr ? &slice->GetGraphicAnnotations() : nullptr;
}

void CGraphicAnnotationsDrawer::Draw(CDC* dc)
{
    if (m_view == nullptr || dc == nullptr)
        return;
    // The overlay switch is read only while the filter is empty; a named layer is drawn even with
    // overlays hidden.
    if (m_layerFilter.empty() && !Settings::GetOverlaysVisibile(m_view->GetFrame(), Settings::TouchMode::OwnKeys))
        return;
    if (dynamic_cast<CImageView*>(m_view) == nullptr || ::IsWindow(m_view->m_hWnd) == FALSE)
        return;
    // Annotations are placed on the image as it is shown: none until its data is all there.
    if (m_view->GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::detail::Status::Loaded)
        return;
    const CImageGraphicAnnotations* annotations = AnnotationsToDraw();
    if (annotations == nullptr)
        return;
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) != Gdiplus::Ok || graphics == nullptr)
        return;
    GetPresentationStateServices().DrawGraphicAnnotations(*annotations, *m_view, *graphics, m_layerFilter);
    // Nothing may return between the creation above and this call, or the graphics object leaks.
    GdipDeleteGraphics(graphics);
}
}
