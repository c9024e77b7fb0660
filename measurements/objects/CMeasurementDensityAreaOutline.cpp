// The density area's region: its chain code and mask, the tracing that keeps the outline on the
// pixel grid, and the union and cut with another drawn region.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/RegionChainCode.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using zolib::Bitmap;
using zolib::FreemanCode;
using zolib::FreemanCodeArray;

using measurements::kRegionMaskBorder;
using measurements::kRegionMaskMargin;

// A cut is normalised on the image and its border alone: what it covers beyond the last column or
// row is not cut.
constexpr int kCutMargin = 2;

constexpr std::uint8_t kInside = 255;
constexpr std::uint8_t kErased = 0;

// A traced boundary has more steps than this: a single pixel is no region.
constexpr int kShortestOutline = 1;
// A piece left by a cut has more: the smallest slivers (three steps or fewer) go with the cut.
constexpr int kShortestPieceLeft = 3;

// A normalisation mask of an image's size plus `margin`; null for an image whose mask would not
// fit the mask's sides.
std::unique_ptr<Bitmap> MakeImageMask(std::int32_t width, std::int32_t height, int margin)
{
    if (width < 1 || height < 1 || width > CMeasurementDensityArea::kMaximumImageSide ||
        height > CMeasurementDensityArea::kMaximumImageSide)
        return nullptr;
    return std::make_unique<Bitmap>(width + margin, height + margin, true);
}

// The mask's painters do not clip: a chain reaching past the mask would be written past it.
bool LiesInside(FreemanCode& code, const Bitmap& mask)
{
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    code.GetBounds(minX, minY, maxX, maxY);
    return minX >= 0 && minY >= 0 && maxX < mask.GetWidth() && maxY < mask.GetHeight();
}

// A copy of the code moved by (dx, dy) into the array, when it lies inside the mask there.
bool AddShifted(FreemanCodeArray& array, const FreemanCode& code, int dx, int dy, const Bitmap& mask)
{
    auto shifted = std::make_unique<FreemanCode>(code);
    shifted->Offset(dx, dy);
    if (!LiesInside(*shifted, mask))
        return false;
    array.Add(std::move(shifted));
    return true;
}

// The first outer boundary in raster order of the mask's set pixels, moved back by (-dx, -dy);
// null when none is longer than `shortest`.
std::unique_ptr<FreemanCode> TraceFirstOutline(const Bitmap& mask, int shortest, int dx, int dy)
{
    FreemanCodeArray traced;
    if (!mask.TraceOutlines(traced, 1, Bitmap::TraceMode::AtLeast, false, shortest, Bitmap::CleanUp::None))
        return nullptr;
    auto first = std::make_unique<FreemanCode>(*traced.GetAt(0));
    first->Offset(-dx, -dy);
    return first;
}

// One mask over the bounding box of two regions, with the border and spare pixels of a region's
// mask: a region's pixel (x, y) is mask pixel (x + shiftX, y + shiftY).
struct JointMask {
    std::unique_ptr<Bitmap> mask;
    int shiftX = 0;
    int shiftY = 0;
};

JointMask MakeJointMask(FreemanCode& first, FreemanCode& second)
{
    int minX1 = 0, minY1 = 0, maxX1 = 0, maxY1 = 0;
    int minX2 = 0, minY2 = 0, maxX2 = 0, maxY2 = 0;
    first.GetBounds(minX1, minY1, maxX1, maxY1);
    second.GetBounds(minX2, minY2, maxX2, maxY2);
    const std::int64_t minX = std::min(minX1, minX2);
    const std::int64_t minY = std::min(minY1, minY2);
    const std::int64_t maxX = std::max(maxX1, maxX2);
    const std::int64_t maxY = std::max(maxY1, maxY2);
    JointMask joint;
    // Two regions far apart would need a mask larger than either: they are not combined.
    joint.mask = measurements::MakeClearRegionMask(maxX - minX + kRegionMaskMargin, maxY - minY + kRegionMaskMargin);
    joint.shiftX = static_cast<int>(kRegionMaskBorder - minX);
    joint.shiftY = static_cast<int>(kRegionMaskBorder - minY);
    return joint;
}

