#pragma once
// The orders of image lists. Modes 2 to 11 come in pairs: each odd mode orders by the keys of the
// even mode below it, descending. Mode 0 orders by address; mode 1 and every mode outside 0..11
// impose no order.
//   2, 3    serial number
//   4, 5    position number, acquisition number, acquisition date, acquisition time, instance key
//   6, 7    acquisition number, position number, acquisition date, acquisition time, instance key
//   8, 9    plane position (exact), then the keys of mode 4
//   10, 11  plane position within the sort tolerance, then position number, acquisition number,
//           content date, content time, instance key
// The position number is the in-stack position number, else the instance number, else the
// serial number + 1. Modes 10 and 11 compare within a tolerance and modes 8 to 11 test normals for
// being parallel within 1e-4, so the predicate is not a strict weak order in those modes: sort
// with an algorithm that stays inside the range for any predicate.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"

#include <cstdint>

namespace odm {

class Image;
struct ImageInstanceKey;

namespace SortMode {
inline constexpr std::int32_t kAddress = 0;
inline constexpr std::int32_t kNone = 1;
inline constexpr std::int32_t kSerial = 2;
inline constexpr std::int32_t kPosition = 4;
inline constexpr std::int32_t kAcquisition = 6;
inline constexpr std::int32_t kPlane = 8;
inline constexpr std::int32_t kPlaneWithTolerance = 10;
}

// What the orders read of one image, taken once (the plane under the image lock) so that a sort
// of many images reads each image once rather than at every comparison. The instance key points
// into the image, whose attributes do not change once it is published.
struct ImageSortKeys {
    const Image* image = nullptr;  // null for an empty entry
    std::int32_t serial = -1;
    std::int32_t positionNumber = 0;
    std::int32_t acquisitionNumber = -1;
    std::int32_t acquisitionDate = -1;
    std::int32_t acquisitionTime = -1;
    std::int32_t contentDate = -1;
    std::int32_t contentTime = -1;
    const ImageInstanceKey* instanceKey = nullptr;
    bool hasPlane = false;
    zolib::Plane plane;
};

// The keys of `image`; an empty entry for null.
ImageSortKeys GetSortKeys(const Image* image);
// The order of CompareImages over keys taken before. An empty entry carries no key but its
// address (0) and its serial number (-1): it goes first in the ascending orders and last in the
// descending ones.
bool CompareSortKeys(std::int32_t sortMode, const ImageSortKeys& a, const ImageSortKeys& b);

// True when `a` goes before `b` under `sortMode`; both non-null.
bool CompareImages(std::int32_t sortMode, const Image& a, const Image& b);
bool CompareImages(std::int32_t sortMode, const utility::intrusive_ptr<Image>& a,
                   const utility::intrusive_ptr<Image>& b);

// The tolerance of modes 10 and 11, read from the settings once per process.
double GetSortTolerance();
}
