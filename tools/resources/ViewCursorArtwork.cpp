// The image views' tool cursors. Every shape is measured in the pixels of a 32-pixel cursor and
// drawn as white (or coloured) strokes inside a black outline. Cursors whose tool works at a
// point carry a small cross at their top left, where the hot spot lies, and the tool's picture
// below it on the right.
#include "tools/resources/ViewCursorArtwork.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qvtools {

namespace {

constexpr double kSide = 32;     // the cursors' side in pixels
constexpr double kOutline = 1.3; // the black outline around every stroke, in pixels

using Point = std::pair<double, double>;
// The distance of a point from a shape, in pixels; 0 or less inside a filled shape.
using Distance = std::function<double(double x, double y)>;

// Components run from 0 to 1, the last one being the opacity.
const ArtworkColour kWhite{1, 1, 1, 1};
const ArtworkColour kBlack{0, 0, 0, 1};
const ArtworkColour kBlue{0.12, 0.24, 0.45, 1};
const ArtworkColour kLightBlue{0.72, 0.86, 1, 1};
const ArtworkColour kGreen{0.1, 0.62, 0.2, 1};
const ArtworkColour kRed{0.85, 0.1, 0.1, 1};
const ArtworkColour kOrange{1, 0.62, 0.15, 1};

// Projects the point onto the line through a and b and measures to the nearest spot of the
// segment. For (1, 6) to (11, 6) and the point (14, 10), t is 130 / 100, clamped to 1, so the
// distance is taken from the end (11, 6): hypot(3, 4) = 5.
double SegmentDistance(double x, double y, Point a, Point b)
{
    const double dx = b.first - a.first, dy = b.second - a.second;
    // This is the squared length, which is what the projection divides by; no root is needed.
    const double length = dx * dx + dy * dy;
    // A segment whose ends coincide would divide by zero; t = 0 measures to that single point
    // instead.
    const double t = length == 0 ? 0 : std::clamp(((x - a.first) * dx + (y - a.second) * dy) / length, 0.0, 1.0);
    return std::hypot(x - (a.first + t * dx), y - (a.second + t * dy));
}

// The nearest shape decides, so a point inside any filled member stays at 0 or less. Members share
// one outline when the union is used as a layer. An empty list answers the largest double, which
// paints nothing.
Distance Union(std::vector<Distance> shapes)
{
    return [shapes = std::move(shapes)](double x, double y) {
        double nearest = std::numeric_limits<double>::max();
        for (const Distance& shape : shapes)
            nearest = std::min(nearest, shape(x, y));
        return nearest;
    };
}

// The distance is never negative, so a bare segment gets its thickness from the layer's half
// width, with round ends.
Distance Segment(Point a, Point b)
{
    return [a, b](double x, double y) { return SegmentDistance(x, y, a, b); };
}

Distance Polyline(std::vector<Point> points, bool closed)
{
    return [points = std::move(points), closed](double x, double y) {
        double nearest = std::numeric_limits<double>::max();
        const std::size_t count = points.size();
        // Four points give three edges when open and four when closed; the modulo leads the last
        // edge back to point 0. An empty list has no edges either way.
        for (std::size_t k = 0; k + 1 < count + (closed ? 1 : 0); ++k)
            nearest = std::min(nearest, SegmentDistance(x, y, points[k], points[(k + 1) % count]));
        return nearest;
    };
}

// A filled polygon: negative inside (by the even-odd rule), the distance to its edges outside.
Distance Polygon(std::vector<Point> points)
{
    // The edges need their own copy of the points, made before the next statement moves the vector
    // away.
    const Distance edges = Polyline(points, true);
    return [points = std::move(points), edges](double x, double y) {
        bool inside = false;
        // Counts the edges crossed by a ray to the right of the point. For Box(6, 12, 18, 24) and
        // (10, 15), only the right edge at x = 18 is crossed, so the point is inside; the top edge
        // is nearest, 3 away, and the result is -3.
        for (std::size_t k = 0, j = points.size() - 1; k < points.size(); j = k++) {
            const auto [xk, yk] = points[k];
            const auto [xj, yj] = points[j];
            // The first test skips horizontal edges, so the division never sees yj equal to yk,
            // and a corner shared by two edges is not counted twice as the ray passes it.
            if ((yk > y) != (yj > y) && x < (xj - xk) * (y - yk) / (yj - yk) + xk)
                inside = !inside;
        }
        const double d = edges(x, y);
        return inside ? -d : d;
    };
}

// Measures to the circle line itself, inside as well as outside, so a layer's half width turns it
// into a band. Disc is the filled counterpart.
Distance Ring(double cx, double cy, double radius)
{
    return [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - radius); };
}

