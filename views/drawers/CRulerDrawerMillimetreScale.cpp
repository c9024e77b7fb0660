// The millimetre scale the magnifier draws along the left and bottom edges of its rectangle.
#include "views/drawers/CRulerDrawer.h"

#include "imagedata/Graph.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "settings/DynamicTextFonts.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/RulerGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace views {

namespace {

using Vector = ImageData::Graph::Vector;

// The unit vector from `from` to `to`; none when they meet or are not finite.
std::optional<zolib::Point3> UnitVector(const zolib::Point3& from, const zolib::Point3& to)
{
    const zolib::Point3 difference = to - from;
    const double length = difference.Length();
    // Refuses zero and, through the negation, a length that is not a number, so the division below
    // has a usable divisor.
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    return difference / length;
}

// How far a screen position lies before the edge's limit; negative beyond it.
double BeforeLimit(const zolib::Point2& point, bool vertical, int limit)
{
    // Screen y grows downwards, so on a vertical edge a point before the top limit has the larger
    // y: with a limit of 100, y = 130 gives 30 and y = 95 gives -5.
    return vertical ? point.y - limit : limit - point.x;
}

}

std::vector<POINT> MillimetreScalePoints(const std::function<zolib::Point2(const zolib::Point3&)>& toScreen,
                                         const zolib::Point3& start, const zolib::Point3& step, bool vertical,
                                         int limit, int length)
{
    // Room for one point per pixel of the edge, its start and the point beyond it. The cap also
    // ends the loop when steps are so short on the screen that many points share a pixel.
    const std::size_t most = static_cast<std::size_t>(std::max(0, length)) + 2;
    std::vector<POINT> points;
    zolib::Point3 position = start;
    zolib::Point2 screen = toScreen(position);
    for (;;) {
        // Only the stored point is cut to pixels; `position` stays exact, so the cuts do not add
        // up. With a vertical limit of 100, a start at y = 110 and steps of 4 pixels, the points
        // are 110, 106, 102 and 98, the last one being beyond the limit.
        points.push_back(POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)});
        const double before = BeforeLimit(screen, vertical, limit);
        // The first point beyond the edge is the last.
        if (!(before >= 0) || points.size() >= most)
            break;
        position += step;
        const zolib::Point2 next = toScreen(position);
        // A step that does not bring the point closer to the edge would never reach it.
        if (!(BeforeLimit(next, vertical, limit) < before))
            break;
        screen = next;
    }
    return points;
}

bool DrawMillimetreScale(CDC& dc, const RECT& rect, CBitmapView* view, ImageData::Graph* graph)
{
    if (view == nullptr || graph == nullptr)
        return false;
    const std::optional<ImagePlaneGeometry> geometry = RulerGeometry(*view, SmallestSpacing::Taken);
    if (!geometry)
        return false;
    const auto toPatient = [&](LONG x, LONG y) {
        const Vector normalised = graph->ViewToNormalized(Vector{double(x), double(y)}, false, false);
        return geometry->ImageToPatient(zolib::Point2{normalised.x, normalised.y});
    };
    // The way back from toPatient. The scale is stepped in patient space, where a unit vector is
    // one millimetre, and each position is then brought to the screen.
    const auto toScreen = [&](const zolib::Point3& patient) {
        const zolib::Point2 normalised = geometry->PatientToImage(patient);
        const Vector screen = graph->NormalizedToView(Vector{normalised.x, normalised.y}, false, false);
        return zolib::Point2{screen.x, screen.y};
    };
    // The bottom of a RECT is exclusive, so its last row is bottom - 1. Both scales start at this
    // corner and share their zero.
    const zolib::Point3 bottomLeft = toPatient(rect.left, rect.bottom - 1);
    // The directions are taken from the rectangle's own corners as they lie on the image, so the
    // scales follow its edges even when the image is turned or mirrored.
    const std::optional<zolib::Point3> up = UnitVector(bottomLeft, toPatient(rect.left, rect.top));
    const std::optional<zolib::Point3> right = UnitVector(bottomLeft, toPatient(rect.right, rect.bottom - 1));
    if (!up || !right)
        return false;

    const int rectWidth = rect.right - rect.left;
    const int rectHeight = rect.bottom - rect.top;
    // Worked out before any pen is selected, so giving up on too few points leaves the DC
    // unchanged.
    const std::vector<POINT> left = MillimetreScalePoints(toScreen, bottomLeft, *up, true, rect.top, rectHeight);
    if (left.size() < 2)
        return false;

    const int smaller = std::min(rectWidth, rectHeight);
    // For a smaller side of 1510 pixels the long tick is 60, the pen 3 and the shadow offset 1;
    // for 200 they are 8, 1 and 1.
    const int tick = static_cast<int>(smaller * 0.04);
    const int penWidth = std::max(1, smaller / 500);
    const int shadow = std::max(1, penWidth / 2);
    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    CPen colourPen(PS_SOLID, penWidth, static_cast<COLORREF>(colour));
    CPen blackPen(PS_SOLID, penWidth, RGB(0, 0, 0));

    const HPEN previous = dc.SelectObject(&blackPen);
    DrawMillimetreTicks(dc, left, POINT{tick, 0}, POINT{shadow, shadow});
    dc.SelectObject(&colourPen);
    DrawMillimetreTicks(dc, left, POINT{tick, 0}, POINT{0, 0});

    // A single point here draws nothing, as the ticks begin at index 1; the left scale is already
    // painted by then and the result stays true.
    const std::vector<POINT> bottom = MillimetreScalePoints(toScreen, bottomLeft, *right, false, rect.right, rectWidth);
    dc.SelectObject(&blackPen);
    // This shadow moves up instead of down, because the scale lies on the rectangle's last row and
    // a downward shift would leave the rectangle.
    DrawMillimetreTicks(dc, bottom, POINT{0, -tick}, POINT{shadow, -shadow});
    dc.SelectObject(&colourPen);
    DrawMillimetreTicks(dc, bottom, POINT{0, -tick}, POINT{0, 0});
    // The earlier pen goes back in before the local pens are destroyed on return.
    dc.SelectObject(static_cast<HGDIOBJ>(previous));
    return true;
}

void DrawMillimetreTicks(CDC& dc, const std::vector<POINT>& points, POINT longTick, POINT offset)
{
    // A part of the long tick, each non-zero component at least 2 pixels long.
    const auto part = [](LONG component, LONG divisor) -> LONG {
        if (component == 0)
            return 0;
        // Division cuts towards zero and can lose the sign, as -3 / 4 is 0, so the minimum takes
        // its sign from `component` and gives -2.
        const LONG value = component / divisor;
        if (value > -2 && value < 2)
            return component > 0 ? 2 : -2;
        return value;
    };
    // A long tick of 8 gives 4 and 2; one of 6 gives 3 and, raised from 1, again 2.
    const POINT halfTick{part(longTick.x, 2), part(longTick.y, 2)};
    const POINT quarterTick{part(longTick.x, 4), part(longTick.y, 4)};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The tenth is tested before the fifth, since each multiple of 10 is also one of 5 and
        // would otherwise get the half tick.
        const POINT tick = i % 10 == 0 ? longTick : i % 5 == 0 ? halfTick : quarterTick;
        const POINT at{points[i].x + offset.x, points[i].y + offset.y};
        dc.MoveTo(at.x, at.y);
        dc.LineTo(at.x + tick.x, at.y + tick.y);
    }
}

}
