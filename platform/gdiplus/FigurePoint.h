#pragma once
// A point of a figure in double precision, as the module's geometry works on them.

namespace platform::gdiplus {

struct FigurePoint {
    double x = 0;
    double y = 0;
};

}
