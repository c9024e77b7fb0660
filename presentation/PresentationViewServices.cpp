/*
 * Passes the views' requests on to the presentation states of an image's study and to the graphic
 * annotation layers. Both update paths meet in UpdateThroughStudy; drawing, hit-testing and
 * clearing each build their helper objects for one call, so nothing is kept here between calls.
 */
#include "presentation/PresentationViewServices.h"

#include "objectmodel/Image.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/GraphicAnnotationLayers.h"
#include "objectmodel/Series.h"
#include "studies/Study_C.h"

namespace presentation {
namespace {

void UpdateThroughStudy(const odm::Series* series, odm::Image& image)
{
    // An image whose series leads to no study is left as it is.
    if (const utility::intrusive_ptr<Study_C> study = Study_C::OfSeries(series))
        study->GetPresentationStates().ApplyToImage(utility::intrusive_ptr<odm::Image>(&image));
}

}

void PresentationViewServices::ApplyPresentationState(odm::Series& series, odm::Image& image)
{
    UpdateThroughStudy(&series, image);
}

void PresentationViewServices::UpdatePresentationStateOfImage(const void* image)
{
    if (image == nullptr)
        return;
    // The views hand the image as an untyped address; the image is alive while they show it.
    auto* shown = const_cast<odm::Image*>(static_cast<const odm::Image*>(image));
    // The smart pointer keeps the series alive until the update is done.
    const utility::intrusive_ptr<odm::Series> series = shown->GetSeries();
    UpdateThroughStudy(series.get(), *shown);
}

void PresentationViewServices::DrawGraphicAnnotations(const CImageGraphicAnnotations& annotations, CBaseView& view,
                                                      GpGraphics& graphics, const std::string& layerFilter)
{
    AnnotationGraphics drawing(&graphics);
    GraphicAnnotationLayers::Draw(annotations, drawing, view, layerFilter);
}

std::vector<std::pair<std::wstring, std::wstring>> PresentationViewServices::HitTestFindings(
    CImageGraphicAnnotations& annotations, CBaseView& view, POINT point, bool& highlightChanged)
{
    DescriptionLines lines;
    // The flag goes through by reference, so a change the hit test reports reaches the caller even
    // when no lines are returned.
    if (!GraphicAnnotationLayers(annotations).HitTestFindings(point, view, lines, highlightChanged))
        return {};
    return lines;
}

bool PresentationViewServices::ClearActiveLayer(CImageGraphicAnnotations& annotations)
{
    // This layers object is a temporary, so an active layer that lasts between calls has to be
    // kept outside it.
    return GraphicAnnotationLayers(annotations).ClearActiveLayer();
}
}
