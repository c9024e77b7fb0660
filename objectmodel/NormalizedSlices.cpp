/*
 * Keeps one entry per image and builds, on demand, sources that present the image's pixels on a
 * scale shared by the set. SetImages fills the map with empty entries; CreateNormalized makes a
 * source whose provider pairs the image with a copy of the common range; GetCommonRange works that
 * range out from the images and caches it. Replacing the images drops both the sources and the
 * cached range, so a source made later is built on the range of the new set.
 */
#include "objectmodel/NormalizedSlices.h"

#include "imagedata/DICOM.h"
#include "imagedata/Normalized.h"
#include "objectmodel/Image.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace odm {
namespace {

// What an image without a frame source counts as.
constexpr double kNoSourceMinimum = -65536.0;
// One such image stretches the common real range: with another spanning 0 to 4095 the result is
// -65536 to 65536.
constexpr double kNoSourceMaximum = 65536.0;

// The stored range of a source, scanned once when the data set does not state it.
void EnsureStoredRange(ImageData::DICOM& source)
{
    if (source.GetStoredMinimum() == ImageData::DICOM::kUnknownMinimum ||
        source.GetStoredMaximum() == ImageData::DICOM::kUnknownMaximum)
        source.ScanStoredRange();
}

// The provider of one image's normalized source: the image's own values and the copy of the
// list's common range taken when the provider was made.
class NormalizedDataProvider final : public ImageData::Normalized::Provider {
public:
    NormalizedDataProvider(utility::intrusive_ptr<Image> image, const NormalizedCommonRange& range)
        : m_image(std::move(image)), m_range(range)
    {
    }

    utility::intrusive_ptr<ImageData::Normalized::Provider> Clone() const override
    {
        return utility::intrusive_ptr<ImageData::Normalized::Provider>(new NormalizedDataProvider(m_image, m_range));
    }

    // The source is asked of the image at each call rather than kept, so the provider follows
    // whatever the image currently returns.
    utility::intrusive_ptr<ImageData::Source> GetSource() const override { return m_image->GetFrameSource(); }

    double GetMinimumValue() const override
    {
        const auto source = m_image->GetFrameSource();
        return source ? source->GetMinimumValue() : kNoSourceMinimum;
    }
    double GetMaximumValue() const override
    {
        const auto source = m_image->GetFrameSource();
        return source ? source->GetMaximumValue() : kNoSourceMaximum;
    }
    // Const here covers only the provider: the call may start a scan that fills in the source's
    // range.
    double GetMinimumStored() const override
    {
        const auto source = m_image->GetFrameSource();
        if (!source)
            return kNoSourceMinimum;
        EnsureStoredRange(*source);
        return source->GetStoredMinimum();
    }
    double GetMaximumStored() const override
    {
        const auto source = m_image->GetFrameSource();
        if (!source)
            return kNoSourceMaximum;
        EnsureStoredRange(*source);
        return source->GetStoredMaximum();
    }
    double GetRescaleSlope() const override
    {
        const auto source = m_image->GetFrameSource();
        return source ? source->GetRescaleSlope() : 1.0;
    }
    double GetRescaleIntercept() const override
    {
        const auto source = m_image->GetFrameSource();
        return source ? source->GetRescaleIntercept() : 0.0;
    }

    double GetCommonLow() const override { return m_range.minRealValue; }
    double GetCommonHigh() const override { return m_range.maxRealValue; }
    double GetCommonMinimum() const override { return m_range.minModalityValue; }
    double GetCommonMaximum() const override { return m_range.maxModalityValue; }
    double GetMinimumSlope() const override { return m_range.minSlope; }
    double GetMaximumSlope() const override { return m_range.maxSlope; }
    double GetMinimumIntercept() const override { return m_range.minIntercept; }
    double GetMaximumIntercept() const override { return m_range.maxIntercept; }
    std::uint32_t GetCommonBits() const override { return m_range.maxBitsAllocated; }

private:
    utility::intrusive_ptr<Image> m_image;
    // A copy, because SetImages resets the list's record while a provider may live on.
    NormalizedCommonRange m_range;
};

}

