// Where a line measurement's boxes go by default: beside their point, away from the line, kept
// inside the view.
#include "measurements/objects/CMeasurement2DLine.h"

#include "measurements/objects/CMeasurementPointGroup.h"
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

std::int32_t PointCountOf(const CMeasurement& measurement, std::int32_t group)
{
    const CMeasurementPointGroup* found = measurement.GetGroup(group);
    return found != nullptr ? found->GetPointCount() : 0;
}

// The global index of a box's point: the groups past the second come in pairs of lines.
std::int32_t GlobalLabelPointIndex(const CMeasurement& measurement, std::int32_t group, std::int32_t point)
{
    std::int32_t before = 0;
    std::int32_t pairs = 0;
    if (group < 2) {
        before = group >= 1 ? PointCountOf(measurement, group) : 0;
    } else {
        before = PointCountOf(measurement, group);
        pairs = ((group - 2) / 2 + 1) * before;
        if (group % 2 == 0)
            before = 0;
    }
    return point + before + 2 * pairs;
}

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

bool CMeasurement2DLine::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor,
                                              CBaseView* view, zolib::Point2& offset, std::int32_t flags)
{
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    const std::int32_t lastGroup = GetGroupCount() - 1;
    if ((group < 2 && group > lastGroup) || (group == 2 && GetGroupCount() <= 2))
        return false;
    const std::int32_t index = GlobalLabelPointIndex(*this, group, anchor);
    POINT point{};
    if (!GetScreenPointByIndex(index, view, point, flags))
        return false;
    POINT before{};
    POINT after{};
    const bool hasBefore = GetScreenPointByIndex(index - 1, view, before, flags);
    const bool hasAfter = GetScreenPointByIndex(index + 1, view, after, flags);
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

bool CMeasurement2DLine::PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    return PlaceLabelBesideLabelPoint(size, view, offset);
}
