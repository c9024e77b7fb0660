#pragma once
// The planes of bitmap views: the plane of what a view shows, which measurements, cut lines and
// the volume tools take, and the far plane that stands for "no cut line".
#include "core/geometry/Plane.h"

class CBitmapView;

namespace views {

// a x + b y + c z + d = 0 with normal (1, 0, 0) and d = 1e10: no image reaches it.
zolib::Plane FarPlane();
// An image view's shown image with a valid plane geometry: that plane; a section view: its
// section's plane; else the plane x = 0.
zolib::Plane GetImagePlane(CBitmapView& view);
// The normals of the two planes are equal or opposite, each component within 1e-4.
bool AreParallel(const zolib::Plane& first, const zolib::Plane& second);
}