namespace {

// Compared as integers because the built-in < on pointers to unrelated objects gives no guaranteed
// order, which a map needs.
bool AddressBefore(const Image* a, const Image* b) noexcept
{
    return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

}

// The three overloads all go through AddressBefore, so a search by plain pointer follows the order
// used on insertion.
bool NormalizedSlices::AddressLess::operator()(const utility::intrusive_ptr<Image>& a,
                                              const utility::intrusive_ptr<Image>& b) const noexcept
{
    return AddressBefore(a.get(), b.get());
}

bool NormalizedSlices::AddressLess::operator()(const utility::intrusive_ptr<Image>& a, const Image* b) const noexcept
{
    return AddressBefore(a.get(), b);
}

bool NormalizedSlices::AddressLess::operator()(const Image* a, const utility::intrusive_ptr<Image>& b) const noexcept
{
    return AddressBefore(a, b.get());
}

NormalizedSlices::NormalizedSlices() = default;

NormalizedSlices::~NormalizedSlices() = default;

void NormalizedSlices::SetImages(const ImageList_C::ImageVector& images)
{
    SetImages(images.begin(), images.end());
}

void NormalizedSlices::SetImages(ImageList_C::const_iterator first, ImageList_C::const_iterator last)
{
    // The old sources go only after the new map is in place, so that a source released here can
    // not reach a half-emptied map.
    SliceMap slices;
    for (; first != last; ++first) {
        // An image listed twice gets one entry, so GetSliceCount can be smaller than the list.
        if (*first)
            slices.emplace(*first, nullptr);
    }
    // After the swap the local map holds the old sources; it is destroyed on return, once the
    // range has been reset too.
    m_slices.swap(slices);
    m_commonRange.reset();
}

NormalizedSlices::SliceMap::iterator NormalizedSlices::FindEntry(const Image* image)
{
    if (image == nullptr)
        return m_slices.end();
    return m_slices.find(image);
}

// Takes the minimum and maximum of each quantity over the map, so the address order of the entries
// does not affect the result. The returned reference is good until the next SetImages.
const NormalizedCommonRange& NormalizedSlices::GetCommonRange()
{
    if (m_commonRange)
        return *m_commonRange;

    NormalizedCommonRange range;
    // These start at opposite extremes so that the first image replaces them; with the default of
    // 1, slopes 2 and 3 would give a minimum of 1. lowest() is needed because min() is the
    // smallest positive normal double, which would hide a maximum intercept of -1024.
    range.minSlope = std::numeric_limits<double>::max();
    range.maxSlope = std::numeric_limits<double>::lowest();
    range.minIntercept = std::numeric_limits<double>::max();
    range.maxIntercept = std::numeric_limits<double>::lowest();
    bool first = true;
    for (const auto& [image, normalized] : m_slices) {
        if (!image)
            continue;
        const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
        const double minReal = source ? source->GetMinimumValue() : kNoSourceMinimum;
        const double maxReal = source ? source->GetMaximumValue() : kNoSourceMaximum;
        const double minModality = image->ToModalityValue(image->GetMinStoredValue(false));
        const double maxModality = image->ToModalityValue(image->GetMaxStoredValue(false));
        const double slope = source ? source->GetRescaleSlope() : 1.0;
        const double intercept = source ? source->GetRescaleIntercept() : 0.0;
        // The 0 for a missing source cannot raise the maximum: 8, 0 and 16 give 16.
        const std::uint32_t bits = source ? source->geometry.bitsAllocated : 0;
        // These fields start from the first image, not from 0: spans of 100 to 200 and 150 to 300
        // give 100 to 300, where a start at 0 would give 0 to 300.
        if (first) {
            range.minRealValue = minReal;
            range.maxRealValue = maxReal;
            range.minModalityValue = minModality;
            range.maxModalityValue = maxModality;
            range.maxBitsAllocated = bits;
            first = false;
        } else {
            range.minRealValue = std::min(range.minRealValue, minReal);
            range.maxRealValue = std::max(range.maxRealValue, maxReal);
            range.minModalityValue = std::min(range.minModalityValue, minModality);
            range.maxModalityValue = std::max(range.maxModalityValue, maxModality);
            range.maxBitsAllocated = std::max(range.maxBitsAllocated, bits);
        }
        range.minSlope = std::min(range.minSlope, slope);
        range.maxSlope = std::max(range.maxSlope, slope);
        range.minIntercept = std::min(range.minIntercept, intercept);
        range.maxIntercept = std::max(range.maxIntercept, intercept);
    }
    if (first) {
        // No image: a neutral record rather than the starting extremes.
        range = NormalizedCommonRange{};
    }
    m_commonRange = range;
    return *m_commonRange;
}

// The image must not be null; the keys passed by FindSlice are not, since SetImages skips null.
utility::intrusive_ptr<ImageData::Normalized> NormalizedSlices::CreateNormalized(const utility::intrusive_ptr<Image>& image)
{
    // A replaced image is served by its replacement while that still exists.
    utility::intrusive_ptr<Image> served = image;
    if (image->HasLinkedImage()) {
        // The link can outlast its target, so the result is tested and the image itself serves
        // when nothing is returned.
        if (utility::intrusive_ptr<Image> replacement = image->GetLinkedImage())
            served = std::move(replacement);
    }
    // The first source of a set triggers the walk over the images here; later ones reuse the
    // cached range.
    utility::intrusive_ptr<ImageData::Normalized::Provider> provider(
        new NormalizedDataProvider(std::move(served), GetCommonRange()));
    return utility::intrusive_ptr<ImageData::Normalized>(new ImageData::Normalized(std::move(provider)));
}

}
