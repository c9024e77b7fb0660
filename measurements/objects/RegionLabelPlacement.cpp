// Where the labels of a region measurement go: the corner walk over the region's mask, the place
// kept inside the view, and the user's label placed clear of the value label.
#include "measurements/objects/RegionLabelPlacement.h"

#include "core/geometry/Bitmap.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"

#include <algorithm>
#include <cmath>

namespace measurements {
namespace {

// The text the user's label box is measured with before the user has typed one.
constexpr const wchar_t* kPlaceholderLabel = L"_8_";

// Positions probed per corner.
constexpr std::int32_t kPositionsPerCorner = 9;

// Not CRect::IntersectRect, which finds no overlap with a box of no width or height.
bool BoxesOverlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsSet(const zolib::Bitmap& mask, std::int32_t x, std::int32_t y)
{
    return x >= 0 && y >= 0 && x < mask.GetWidth() && y < mask.GetHeight() && mask.GetAt(x, y) != 0;
}

// Whether a set pixel lies on the edges of the box [x0, x1) x [y0, y1), clipped to the bounding
// box's first Wb x Hb pixels of the mask.
bool Touches(const zolib::Bitmap& mask, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
             std::int32_t extentX, std::int32_t extentY)
{
    const std::int32_t left = std::max(x0, 0);
    const std::int32_t right = std::max(std::min(x1, extentX - 1), 0);
    const std::int32_t top = std::max(y0, 0);
    const std::int32_t bottom = std::max(std::min(y1, extentY - 1), 0);
    for (std::int32_t x = left; x < right; ++x)
        if (IsSet(mask, x, top) || IsSet(mask, x, bottom))
            return true;
    for (std::int32_t y = top; y < bottom; ++y)
        if (IsSet(mask, left, y) || IsSet(mask, right, y))
            return true;
    return false;
}

struct CornerWalk {
    std::int32_t startX;
    std::int32_t startY;
    std::int32_t stepX;
    std::int32_t stepY;
};

std::int32_t Centred(double low, double high, double size)
{
    return static_cast<std::int32_t>(std::trunc((high - size - low) * 0.5 + low));
}

// One axis of KeepLabelInView.
std::int32_t KeepInside(std::int32_t place, std::int32_t size, std::int32_t low, std::int32_t high, std::int32_t client)
{
    if (place < 0)
        place = high + size > client ? Centred(low, high, size) : high;
    if (place + size > client) {
        place = low - size;
        if (place < 0)
            place = Centred(low, high, size);
    }
    return place;
}

}

FreeLabelSearch FindFreeLabelPlace(const zolib::Bitmap& mask, const RegionBounds& bounds, std::int32_t labelWidth,
                                   std::int32_t labelHeight)
{
    const std::int32_t extentX = bounds.maxX - bounds.minX;
    const std::int32_t extentY = bounds.maxY - bounds.minY;
    const std::int32_t stepX = extentX / 10;
    const std::int32_t stepY = extentY / 10;
    const CornerWalk walks[4] = {
        {-labelWidth, -labelHeight, stepX, stepY},
        {-labelWidth, extentY, stepX, -stepY},
        {extentX, extentY, -stepX, -stepY},
        {extentX, -labelHeight, -stepX, stepY},
    };
    FreeLabelSearch search;
    std::array<std::int32_t, 4> freeSteps{};
    for (std::size_t c = 0; c < 4; ++c) {
        const CornerWalk& walk = walks[c];
        search.touches[c] = kPositionsPerCorner;
        // The last free position is one step before the one that met the region: for the first,
        // one step further out than the start.
        freeSteps[c] = kPositionsPerCorner - 1;
        for (std::int32_t k = 0; k < kPositionsPerCorner; ++k) {
            const std::int32_t x0 = walk.startX + k * walk.stepX;
            const std::int32_t y0 = walk.startY + k * walk.stepY;
            if (Touches(mask, x0, y0, x0 + labelWidth, y0 + labelHeight, extentX, extentY)) {
                search.touches[c] = k + 1;
                freeSteps[c] = k - 1;
                break;
            }
        }
    }
    const auto& n = search.touches;
    if (n[0] > n[1] && n[0] > n[2] && n[0] > n[3])
        search.winner = 0;
    else if (n[1] > n[2] && n[1] > n[3])
        search.winner = 1;
    else if (n[2] > n[3])
        search.winner = 2;
    else
        search.winner = 3;
    const CornerWalk& walk = walks[search.winner];
    const std::int32_t x0 = walk.startX + freeSteps[search.winner] * walk.stepX;
    const std::int32_t y0 = walk.startY + freeSteps[search.winner] * walk.stepY;
    search.place =
        RECT{bounds.minX + x0, bounds.minY + y0, bounds.minX + x0 + labelWidth, bounds.minY + y0 + labelHeight};
    return search;
}

POINT KeepLabelInView(POINT place, std::int32_t width, std::int32_t height, const RECT& region,
                      std::int32_t clientWidth, std::int32_t clientHeight)
{
    return POINT{KeepInside(place.x, width, region.left, region.right, clientWidth),
                 KeepInside(place.y, height, region.top, region.bottom, clientHeight)};
}

bool PlaceLabelClearOfValueLabel(CMeasurement& measurement, const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    std::int32_t pointIndex = -1;
    std::int32_t groupIndex = -1;
    if (!measurement.GetLabelPoint(pointIndex, groupIndex))
        return false;
    CMeasurementPointGroup* first = measurement.GetGroup(0);
    CMeasurementPointGroup* group = measurement.GetGroup(groupIndex);
    if (first == nullptr || group == nullptr)
        return false;
    // Before the user typed a label, the box is placed as a short one would be.
    RECT box = size;
    const bool placeholder = first->GetMainLabel() == nullptr;
    if (placeholder) {
        first->SetMainLabelText(pointIndex, kPlaceholderLabel);
        RECT laidOut{};
        if (first->GetMainLabel()->GetRect(view, measurement, 0, 0, CMeasurementText::RectPlacement::SizeOnly, laidOut))
            box = laidOut;
    }
    const bool placed = measurement.ComputeLabelPosition(box, groupIndex, pointIndex, view, offset, 0);
    // The value label hangs from the same point: the user's label goes above it where both meet.
    CMeasurementText* valueLabel = group->FindExtraLabel(pointIndex);
    RECT taken{};
    zolib::Point3 anchor;
    if (placed && valueLabel != nullptr &&
        valueLabel->GetRect(view, measurement, groupIndex, 0, CMeasurementText::RectPlacement::Placed, taken) &&
        measurement.GetPointDefault(pointIndex, groupIndex, view, anchor, 0)) {
        const zolib::Point2 corner = LabelView::ImageToClient(view, zolib::Point2{anchor.x, anchor.y} + offset);
        const LONG left = std::lround(corner.x);
        const LONG top = std::lround(corner.y);
        const RECT moved{left, top, left + box.right - box.left, top + box.bottom - box.top};
        if (BoxesOverlap(moved, taken))
            offset =
                offset + LabelView::ClientVectorToImage(view, zolib::Point2{0.0, -double(taken.bottom - taken.top)});
    }
    if (placeholder)
        first->DeleteMainLabel();
    return placed;
}

}
