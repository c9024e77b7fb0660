#pragma once
// The plane of one cached section or coverage mask: slab mode, volume, size, sample size,
// centre and the two pixel axes.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "imagedata/ImageListHandle.h"
#include <cstdint>

namespace Section {

class CacheKey {
public:
    CacheKey() = default;
    CacheKey(const CacheKey&) = default;
    CacheKey& operator=(const CacheKey&) = default;
    virtual ~CacheKey() = default;

    // The order of keys: mode; modeParameter (only for a non-zero mode); the image list by
    // address; width; height; bytesPerPixel; centre, rowAxis and columnAxis by component. The
    // doubles count as equal within 1e-6, except the last column-axis component, which is
    // compared exactly. That tolerance makes the order intransitive (a ~ b and b ~ c do not
    // give a ~ c), so keys never go into an ordered container: caches search them with
    // IsEquivalent.
    static bool IsLess(const CacheKey& a, const CacheKey& b) noexcept;
    // Neither key is less than the other: the same plane.
    bool IsEquivalent(const CacheKey& other) const noexcept;

    // The list's address, or null without a list.
    const void* GetListAddress() const noexcept;

    std::int32_t mode = 0;        // 0 plain section; otherwise the slab mode
    double modeParameter = 0.0;   // meaningful only for a non-zero mode
    utility::intrusive_ptr<const ImageListHandle> imageList;
    zolib::Point3 rowAxis;        // row direction × horizontal pixel spacing
    zolib::Point3 columnAxis;     // column direction × vertical pixel spacing
    zolib::Point3 centre;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerPixel = 0;
};

}
