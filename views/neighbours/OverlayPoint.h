#pragma once
// A point that a tool outside the view places over it, as the view's overlays draw it.
#include <string>

namespace views {

// In patient millimetres, with its label.
struct OverlayPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::wstring label;
};

}
