// The part of an image's first frame that holds content rather than padding, for views that
// roam over a mammogram without showing the empty background around the breast.
#include "objectmodel/Slice_C.h"

#include "imagedata/DICOM.h"
#include "imagedata/FrameData.h"
#include "settings/GeneralSwitchSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Tells content from padding. With a second padding value the two bound a range of padding
// values, both ends included, as DICOM defines the range; with one value only that value is
// padding.
struct PaddingTest {
    std::uint32_t low = 0;
    std::uint32_t high = 0;

    bool IsContent(std::uint32_t value) const noexcept { return value < low || value > high; }
};

struct FrameView {
    const std::uint8_t* pixels = nullptr;
    std::size_t rowStride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct Extent {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;

    bool IsSmall(std::int32_t width, std::int32_t height) const noexcept
    {
        const double area = static_cast<double>(right - left) * static_cast<double>(bottom - top);
        return area < 0.04 * static_cast<double>(width) * static_cast<double>(height);
    }
};

template <class Sample>
class ContentScan {
public:
    ContentScan(const FrameView& frame, const PaddingTest& padding) : m_frame(frame), m_padding(padding) {}

    bool IsContent(std::int32_t x, std::int32_t y) const noexcept
    {
        const auto* row = reinterpret_cast<const Sample*>(m_frame.pixels + static_cast<std::size_t>(y) * m_frame.rowStride);
        return m_padding.IsContent(static_cast<std::uint32_t>(row[x]));
    }

    // The box around all content and the column holding the longest vertical run of content
    // (the first of equal ones).
    void ScanColumns(Extent& box, std::int32_t& anchor) const
    {
        std::int32_t smallestX = m_frame.width, largestX = 0, smallestY = m_frame.height, largestY = 0;
        std::int32_t longestRun = 0;
        anchor = 0;
        for (std::int32_t x = 0; x < m_frame.width; ++x) {
            std::int32_t run = 0;
            for (std::int32_t y = 0; y < m_frame.height; ++y) {
                if (!IsContent(x, y)) {
                    run = 0;
                    continue;
                }
                smallestX = std::min(smallestX, x);
                largestX = std::max(largestX, x);
                smallestY = std::min(smallestY, y);
                largestY = std::max(largestY, y);
                if (++run > longestRun) {
                    longestRun = run;
                    anchor = x;
                }
            }
        }
        box = {std::min(smallestX, largestX), std::min(smallestY, largestY), std::max(smallestX, largestX),
               std::max(smallestY, largestY)};
    }

    // Adds the rows of the column's content between top and bottom; false when it has none.
    bool ScanColumn(std::int32_t x, std::int32_t top, std::int32_t bottom, std::int32_t& newTop,
                    std::int32_t& newBottom) const
    {
        bool any = false;
        for (std::int32_t y = top; y <= bottom; ++y) {
            if (IsContent(x, y)) {
                any = true;
                newTop = std::min(newTop, y);
                newBottom = std::max(newBottom, y);
            }
        }
        return any;
    }

