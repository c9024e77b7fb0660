/*
 * Turns overlay planes, stored one bit per pixel or as one bit of each image pixel, into 64 x 64
 * tiles for one image frame. GetTileContainer sizes a canvas to the box around the placeable
 * planes, has ReadPlaneBits expand each plane to bytes of 0 or 255, merges them and cuts the
 * canvas into tiles. The result is cached by frame number, so later changes to planes, layer or
 * pixelBitsAllocated do not reach a frame already built. A plane that cannot be read is skipped
 * and the others still appear.
 */
#include "objectmodel/OverlaySet.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/geometry/Bitmap.h"
#include "dicom/StoredObjectInterfaces.h"

namespace odm {

namespace {

constexpr int kTile = OverlayTile::kSize;
// The composed bitmap's sides are 16-bit signed.
constexpr std::int64_t kMaxBitmapSide = std::numeric_limits<std::int16_t>::max();

// [start, end) grown outwards to whole swap units, as every read of a swapped value must be.
void AlignToUnit(std::uint64_t& start, std::uint64_t& end, std::int32_t unit)
{
    // Units 0 and 1 mean no swapping; returning here also keeps 0 out of the divisions below. With
    // unit 4, [5, 11) becomes [4, 12).
    if (unit <= 1)
        return;
    const auto u = static_cast<std::uint64_t>(unit);
    start -= start % u;
    end = (end + u - 1) / u * u;
}

}

// Leaves planes empty and pixelBitsAllocated 0. Both must be set before the first GetTileContainer
// call: until then there is nothing to build, and planes in the pixel data are refused.
OverlaySet::OverlaySet(utility::intrusive_ptr<LocalStudies::IDicomObject> holder, OverlayLayer displayLayer,
                       bool everyFrame)
    : object(std::move(holder)), layer(std::move(displayLayer)), allFrames(everyFrame)
{
}

OverlaySet::OverlaySet(OverlaySet&&) noexcept = default;
OverlaySet& OverlaySet::operator=(OverlaySet&&) noexcept = default;
OverlaySet::~OverlaySet() = default;

// Finds the byte range of the frame, takes it from heldData or reads it from the stored object,
// then expands one bit per pixel. The two frame numbers differ because Overlay Data counts its own
// frames, while bits in the pixel data follow the image's.
bool OverlaySet::ReadPlaneBits(const OverlayPlane& plane, std::int32_t overlayFrame, std::int32_t pixelFrame,
                               std::vector<std::uint8_t>& bits) const
{
    if (!object || plane.rows <= 0 || plane.columns <= 0)
        return false;
    const auto pixels = static_cast<std::uint64_t>(plane.rows) * static_cast<std::uint64_t>(plane.columns);
    std::uint64_t bitsPerPixel = 1;
    std::uint64_t frame = static_cast<std::uint64_t>(overlayFrame);
    if (plane.inPixelData) {
        // Packed depths such as 12 bits have no byte or word per pixel to test.
        if (pixelBitsAllocated != 8 && pixelBitsAllocated != 16)
            return false;
        if (plane.bitPosition < 0 || plane.bitPosition >= pixelBitsAllocated)
            return false;
        bitsPerPixel = static_cast<std::uint64_t>(pixelBitsAllocated);
        frame = static_cast<std::uint64_t>(pixelFrame);
    }
    // A negative number has already wrapped in the casts above, so it must be refused before frame
    // enters the arithmetic.
    if (overlayFrame < 0 || pixelFrame < 0)
        return false;
    // Frames follow each other without padding bits. A 3 x 5 plane has 15 bits per frame, so frame
    // 1 covers bits 15 to 29, bytes [1, 4), which a swap unit of 2 widens to [0, 4).
    const std::uint64_t firstBit = frame * pixels * bitsPerPixel;
    const std::uint64_t endBit = (frame + 1) * pixels * bitsPerPixel;
    std::uint64_t start = firstBit / 8;
    std::uint64_t end = (endBit + 7) / 8;
    AlignToUnit(start, end, plane.swapUnit);
    // The frame must lie within the element's value: a plane whose value is shorter than its
    // rows, columns and frames call for is not read past its end.
    if (end > plane.dataLength || end - start > std::numeric_limits<std::uint32_t>::max())
        return false;
    utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment;
    const std::uint8_t* data = nullptr;
    if (plane.dataElement == nullptr) {
        if (end > plane.heldData.size())
            return false;
        // As with a fragment, data[0] is byte `start` of the value, so the code below need not
        // know where the bytes came from.
        data = plane.heldData.data() + start;
    } else {
        if (!object->ReadFragment(plane.dataElement, plane.dataOffset + start, static_cast<std::uint32_t>(end - start),
                                  static_cast<std::uint32_t>(std::max(plane.swapUnit, 0)), fragment) ||
            !fragment || fragment->Length() < end - start)
            return false;
        data = fragment->Data();
    }
    // Comes after the last failure return, which is what leaves bits untouched on false.
    bits.assign(pixels, 0);
    if (!plane.inPixelData) {
        // The bytes held may begin before the frame. In the 3 x 5 example start is 0 and skip is
        // 15, so pixel 0 is bit 7 of byte 1, counting from the lowest bit.
        const std::uint64_t skip = firstBit - start * 8;
        for (std::uint64_t k = 0; k < pixels; ++k) {
            const std::uint64_t bit = skip + k;
            if (data[bit / 8] >> (bit % 8) & 1u)
                bits[k] = 255;
        }
    } else if (pixelBitsAllocated == 8) {
        const std::uint8_t* first = data + (firstBit / 8 - start);
        const auto mask = static_cast<std::uint8_t>(1u << plane.bitPosition);
        for (std::uint64_t k = 0; k < pixels; ++k)
            if (first[k] & mask)
                bits[k] = 255;
    } else {
        // Alignment can put start before the frame. Frame 1 of a 3 x 3 image with 16 bits begins
        // at byte 18; a swap unit of 4 moves start to 16, so the first pixel is at offset 2.
        const std::uint8_t* first = data + (firstBit / 8 - start);
        const auto mask = static_cast<std::uint16_t>(1u << plane.bitPosition);
        for (std::uint64_t k = 0; k < pixels; ++k) {
            std::uint16_t word;
            // Copied rather than read through a pointer, as the address need not be aligned for a
            // 16-bit value.
            std::memcpy(&word, first + 2 * k, 2);
            if (word & mask)
                bits[k] = 255;
        }
    }
    return true;
}

// The pointer returned belongs to tileCache. A frame without tiles is cached too, so it is not
// built again; the early null returns cache nothing.
const OverlayTileContainer* OverlaySet::GetTileContainer(std::int32_t frame)
{
    auto cached = tileCache.find(frame);
    if (cached == tileCache.end()) {
        if (planes.empty())
            return nullptr;
        // Only planes that can be placed take part: one without rows, columns or an origin has
        // no place in the bitmap.
        std::int64_t firstRow = std::numeric_limits<std::int64_t>::max();
        // Starting from the opposite extremes leaves first above last when no plane is placeable,
        // and the test after the loop then returns null.
        std::int64_t lastRow = std::numeric_limits<std::int64_t>::min();
        std::int64_t firstColumn = firstRow;
        std::int64_t lastColumn = lastRow;
        for (const OverlayPlane& plane : planes) {
            if (!plane.IsPlaceable())
                continue;
            firstRow = std::min<std::int64_t>(firstRow, std::int64_t(plane.originRow) - 1);
            // The origin is 1-based and the last row inclusive, hence the 2: origin 11 with 20
            // rows covers rows 10 to 29. The sum is 64-bit so that large attribute values cannot
            // overflow it.
            lastRow = std::max<std::int64_t>(lastRow, std::int64_t(plane.originRow) + plane.rows - 2);
            firstColumn = std::min<std::int64_t>(firstColumn, std::int64_t(plane.originColumn) - 1);
            lastColumn = std::max<std::int64_t>(lastColumn, std::int64_t(plane.originColumn) + plane.columns - 2);
        }
        if (firstColumn >= lastColumn || firstRow >= lastRow)
            return nullptr;
        const std::int64_t height = lastRow - firstRow + 1;
        const std::int64_t width = lastColumn - firstColumn + 1;
        // Rounded up to a multiple of 4, so a width of 70 gives 72. Every canvas address below
        // steps by this length, not by width.
        const std::int64_t rowLength = (width + 3) & ~std::int64_t(3);
        if (height > kMaxBitmapSide || rowLength > kMaxBitmapSide)
            return nullptr;
        zolib::Bitmap bitmap(static_cast<int>(rowLength), static_cast<int>(height), true);
        std::uint8_t* canvas = bitmap.GetPixels();
        std::vector<std::uint8_t> bits;
        for (const OverlayPlane& plane : planes) {
            if (!plane.IsPlaceable())
                continue;
            std::int32_t overlayFrame = 0;
            if (!allFrames) {
                // The frame is 0-based and imageFrameOrigin 1-based. With origin 3 and 2 overlay
                // frames, image frames 2 and 3 show overlay frames 0 and 1; frame 4 gives 2 and is
                // skipped. Without a frame count the plane has a single frame.
                overlayFrame = plane.hasFrameOrigin ? frame - plane.imageFrameOrigin + 1 : frame;
                const std::int32_t frames = plane.hasFrameCount ? plane.frameCount : 1;
                if (overlayFrame < 0 || overlayFrame >= frames)
                    continue;
            }
            // Bits in the pixel data sit in the image frame they are shown with.
            if (!ReadPlaneBits(plane, overlayFrame, allFrames ? 0 : frame, bits))
                continue;
            // Position relative to the box, which is never negative because the box starts at the
            // smallest origin.
            const std::int64_t top = std::int64_t(plane.originRow) - 1 - firstRow;
            const std::int64_t left = std::int64_t(plane.originColumn) - 1 - firstColumn;
            for (std::int32_t r = 0; r < plane.rows; ++r) {
                std::uint8_t* row = canvas + (top + r) * rowLength + left;
                const std::uint8_t* source = bits.data() + std::size_t(r) * std::size_t(plane.columns);
                // OR keeps what earlier planes have set, so overlapping planes add up whatever
                // their order.
                for (std::int32_t c = 0; c < plane.columns; ++c)
                    row[c] |= source[c];
            }
        }
        auto container = std::make_unique<OverlayTileContainer>();
        container->colour = layer.colour;
        container->grey = layer.grey;
        container->description = layer.description;
        container->order = layer.order;
        // Rounded up so that a partial tile at the right or bottom edge is kept: a width of 130
        // needs 3 tile columns.
        const std::int64_t tileColumns = (width + kTile - 1) / kTile;
        const std::int64_t tileRows = (height + kTile - 1) / kTile;
        for (std::int64_t i = 0; i < tileColumns; ++i) {
            for (std::int64_t j = 0; j < tileRows; ++j) {
                auto tile = std::make_unique<OverlayTile>();
                bool empty = true;
                for (int y = 0; y < kTile && j * kTile + y < height; ++y) {
                    const std::uint8_t* source = canvas + (j * kTile + y) * rowLength + i * kTile;
                    // The last tile column is cut off at the row length: width 130 has rows of
                    // 132, so the third tile copies 4 bytes per row. The rest of the tile keeps
                    // its initial zeros.
                    const int count = static_cast<int>(std::min<std::int64_t>(kTile, rowLength - i * kTile));
                    std::uint8_t* target = tile->pixels.data() + y * kTile;
                    for (int x = 0; x < count; ++x) {
                        target[x] = source[x];
                        empty = empty && source[x] == 0;
                    }
                }
                if (empty)
                    continue;
                // Back from box to image coordinates. The values are negative where a plane's
                // origin lies above or left of the image.
                tile->x = static_cast<std::int32_t>(firstColumn + i * kTile);
                tile->y = static_cast<std::int32_t>(firstRow + j * kTile);
                container->AddTile(std::move(tile));
            }
        }
        // The box spans all placeable planes, including those not shown in this frame, so the tile
        // grid does not shift between frames.
        boxHeight = static_cast<std::int32_t>(height);
        boxWidth = static_cast<std::int32_t>(width);
        boxFirstColumn = static_cast<std::int32_t>(firstColumn);
        boxFirstRow = static_cast<std::int32_t>(firstRow);
        cached = tileCache.emplace(frame, std::move(container)).first;
    }
    return cached->second->GetTileCount() > 0 ? cached->second.get() : nullptr;
}

}
