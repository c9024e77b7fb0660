#include "imagedata/ResizeFrame.h"

#include "platform/imaging/ImageAllocation.h"
#include "platform/imaging/ImageCopy.h"
#include "platform/imaging/ImageResize.h"

#include <algorithm>
#include <cmath>

namespace ImageData {
namespace {

ResizeInterpolation KitMode(ZoomInterpolation mode)
{
    switch (mode) {
    case ZoomInterpolation::Linear:
        return ResizeInterpolation::Linear;
    case ZoomInterpolation::Cubic:
        return ResizeInterpolation::Cubic;
    case ZoomInterpolation::Supersample:
        return ResizeInterpolation::Supersample;
    default:
        return ResizeInterpolation::Nearest;
    }
}

// int(value + 0.5) for the finite sizes a view can have; anything else is no size.
int RoundSize(double value)
{
    if (!std::isfinite(value) || value < 0 || value > 1e8)
        return 0;
    return static_cast<int>(value + 0.5);
}

}

bool ResizeFrame(const void* source, std::uint32_t width, std::uint32_t height, std::uint32_t rowStride,
                 std::uint32_t formatCode, double factorX, double factorY, double shiftX, double shiftY,
                 double targetWidth, double targetHeight, ZoomInterpolation interpolation, bool allowSupersampling,
                 ResizedFrame& out)
{
    out = ResizedFrame{};
    const std::uint32_t channels = formatCode >> 4;
    const std::uint32_t bytes = formatCode & 0x0F;
    if (source == nullptr || (channels != 1 && channels != 3 && channels != 4) || (bytes != 1 && bytes != 2))
        return false;
    if (!(factorX > 0) || !(factorY > 0) || !std::isfinite(factorX) || !std::isfinite(factorY))
        return false;
    const int outWidth = RoundSize(targetWidth);
    const int outHeight = RoundSize(targetHeight);
    const int coveredWidth = RoundSize(targetWidth / factorX);
    const int coveredHeight = RoundSize(targetHeight / factorY);
    if (outWidth <= 0 || outHeight <= 0 || coveredWidth <= 0 || coveredHeight <= 0 || width == 0 || height == 0)
        return false;
    const int samplesPerRow = outWidth * static_cast<int>(channels);

    int stride = 0;
    void* target = bytes == 1 ? static_cast<void*>(AllocateImage8(samplesPerRow, outHeight, stride))
                              : static_cast<void*>(AllocateImage16(samplesPerRow, outHeight, stride));
    if (target == nullptr)
        return false;

    const bool sameSize = static_cast<std::uint32_t>(outWidth) == width && static_cast<std::uint32_t>(outHeight) == height;
    if (sameSize && coveredWidth == outWidth && coveredHeight == outHeight && shiftX >= 0 && shiftY >= 0) {
        if (bytes == 1)
            CopyImage8(samplesPerRow, outHeight, static_cast<const std::uint8_t*>(source), rowStride,
                       static_cast<std::uint8_t*>(target), static_cast<std::size_t>(stride));
        else
            CopyImage16(samplesPerRow, outHeight, static_cast<const std::uint16_t*>(source), rowStride,
                        static_cast<std::uint16_t*>(target), static_cast<std::size_t>(stride));
    } else {
        ZoomInterpolation mode = interpolation;
        if (outWidth < coveredWidth && outHeight < coveredHeight && mode != ZoomInterpolation::Nearest)
            mode = allowSupersampling ? ZoomInterpolation::Supersample : ZoomInterpolation::Nearest;
        ResizeGeometry geometry;
        geometry.sourceWidth = static_cast<int>(width);
        geometry.sourceHeight = static_cast<int>(height);
        geometry.targetWidth = outWidth;
        geometry.targetHeight = outHeight;
        geometry.channels = static_cast<int>(channels);
        geometry.factorX = factorX;
        geometry.factorY = factorY;
        geometry.shiftX = std::min(shiftX, 0.0);
        geometry.shiftY = std::min(shiftY, 0.0);
        const bool resized =
            bytes == 1 ? ResizeImage8(geometry, static_cast<const std::uint8_t*>(source), rowStride,
                                      static_cast<std::uint8_t*>(target), static_cast<std::size_t>(stride), KitMode(mode))
                       : ResizeImage16(geometry, static_cast<const std::uint16_t*>(source), rowStride,
                                       static_cast<std::uint16_t*>(target), static_cast<std::size_t>(stride),
                                       KitMode(mode));
        if (!resized) {
            FreeImage(target);
            return false;
        }
    }
    out.buffer = target;
    out.width = static_cast<std::uint32_t>(outWidth);
    out.height = static_cast<std::uint32_t>(outHeight);
    out.rowStride = static_cast<std::uint32_t>(stride);
    return true;
}

}
