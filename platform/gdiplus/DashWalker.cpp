/*
 * Walks the figure segment by segment, carrying the rest of the current pattern entry over each
 * corner, so that a dash can bend round it and keep its corner points.
 */
#include "platform/gdiplus/DashWalker.h"

#include <cmath>

namespace platform::gdiplus {

std::vector<DashPiece> CutDashes(const std::vector<FigurePoint>& figure, bool closed, const std::vector<double>& pattern)
{
    std::vector<FigurePoint> line = figure;
    if (closed && !line.empty())
        line.push_back(line.front());
    std::vector<DashPiece> pieces;
    if (line.size() < 2)
        return pieces;
    if (pattern.empty()) {
        pieces.push_back(DashPiece{line, !closed, !closed});
        return pieces;
    }
    std::size_t index = 0;
    double left = pattern[0];   // of the current entry
    bool drawing = true;
    DashPiece current{{line[0]}, !closed, false};
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const FigurePoint from = line[i];
        const FigurePoint to = line[i + 1];
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        double done = 0;   // along this segment
        while (length - done > left) {
            done += left;
            const double t = done / length;
            const FigurePoint cut{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
            if (drawing) {
                current.points.push_back(cut);
                pieces.push_back(std::move(current));
                current = DashPiece{};
            } else {
                current = DashPiece{{cut}, false, false};
            }
            drawing = !drawing;
            // The index wraps apart from `drawing`, so a pattern of one entry, 3, draws 3 and
            // skips 3.
            index = (index + 1) % pattern.size();
            left = pattern[index];
        }
        left -= length - done;
        if (drawing && length > 0)
            current.points.push_back(to);
    }
    if (drawing && current.points.size() >= 2) {
        current.endsFigure = !closed;
        // A dash running through a closed figure's first point joins the one that starts there.
        if (closed && !pieces.empty() && pieces.front().points.front().x == line.front().x &&
            pieces.front().points.front().y == line.front().y) {
            // The last dash already ends at the shared point, so the front piece's copy of it is
            // left out.
            current.points.insert(current.points.end(), pieces.front().points.begin() + 1, pieces.front().points.end());
            pieces.front() = std::move(current);
        } else {
            pieces.push_back(std::move(current));
        }
    }
    return pieces;
}

}
