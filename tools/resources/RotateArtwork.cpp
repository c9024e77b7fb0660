// The 3D rotate pictures, measured in units of the picture's side: an arc of three quarters of an
// ellipse (a circle for the rolls) with a filled arrow head at one end, which points the way the
// picture turns; the patient's pictures add a small figure (head and body) in the middle.
#include "tools/resources/RotateArtwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qvtools {

// Named, so that its helpers stay apart from the other pictures' in a unity build.
namespace rotateart {

const ArtworkColour kClear{0, 0, 0, 0};
constexpr double kStroke = 0.1;

// Where the arc of the ellipse (radii rx, ry about the centre) ends and which way it heads there.
struct ArcEnd {
    double x, y, dx, dy;
};

// An ellipse arc from `start` over three quarters of a turn, counter-clockwise on the screen when
// `counterClockwise`; the point (x, y) is on its stroke or on the arrow head at its end.
bool OnTurn(double x, double y, double rx, double ry, double start, bool counterClockwise)
{
    const double cx = 0.5, cy = 0.5;
    const double sweep = 1.5 * std::numbers::pi;
    // The angle on the screen grows counter-clockwise: y points down.
    const double angle = std::atan2(-(y - cy) / ry, (x - cx) / rx);
    double along = counterClockwise ? angle - start : start - angle;
    along = std::fmod(along + 4 * std::numbers::pi, 2 * std::numbers::pi);
    const double radial = std::hypot((x - cx) / rx, (y - cy) / ry);
    const double scale = std::min(rx, ry);
    const bool onArc = along <= sweep && std::abs(radial - 1.0) * scale <= kStroke / 2;
    // The head: a triangle at the arc's end, pointing along the arc.
    const double end = counterClockwise ? start + sweep : start - sweep;
    const double ex = cx + rx * std::cos(end), ey = cy - ry * std::sin(end);
    const double sign = counterClockwise ? 1.0 : -1.0;
    double tx = -rx * std::sin(end) * sign, ty = -ry * std::cos(end) * sign;
    const double length = std::hypot(tx, ty);
    tx /= length;
    ty /= length;
    // In the head's own frame: u along the heading, v across it.
    const double u = (x - ex) * tx + (y - ey) * ty;
    const double v = -(x - ex) * ty + (y - ey) * tx;
    const double headLength = 0.2, headWidth = 0.14;
    const bool onHead = u >= -0.02 && u <= headLength && std::abs(v) <= headWidth * (1.0 - u / headLength);
    return onArc || onHead;
}

bool OnFigure(double x, double y)
{
    const bool head = std::hypot(x - 0.5, y - 0.4) <= 0.06;
    const bool body = std::abs(x - 0.5) <= 0.05 && y >= 0.47 && y <= 0.64;
    return head || body;
}

// A small upright frame standing for the image in the middle of the turn pictures.
bool OnImageFrame(double x, double y)
{
    const double half = 0.13, line = 0.06;
    const double dx = std::abs(x - 0.5), dy = std::abs(y - 0.5);
    return dx <= half && dy <= half && (dx >= half - line || dy >= half - line);
}

// A triangle with its base on the axis through the middle and its tip away from it, on the side
// of `sign` (-1 before the axis, 1 after it); `along` and `across` are the point's coordinates
// along and across the axis, and `inset` shrinks the triangle on all sides.
bool InFlipTriangle(double along, double across, double sign, double inset)
{
    const double gap = 0.06 + inset, reach = 0.34 - 2.2 * inset, halfBase = 0.3 - 1.8 * inset;
    const double distance = sign * (across - 0.5) - gap; // from the base towards the tip
    if (distance < 0 || distance > reach)
        return false;
    return std::abs(along - 0.5) <= halfBase * (1.0 - distance / reach);
}

// The triangle filled, or only its outline.
bool OnFlipTriangle(double along, double across, double sign, bool filled)
{
    constexpr double kLine = 0.07;
    const bool inside = InFlipTriangle(along, across, sign, 0.0);
    return filled ? inside : inside && !InFlipTriangle(along, across, sign, kLine);
}

// The axis between the two triangles, dashed.
bool OnFlipAxis(double along, double across)
{
    return std::abs(across - 0.5) <= 0.025 && std::fmod(along + 0.02, 0.16) < 0.1;
}

ArtworkShader Flip(ArtworkColour ink, bool acrossUpright)
{
    return [=](double x, double y) {
        // For a flip from left to right the axis is upright: along is y, across is x.
        const double along = acrossUpright ? y : x;
        const double across = acrossUpright ? x : y;
        const bool on = OnFlipTriangle(along, across, -1.0, true) || OnFlipTriangle(along, across, 1.0, false) ||
                        OnFlipAxis(along, across);
        return on ? ink : kClear;
    };
}

ArtworkShader Turn(ArtworkColour ink, double rx, double ry, double start, bool counterClockwise, bool figure)
{
    return [=](double x, double y) {
        return OnTurn(x, y, rx, ry, start, counterClockwise) || (figure && OnFigure(x, y)) ? ink : kClear;
    };
}

}

std::vector<std::pair<std::string, ArtworkShader>> RotateArtwork(ArtworkColour ink)
{
    using rotateart::Turn;
    constexpr double pi = std::numbers::pi;
    std::vector<std::pair<std::string, ArtworkShader>> pictures;
    for (const auto& [stem, figure] : {std::pair<const char*, bool>{"rotate-screen-", false},
                                       std::pair<const char*, bool>{"rotate-patient-", true}}) {
        const std::string base = stem;
        // Rolls on a circle; tilts on an upright ellipse ending at its top or bottom; turns on a
        // flat ellipse ending at its left or right.
        pictures.emplace_back(base + "0", Turn(ink, 0.34, 0.34, -0.25 * pi, true, figure));
        pictures.emplace_back(base + "1", Turn(ink, 0.2, 0.36, -1.0 * pi, false, figure));
        pictures.emplace_back(base + "2", Turn(ink, 0.34, 0.34, 1.25 * pi, false, figure));
        pictures.emplace_back(base + "3", Turn(ink, 0.38, 0.2, -0.5 * pi, false, figure));
        pictures.emplace_back(base + "4", Turn(ink, 0.38, 0.2, 1.5 * pi, true, figure));
        pictures.emplace_back(base + "5", Turn(ink, 0.2, 0.36, 0.0, true, figure));
    }
    return pictures;
}

std::vector<std::pair<std::string, ArtworkShader>> ImageOrientationArtwork(ArtworkColour ink)
{
    using rotateart::Turn;
    constexpr double pi = std::numbers::pi;
    const auto framed = [ink](const ArtworkShader& turn) -> ArtworkShader {
        return [ink, turn](double x, double y) { return rotateart::OnImageFrame(x, y) ? ink : turn(x, y); };
    };
    return {
        {"image-rotate-left", framed(Turn(ink, 0.38, 0.38, -0.25 * pi, true, false))},
        {"image-rotate-right", framed(Turn(ink, 0.38, 0.38, 1.25 * pi, false, false))},
        {"image-flip-horizontal", rotateart::Flip(ink, true)},
        {"image-flip-vertical", rotateart::Flip(ink, false)},
    };
}
}
