// The key an image is referred to by, and the lookup of a reference among a run of keys.
#include "objectmodel/ImageKeyRange.h"

#include "objectmodel/Image.h"

#include <algorithm>

namespace odm {

ImageReferenceKey GetImageReferenceKey(const Image& image)
{
    const ImageInstanceKey& key = image.GetIdentifyingKey();
    const std::int32_t frame = image.IsEnhanced() && key.frame >= 0 ? key.frame : 0;
    return ImageReferenceKey(image.GetSopClassUid(), key.uid, frame);
}

bool KeyRangeContains(const ImageReferenceKey& reference, const std::vector<ImageReferenceKey>& range)
{
    return std::find(range.begin(), range.end(), reference) != range.end();
}
}
