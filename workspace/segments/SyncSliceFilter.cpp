// The criteria a synchronised secondary's images must meet: the orientation of the image matched
// at link time and, for MR, its sequence name and echo time, so that a secondary of several
// interleaved MR sequences follows with images of the matched one only.
#include "workspace/segments/CSegmentSyncGroup.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegmentSlabBuild.h"

#include <mutex>

namespace {

bool IsMrImage(const odm::Image& image)
{
    const auto series = image.GetSeries();
    if (!series)
        return false;
    std::lock_guard guard(series->GetLock());
    return series->GetModality() == "MR";
}

}

void SyncSliceFilter::Capture(const utility::intrusive_ptr<odm::Image>& image)
{
    Clear();
    const auto plane = UsablePlaneOf(image.get());
    if (!plane)
        return;
    hasNormal = true;
    normal = plane->GetNormal();
    if (!IsMrImage(*image))
        return;
    std::lock_guard guard(image->GetLock());
    if (image->GetSequenceName().present) {
        hasSequenceName = true;
        sequenceName = image->GetSequenceName().value;
    }
    if (image->GetEchoTime().present) {
        hasEchoTime = true;
        echoTime = image->GetEchoTime().value;
    }
}

void SyncSliceFilter::Clear()
{
    *this = SyncSliceFilter();
}

bool SyncSliceFilter::Matches(const utility::intrusive_ptr<odm::Image>& image, bool skipOrientation) const
{
    const auto plane = UsablePlaneOf(image.get());
    if (!plane)
        return false;
    if (!skipOrientation && hasNormal && !AreParallelWithin(normal, plane->GetNormal(), kSyncMatchingTolerance))
        return false;
    std::lock_guard guard(image->GetLock());
    if (hasSequenceName && (!image->GetSequenceName().present || image->GetSequenceName().value != sequenceName))
        return false;
    // Echo times are compared as stored: the same sequence repeats the same value.
    return !hasEchoTime || (image->GetEchoTime().present && image->GetEchoTime().value == echoTime);
}
