/*
 * Turns vectors and box fractions into a view's orientation and back, using one pair of switch
 * tables. Each FromView function has no table of its own but calls its ToView partner with the
 * inverse code, so a change to a ToView case must keep that pairing. The two box functions at the
 * end build on the fraction pair, so a point taken from a box can be found again in another
 * orientation.
 */
#include "measurements/objects/LabelOrientation.h"

namespace LabelOrientation {

int NormalizeCode(int code)
{
    return code >= 0 && code <= 7 ? code : 0;
}

zolib::Point2 VectorToView(int code, const zolib::Point2& v)
{
    switch (NormalizeCode(code)) {
    case 1:
        return {v.x, -v.y};
    case 2:
        return {-v.y, v.x};
    case 3:
        return {v.y, v.x};
    case 4:
        return {-v.x, -v.y};
    case 5:
        return {-v.x, v.y};
    case 6:
        return {v.y, -v.x};
    case 7:
        return {-v.y, -v.x};
    default:
        return v;
    }
}

zolib::Point2 VectorFromView(int code, const zolib::Point2& v)
{
    // Flips and half turns are their own inverses; the two quarter turns undo each other.
    switch (NormalizeCode(code)) {
    case 2:
        return VectorToView(6, v);
    case 6:
        return VectorToView(2, v);
    default:
        return VectorToView(code, v);
    }
}

// Follows VectorToView case by case, but a component negated there becomes one minus itself here,
// which keeps the result within 0..1. Code 2 takes (0.25, 0) to (1, 0.25), and code 6 takes that
// back to (0.25, 0).
zolib::Point2 FractionToView(int code, const zolib::Point2& f)
{
    switch (NormalizeCode(code)) {
    case 1:
        return {f.x, 1.0 - f.y};
    case 2:
        return {1.0 - f.y, f.x};
    case 3:
        return {f.y, f.x};
    case 4:
        return {1.0 - f.x, 1.0 - f.y};
    case 5:
        return {1.0 - f.x, f.y};
    case 6:
        return {f.y, 1.0 - f.x};
    case 7:
        return {1.0 - f.y, 1.0 - f.x};
    default:
        return f;
    }
}

zolib::Point2 FractionFromView(int code, const zolib::Point2& f)
{
    switch (NormalizeCode(code)) {
    case 2:
        return FractionToView(6, f);
    case 6:
        return FractionToView(2, f);
    default:
        return FractionToView(code, f);
    }
}

zolib::Point2 BoxPointAtFraction(int code, const RECT& box, const zolib::Point2& stored)
{
    if (stored.x < 0 || stored.x > 1 || stored.y < 0 || stored.y > 1)
        return {};
    // In a box from (100, 50) to (200, 90), stored (0.25, 0) under code 2 is shown at (1, 0.25),
    // which is the point (200, 60).
    const zolib::Point2 shown = FractionToView(code, stored);
    return {box.left + shown.x * (box.right - box.left), box.top + shown.y * (box.bottom - box.top)};
}

zolib::Point2 FractionOfBoxPoint(int code, const RECT& box, const zolib::Point2& point)
{
    const double width = box.right - box.left;
    const double height = box.bottom - box.top;
    // An empty or inverted box is turned away here, before its size is used as a divisor.
    if (width <= 0 || height <= 0 || point.x < box.left || point.x > box.right || point.y < box.top ||
        point.y > box.bottom)
        return {};
    return FractionFromView(code, zolib::Point2{(point.x - box.left) / width, (point.y - box.top) / height});
}

}
