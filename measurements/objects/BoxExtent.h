#pragma once
// The stored size of a box measurement's box, as its short text and its description give it.

class CMeasurement;

namespace measurements {

// The extent of the box of group 0's first two points on the image or the plane they lie on: in cm
// when a pixel spacing is known there (the measurement's own calibration, the image's spacing or
// the section's), else in pixels. (0, 0) without groups, images or a section of the plane.
struct BoxExtent {
    double x = 0;
    double y = 0;
    bool inCentimetres = false;
};
BoxExtent GetStoredBoxExtent(const CMeasurement& measurement);
}
