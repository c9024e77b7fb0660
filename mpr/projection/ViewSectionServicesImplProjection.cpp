// What the views ask of a stored rotating projection they show: whether their current image is
// one, where a point of its frame comes from, and which series it was projected from.
#include "mpr/views/ViewSectionServicesImpl.h"

#include "app/core/CViewContext.h"
#include "mpr/projection/ProjectionPointLookup.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageAttributes.h"
#include "objectmodel/SeriesBase_C.h"
#include "views/base/CBaseView.h"
#include "views/neighbours/ProjectionPointSource.h"

#include <cstdint>
#include <mutex>

namespace mpr {

namespace {

utility::intrusive_ptr<odm::Image> CurrentImage(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

// A projection of this program: the images it was computed from are named, and the description
// of how it projected them was read with it (a version 0 description is none).
bool IsStoredProjection(const odm::Image& image)
{
    if (!image.HasSourceReferences())
        return false;
    const std::lock_guard guard(image.GetLock());
    return image.GetMipDescription().version != 0;
}

utility::intrusive_ptr<odm::Image> ShownProjection(CBaseView& view)
{
    utility::intrusive_ptr<odm::Image> image = CurrentImage(view);
    return image && IsStoredProjection(*image) ? image : nullptr;
}

}

bool ViewSectionServicesImpl::ShowsProjectionImage(CBaseView& view)
{
    return ShownProjection(view) != nullptr;
}

bool ViewSectionServicesImpl::LocateProjectionPoint(CBaseView& view, int frame, double x, double y,
                                                    views::ProjectionPointSource& source)
{
    source = views::ProjectionPointSource{};
    const utility::intrusive_ptr<odm::Image> projection = ShownProjection(view);
    if (!projection)
        return false;
    if (!::LocateProjectionPoint(projection, static_cast<std::int32_t>(frame), x, y, source.point, source.image,
                                 source.series)) {
        source = views::ProjectionPointSource{};
        return false;
    }
    return true;
}

// The image keeps the source series once one of its references is present; while none is (the
// source study not open), each call - the views ask on every paint - scans the references again.
// A short scan of a handful of references, so no miss is kept here: it would have to be dropped
// whenever the study's images or the references change.
bool ViewSectionServicesImpl::GetProjectionSourceSeries(CBaseView& view, views::ProjectionPointSource& source)
{
    source = views::ProjectionPointSource{};
    const utility::intrusive_ptr<odm::Image> projection = ShownProjection(view);
    if (!projection)
        return false;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = projection->GetSourceSeries();
    source.series = series;
    return source.series != nullptr;
}
}
