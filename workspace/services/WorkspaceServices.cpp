/*
 * Keeps the one registered services object behind a mutex and supplies base-class answers for
 * selections, series lookup, correlation tests and plane mapping. Register swaps the object and
 * Get hands out shared ownership of it; SegmentViewOf builds on Get to reach the registered
 * AsSegmentView. The series and correlation answers find a view's abilities by dynamic_cast, so a
 * view need not implement those interfaces.
 */
#include "workspace/services/WorkspaceServices.h"

#include "frames/roles/IFrameView.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_servicesLock; // Guards g_services.
std::shared_ptr<WorkspaceServices> g_services;

}

void WorkspaceServices::Register(std::shared_ptr<WorkspaceServices> services)
{
    std::shared_ptr<WorkspaceServices> previous;
    {
        std::lock_guard guard(g_servicesLock);
        previous = std::exchange(g_services, std::move(services));
    }
    // The previous services go here, outside the lock: their destruction may call back.
}

// The copy is made under the lock and keeps the services alive for the caller, even if Register
// replaces them meanwhile.
std::shared_ptr<WorkspaceServices> WorkspaceServices::Get()
{
    std::lock_guard guard(g_servicesLock);
    return g_services;
}

ISegmentView* WorkspaceServices::SegmentViewOf(IFrameView& view)
{
    const std::shared_ptr<WorkspaceServices> services = Get();
    return services ? services->AsSegmentView(view) : nullptr;
}

// Only the series counts here; the kind and the images are ignored.
ImageSelection WorkspaceServices::BuildImageSelection(std::int32_t,
                                                      const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                      const std::vector<utility::intrusive_ptr<odm::Image>>&)
{
    return ImageSelection(series, {});
}

// A null series from the view context counts as no answer, so the segment is still asked when
// askSegment is set.
utility::intrusive_ptr<odm::SeriesBase_C> WorkspaceServices::GetViewSeriesObject(const ISegmentView& view,
                                                                                 bool askSegment)
{
    if (const auto* context = dynamic_cast<const IViewContext*>(&view))
        if (auto series = context->GetSeriesObject())
            return series;
    if (askSegment)
        if (CSegment* segment = view.GetSegment())
            return segment->GetSeries();
    return nullptr;
}

// A view without the fusion interface or a null image gives false before the fusion view is asked.
bool WorkspaceServices::HasCorrelationWithImage(const ISegmentView& view,
                                                const utility::intrusive_ptr<odm::Image>& image)
{
    const auto* fusion = dynamic_cast<const IFusionView*>(&view);
    return fusion != nullptr && image && fusion->HasCorrelationWithSeriesOf(image);
}

// The plane and points are overwritten in place, so a second call with the same arguments would
// map them twice.
void WorkspaceServices::TransformSectionPlane(const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation,
                                              zolib::Plane& plane, zolib::Point3* first, zolib::Point3* second)
{
    if (!correlation)
        return;
    plane = correlation->MapPlane(plane);
    if (first)
        *first = correlation->MapPoint(*first);
    if (second)
        *second = correlation->MapPoint(*second);
}
