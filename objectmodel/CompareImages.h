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

#include <cstdint>

namespace odm {

class Image;

namespace SortMode {
inline constexpr std::int32_t kAddress = 0;
inline constexpr std::int32_t kNone = 1;
inline constexpr std::int32_t kSerial = 2;
inline constexpr std::int32_t kPosition = 4;
inline constexpr std::int32_t kAcquisition = 6;
inline constexpr std::int32_t kPlane = 8;
inline constexpr std::int32_t kPlaneWithTolerance = 10;
}

// True when `a` goes before `b` under `sortMode`; both non-null.
[[nodiscard]] bool CompareImages(std::int32_t sortMode, const Image& a, const Image& b);
[[nodiscard]] bool CompareImages(std::int32_t sortMode, const utility::intrusive_ptr<Image>& a,
                                 const utility::intrusive_ptr<Image>& b);

// The tolerance of modes 10 and 11, read from the settings once per process.
[[nodiscard]] double GetSortTolerance();

}
