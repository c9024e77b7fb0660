// The studies list's icons, measured in the pixels of a 16-pixel square. The expander boxes lie
// on pixel boundaries, centred on pixel (8, 8), so that the box's middle, where the list's tree
// lines meet it, is one exact pixel of the sign; the other pictures have smooth edges.
#include "tools/resources/StudiesListStateArtwork.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qvtools {

// Named, so that its helpers stay apart from the other pictures' in a unity build.
namespace studieslisticons {

constexpr double kSide = 16;
constexpr int kIcons = 24;

const ArtworkColour kClear{0, 0, 0, 0};
const ArtworkColour kWhite{1, 1, 1, 1};
const ArtworkColour kInk{0.12, 0.24, 0.45, 1};
const ArtworkColour kFrame{0.5, 0.53, 0.57, 1};

// Whether a point (in pixels) lies in the shape shrunk by `inset` pixels.
using Shape = std::function<bool(double x, double y, double inset)>;

bool InBox(double x, double y, double left, double top, double right, double bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

double SegmentDistance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A shape filled with `fill` inside an outline of one pixel.
ArtworkShader Outlined(Shape shape, ArtworkColour outline, ArtworkColour fill)
{
    return [shape = std::move(shape), outline, fill](double u, double v) -> ArtworkColour {
        const double x = u * kSide, y = v * kSide;
        if (!shape(x, y, 0))
            return kClear;
        return shape(x, y, 1) ? fill : outline;
    };
}

// `top` where it covers a point, else `bottom`.
ArtworkShader Over(ArtworkShader bottom, ArtworkShader top)
{
    return [bottom = std::move(bottom), top = std::move(top)](double u, double v) {
        const ArtworkColour above = top(u, v);
        return above.alpha > 0 ? above : bottom(u, v);
    };
}

// A grey-framed white box over pixels 4 ... 12 with a dark blue minus along row 8, and a plus
// with column 8 as well.
ArtworkShader Expander(bool plus)
{
    return [plus](double u, double v) -> ArtworkColour {
        const double x = u * kSide, y = v * kSide;
        if (!InBox(x, y, 4, 4, 13, 13))
            return kClear;
        if (!InBox(x, y, 5, 5, 12, 12))
            return kFrame;
        if (InBox(x, y, 6, 8, 11, 9) || (plus && InBox(x, y, 8, 6, 9, 11)))
            return kInk;
        return kWhite;
    };
}

// A golden body under a grey shackle, with a brown keyhole.
ArtworkShader Padlock()
{
    const ArtworkShader shackle = Outlined(
        [](double x, double y, double inset) {
            const double r = std::hypot(x - 8, y - 7);
            return y <= 7.5 && r >= 1.8 + inset * 0.5 && r <= 4.4 - inset * 0.5;
        },
        {0.3, 0.32, 0.36, 1}, {0.6, 0.62, 0.66, 1});
    const ArtworkShader body =
        Outlined([](double x, double y,
                    double inset) { return x >= 3 + inset && x <= 13 - inset && y >= 7 + inset && y <= 15 - inset; },
                 {0.55, 0.4, 0.05, 1}, {1, 0.78, 0.2, 1});
    const ArtworkShader keyhole = [](double u, double v) -> ArtworkColour {
        const double x = u * kSide, y = v * kSide;
        const bool hole = std::hypot(x - 8, y - 10) <= 1.2 || InBox(x, y, 7.4, 10, 8.6, 13);
        return hole ? ArtworkColour{0.3, 0.2, 0.05, 1} : kClear;
    };
    return Over(Over(shackle, body), keyhole);
}

// A steel-blue cog of eight teeth round a hole.
ArtworkShader Cog()
{
    return Outlined(
        [](double x, double y, double inset) {
            const double dx = x - 8, dy = y - 8;
            const double r = std::hypot(dx, dy);
            const double turn = std::atan2(dy, dx) / (2 * M_PI) * 8;
            const bool tooth = turn - std::floor(turn) < 0.5;
            const double outer = (tooth ? 7 : 5.4) - inset;
            return r <= outer && r >= 2.2 + inset;
        },
        {0.2, 0.28, 0.4, 1}, {0.55, 0.65, 0.8, 1});
}

// A white clock face with a dark blue rim and hands at three o'clock.
ArtworkShader Clock()
{
    return [](double u, double v) -> ArtworkColour {
        const double x = u * kSide, y = v * kSide;
        const double r = std::hypot(x - 8, y - 8);
        if (r > 7)
            return kClear;
        if (r > 5.8)
            return kInk;
        const bool hands = SegmentDistance(x, y, 8, 8, 8, 3.8) <= 0.7 || SegmentDistance(x, y, 8, 8, 11.2, 8) <= 0.7;
        return hands ? kInk : kWhite;
    };
}

// A green check mark with a darker edge.
ArtworkShader CheckMark()
{
    return Outlined(
        [](double x, double y, double inset) {
            const double d = std::min(SegmentDistance(x, y, 3, 8.5, 6.5, 12), SegmentDistance(x, y, 6.5, 12, 13, 4));
            return d <= 2 - inset * 0.8;
        },
        {0.05, 0.4, 0.1, 1}, {0.2, 0.72, 0.3, 1});
}

// A light blue cloud with a dark blue arrow pointing down out of it.
ArtworkShader CloudWithArrow()
{
    const ArtworkShader cloud = Outlined(
        [](double x, double y, double inset) {
            const bool puffs = std::hypot(x - 4.8, y - 8.4) <= 3 - inset || std::hypot(x - 8.6, y - 6.2) <= 4 - inset ||
                               std::hypot(x - 12, y - 8.8) <= 2.8 - inset;
            const bool base = x >= 4.8 && x <= 12 && y >= 7 && y <= 11.6 - inset;
            return puffs || base;
        },
        {0.3, 0.5, 0.75, 1}, {0.78, 0.88, 1, 1});
    const ArtworkShader arrow = [](double u, double v) -> ArtworkColour {
        const double x = u * kSide, y = v * kSide;
        const bool shaft = InBox(x, y, 7.2, 5, 8.8, 11);
        const bool head = y >= 10 && y <= 15 && std::abs(x - 8) <= (15 - y) * 0.7;
        return shaft || head ? kInk : kClear;
    };
    return Over(cloud, arrow);
}

} // namespace studieslisticons

std::vector<ArtworkShader> StudiesListStateArtwork()
{
    using namespace studieslisticons;
    const ArtworkShader blank = [](double, double) { return kClear; };
    std::vector<ArtworkShader> icons(kIcons, blank);
    icons[8] = Padlock();
    icons[18] = Expander(true);
    icons[19] = Expander(false);
    icons[20] = Cog();
    icons[21] = Clock();
    icons[22] = CheckMark();
    icons[23] = CloudWithArrow();
    return icons;
}

}