// Negative inside, down to -radius at the centre.
Distance Disc(double cx, double cy, double radius)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; };
}

Distance Box(double left, double top, double right, double bottom)
{
    // As a polygon the box is filled, and the outline around it gets rounded corners, because the
    // distance beyond a corner is measured to the corner point.
    return Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// An arc of the circle from `fromDegrees` to `toDegrees` clockwise (0: to the right, 90: down).
Distance Arc(double cx, double cy, double radius, double fromDegrees, double toDegrees)
{
    return [=](double x, double y) {
        double angle = std::atan2(y - cy, x - cx) * 180 / M_PI;
        // atan2 answers -180 to 180, and the angle is only ever raised, so `fromDegrees` must not
        // be below -180. `toDegrees` may pass 360: for an arc from 120 to 370, a point at 5
        // degrees becomes 365 and counts as on the arc.
        while (angle < fromDegrees)
            angle += 360;
        if (angle <= toDegrees)
            return std::abs(std::hypot(x - cx, y - cy) - radius);
        const auto at = [&](double degrees) {
            const double r = degrees * M_PI / 180;
            return std::hypot(x - (cx + radius * std::cos(r)), y - (cy + radius * std::sin(r)));
        };
        // Outside the sweep the nearest part of the arc is one of its two ends, which gives the
        // stroke round caps.
        return std::min(at(fromDegrees), at(toDegrees));
    };
}

// An arrow head with its tip at `tip`, pointing along `degrees`.
Distance Head(Point tip, double degrees, double length = 5, double halfWidth = 3.5)
{
    const double r = degrees * M_PI / 180;
    const double ux = std::cos(r), uy = std::sin(r);
    // The base lies `length` behind the tip, and the other two corners lie `halfWidth` to either
    // side of it. A tip at (27, 16) with 0 degrees and the default sizes has its base at (22, 16)
    // and corners at (22, 19.5) and (22, 12.5).
    const Point base{tip.first - ux * length, tip.second - uy * length};
    return Polygon({tip,
                    {base.first - uy * halfWidth, base.second + ux * halfWidth},
                    {base.first + uy * halfWidth, base.second - ux * halfWidth}});
}

Distance DoubleArrow(Point a, Point b)
{
    // The direction from a to b, with y growing downwards: (16, 3) to (16, 29) gives 90, so the
    // head at b points down and the one at a, turned by 180, points up.
    const double degrees = std::atan2(b.second - a.second, b.first - a.first) * 180 / M_PI;
    return Union({Segment(a, b), Head(b, degrees), Head(a, degrees + 180)});
}

// One stroke or filled shape of a cursor. The half width is compared with the shape's distance: 0
// paints a filled shape just to its edge, a positive value grows it, and a negative one shrinks
// it.
struct Layer {
    Distance shape;
    double halfWidth; // of the coloured stroke inside the outline
    ArtworkColour ink;
};

// Later layers lie over earlier ones, each with its own outline.
ArtworkShader Cursor(std::vector<Layer> layers)
{
    // The shader keeps its own copy of the layers, so it stays usable after the lists it was built
    // from are gone. It takes u and v as fractions of the side and scales them to the pixels the
    // shapes are measured in.
    return [layers = std::move(layers)](double u, double v) -> ArtworkColour {
        const double x = u * kSide, y = v * kSide;
        // Goes from the top layer down and returns at the first hit, so a layer's black outline
        // also hides what lies beneath it. With a half width of 0.6, the ink reaches 0.6 pixels
        // from the line and the black 1.9; beyond that the next lower layer is asked.
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            const double d = layer->shape(x, y);
            if (d <= layer->halfWidth)
                return layer->ink;
            if (d <= layer->halfWidth + kOutline)
                return kBlack;
        }
        // No layer reached this point, so it stays fully transparent.
        return {0, 0, 0, 0};
    };
}

