#include "platform/gdiplus/CoverBands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace platform::gdiplus {
namespace {

// Rows a band holds: taller bands make fewer rectangles, shorter ones hug a slanted line closer.
constexpr int kBandRows = 16;
// Beyond this many band pieces the region work outweighs what it saves.
constexpr long kMostPieces = 4096;

int BandOf(long row)
{
    return static_cast<int>(row >= 0 ? row / kBandRows : -((-row + kBandRows - 1) / kBandRows));
}

// Calls piece(band, left, right) for each band the segment reaches within `margin`: the columns
// [left, right) of the band's rows it may paint. A pixel's centre is half a pixel from its
// device coordinate and antialiasing reaches the next pixel; the slack covers both, as the
// box's own does.
template <class Piece>
void SegmentPieces(FigurePoint a, FigurePoint b, double margin, Piece&& piece)
{
    const double top = std::min(a.y, b.y);
    const double bottom = std::max(a.y, b.y);
    const long firstRow = static_cast<long>(std::floor(top - margin)) - 1;
    const long lastRow = static_cast<long>(std::ceil(bottom + margin)) + 1;
    for (int band = BandOf(firstRow); band <= BandOf(lastRow); ++band) {
        // The segment's part whose points can paint the band's rows.
        const double from = static_cast<double>(band) * kBandRows - 1 - margin;
        const double to = static_cast<double>(band + 1) * kBandRows + 1 + margin;
        double left = 0, right = 0;
        if (b.y == a.y) {
            left = std::min(a.x, b.x);
            right = std::max(a.x, b.x);
        } else {
            const auto xAt = [&](double y) {
                const double t = std::clamp((y - a.y) / (b.y - a.y), 0.0, 1.0);
                return a.x + (b.x - a.x) * t;
            };
            const double x0 = xAt(std::max(from, top));
            const double x1 = xAt(std::min(to, bottom));
            left = std::min(x0, x1);
            right = std::max(x0, x1);
        }
        piece(band, static_cast<long>(std::floor(left - margin)) - 1, static_cast<long>(std::ceil(right + margin)) + 2);
    }
}

long BandCount(FigurePoint a, FigurePoint b, double margin)
{
    return BandOf(static_cast<long>(std::ceil(std::max(a.y, b.y) + margin)) + 1) -
           BandOf(static_cast<long>(std::floor(std::min(a.y, b.y) - margin)) - 1) + 1;
}

// Each segment of the figures, a closed figure's closing one included; a lone point is a
// segment of no length (a round cap still paints a dot there).
template <class Segment>
void ForEachSegment(const std::vector<FlatFigure>& figures, CoverKind kind, Segment&& segment)
{
    for (const FlatFigure& figure : figures) {
        const std::vector<FigurePoint>& p = figure.points;
        if (p.empty())
            continue;
        if (p.size() == 1)
            segment(p[0], p[0]);
        for (std::size_t i = 1; i < p.size(); ++i)
            segment(p[i - 1], p[i]);
        if ((figure.closed || kind == CoverKind::Fill) && p.size() > 2)
            segment(p.back(), p.front());
    }
}

}

UniqueRegion CoverBands(const std::vector<FlatFigure>& figures, CoverKind kind, double reach, double joinReach,
                        const RECT& bounds)
{
    if (!(reach >= 0) || !(joinReach >= 0) || !std::isfinite(reach) || !std::isfinite(joinReach))
        return nullptr;
    long pieces = 0;
    bool finite = true;
    ForEachSegment(figures, kind, [&](FigurePoint a, FigurePoint b) {
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            finite = false;
        else if (pieces <= kMostPieces)
            pieces += BandCount(a, b, reach) + 1;
    });
    if (!finite || pieces > kMostPieces)
        return nullptr;

    std::vector<cairo_rectangle_int_t> rects;
    rects.reserve(static_cast<std::size_t>(pieces));
    // Clipped to the box first: the box's limits keep every value within int.
    const auto add = [&](long left, long top, long right, long bottom) {
        const long x0 = std::max<long>(left, bounds.left);
        const long x1 = std::min<long>(right, bounds.right);
        const long y0 = std::max<long>(top, bounds.top);
        const long y1 = std::min<long>(bottom, bounds.bottom);
        if (x0 < x1 && y0 < y1)
            rects.push_back(cairo_rectangle_int_t{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                                  static_cast<int>(y1 - y0)});
    };
    const auto addBand = [&](int band, long left, long right) {
        add(left, static_cast<long>(band) * kBandRows, right, static_cast<long>(band + 1) * kBandRows);
    };
    if (kind == CoverKind::Stroke) {
        ForEachSegment(figures, kind, [&](FigurePoint a, FigurePoint b) { SegmentPieces(a, b, reach, addBand); });
        // A mitre reaches out from its corner alone; an open figure's ends have caps, not joins.
        for (const FlatFigure& figure : figures) {
            const std::size_t count = figure.points.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (!figure.closed && (i == 0 || i + 1 == count))
                    continue;
                const FigurePoint p = figure.points[i];
                add(static_cast<long>(std::floor(p.x - joinReach)) - 1,
                    static_cast<long>(std::floor(p.y - joinReach)) - 1,
                    static_cast<long>(std::ceil(p.x + joinReach)) + 2,
                    static_cast<long>(std::ceil(p.y + joinReach)) + 2);
            }
        }
    } else {
        // A filled point has edges on both sides of it on its row: the band's columns lie between
        // its edges' outermost.
        std::map<int, std::pair<long, long>> spans;
        ForEachSegment(figures, kind, [&](FigurePoint a, FigurePoint b) {
            SegmentPieces(a, b, reach, [&](int band, long left, long right) {
                const auto [at, inserted] = spans.try_emplace(band, left, right);
                if (!inserted) {
                    at->second.first = std::min(at->second.first, left);
                    at->second.second = std::max(at->second.second, right);
                }
            });
        });
        for (const auto& [band, span] : spans)
            addBand(band, span.first, span.second);
    }
    return UniqueRegion(cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size())));
}

}
