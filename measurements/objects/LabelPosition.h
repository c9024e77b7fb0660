#pragma once
// Where a label box sits in one context (an image, a section plane or a numbered bitmap view).
#include "core/geometry/Point2.h"

// Two independent descriptions of the place: a plain offset that scales with the zoom, and the
// fixed anchor that keeps a bounded screen distance from the measurement. A new record holds
// neither, and all its points are zero.
struct LabelPosition {
    bool hasOffset = false;
    bool hasFixedAnchor = false;
    // The box's top-left corner minus the anchor point, in the view's image coordinates (0..1
    // across the shown image or section). Valid with hasOffset.
    zolib::Point2 offset;
    // The rest is valid with hasFixedAnchor and is kept in the image's unrotated frame.
    // The vector from the measurement's attachment point to the box's, in screen pixels.
    zolib::Point2 screenOffset;
    // The same vector in the view's image coordinates.
    zolib::Point2 imageOffset;
    // The box's attachment point as fractions (0..1) of its width and height.
    zolib::Point2 boxFraction;
    // The measurement's attachment point in the measurement's own parametric form
    // (CMeasurement::GetRatioAlong gives it, CMeasurement::GetPointAlong takes it).
    zolib::Point2 measurementParameter;

    // The other record's offset, or its fixed anchor, set into this one; the other part stays.
    void TakeOffset(const LabelPosition& other)
    {
        hasOffset = true;
        offset = other.offset;
    }
    void TakeFixedAnchor(const LabelPosition& other)
    {
        hasFixedAnchor = true;
        screenOffset = other.screenOffset;
        imageOffset = other.imageOffset;
        boxFraction = other.boxFraction;
        measurementParameter = other.measurementParameter;
    }
};
