#pragma once
// The normalized slices of one image list, with the per-image value queries that views of a
// stack or volume use: stored range, value range, slope and intercept on the common scale when
// the list's images differ in scale, otherwise the image's own.
#include "core/events/intrusive_ptr.h"
#include "imagedata/FrameData.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/NormalizedSlices.h"

#include <cstdint>

namespace odm {

class NormalizedImageList : public NormalizedSlices {
public:
    NormalizedImageList();
    explicit NormalizedImageList(utility::intrusive_ptr<ImageList_C> list);
    ~NormalizedImageList() override;

    // Sets the images of `list` (none for null) unless it is the list already held.
    void SetList(utility::intrusive_ptr<ImageList_C> list);
    const utility::intrusive_ptr<ImageList_C>& GetList() const noexcept { return m_list; }

    // The image's normalized source, made on first use (owned by the list); null when the image
    // is not in the list.
    ImageData::Normalized* FindSlice(const Image* image);
    ImageData::Normalized* FindSlice(const utility::intrusive_ptr<Image>& image) { return FindSlice(image.get()); }

    // The image's normalized frame; empty when the image is not in the list.
    ImageData::FrameData GetFrame(const Image* image, std::uint32_t frameIndex);

    // On the common scale when the image's source normalizes, else the image's own values.
    std::int32_t GetMaxStoredValue(const Image* image);
    std::int32_t GetMinStoredValue(const Image* image);
    std::int32_t GetValueRangeMax(const Image* image, bool fullRange);
    std::int32_t GetValueRangeMin(const Image* image, bool fullRange);
    double GetSlope(const Image* image);
    double GetIntercept(const Image* image);

private:
    utility::intrusive_ptr<ImageList_C> m_list;
};

}
