// The frames views lend measurements, described by the nodes that lent them.
#include "measurements/objects/LentFrame.h"

#include "imagedata/Data.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "views/base/CBaseView.h"

#include <limits>
#include <utility>

namespace measurements {

LentFrame DescribeLentFrame(ImageData::FrameData frame)
{
    if (!frame.IsValid() || frame.node == nullptr)
        return {};
    const ImageData::FrameGeometry& geometry = frame.node->geometry;
    LentFrame lent;
    lent.width = static_cast<std::int32_t>(geometry.width);
    lent.height = static_cast<std::int32_t>(geometry.height);
    lent.pixelFormat = frame.bitsPerPixel;
    // Rows without a stride of their own are packed; a length beyond the type is none, and a
    // frame whose rows are shorter than its width is not read.
    const std::int64_t rowLength = geometry.rowStride != 0 ? std::int64_t{geometry.rowStride}
                                                           : std::int64_t{geometry.width} * (frame.bitsPerPixel / 8);
    lent.rowLength = rowLength <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(rowLength) : 0;
    lent.frame = std::move(frame);
    return lent;
}

LentFrame LendFrame(CMeasurement& measurement, CBaseView* view, bool useLabelGroup, std::int32_t frame)
{
    ImageData::FrameData lent;
    if (!measurement.GetPixelDataForView(view, useLabelGroup, frame, lent))
        return {};
    return DescribeLentFrame(std::move(lent));
}

LentFrame LendSectionFrame(CMeasurement& measurement, CBaseView& view)
{
    SectionServices& sections = GetSectionServices();
    ISection* section = sections.GetSectionOfView(view);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (section == nullptr || !sections.GetSectionSize(*section, width, height))
        return {};
    LentFrame lent = LendFrame(measurement, &view, false, 0);
    if (lent.width != width || lent.height != height)
        return {};
    return lent;
}

}