// Both regions painted set on their joint mask; an empty mask when there is none.
JointMask PaintUnion(FreemanCode& first, FreemanCode& second)
{
    JointMask joint = MakeJointMask(first, second);
    if (!joint.mask)
        return joint;
    FreemanCodeArray both;
    if (!AddShifted(both, first, joint.shiftX, joint.shiftY, *joint.mask) ||
        !AddShifted(both, second, joint.shiftX, joint.shiftY, *joint.mask)) {
        joint.mask.reset();
        return joint;
    }
    joint.mask->PaintFreemanCodes(both, kInside, true, false);
    return joint;
}

// The other region and the area's own painted set on their joint mask; an empty mask when the area
// has no region on the view or the two are too far apart.
JointMask PaintUnionWithOwn(CMeasurementDensityArea& area, const FreemanCode& code, CBaseView* view, std::int32_t flags)
{
    FreemanCode own;
    if (!area.GetRegionChainCode(view, own, flags))
        return {};
    FreemanCode other(code);
    return PaintUnion(other, own);
}

// The outer boundary of a region painted on a mask of the image's size plus `margin`, with the
// region's pixel (x, y) at mask pixel (x + 1, y + 1); null for an image too large for such a mask,
// a region reaching past it, or nothing traced.
std::unique_ptr<FreemanCode> TraceOnImage(const FreemanCode& code, std::int32_t width, std::int32_t height, int margin)
{
    std::unique_ptr<Bitmap> mask = MakeImageMask(width, height, margin);
    FreemanCodeArray region;
    if (!mask || !AddShifted(region, code, kRegionMaskBorder, kRegionMaskBorder, *mask))
        return nullptr;
    mask->PaintFreemanCodes(region, kInside, true, false);
    return TraceFirstOutline(*mask, kShortestOutline, kRegionMaskBorder, kRegionMaskBorder);
}

} // namespace

bool CMeasurementDensityArea::GetOutlinePixels(CBaseView* view, std::int32_t flags, std::vector<zolib::Point2>& pixels,
                                               std::int32_t& width, std::int32_t& height)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() < 1 || !GetPixelSize(view, width, height))
        return false;
    pixels.clear();
    pixels.reserve(static_cast<std::size_t>(group->GetPointCount()));
    for (std::int32_t k = 0; k < group->GetPointCount(); ++k) {
        zolib::Point3 point;
        if (!GetPoint(k, 0, view, point, flags))
            return false;
        pixels.emplace_back(point.x * width, point.y * height);
    }
    return true;
}

bool CMeasurementDensityArea::GetRegionChainCode(CBaseView* view, zolib::FreemanCode& code, std::int32_t flags)
{
    std::vector<zolib::Point2> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
    return GetOutlinePixels(view, flags, pixels, width, height) &&
           measurements::MakeRegionChainCode(std::move(pixels), width, height, code);
}

bool CMeasurementDensityArea::HasRegion(CBaseView* view, std::int32_t flags)
{
    std::vector<zolib::Point2> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
    return GetOutlinePixels(view, flags, pixels, width, height) && measurements::IsRegionOutline(pixels, width, height);
}

std::unique_ptr<zolib::Bitmap> CMeasurementDensityArea::GetRegionMask(CBaseView* view,
                                                                      measurements::RegionBounds& bounds,
                                                                      std::int32_t flags)
{
    zolib::FreemanCode code;
    if (!GetRegionChainCode(view, code, flags))
        return nullptr;
    return measurements::MakeRegionMask(code, bounds);
}

std::unique_ptr<zolib::FreemanCode> CMeasurementDensityArea::NormalizeOutline(CBaseView* view, std::int32_t flags)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    zolib::FreemanCode code;
    if (!GetPixelSize(view, width, height) || !GetRegionChainCode(view, code, flags))
        return nullptr;
    // Drawn points are clamped into the image; an outline that still reaches past the mask (moved
    // off the image, or read from an item) is not traced here.
    return TraceOnImage(code, width, height, kRegionMaskMargin);
}

bool CMeasurementDensityArea::ReplaceOutlineByTrace(CBaseView* view, std::int32_t flags)
{
    if (GetGroupCount() == 0)
        return false;
    const std::unique_ptr<zolib::FreemanCode> traced = NormalizeOutline(view, flags);
    if (!traced || !SetOutlineFromChainCode(view, *traced, flags, true))
        return false;
    RecomputeValues(view, flags);
    m_moved = false;
    return true;
}

