// Marking the pixels of an image whose stored samples lie in a value range.
#include "objectmodel/Image.h"

#include "core/geometry/Bitmap.h"
#include "core/geometry/SampleRangeMarks.h"
#include "imagedata/DICOM.h"

#include <algorithm>

namespace odm {

void Image::MarkValueRange(std::int32_t low, std::int32_t high, zolib::Bitmap& bitmap, std::int32_t frameIndex) const
{
    const auto source = GetFrameSource();
    if (!source || low > high || high < 0 || frameIndex < 0)
        return;
    const ImageData::FrameData frame = source->GetFrame(static_cast<unsigned>(frameIndex));
    const ImageData::FrameGeometry shape = source->geometry;
    // Grey frames only: in a colour frame a sample is not a pixel.
    if (!frame.IsValid() || shape.samplesPerPixel != 1 || (shape.bitsAllocated != 8 && shape.bitsAllocated != 16))
        return;
    // The bitmap is meant to cover the image; a smaller one, or a frame smaller than the image
    // says, is clipped rather than overrun.
    int width = std::min({GetColumns(), static_cast<int>(shape.width), bitmap.GetWidth()});
    int height = std::min({GetRows(), static_cast<int>(shape.height), bitmap.GetHeight()});
    const std::size_t bytesPerSample = shape.bitsAllocated / 8;
    if (width <= 0 || height <= 0 || shape.rowStride < static_cast<std::size_t>(width) * bytesPerSample)
        return;
    height = static_cast<int>(std::min<std::uint64_t>(
        static_cast<std::uint64_t>(height),
        (frame.byteSize + shape.rowStride - static_cast<std::size_t>(width) * bytesPerSample) / shape.rowStride));
    const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
    const auto marksStride = static_cast<std::size_t>(bitmap.GetWidth());
    if (bytesPerSample == 1)
        zolib::MarkSampleRange<std::uint8_t>(pixels, shape.rowStride, width, height, low, high, bitmap.GetPixels(),
                                             marksStride);
    else
        zolib::MarkSampleRange<std::uint16_t>(pixels, shape.rowStride, width, height, low, high, bitmap.GetPixels(),
                                              marksStride);
}

}
