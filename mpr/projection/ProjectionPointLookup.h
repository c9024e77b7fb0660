#pragma once
// Where the value of a stored rotating projection comes from: the source stack of the projection
// is rebuilt from the images it references, the source slice of the frame row under a point is
// searched along the frame's projection direction for the sample that won the projection, and
// the answer is that sample's patient point with its image and series.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"

#include <cstdint>

namespace odm {
class Image;
class Series;
}

// The patient point (mm) behind the normalized point (x, y, each 0 to 1 across the frame) of
// frame `frame` of the stored projection `projection`, the source image it lies in and that
// image's series. Both counted outputs are cleared first. When the source slice cannot be told
// (the referenced images that are open give no slice near the point, or the slice has no plane)
// the answer is the point on the frame's own plane with the projection's source series and no
// image. True when `point` was set; false, with the outputs cleared, when the projection cannot
// be traced at all.
[[nodiscard]] bool LocateProjectionPoint(const utility::intrusive_ptr<odm::Image>& projection, std::int32_t frame,
                                         double x, double y, zolib::Point3& point,
                                         utility::intrusive_ptr<odm::Image>& image,
                                         utility::intrusive_ptr<odm::Series>& series);

// The normalized point of the extreme sample of a slice (`columns` × `rows` samples, rows without
// padding) on the line through `start` (normalized slice coordinates) along `direction`: the
// largest sample for mode 0, the smallest for any other mode, starting from `startValue` as the
// best so far. Samples are compared strictly, so that of equal samples the one found first wins:
// the walk goes forward from `start` first, then backward. Without samples, or when no sample
// beats `startValue`, the answer is `start`. The answer is stored in `best` and returned.
const zolib::Point2& FindExtremeAlongLine(zolib::Point2& best, std::uint8_t startValue, const std::uint8_t* samples,
                                          std::int32_t columns, std::int32_t rows, std::int32_t mode,
                                          zolib::Point2 start, zolib::Point2 direction);
const zolib::Point2& FindExtremeAlongLine(zolib::Point2& best, std::uint16_t startValue, const std::uint16_t* samples,
                                          std::int32_t columns, std::int32_t rows, std::int32_t mode,
                                          zolib::Point2 start, zolib::Point2 direction);