// The cross of the hot spot of the point tools, at (6, 6).
Layer CornerCross()
{
    return {Union({Segment({1, 6}, {11, 6}), Segment({6, 1}, {6, 11})}), 0.6, kWhite};
}

// A small round mark at the bottom right: a plus (restoring, green) or a minus (cutting, red).
std::vector<Layer> Badge(bool plus)
{
    std::vector<Distance> sign{Segment({22, 26}, {28, 26})};
    if (plus)
        sign.push_back(Segment({25, 23}, {25, 29}));
    // The disc comes first so that the sign lies over it; the other way round, the disc would
    // cover the sign.
    return {{Disc(25, 26, 5.5), 0, plus ? kGreen : kRed}, {Union(std::move(sign)), 0.8, kWhite}};
}

// Keeps the order of the parts, and with it the stacking: the last part lies on top.
std::vector<Layer> Join(std::vector<std::vector<Layer>> parts)
{
    std::vector<Layer> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The open hand has longer fingers than the closed one, since a smaller y is higher up.
std::vector<Layer> Hand(bool open)
{
    // Moves only the right end of the lowest stroke: y is 27 for the open hand and 26 for the
    // closed one.
    const double top = open ? 0 : 1;
    const std::vector<Distance> parts{
        Box(10, 14, 23, 25),
        Segment({11.5, 15}, {11.5, open ? 7.0 : 12.0}),
        Segment({15, 15}, {15, open ? 4.5 : 11.0}),
        Segment({18.5, 15}, {18.5, open ? 5.5 : 11.0}),
        Segment({22, 16}, {22, open ? 9.0 : 13.0}),
        Segment({10.5, 21}, open ? Point{5, 15} : Point{7.5, 18.5}),
        Segment({12, 25}, {21, 27 - top}),
    };
    // One layer for all parts avoids outlines across the palm. The fingers are 3.5 pixels apart
    // and 2.8 wide, so the 0.7 left between them falls within the outline and shows as a black
    // line.
    return {{Union(parts), 1.4, kWhite}};
}

std::vector<Layer> Magnifier(double cx, double cy, double radius, bool plus)
{
    // Slightly more than the 0.707 of a 45-degree point on the rim, so the handle starts just
    // outside it. With centre 13 and radius 8, it runs from 18.76 to 26.76 in both directions.
    const double reach = radius * 0.72;
    // The handle lies lowest, so the lens and its rim cover its inner end; the plus sign, if
    // wanted, goes on top of all three.
    std::vector<Layer> layers{
        {Segment({cx + reach, cy + reach}, {cx + reach + radius, cy + reach + radius}), 2, kWhite},
        {Disc(cx, cy, radius), 0, kLightBlue},
        {Ring(cx, cy, radius), 1, kWhite},
    };
    if (plus) {
        const double arm = radius * 0.55;
        layers.push_back(
            {Union({Segment({cx - arm, cy}, {cx + arm, cy}), Segment({cx, cy - arm}, {cx, cy + arm})}), 0.7, kBlue});
    }
    return layers;
}

std::vector<Layer> Contrast(double cx, double cy, double radius)
{
    const Distance disc = Disc(cx, cy, radius);
    // The larger of two distances is the overlap of two shapes: it is 0 or less only inside the
    // disc and left of its centre line.
    const Distance leftHalf = [disc, cx](double x, double y) { return std::max(disc(x, y), x - cx); };
    // The negative half width cancels the outline, so the black ends exactly at the centre line.
    // With cx = 16, x = 15.5 measures -0.5 and is still black, while 16.5 measures 0.5 and shows
    // the white disc; a half width of 0 would push the black 1.3 pixels into the right half. The
    // disc's own outline covers the inner part of the ring: at radius 9, white remains from 10.3
    // to 10.9.
    return {{Ring(cx, cy, radius + 1.2), 0.7, kWhite}, {disc, 0, kWhite}, {leftHalf, -kOutline, kBlack}};
}

// Three sheets of a stack, the front one at the bottom left.
std::vector<Layer> Stack()
{
    // Each sheet is moved 3 pixels left and down from the one behind it. The outline of the sheet
    // in front takes 1.3 of that strip and leaves 1.7 white.
    return {{Box(12, 6, 24, 18), 0, kWhite}, {Box(9, 9, 21, 21), 0, kWhite}, {Box(6, 12, 18, 24), 0, kWhite}};
}

std::vector<Layer> Cube(double left, double top, double side, ArtworkColour ink)
{
    // The back face is moved right and up by this depth, so the whole cube is 1.4 times `side`
    // wide and high: 22.4 pixels for a side of 16.
    const double depth = side * 0.4;
    const Point a{left, top + depth}, b{left + side, top + depth}, c{left + side, top + depth + side},
        d{left, top + depth + side};
    const auto back = [&](Point p) { return Point{p.first + depth, p.second - depth}; };
    // The front square is drawn whole, but the back corner behind d and its three edges are left
    // out, as a solid cube would hide them.
    return {{Union({Polyline({a, b, c, d}, true), Polyline({back(a), back(b), back(c)}, false), Segment(a, back(a)),
                    Segment(b, back(b)), Segment(c, back(c))}),
             0.6, ink}};
}

// The points of a structure's four marks, named by letters drawn in a 9 x 13 box at the bottom
// right; with the edit flag set the letter stands in a dark blue box.
std::vector<Layer> Letter(char letter, bool boxed)
{
    const double l = 16, t = 13, r = 25, b = 27, m = (t + b) / 2;
    std::vector<Distance> strokes;
    // The letters are open strokes between the edges l, t, r and b with the middle at m = 20. Any
    // character other than L, T or R is drawn as B.
    switch (letter) {
    case 'L':
        strokes = {Polyline({{l, t}, {l, b}, {r, b}}, false)};
        break;
    case 'T':
        strokes = {Segment({l, t}, {r, t}), Segment({(l + r) / 2, t}, {(l + r) / 2, b})};
        break;
    case 'R':
        strokes = {Polyline({{l, b}, {l, t}, {r - 2, t}, {r, t + 2}, {r, m - 2}, {r - 2, m}, {l, m}}, false),
                   Segment({l + 3, m}, {r, b})};
        break;
    default: // 'B'
        strokes = {Polyline({{l, t}, {r - 3, t}, {r - 1, t + 2}, {r - 1, m - 2}, {r - 3, m}, {l, m}}, false),
                   Polyline({{l, m}, {r - 2, m}, {r, m + 2}, {r, b - 2}, {r - 2, b}, {l, b}, {l, t}}, false)};
        break;
    }
    std::vector<Layer> layers{CornerCross()};
    // The box must go in before the strokes, or it would cover the letter.
    if (boxed)
        layers.push_back({Box(l - 3.5, t - 3, r + 3.5, b + 3), 0, kBlue});
    layers.push_back({Union(std::move(strokes)), 0.9, kWhite});
    return layers;
}

// The pointer arrow with its tip at (1, 1), over a small window: a view being dragged.
std::vector<Layer> PointerWithWindow()
{
    // The window, its title bar and the pointer, from back to front, so that the pointer's outline
    // sets it off from the window.
    return {{Box(12, 15, 29, 28), 0, kWhite},
            {Box(13.5, 16.5, 27.5, 19.5), 0, kBlue},
            {Polygon({{1.5, 1.5}, {1.5, 19}, {6, 14.5}, {9, 21}, {12, 19.5}, {9, 13.5}, {15, 13.5}}), 0, kWhite}};
}

std::vector<Layer> SculptShape(int shape)
{
    // The freehand line stays open, the other two shapes are closed. Any number other than 0 and 1
    // gives the rectangle.
    switch (shape) {
    case 0: // freehand
        return {{Polyline({{10, 22}, {11, 15}, {15, 12}, {19, 15}, {22, 12}, {26, 14}, {24, 19}}, false), 0.9, kWhite}};
    case 1: // polygon
        return {{Polyline({{10, 22}, {12, 12}, {22, 11}, {19, 18}}, true), 0.9, kWhite}};
    default: // rectangle
        return {{Polyline({{10, 11}, {24, 11}, {24, 21}, {10, 21}}, true), 0.9, kWhite}};
    }
}

// An arc drawn clockwise from `fromDegrees` to `toDegrees` with an arrow head at its end.
Distance ArcArrow(double cx, double cy, double radius, double fromDegrees, double toDegrees)
{
    const double end = toDegrees * M_PI / 180;
    // The head's tip a little beyond the arc's end, along the clockwise tangent there.
    const double tx = -std::sin(end), ty = std::cos(end);
    // The tip lies 3 pixels past the arc's end and the head is 6 long, so the head straddles that
    // end. For centre (16, 16), radius 10 and an end at 370 degrees, the arc stops near (25.8,
    // 17.7) and the tip is near (25.3, 20.7).
    const Point tip{cx + radius * std::cos(end) + tx * 3, cy + radius * std::sin(end) + ty * 3};
    return Union({Arc(cx, cy, radius, fromDegrees, toDegrees), Head(tip, toDegrees + 90, 6, 4)});
}

} // namespace

