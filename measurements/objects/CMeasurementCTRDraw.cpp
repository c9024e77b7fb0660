// How the cardiothoracic ratio draws itself: its three segments with arrows at both ends, the one
// being moved thicker, and while it is highlighted the vertical guide lines through the ends being
// placed; then its labels.
#include "measurements/objects/CMeasurementCTR.h"

#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "settings/GeneralColourSettings.h"
#include "settings/LineStyle.h"
#include "settings/ViewToolSettings.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The length of the guide lines in millimetres when the setting holds no finite number ("nan"
// and "inf" pass the setting's own rule).
constexpr double kDefaultCTRGuideLength = 50.0;

double GetCTRGuideLength()
{
    const double length = Settings::GetCTRGuidelineLength();
    return std::isfinite(length) ? length : kDefaultCTRGuideLength;
}

// A client coordinate beyond this is no place a view can show.
constexpr double kFarthestCTRClientCoordinate = 1e9;

// The client point of a point of the view's image coordinates; none when it is no finite place
// on the view.
bool ToCTRClientPoint(CBitmapView& view, const zolib::Point2& image, POINT& out)
{
    const zolib::Point2 client = view.NormalizedToView(image, 0);
    if (!(std::fabs(client.x) < kFarthestCTRClientCoordinate) || !(std::fabs(client.y) < kFarthestCTRClientCoordinate))
        return false;
    out = POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
    return true;
}

// Both ends taken in towards each other by the pen width along the segment, in whole pixels, so
// that the arrow heads end on the points.
std::pair<POINT, POINT> PullCTRSegmentEndsIn(POINT from, POINT to, int width)
{
    const double dx = double(to.x) - double(from.x);
    const double dy = double(to.y) - double(from.y);
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return {from, to};
    const auto offsetX = static_cast<LONG>(std::trunc(dx / length * width));
    const auto offsetY = static_cast<LONG>(std::trunc(dy / length * width));
    return {POINT{from.x + offsetX, from.y + offsetY}, POINT{to.x - offsetX, to.y - offsetY}};
}

// The points whose guide lines help to place what is moved: the grabbed point's segment end and
// midline, or the grabbed segment's.
std::vector<std::int32_t> GuidedCTRPoints(std::int32_t flags, std::int32_t hot)
{
    if ((flags & measurements::kHitPoint) != 0) {
        if (hot == 0 || hot == 1)
            return {0, 1};
        if (hot == 2 || hot == 3)
            return {1, 3};
        if (hot == 4 || hot == 5)
            return {4, 5};
        return {};
    }
    switch (hot) {
    case CMeasurementCTR::kCardiacSegment1:
        return {0, 1};
    case CMeasurementCTR::kCardiacSegment2:
        return {1, 3};
    case CMeasurementCTR::kThoracicSegment:
        return {4, 5};
    default:
        return {};
    }
}

// Vertical lines in image coordinates through the guided points, `half` of the image above and
// below them; the midline's spans both of its points. The object pass only.
void DrawCTRGuideLines(CDC& dc, CBitmapView& view, const std::array<zolib::Point2, CMeasurementCTR::kPointCount>& image,
                       const std::vector<std::int32_t>& guided, double half, int width)
{
    const COLORREF colour = Settings::GetCTRGuidelineColor();
    const auto style =
        static_cast<ShadowDrawing::LineStyle>(Settings::LineStyleToPenStyle(Settings::GetCTRGuidelineStyle()));
    for (const std::int32_t k : guided) {
        const zolib::Point2& through = image[static_cast<std::size_t>(k)];
        double top = through.y;
        double bottom = through.y;
        if (k == 1) {
            top = std::min(image[1].y, image[2].y);
            bottom = std::max(image[1].y, image[2].y);
        }
        POINT from{};
        POINT to{};
        if (!ToCTRClientPoint(view, zolib::Point2{through.x, top - half}, from) ||
            !ToCTRClientPoint(view, zolib::Point2{through.x, bottom + half}, to))
            continue;
        ShadowDrawing::CLine(from, to, colour, width, style, ShadowDrawing::EndType::None, ShadowDrawing::EndType::None)
            .Draw(&dc, ShadowDrawing::MODE_OBJECT);
    }
}

}

HRESULT CMeasurementCTR::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    auto* imageView = dynamic_cast<CImageView*>(view);
    if (GetVisiblePoints(view, flags) < 1 || imageView == nullptr || !imageView->GetCurrentImage())
        return E_FAIL;
    if (GetGroupCount() != 1 || GetPointCount() != kPointCount)
        return E_FAIL;
    // The points as the view shows them, in its image coordinates and in client pixels.
    std::array<zolib::Point2, kPointCount> image{};
    std::array<POINT, kPointCount> client{};
    for (std::int32_t k = 0; k < kPointCount; ++k) {
        zolib::Point3 point;
        if (!GetPoint(k, 0, view, point, flags) || !std::isfinite(point.x) || !std::isfinite(point.y))
            return E_FAIL;
        image[static_cast<std::size_t>(k)] = zolib::Point2{point.x, point.y};
        if (!ToCTRClientPoint(*imageView, image[static_cast<std::size_t>(k)], client[static_cast<std::size_t>(k)]))
            return E_FAIL;
    }

    const int width = views::GetLineWidthForView(view);
    const bool highlighted = (flags & (LineDrawing::kDrawHot | LineDrawing::kDrawActive)) != 0;
    const std::int32_t hot = GetHotPoint();
    const COLORREF colour = GetSettings().GetColorForView(view);
    for (const std::int32_t code : {kCardiacSegment1, kCardiacSegment2, kThoracicSegment}) {
        const bool thick = highlighted && ((flags & measurements::kHitLabel) != 0 ||
                                           ((flags & measurements::kHitSegment) != 0 && hot == code));
        const int penWidth = thick ? 3 * width : width;
        const auto first = static_cast<std::size_t>(code - kPointCount);
        const auto [from, to] = PullCTRSegmentEndsIn(client[first], client[first + 1], penWidth);
        ShadowDrawing::CLine(from, to, colour, penWidth, ShadowDrawing::LineStyle::Solid, ShadowDrawing::EndType::Arrow,
                             ShadowDrawing::EndType::Arrow)
            .Draw(&dc, ShadowDrawing::MODE_OBJECT | ShadowDrawing::MODE_SHADOW);
    }

    const double halfLength = GetCTRGuideLength() / 2;
    if (highlighted && halfLength > 0) {
        const double half = ToImageFraction(halfLength, view);
        if (half > 0)
            DrawCTRGuideLines(dc, *imageView, image, GuidedCTRPoints(flags, hot), half, width);
    }
    return CMeasurement2DLine::Draw(dc, view, flags);
}
