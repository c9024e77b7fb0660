// Where a box goes by default beside one point of a measurement: away from the point's
// neighbours, kept inside the view.
#include "measurements/objects/PointLabelPlacement.h"

#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/LabelViewQueries.h"
#include "views/base/CBaseView.h"
#include "views/neighbours/CurvedReformation.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The smallest gap between a box and its point.
constexpr std::int32_t kLeastMargin = 5;
// A direction component below this counts as none.
constexpr double kNoComponent = 1e-6;

// Not Point2::Normalize, which leaves a vector shorter than 1e-6 as it is: the sum of the unit
// vectors to two nearly opposite neighbours can be that short and still has a direction.
zolib::Point2 UnitOrZero(const zolib::Point2& vector)
{
    const double length = vector.Norm();
    return length > 0 ? vector / length : zolib::Point2{};
}

// On a curved reformation shown as a projection the path runs along the image's rows (centred)
// or its columns: a box of a line along the path goes off it, above or to the left.
void TurnOffCurvedPath(CBaseView& view, zolib::Point2& direction)
{
    if (LabelView::GetCurvedProjectionMode(&view) == 0)
        return;
    const std::optional<bool> centred = views::GetCurvedReformationServices().IsCprViewCentred(view);
    if (!centred)
        return;
    if (*centred && std::fabs(direction.y) < kNoComponent)
        direction = zolib::Point2{0, -1};
    else if (!*centred && std::fabs(direction.x) < kNoComponent)
        direction = zolib::Point2{-1, 0};
}

}

namespace measurements {

bool PlaceBoxBesidePoint(CMeasurement& measurement, CBaseView* view, const RECT& size, std::int32_t index,
                         std::int32_t flags, zolib::Point2& offset)
{
    POINT point{};
    if (!measurement.GetScreenPointByIndex(index, view, point, flags))
        return false;
    POINT before{};
    POINT after{};
    const bool hasBefore = measurement.GetScreenPointByIndex(index - 1, view, before, flags);
    const bool hasAfter = measurement.GetScreenPointByIndex(index + 1, view, after, flags);
    if (!hasBefore && !hasAfter)
        return false;

    const zolib::Point2 p{double(point.x), double(point.y)};
    const zolib::Point2 previous{double(before.x), double(before.y)};
    const zolib::Point2 next{double(after.x), double(after.y)};
    // Away from both neighbours, or straight on from the one there is.
    zolib::Point2 direction;
    if (hasBefore && hasAfter)
        direction = (UnitOrZero(previous - p) + UnitOrZero(next - p)) * -1.0;
    else
        direction = p - (hasBefore ? previous : next);
    direction = UnitOrZero(direction);
    TurnOffCurvedPath(*view, direction);
    if (direction.LengthSquared() == 0)
        direction.y = 1;
    direction = direction / std::max(std::fabs(direction.x), std::fabs(direction.y));

    const std::int32_t height = size.bottom - size.top;
    const std::int32_t margin = std::max(kLeastMargin, height / 2);
    const std::int32_t width = size.right - size.left + 2 * margin;
    const std::int32_t tall = height + 2 * margin;
    std::int32_t ox = static_cast<std::int32_t>(std::trunc(width * (direction.x - 1) / 2));
    std::int32_t oy = static_cast<std::int32_t>(std::trunc(tall * (direction.y - 1) / 2));

    // Kept inside the view; a box pushed across its point goes beside it on the other axis.
    const RECT client = LabelView::GetClientRect(view);
    const std::int32_t left = client.left - point.x;
    const std::int32_t top = client.top - point.y;
    const std::int32_t right = client.right - point.x - width;
    const std::int32_t bottom = client.bottom - point.y - tall;
    const auto besideVertically = [&] { return direction.y < 0 ? std::max(-tall, top) : std::min(0, bottom); };
    const auto besideHorizontally = [&] { return direction.x < 0 ? std::max(-width, left) : std::min(0, right); };
    if (ox < left) {
        ox = left;
        if (left + width > 0)
            oy = besideVertically();
    }
    if (oy < top) {
        oy = top;
        if (top + tall > 0)
            ox = besideHorizontally();
    }
    if (ox > right) {
        ox = right;
        if (right < 0)
            oy = besideVertically();
    }
    if (oy > bottom) {
        oy = bottom;
        if (bottom < 0)
            ox = besideHorizontally();
    }
    offset = LabelView::ClientVectorToImage(view, zolib::Point2{double(ox + margin), double(oy + margin)});
    return true;
}

}