// Builds the shared strokes first, then the list of names and shaders. Each Cursor call copies the
// layers it is given, so one stroke can serve several cursors. Within a call, the order of the
// layers is their stacking.
std::vector<NamedArtwork> ViewCursorArtwork()
{
    // The four arms stop 3 pixels short of the centre. Ink and outline take 1.9 of that, so the
    // image stays visible at the very point being picked.
    const Layer crossWithRing{Union({Ring(16, 16, 7), Segment({2, 16}, {13, 16}), Segment({19, 16}, {30, 16}),
                                     Segment({16, 2}, {16, 13}), Segment({16, 19}, {16, 30})}),
                              0.6, kWhite};
    const Layer plainCross{Union({Segment({6, 16}, {26, 16}), Segment({16, 6}, {16, 26})}), 0.6, kWhite};
    // A sweep of 250 degrees that passes 360, which Arc allows for.
    const Layer rotation{ArcArrow(16, 16, 10, 120, 370), 1.1, kWhite};
    const Layer planeMove{Union({Segment({5, 16}, {27, 16}), DoubleArrow({16, 3}, {16, 29})}), 1, kWhite};
    const Layer pencil{Union({Segment({27, 5}, {10, 22}), Polygon({{7.5, 19.5}, {12.5, 24.5}, {3, 29}})}), 2.2, kWhite};
    // Lies over the pencil as its black point, so it has to follow it in the layer list.
    const Layer pencilTip{Polygon({{5.2, 25.2}, {6.8, 26.8}, {3, 29}}), 0.4, kBlack};
    const Layer wand{Segment({11, 11}, {28, 28}), 1.8, kWhite};
    const Layer star{Union({Segment({7, 1}, {7, 13}), Segment({1, 7}, {13, 7}), Segment({3, 3}, {11, 11}),
                            Segment({3, 11}, {11, 3})}),
                     0.6, kOrange};
    const Layer polygon{Union({Polyline({{12, 27}, {15, 13}, {28, 16}, {25, 28}}, true), Disc(12, 27, 1.2),
                               Disc(15, 13, 1.2), Disc(28, 16, 1.2), Disc(25, 28, 1.2)}),
                        0.8, kWhite};
    const std::vector<Layer> probe{{Box(11, 15, 30, 28), 0, kWhite},
                                   {Union({Segment({14, 19}, {27, 19}), Segment({14, 24}, {23, 24})}), 0.6, kBlue}};
    const std::vector<Layer> registration{{Ring(13, 13, 7.5), 1, kOrange}, {Ring(19, 19, 7.5), 1, kLightBlue}};
    // A level, a rise and a second level, with a horizontal double arrow below.
    const Layer lut{Union({Polyline({{3, 20}, {10, 20}, {22, 5}, {29, 5}}, false), DoubleArrow({6, 27}, {26, 27})}),
                    0.9, kWhite};
    const Layer verticalArrow{DoubleArrow({27, 5}, {27, 25}), 0.8, kWhite};
    const Layer horizontalArrow{DoubleArrow({5, 27}, {25, 27}), 0.8, kWhite};
    const std::vector<Layer> stackBoth = Join({Stack(), {verticalArrow, horizontalArrow}});
    const std::vector<Layer> copyMark = Badge(true);
    // The section views' turns of a plane: tilting about the horizontal axis, turning about the
    // vertical one, rotating a section line by its handle, and moving a crossing of lines.
    const Layer turnCentre{Ring(16, 16, 3), 0.6, kWhite};
    // The horizontal line is broken from 12 to 20 to leave room for the centre ring, which is laid
    // over this layer.
    const Layer tilt{Union({Segment({3, 16}, {12, 16}), Segment({20, 16}, {29, 16}), DoubleArrow({16, 4}, {16, 28})}),
                     0.8, kWhite};
    const Layer turn{Union({Segment({16, 3}, {16, 12}), Segment({16, 20}, {16, 29}), DoubleArrow({4, 16}, {28, 16})}),
                     0.8, kWhite};
    // Two clockwise arcs of 120 degrees, half a turn apart, so each arrow head points towards the
    // start of the other arc.
    const Layer rotateBothWays{Union({ArcArrow(16, 16, 10, 200, 320), ArcArrow(16, 16, 10, 20, 140)}), 0.9, kWhite};
    const Layer crossingMove{Union({DoubleArrow({16, 4}, {16, 28}), DoubleArrow({4, 16}, {28, 16})}), 0.8, kWhite};
    const Layer lineAcross{Segment({6, 26}, {26, 6}), 0.6, kWhite};

    return {
        {"view-point-select", Cursor({crossWithRing})},
        {"view-section-tilt", Cursor({tilt, turnCentre})},
        {"view-section-turn", Cursor({turn, turnCentre})},
        {"view-section-rotate", Cursor({rotateBothWays, {Disc(16, 16, 1.5), 0, kWhite}})},
        {"view-section-crossing-move", Cursor({lineAcross, crossingMove})},
        {"view-action-in-progress", Cursor({plainCross})},
        {"view-pan", Cursor(Hand(true))},
        {"view-pan-drag", Cursor(Hand(false))},
        {"view-rotate", Cursor({rotation, plainCross})},
        {"view-zoom", Cursor(Magnifier(13, 13, 8, true))},
        {"view-zoom-rectangle", Cursor(Join({{CornerCross()}, Magnifier(19, 19, 6.5, true)}))},
        {"view-window-level", Cursor(Contrast(16, 16, 9))},
        {"view-window-level-rectangle", Cursor(Join({{CornerCross()}, Contrast(20, 20, 7)}))},
        {"view-section-move", Cursor({planeMove})},
        {"view-registration", Cursor(Join({registration, {plainCross}}))},
        {"view-freehand", Cursor({pencil, pencilTip})},
        {"view-polygon", Cursor({CornerCross(), polygon})},
        {"view-magic-wand", Cursor({wand, star})},
        {"view-density-probe", Cursor(Join({{CornerCross()}, probe}))},
        {"view-sculpt-freehand-restore", Cursor(Join({{CornerCross()}, SculptShape(0), Badge(true)}))},
        {"view-sculpt-freehand-cut", Cursor(Join({{CornerCross()}, SculptShape(0), Badge(false)}))},
        {"view-sculpt-polygon-restore", Cursor(Join({{CornerCross()}, SculptShape(1), Badge(true)}))},
        {"view-sculpt-polygon-cut", Cursor(Join({{CornerCross()}, SculptShape(1), Badge(false)}))},
        {"view-sculpt-rectangle-restore", Cursor(Join({{CornerCross()}, SculptShape(2), Badge(true)}))},
        {"view-sculpt-rectangle-cut", Cursor(Join({{CornerCross()}, SculptShape(2), Badge(false)}))},
        {"view-magnifier", Cursor(Magnifier(13, 13, 9, false))},
        {"view-stack", Cursor(stackBoth)},
        {"view-stack-horizontal", Cursor(Join({Stack(), {horizontalArrow}}))},
        {"view-stack-vertical", Cursor(Join({Stack(), {verticalArrow}}))},
        {"view-stack-still", Cursor(Stack())},
        {"view-crop-box", Cursor(Cube(6, 6, 16, kWhite))},
        {"view-crop-box-turn", Cursor(Join({Cube(10, 10, 10, kWhite), {{ArcArrow(16, 16, 11, 150, 380), 1, kWhite}}}))},
        {"view-volume-pan", Cursor(Join({Hand(true), Cube(21, 20, 8, kLightBlue)}))},
        {"view-volume-pan-drag", Cursor(Join({Hand(false), Cube(21, 20, 8, kLightBlue)}))},
        {"view-volume-zoom", Cursor(Join({Magnifier(13, 13, 8, true), Cube(21, 20, 8, kLightBlue)}))},
        {"view-lut-tracking", Cursor({lut})},
        {"view-mark-l-edit", Cursor(Letter('L', true))},
        {"view-mark-l", Cursor(Letter('L', false))},
        {"view-mark-r-edit", Cursor(Letter('R', true))},
        {"view-mark-r", Cursor(Letter('R', false))},
        {"view-mark-t", Cursor(Letter('T', false))},
        {"view-mark-b", Cursor(Letter('B', false))},
        {"view-drag", Cursor(PointerWithWindow())},
        {"view-drag-copy", Cursor(Join({PointerWithWindow(), copyMark}))},
    };
}

ArtworkShader VideoPlayButtonArtwork()
{
    return [](double x, double y) -> ArtworkColour {
        // Works in fractions of the picture, not in the cursors' pixels, so the button can be
        // drawn at any size. The radii split it into a transparent outside, a ring from 0.42 to
        // 0.46 and the disc within.
        const double r = std::hypot(x - 0.5, y - 0.5);
        if (r > 0.46)
            return {0, 0, 0, 0};
        if (r > 0.42)
            return {1, 1, 1, 0.9};
        // The triangle pointing right, its centre of area at the disc's centre.
        const bool triangle = x >= 0.38 && x <= 0.72 && std::abs(y - 0.5) <= (0.72 - x) * 0.62;
        // The triangle's half height falls in a straight line from 0.34 * 0.62, about 0.21, at its
        // left edge to 0 at the tip at 0.72.
        return triangle ? ArtworkColour{1, 1, 1, 0.95} : ArtworkColour{0, 0, 0, 0.55};
    };
}

}
