// The number an image is shown by in the corner texts, cut-line labels and lists.
#include "objectmodel/Image.h"

#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace odm {

std::wstring Image::GetNumberText() const
{
    if (const std::int32_t inStack = GetInStackPositionNumber(); inStack != -1)
        return std::to_wstring(inStack);
    if (const std::int32_t instance = GetInstanceNumber(); instance != -1)
        return std::to_wstring(instance);
    // Numbered in neither way: by its place in its series' image list, counted from 1. An image
    // in no series (or not in its list) has no place to show.
    const auto series = utility::downcast<SeriesBase_C>(GetSeries());
    if (!series)
        return {};
    const std::lock_guard guard(series->GetLock());
    const utility::intrusive_ptr<ImageList_C> images = series->GetImageList();
    const std::int64_t index = images ? images->IndexOf(this) : -1;
    if (index < 0)
        return {};
    return L"#" + std::to_wstring(index + 1);
}

}
