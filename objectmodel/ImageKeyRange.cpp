// The keys of a run of a list's images, and the lookup of a reference among them.
#include "objectmodel/ImageKeyRange.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"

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

std::vector<ImageReferenceKey> ImageList_C::GetKeyRange(const Image* first, const Image* last) const
{
    std::vector<ImageReferenceKey> keys;
    if (first == nullptr || last == nullptr)
        return keys;
    const std::int64_t from = IndexOf(first);
    const std::int64_t to = IndexOf(last);
    if (from < 0 || to < 0)
        return keys;
    const auto begin = static_cast<std::size_t>(std::min(from, to));
    const auto end = static_cast<std::size_t>(std::max(from, to)) + 1;
    keys.reserve(end - begin);
    for (std::size_t index = begin; index < end; ++index)
        if (const utility::intrusive_ptr<Image>& image = m_images[index])
            keys.push_back(GetImageReferenceKey(*image));
    return keys;
}

}
