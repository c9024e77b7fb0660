#pragma once
// Cuts a flattened figure into the dashes of a pattern, walking along it, so that the pieces
// can be capped one end at a time: the figure's own two ends take the pen's start and end
// caps, the ends made by cutting take its dash cap.
#include "platform/gdiplus/FigurePoint.h"

#include <vector>

namespace platform::gdiplus {

struct DashPiece {
    std::vector<FigurePoint> points;   // at least 2
    bool startsFigure = false;         // its first point is the open figure's start
    bool endsFigure = false;           // its last point is the open figure's end
};

// `pattern`: lengths alternately drawn and skipped, starting with a drawn one, each above 0;
// empty draws the figure whole. A closed figure runs back to its first point, and a dash that
// crosses that point stays one piece.
std::vector<DashPiece> CutDashes(const std::vector<FigurePoint>& figure, bool closed, const std::vector<double>& pattern);

}
