#include "objectmodel/ImageList_C.h"

#include "imagedata/DICOM.h"
#include "imagedata/ImageListHandle.h"
#include "objectmodel/CompareImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageKeyRange.h"

#include <algorithm>
#include <utility>

namespace odm {

ImageList_C::ImageList_C() = default;

ImageList_C::ImageList_C(ImageVector images) : m_images(std::move(images))
{
    BuildPositions();
}

ImageList_C::ImageList_C(const ImageVector& images, std::int32_t sortMode)
{
    // Each image's keys are read once; the sort then touches no image.
    std::vector<ImageSortKeys> keys;
    keys.reserve(images.size());
    for (const utility::intrusive_ptr<Image>& image : images)
        keys.push_back(GetSortKeys(image.get()));
    std::vector<std::size_t> order(images.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The plane orders compare within tolerances and are no strict weak order; a stable merge
    // sort never leaves the range whatever the predicate answers, and the order of equivalent
    // images is free anyway.
    std::stable_sort(order.begin(), order.end(), [&keys, sortMode](std::size_t a, std::size_t b) {
        return CompareSortKeys(sortMode, keys[a], keys[b]);
    });
    m_images.reserve(images.size());
    for (const std::size_t index : order)
        m_images.push_back(images[index]);
    BuildPositions();
}

ImageList_C::~ImageList_C() = default;

void ImageList_C::BuildPositions()
{
    for (std::size_t i = 0; i < m_images.size(); ++i)
        m_positions[m_images[i].get()] = static_cast<std::int64_t>(i);
}

utility::intrusive_ptr<Image> ImageList_C::GetFirst() const
{
    return m_images.empty() ? nullptr : m_images.front();
}

utility::intrusive_ptr<Image> ImageList_C::GetAt(std::int64_t index) const
{
    if (index < 0 || static_cast<std::uint64_t>(index) >= m_images.size())
        return nullptr;
    return m_images[static_cast<std::size_t>(index)];
}

utility::intrusive_ptr<Image> ImageList_C::GetMiddle() const
{
    return m_images.empty() ? nullptr : m_images[m_images.size() / 2];
}

std::int64_t ImageList_C::IndexOf(const Image* image) const
{
    const auto found = m_positions.find(image);
    return found == m_positions.end() ? -1 : found->second;
}

std::pair<bool, std::int32_t> ImageList_C::GetLoadState() const
{
    {
        std::lock_guard guard(m_loadStateMutex);
        if (m_loadStateComplete)
            return {true, m_loadStateStatus};
    }
    // The scan runs without the mutex: two threads may scan at once and both store a correct
    // snapshot.
    bool complete = true;
    std::int32_t status = 0;
    for (const utility::intrusive_ptr<Image>& image : m_images) {
        if (!image)
            continue;
        const std::int32_t imageStatus = image->GetOnDemandLoadStatus();
        if (imageStatus == 0)
            continue;
        if (imageStatus == Image::kNoObject) {
            status = Image::kNoObject;
            continue;
        }
        complete = false;
        break;
    }
    std::lock_guard guard(m_loadStateMutex);
    m_loadStateComplete = complete;
    m_loadStateStatus = status;
    return {m_loadStateComplete, m_loadStateStatus};
}

namespace {

// What an image without pixel data counts as: the widest range a stored value can give.
constexpr double kMaximumWithoutPixelData = 65536.0;
constexpr double kMinimumWithoutPixelData = -65536.0;

// The first value read, replaced by every later one that `replaces` it (a comparison that is
// false for a NaN on either side, so a first NaN stays and a later one is passed over).
template <class Read, class Replaces>
double ValueRange(const ImageList_C::ImageVector& images, double withoutPixelData, Read read, Replaces replaces)
{
    bool first = true;
    double result = withoutPixelData;
    for (const utility::intrusive_ptr<Image>& entry : images) {
        // Held by a reference of its own while it is read, as every reader of a shared image
        // holds it.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): that reference
        const utility::intrusive_ptr<Image> image = entry;
        if (!image)
            continue;
        const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
        const double value = source ? read(*source) : withoutPixelData;
        if (first || replaces(value, result))
            result = value;
        first = false;
    }
    return result;
}

}

double ImageList_C::GetMaximumValue() const
{
    return ValueRange(
        m_images, kMaximumWithoutPixelData, [](ImageData::DICOM& source) { return source.GetMaximumValue(); },
        [](double value, double result) { return value > result; });
}

double ImageList_C::GetMinimumValue() const
{
    return ValueRange(
        m_images, kMinimumWithoutPixelData, [](ImageData::DICOM& source) { return source.GetMinimumValue(); },
        [](double value, double result) { return value < result; });
}

namespace {

class ImageListHandleOfList final : public Section::ImageListHandle {
public:
    ImageListHandleOfList(utility::intrusive_ptr<ImageList_C> list, Section::StudyIdentity study)
        : m_list(std::move(list)), m_study(study)
    {
    }

    const void* GetList() const noexcept override { return m_list.get(); }

    bool BelongsTo(Section::StudyIdentity study) const override
    {
        return m_study != nullptr && study == m_study;
    }

private:
    utility::intrusive_ptr<ImageList_C> m_list;
    Section::StudyIdentity m_study;
};

}

utility::intrusive_ptr<const Section::ImageListHandle> MakeImageListHandle(utility::intrusive_ptr<ImageList_C> list, const void* study)
{
    if (!list)
        return nullptr;
    return utility::intrusive_ptr<const Section::ImageListHandle>(new ImageListHandleOfList(std::move(list), study));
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
