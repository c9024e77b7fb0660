/*
 * Routes the segments' requests about views through one slot that holds the services in force. The
 * last two functions bypass that slot and read the view's own interfaces, so registered services
 * can call them without being sent back to themselves.
 */
#include "workspace/neighbours/Views.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/panes/CStandInCellView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

namespace workspace {

namespace {

// The print composer's views have no view kind of their own among the segments' kinds.
constexpr std::int32_t kStandInPrintViewKind = 0;

// Constant initialisation makes the slot ready before any dynamic initialiser runs, whichever
// source file that initialiser is in.
constinit app::ServiceSlot<ViewServices, ViewStandIn> g_viewSlot;

}

ISegmentView* ViewStandIn::CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*)
{
    return CStandInCellView::Create(pane, frames::ToKind(frames::ViewType::Image));
}

ISegmentView* ViewStandIn::CreatePrintViewInPane(ISegmentPane& pane)
{
    return CStandInCellView::Create(pane, kStandInPrintViewKind);
}

// The kind and the images play no part: a call with three images gets the same selection as a call
// with none.
ImageSelection ViewStandIn::BuildImageSelection(std::int32_t, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                const std::vector<utility::intrusive_ptr<odm::Image>>&)
{
    return ImageSelection(series, {});
}

utility::intrusive_ptr<odm::SeriesBase_C> ViewStandIn::GetViewSeriesObject(const ISegmentView& view, bool askSegment)
{
    return SeriesOfContextOrSegment(view, askSegment);
}

bool ViewStandIn::HasCorrelationWithImage(const ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image)
{
    return FusionSideCorrelatesWith(view, image);
}

ImageSelection ViewStandIn::GetViewImageSelection(const ISegmentView&)
{
    return {};
}

ImageSelection ViewStandIn::GetVolumeSelectionForView(std::int32_t, const ISegmentView&)
{
    return {};
}

void SetViewServices(std::unique_ptr<ViewServices> services)
{
    g_viewSlot.Set(std::move(services));
}

ViewServices& GetViewServices()
{
    return g_viewSlot.Get();
}

app::ServiceOverride<ViewServices> OverrideViewServices(ViewServices& services)
{
    return g_viewSlot.Override(services);
}

ISegmentView* SegmentViewOf(IFrameView& view)
{
    return GetViewServices().AsSegmentView(view);
}

utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfContextOrSegment(const ISegmentView& view, bool askSegment)
{
    // A context whose series is null does not end the search: with askSegment true the segment is
    // tried next, with false the answer is null.
    if (const auto* context = dynamic_cast<const IViewContext*>(&view))
        if (auto series = context->GetSeriesObject())
            return series;
    if (askSegment)
        if (CSegment* segment = view.GetSegment())
            return segment->GetSeries();
    return nullptr;
}

bool FusionSideCorrelatesWith(const ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image)
{
    const auto* fusion = dynamic_cast<const IFusionView*>(&view);
    // The order matters: the pointer cast gives null for a view without a fusion side, so that
    // view, like a null image, answers false before the call is reached.
    return fusion != nullptr && image && fusion->HasCorrelationWithSeriesOf(image);
}

}
