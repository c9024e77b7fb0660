// The define-layout pictures, measured in units of the picture's side. The grids are framed
// cells with a faint fill, as the touch panel's layout pictures; the other pictures are plain
// strokes of the ink.
#include "tools/resources/DefineLayoutArtwork.h"

#include <algorithm>
#include <cmath>

namespace qvtools {

// Named, so that its helpers stay apart from the other pictures' in a unity build.
namespace definelayoutart {

const ArtworkColour kClear{0, 0, 0, 0};

bool InBox(double x, double y, double left, double top, double right, double bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool OnRing(double x, double y, double cx, double cy, double radius, double width)
{
    const double distance = std::hypot(x - cx, y - cy);
    return std::abs(distance - radius) <= width / 2;
}

// Projects the point onto the segment and clamps the projection to its ends, so strokes drawn by
// comparing this distance get round ends. `length` is the squared length; when it is zero the
// result is the distance to that single point.
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// The shader captures by value because it outlives this call.
ArtworkShader Grid(ArtworkColour ink, int columns, int rows)
{
    return [=](double x, double y) {
        if (!InBox(x, y, 0.06, 0.06, 0.94, 0.94))
            return kClear;
        const double line = 0.09;
        const bool edge = x < 0.06 + line || x > 0.94 - line || y < 0.06 + line || y > 0.94 - line;
        // Position counted in cells, so that whole numbers are cell borders: with two columns, x =
        // 0.5 gives cx = 1, the middle line.
        const double cx = (x - 0.06) / 0.88 * columns, cy = (y - 0.06) / 0.88 * rows;
        // The line width is converted to cells as well, and halved for each side of the border.
        // With two columns that is about 0.102 cells, or 0.045 of the side, so inner lines are as
        // thick as the frame.
        const bool inner = std::abs(cx - std::round(cx)) < line / 0.88 * columns / 2 ||
                           std::abs(cy - std::round(cy)) < line / 0.88 * rows / 2;
        return edge || inner ? ink : ArtworkColour{ink.red, ink.green, ink.blue, 0.25};
    };
}

ArtworkShader Rings(ArtworkColour ink, double gap, bool minus)
{
    return [=](double x, double y) {
        // Each ring reaches 0.25 from its centre. With no gap the centres are 0.36 apart and the
        // rings overlap; with 0.16 they move to 0.24 and 0.76, leaving 0.02 between them.
        const double left = 0.32 - gap / 2, right = 0.68 + gap / 2;
        const bool ring = OnRing(x, y, left, 0.5, 0.2, 0.1) || (!minus && OnRing(x, y, right, 0.5, 0.2, 0.1));
        const bool bar = minus && InBox(x, y, 0.62, 0.45, 0.94, 0.55);
        return ring || bar ? ink : kClear;
    };
}

// An arrow along the segment from (ax, ay) to (bx, by) with its head at b.
bool Arrow(double x, double y, double ax, double ay, double bx, double by)
{
    if (SegmentDistance(x, y, ax, ay, bx, by) <= 0.05)
        return true;
    // The head's strokes run back from b against the arrow's horizontal direction: for an arrow
    // ending at 0.88 from the left they reach back to 0.70. Only left and right are told apart.
    const double direction = bx > ax ? -1 : 1;
    const double headX = bx + direction * 0.18;
    return SegmentDistance(x, y, bx, by, headX, by - 0.14) <= 0.05 ||
           SegmentDistance(x, y, bx, by, headX, by + 0.14) <= 0.05;
}

}

std::vector<std::pair<std::string, ArtworkShader>> DefineLayoutArtwork(ArtworkColour ink)
{
    using namespace definelayoutart;
    const ArtworkShader syncAuto = [ink](double x, double y) {
        return Arrow(x, y, 0.12, 0.3, 0.88, 0.3) || Arrow(x, y, 0.88, 0.7, 0.12, 0.7) ? ink : kClear;
    };
    const ArtworkShader syncManual = [ink](double x, double y) {
        const bool bars = InBox(x, y, 0.14, 0.12, 0.3, 0.88) || InBox(x, y, 0.7, 0.12, 0.86, 0.88);
        return bars || InBox(x, y, 0.3, 0.44, 0.7, 0.56) ? ink : kClear;
    };
    const ArtworkShader syncDelete = [ink](double x, double y) {
        const bool cross = SegmentDistance(x, y, 0.18, 0.18, 0.82, 0.82) <= 0.07 ||
                           SegmentDistance(x, y, 0.82, 0.18, 0.18, 0.82) <= 0.07;
        return cross ? ink : kClear;
    };
    // The stems become parts of the written file names, so renaming one renames its picture. In
    // the grids "v" splits into columns and "h" into rows.
    return {
        {"define-layout-2v", Grid(ink, 2, 1)},
        {"define-layout-2h", Grid(ink, 1, 2)},
        {"define-layout-2x2", Grid(ink, 2, 2)},
        {"define-layout-3v", Grid(ink, 3, 1)},
        {"define-layout-3h", Grid(ink, 1, 3)},
        {"define-layout-3x3", Grid(ink, 3, 3)},
        {"define-layout-link", Rings(ink, 0, false)},
        {"define-layout-unlink-remove", Rings(ink, 0, true)},
        {"define-layout-unlink-split", Rings(ink, 0.16, false)},
        {"define-layout-sync-auto", syncAuto},
        {"define-layout-sync-manual", syncManual},
        {"define-layout-sync-delete", syncDelete},
    };
}

}
