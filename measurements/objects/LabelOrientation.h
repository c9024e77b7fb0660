#pragma once
// How a view's orientation code (0 to 7: the flips and quarter turns of the image on screen)
// shows vectors and box fractions of the image's unrotated frame, and the way back. Any other
// code behaves as 0.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

namespace LabelOrientation {

// Codes outside 0..7 as 0.
int NormalizeCode(int code);

// A vector of the unrotated frame as the view shows it, and a screen vector back.
zolib::Point2 VectorToView(int code, const zolib::Point2& vector);
zolib::Point2 VectorFromView(int code, const zolib::Point2& vector);

// A box fraction (0..1 of the box's width and height) of the unrotated frame as the view shows
// it, and a fraction seen on screen back.
zolib::Point2 FractionToView(int code, const zolib::Point2& fraction);
zolib::Point2 FractionFromView(int code, const zolib::Point2& fraction);

// The client point of `box` at a stored fraction as the view shows it; (0, 0) for a fraction
// outside 0..1.
zolib::Point2 BoxPointAtFraction(int code, const RECT& box, const zolib::Point2& stored);
// The stored fraction of a client point of `box` (edges included); (0, 0) for a point outside.
zolib::Point2 FractionOfBoxPoint(int code, const RECT& box, const zolib::Point2& point);

}
