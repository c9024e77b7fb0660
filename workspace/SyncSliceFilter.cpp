/*
 * Clears the filter by assigning a default-constructed one, which resets every member at once, and
 * matches any image that is not null.
 */
#include "workspace/CSegmentSyncGroup.h"

#include "objectmodel/Image.h"

void SyncSliceFilter::Capture(const utility::intrusive_ptr<odm::Image>&)
{
    Clear();
}

void SyncSliceFilter::Clear()
{
    *this = SyncSliceFilter();
}

bool SyncSliceFilter::Matches(const utility::intrusive_ptr<odm::Image>& image, bool) const
{
    return static_cast<bool>(image);
}
