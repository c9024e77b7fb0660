#pragma once
// The type codes of the measurements, which are also the measurement manager's tools: the
// current type of the manager is the kind of measurement the views create under the mouse.

namespace frames {

enum MeasurementType : int {
    ANGLE = 0,
    DISTANCE = 1,
    AREA = 2,
    MARKER = 3,
    ELLIPSE_MARKER = 4,
    TEXT = 5,
    RECTANGLE = 6,
    ELLIPSE = 7,
    PROFILE = 8,
    PROBE = 9, // spot density
    COBB = 10,
    CTR = 11,
    RATIO = 12,
    UNKNOWN = 13,
    NONE = 14, // no tool
    INTERVAL = 15,
    VALUE_RATIO = 16,
    ELLIPSE_RATIO = 17,
    RECTANGLE_RATIO = 18,
};

}