    // Walks from the anchor column towards both sides of the box. The searching side stops at
    // the first empty column and keeps the last column with content; the other side runs to the
    // box's edge.
    Extent Refine(const Extent& box, std::int32_t anchor, bool searchRight) const
    {
        std::int32_t newTop = m_frame.height, newBottom = 0;
        Extent result = box;

        std::int32_t lastContent = anchor;
        for (std::int32_t x = anchor; x >= box.left; --x) {
            const bool content = ScanColumn(x, box.top, box.bottom, newTop, newBottom);
            if (!searchRight) {
                if (!content)
                    break;
                lastContent = x;
            }
        }
        if (!searchRight)
            result.left = lastContent;

        lastContent = anchor;
        for (std::int32_t x = anchor; x <= box.right; ++x) {
            const bool content = ScanColumn(x, box.top, box.bottom, newTop, newBottom);
            if (searchRight) {
                if (!content)
                    break;
                lastContent = x;
            }
        }
        if (searchRight)
            result.right = lastContent;

        result.top = newTop;
        result.bottom = newBottom;
        return result;
    }

private:
    FrameView m_frame;
    PaddingTest m_padding;
};

// Steps 2 to 5 of the crop: the content rectangle, the whole image when content is too small,
// or `rect` unchanged for modes other than 1 and 2.
template <class Sample>
void FindContent(const FrameView& frame, const PaddingTest& padding, bool oriented, std::int32_t mode, RECT& rect)
{
    const ContentScan<Sample> scan(frame, padding);
    const Extent whole{0, 0, frame.width - 1, frame.height - 1};
    Extent box{};
    std::int32_t anchor = 0;
    scan.ScanColumns(box, anchor);
    Extent result = whole;
    if (!box.IsSmall(frame.width, frame.height)) {
        if (mode != 1 && mode != 2)
            return;
        // Mode 1 searches the right side, mode 2 the left; an oriented view mirrors the image.
        const bool searchRight = (mode == 1) != oriented;
        const Extent refined = scan.Refine(box, anchor, searchRight);
        if (!refined.IsSmall(frame.width, frame.height))
            result = refined;
    }
    rect.left = result.left;
    rect.top = result.top;
    rect.right = result.right;
    rect.bottom = result.bottom;
}

}

bool Slice_C::GetContentBounds(RECT& rect, bool oriented, SIZE* size, std::int32_t mode)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource();
    if (source == nullptr)
        return false;
    const ImageData::FrameGeometry& geometry = source->geometry;
    const auto width = static_cast<std::int32_t>(geometry.width);
    const auto height = static_cast<std::int32_t>(geometry.height);
    if (size != nullptr) {
        size->cx = width;
        size->cy = height;
    }

    if (!Settings::GetImageRoamingCrop() || geometry.paddingValue == -1) {
        rect = RECT{0, 0, width - 1, height - 1};
    } else {
        const std::int32_t bitsPerPixel = static_cast<std::int32_t>(geometry.bitsAllocated) * geometry.samplesPerPixel;
        if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 32)
            return false;
        const ImageData::FrameData frameData = source->GetFrame(0);
        if (!frameData.IsValid() || width <= 0 || height <= 0)
            return false;
        const FrameView frame{static_cast<const std::uint8_t*>(frameData.pixels), geometry.rowStride, width, height};
        PaddingTest padding;
        padding.low = padding.high = static_cast<std::uint32_t>(geometry.paddingValue);
        if (geometry.paddingRangeLimit != -1) {
            const auto limit = static_cast<std::uint32_t>(geometry.paddingRangeLimit);
            padding.low = std::min(padding.low, limit);
            padding.high = std::max(padding.high, limit);
        }
        switch (bitsPerPixel) {
        case 8:
            FindContent<std::uint8_t>(frame, padding, oriented, mode, rect);
            break;
        case 16:
            FindContent<std::uint16_t>(frame, padding, oriented, mode, rect);
            break;
        default:
            FindContent<std::uint32_t>(frame, padding, oriented, mode, rect);
            break;
        }
    }

    if (oriented) {
        const LONG left = rect.left;
        rect.left = width - rect.right;
        rect.right = width - left;
    }
    const double columnSpacing = GetColumnSpacing();
    const double rowSpacing = GetRowSpacing();
    // Spacings of different signs, or a zero one, say nothing about the aspect (0 is unset).
    if (columnSpacing != rowSpacing && columnSpacing * rowSpacing > 0) {
        if (columnSpacing > rowSpacing) {
            const double scale = columnSpacing / rowSpacing;
            rect.left = static_cast<LONG>(rect.left * scale);
            rect.right = static_cast<LONG>(rect.right * scale);
        } else {
            const double scale = rowSpacing / columnSpacing;
            rect.top = static_cast<LONG>(rect.top * scale);
            rect.bottom = static_cast<LONG>(rect.bottom * scale);
        }
    }
    return true;
}
