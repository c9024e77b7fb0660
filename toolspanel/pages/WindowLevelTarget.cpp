#include "toolspanel/pages/WindowLevelTarget.h"

#include "app/core/CViewContext.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/DICOM.h"
#include "imagedata/ViewDataProvider.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"

namespace toolspanel {

IFrameView* GetWindowLevelTargetView()
{
    IFrameView* active = ActiveFrameView();
    if (active == nullptr)
        return nullptr;
    if (CViewContext* context = active->GetViewContext();
        context != nullptr && (context->GetCurrentSeries() || context->GetCurrentImage()))
        return active;
    // An empty cell stands for its segment, whose first view at or after the grid position shows
    // what the strip is about.
    auto* view = dynamic_cast<CBaseView*>(active);
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr)
        return active;
    if (auto* shown = dynamic_cast<IFrameView*>(segment->GetViewAtOrAfter(true, nullptr)))
        return shown;
    return active;
}

const IFusionView* FusionViewOf(IFrameView& view)
{
    const auto* fusion = dynamic_cast<const IFusionView*>(&view);
    return fusion != nullptr && fusion->IsFusionView() ? fusion : nullptr;
}

bool AdjustsFusedSeries(IFrameView& view)
{
    return FusionViewOf(view) != nullptr && view.IsFusedWindowLevelOn();
}

bool OffersFusedColorMaps(IFrameView& view)
{
    const IFusionView* fusion = FusionViewOf(view);
    return fusion != nullptr && fusion->GetFusionSettings().GetDisplayType() != 0 && view.IsFusedWindowLevelOn() &&
           view.AsFrameBitmapView() != nullptr;
}

ColorMaps::ColorMap CurrentColorMapOf(IFrameView& view)
{
    // A colour image shows its own colours, through no map.
    ImageData::ViewDataProvider* provider = view.GetDataProvider();
    if (provider == nullptr || ShowsColourImage(view))
        return {};
    // The base view's own answer is the map its window/level stage starts from; the map it shows
    // is the one its colour-map answer gives for its base and its fused series. The fused map is
    // the current one only where the strip offers the fused maps: in the general list it would
    // be an entry of its own.
    auto [base, fused] = provider->GetColorMaps(nullptr);
    if (OffersFusedColorMaps(view))
        return fused;
    return base;
}

bool ShowsColourImage(IFrameView& view)
{
    CViewContext* context = view.GetViewContext();
    if (context == nullptr)
        return false;
    const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
    ImageData::DICOM* source = image ? image->GetDataSource() : nullptr;
    return source != nullptr && source->GetDatasetSamplesPerPixel() > 1;
}
}
