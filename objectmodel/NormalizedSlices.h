#pragma once
// The images of a list with, for each, a source that presents its pixels on a value scale common
// to the whole list. The sources are made lazily, one per image actually asked for; the common
// range is computed once per image set from all images.
//
// Not safe for concurrent use: the holder queries it on one thread (the series re-binds its
// volume under the series lock). Images answer through their own locked accessors.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/ImageList_C.h"

#include <cstdint>
#include <map>
#include <optional>

namespace ImageData {
class Normalized;
}

namespace odm {

class Image;

// What the images of a list span: their real values and modality values, the bounds of their
// rescale slopes and intercepts, and their largest sample size.
struct NormalizedCommonRange {
    double minRealValue = 0.0;
    double maxRealValue = 0.0;
    double minModalityValue = 0.0;
    double maxModalityValue = 0.0;
    double minSlope = 1.0;
    double maxSlope = 1.0;
    double minIntercept = 0.0;
    double maxIntercept = 0.0;
    std::uint32_t maxBitsAllocated = 0;
};

class NormalizedSlices {
public:
    NormalizedSlices();
    NormalizedSlices(const NormalizedSlices&) = delete;
    NormalizedSlices& operator=(const NormalizedSlices&) = delete;
    virtual ~NormalizedSlices();

    // Every non-null image with no source yet; the common range is dropped.
    void SetImages(const ImageList_C::ImageVector& images);
    void SetImages(ImageList_C::const_iterator first, ImageList_C::const_iterator last);

    bool IsEmpty() const noexcept { return m_slices.empty(); }
    std::size_t GetSliceCount() const noexcept { return m_slices.size(); }

    // Computed on first need over every image.
    const NormalizedCommonRange& GetCommonRange();

protected:
    // Orders by address and finds an entry by a plain pointer without taking a reference.
    struct AddressLess {
        using is_transparent = void;
        bool operator()(const utility::intrusive_ptr<Image>& a, const utility::intrusive_ptr<Image>& b) const noexcept;
        bool operator()(const utility::intrusive_ptr<Image>& a, const Image* b) const noexcept;
        bool operator()(const Image* a, const utility::intrusive_ptr<Image>& b) const noexcept;
    };
    using SliceMap = std::map<utility::intrusive_ptr<Image>, utility::intrusive_ptr<ImageData::Normalized>, AddressLess>;

    // The entry of `image`, or end().
    SliceMap::iterator FindEntry(const Image* image);
    // A normalized source over `image` (or the image that replaced it) with a copy of the
    // current common range.
    utility::intrusive_ptr<ImageData::Normalized> CreateNormalized(const utility::intrusive_ptr<Image>& image);

    SliceMap m_slices;
    std::optional<NormalizedCommonRange> m_commonRange;
};

}