bool CMeasurementDensityArea::SetOutlineFromChainCode(CBaseView* view, const zolib::FreemanCode& code,
                                                      std::int32_t flags, bool keep)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    // An empty chain is a single pixel, which no traced boundary is.
    if (GetGroup(0) == nullptr || code.GetLength() == 0 || !GetPixelSize(view, width, height))
        return false;
    // The vertices are the pixel centres where the boundary turns; the last is the first again, so
    // the outline stays closed.
    zolib::Polygon outline;
    code.ToCornerPolygon(outline, true);
    zolib::Polygon normalised;
    for (const zolib::Point2& vertex : outline.GetPoints())
        normalised.AddPoint(zolib::Point2{vertex.x / width, vertex.y / height});
    ReplacePoints(normalised, view, flags);
    if (keep)
        m_dragPolygon = normalised;
    return true;
}

bool CMeasurementDensityArea::ApplyChainCode(std::unique_ptr<zolib::FreemanCode> code, CBaseView* view,
                                             std::int32_t flags, bool keepLabel)
{
    if (!code)
        return false;
    zolib::Point3 before;
    const bool hadFirst = GetPoint(0, 0, view, before, flags);
    if (!SetOutlineFromChainCode(view, *code, flags, true))
        return false;
    zolib::Point3 after;
    std::int32_t pointIndex = 0;
    std::int32_t groupIndex = 0;
    if (keepLabel && hadFirst && GetPoint(0, 0, view, after, flags) && (before.x != after.x || before.y != after.y)) {
        m_movedPolygon.Clear();
        // The value label hangs from point 0, which the new boundary starts elsewhere: its offset takes
        // the opposite step, so that it stays where the user saw it.
        if (GetLabelPoint(pointIndex, groupIndex))
            if (const CMeasurementPointGroup* group = GetGroup(groupIndex))
                if (CMeasurementText* label = group->FindExtraLabel(pointIndex))
                    label->Offset(zolib::Point2{before.x - after.x, before.y - after.y}, view, *this, groupIndex,
                                  flags);
    }
    RecomputeValues(view, flags);
    return true;
}

bool CMeasurementDensityArea::CanCombineWith(CBaseView* view, const zolib::FreemanCode& code, std::int32_t flags)
{
    const JointMask joint = PaintUnionWithOwn(*this, code, view, flags);
    if (!joint.mask)
        return false;
    FreemanCodeArray traced;
    return joint.mask->TraceOutlines(traced, 1, Bitmap::TraceMode::AtLeast, false, kShortestOutline,
                                     Bitmap::CleanUp::None);
}

bool CMeasurementDensityArea::UniteWith(const zolib::FreemanCode& code, CBaseView* view, std::int32_t flags)
{
    const JointMask joint = PaintUnionWithOwn(*this, code, view, flags);
    if (!joint.mask)
        return false;
    // Only outer boundaries are traced: holes of the union are filled, and of two regions apart the
    // one met first in raster order stays.
    if (std::unique_ptr<zolib::FreemanCode> united =
            TraceFirstOutline(*joint.mask, kShortestOutline, joint.shiftX, joint.shiftY))
        ApplyChainCode(std::move(united), view, flags, true);
    // The changed copy stays the edited measurement until the edit ends.
    return false;
}

bool CMeasurementDensityArea::SubtractRegion(const zolib::FreemanCode& code, CBaseView* view, std::int32_t flags)
{
    // The area's label hangs from group 0, whose image the cut is traced on.
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!GetPixelSize(view, width, height))
        return false;
    // The cut is traced on the image first, as a drawn outline is.
    const std::unique_ptr<zolib::FreemanCode> cut = TraceOnImage(code, width, height, kCutMargin);
    zolib::FreemanCode own;
    if (!cut || !GetRegionChainCode(view, own, flags))
        return false;
    JointMask joint = MakeJointMask(own, *cut);
    FreemanCodeArray kept;
    FreemanCodeArray erased;
    if (!joint.mask || !AddShifted(kept, own, joint.shiftX, joint.shiftY, *joint.mask) ||
        !AddShifted(erased, *cut, joint.shiftX, joint.shiftY, *joint.mask))
        return false;
    joint.mask->PaintFreemanCodes(kept, kInside, true, false);
    joint.mask->PaintFreemanCodes(erased, kErased, false, false);
    // Of the pieces a cut leaves, the one met first in raster order (the topmost, then leftmost)
    // stays; a cut that takes everything leaves the area as it was.
    if (std::unique_ptr<zolib::FreemanCode> left =
            TraceFirstOutline(*joint.mask, kShortestPieceLeft, joint.shiftX, joint.shiftY))
        ApplyChainCode(std::move(left), view, flags, true);
    return false;
}
