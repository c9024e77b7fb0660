/*
 * Answers value queries for one image of a list, choosing between two scales. Each value query
 * finds the image's normalized source, making it when first needed, and asks whether that source
 * normalizes; if so the answer comes from it, otherwise from the image or its frame source. The
 * queries share this test, so slope, intercept and ranges of one image belong together. A null
 * image gets a fixed answer without a lookup.
 */
#include "objectmodel/NormalizedImageList.h"

#include "imagedata/DICOM.h"
#include "imagedata/Normalized.h"
#include "objectmodel/Image.h"

#include <utility>

namespace odm {
namespace {

// The stored range of an image's own source, scanned once when the data set does not state it.
utility::intrusive_ptr<ImageData::DICOM> SourceWithStoredRange(const Image& image)
{
    utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    if (source && (source->GetStoredMinimum() == ImageData::DICOM::kUnknownMinimum ||
                   source->GetStoredMaximum() == ImageData::DICOM::kUnknownMaximum))
        source->ScanStoredRange();
    return source;
}

}

NormalizedImageList::NormalizedImageList() = default;

NormalizedImageList::NormalizedImageList(utility::intrusive_ptr<ImageList_C> list)
{
    if (list)
        SetImages(list->GetImages());
    m_list = std::move(list);
}

NormalizedImageList::~NormalizedImageList() = default;

// Setting the held list again does nothing, so sources already made are kept and images added to
// that list since are not taken up.
void NormalizedImageList::SetList(utility::intrusive_ptr<ImageList_C> list)
{
    if (list == m_list)
        return;
    if (list)
        SetImages(list->GetImages());
    else
        SetImages(ImageList_C::ImageVector{});
    m_list = std::move(list);
}

// The first source made for an image set also needs the common range over all its images, so that
// call costs more than later ones. The map holds the reference; do not keep the plain pointer
// across a SetList that changes the list.
ImageData::Normalized* NormalizedImageList::FindSlice(const Image* image)
{
    const auto entry = FindEntry(image);
    if (entry == m_slices.end())
        return nullptr;
    if (!entry->second)
        entry->second = CreateNormalized(entry->first);
    return entry->second.get();
}

ImageData::FrameData NormalizedImageList::GetFrame(const Image* image, std::uint32_t frameIndex)
{
    ImageData::Normalized* normalized = FindSlice(image);
    return normalized != nullptr ? normalized->GetFrame(frameIndex) : ImageData::FrameData{};
}

namespace {

// Null counts as not normalizing, which sends an image outside the list to its own values.
bool IsNormalizing(const ImageData::Normalized* normalized)
{
    return normalized != nullptr && normalized->IsNormalizing();
}

}

std::int32_t NormalizedImageList::GetMaxStoredValue(const Image* image)
{
    if (image == nullptr)
        return ImageData::DICOM::kUnknownMaximum;
    // A normalizing source uses the unsigned 16-bit range, so the bounds are 0 and 65535 whatever
    // the image itself stores.
    if (IsNormalizing(FindSlice(image)))
        return 65535;
    const auto source = SourceWithStoredRange(*image);
    return source ? source->GetStoredMaximum() : ImageData::DICOM::kUnknownMaximum;
}

std::int32_t NormalizedImageList::GetMinStoredValue(const Image* image)
{
    if (image == nullptr)
        return ImageData::DICOM::kUnknownMinimum;
    if (IsNormalizing(FindSlice(image)))
        return 0;
    const auto source = SourceWithStoredRange(*image);
    return source ? source->GetStoredMinimum() : ImageData::DICOM::kUnknownMinimum;
}

// Unlike the stored bounds, null gives 0 here, not the unknown marker.
std::int32_t NormalizedImageList::GetValueRangeMax(const Image* image, bool fullRange)
{
    if (image == nullptr)
        return 0;
    const ImageData::Normalized* normalized = FindSlice(image);
    if (IsNormalizing(normalized))
        return static_cast<std::int32_t>(normalized->GetLargestStored(fullRange));
    return image->GetMaxStoredValue(fullRange);
}

std::int32_t NormalizedImageList::GetValueRangeMin(const Image* image, bool fullRange)
{
    if (image == nullptr)
        return 0;
    const ImageData::Normalized* normalized = FindSlice(image);
    if (IsNormalizing(normalized))
        return static_cast<std::int32_t>(normalized->GetSmallestStored(fullRange));
    return image->GetMinStoredValue(fullRange);
}

// Without a source the slope is 1 and the intercept 0, which together leave a value unchanged.
double NormalizedImageList::GetSlope(const Image* image)
{
    if (image == nullptr)
        return 1.0;
    const ImageData::Normalized* normalized = FindSlice(image);
    if (IsNormalizing(normalized))
        return normalized->GetScale();
    const auto source = image->GetFrameSource();
    return source ? source->GetRescaleSlope() : 1.0;
}

double NormalizedImageList::GetIntercept(const Image* image)
{
    if (image == nullptr)
        return 0.0;
    const ImageData::Normalized* normalized = FindSlice(image);
    if (IsNormalizing(normalized))
        return normalized->GetOffset();
    const auto source = image->GetFrameSource();
    return source ? source->GetRescaleIntercept() : 0.0;
}

}
