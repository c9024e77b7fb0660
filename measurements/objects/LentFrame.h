#pragma once
// A frame a view lends a measurement for its values, with the size and layout the node that lent it
// gives it: the measurement's own idea of its image's size may differ, and every read of the frame
// is bounded by the frame's own.
#include "imagedata/FrameData.h"
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstdint>

class CBaseView;
class CMeasurement;

namespace measurements {

struct LentFrame {
    ImageData::FrameData frame;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pixelFormat = 0; // bits per pixel
    std::int32_t rowLength = 0;   // bytes from one row to the next

    // Null when the frame has no pixels or no size.
    const void* GetPixels() const { return width > 0 && height > 0 ? frame.pixels : nullptr; }
    // The frame as the statistics read it, bounded by the bytes the node lent as well as by its
    // size.
    PixelStatisticsFrame GetStatisticsFrame() const
    {
        return PixelStatisticsFrame{GetPixels(), pixelFormat, rowLength, width, height, frame.byteSize};
    }
};

// The frame described by its node; an empty frame when it has no pixels or no node.
LentFrame DescribeLentFrame(ImageData::FrameData frame);
// The frame the measurement's GetPixelDataForView lends on the view, described; empty when it lends
// none.
LentFrame LendFrame(CMeasurement& measurement, CBaseView* view, bool useLabelGroup, std::int32_t frame);
// The frame a section view lends when it is the image of the section the view shows now; empty
// without a section, its size or a frame, and for a frame lent before the section was computed
// anew (its size is not the section's).
LentFrame LendSectionFrame(CMeasurement& measurement, CBaseView& view);

}
