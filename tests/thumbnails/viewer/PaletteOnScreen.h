#pragma once
// Probes of a screenshot of the viewer's thumbnail palette, each giving what it saw when it does
// not find what it expects: a thumbnail cell (its ring and its picture) and the ink of a text
// over a flat background.
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace thumbnailsviewer {

// A cell of thumbnails of size 64 at an interface scale of 1.0: the 64 x 64 picture inside a
// one-pixel ring.
inline constexpr int kPictureSide = 64;
inline constexpr int kCellSide = kPictureSide + 2;

inline std::string Describe(const qvtest::ScreenRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height) + ")";
}

inline std::string Place(int x, int y)
{
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

inline bool Inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The first cell of the grid whose window lies at `grid` on the screen: at the window's
// origin, a ring of colour `ring` around the picture, whose pixel (x, y) shows grey
// `grey(x, y)` within one level in each channel wherever `caption` (in picture coordinates)
// does not cover it. Empty when all holds; else what was seen.
inline std::string CellFailures(const qvtest::Screenshot& shot, const qvtest::ScreenRect& grid, COLORREF ring,
                                const std::function<int(int, int)>& grey, const RECT& caption)
{
    if (grid.width < kCellSide || grid.height < kCellSide || grid.left < 0 || grid.top < 0 ||
        grid.left + kCellSide > shot.width || grid.top + kCellSide > shot.height)
        return "the grid at " + Describe(grid) + " has no room for a cell of " + std::to_string(kCellSide) + "; ";
    std::string failure;
    int offRing = 0;
    std::string firstOffRing;
    for (int y = 0; y < kCellSide; ++y)
        for (int x = 0; x < kCellSide; ++x) {
            const bool onRing = x == 0 || y == 0 || x == kCellSide - 1 || y == kCellSide - 1;
            const COLORREF seen = shot.At(grid.left + x, grid.top + y);
            if (onRing && seen != ring && offRing++ == 0)
                firstOffRing = Place(x, y) + " shows " + qvtest::Hex(seen);
        }
    if (offRing > 0)
        failure += std::to_string(offRing) + " of the ring's " + std::to_string(4 * (kCellSide - 1)) +
                   " pixels are not " + qvtest::Hex(ring) + ", the first " + firstOffRing + "; ";
    int compared = 0;
    int differing = 0;
    std::string firstDiffering;
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x) {
            if (Inside(caption, x, y))
                continue;
            ++compared;
            const COLORREF seen = shot.At(grid.left + 1 + x, grid.top + 1 + y);
            const int expected = grey(x, y);
            const bool near = std::abs(GetRValue(seen) - expected) <= 1 && std::abs(GetGValue(seen) - expected) <= 1 &&
                              std::abs(GetBValue(seen) - expected) <= 1;
            if (!near && differing++ < 3)
                firstDiffering +=
                    " " + Place(x, y) + " shows " + qvtest::Hex(seen) + ", not grey " + std::to_string(expected) + ";";
        }
    if (compared == 0)
        failure += "the caption covers the whole picture; ";
    if (differing > 0)
        failure += std::to_string(differing) + " of " + std::to_string(compared) +
                   " picture pixels outside the caption differ by more than one grey level:" + firstDiffering + " ";
    return failure;
}

// The pixels of `area` whose colour lies far from `background` in some channel.
inline int InkIn(const qvtest::Screenshot& shot, const RECT& area, COLORREF background)
{
    constexpr int kInk = 96;
    int ink = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, shot.height); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, shot.width); ++x) {
            const COLORREF seen = shot.At(x, y);
            if (std::abs(GetRValue(seen) - GetRValue(background)) > kInk ||
                std::abs(GetGValue(seen) - GetGValue(background)) > kInk ||
                std::abs(GetBValue(seen) - GetBValue(background)) > kInk)
                ++ink;
        }
    return ink;
}

// A text drawn over the background that `backgroundAt` shows: at least a few pixels of ink in
// `area`. Empty when it holds; else what was seen.
inline std::string InkFailures(const qvtest::Screenshot& shot, const std::string& what, const RECT& area,
                               POINT backgroundAt)
{
    constexpr int kLeastInk = 8;
    if (area.right <= area.left || area.bottom <= area.top)
        return what + " has no room; ";
    if (backgroundAt.x < 0 || backgroundAt.y < 0 || backgroundAt.x >= shot.width || backgroundAt.y >= shot.height)
        return what + ": its background lies off the screen; ";
    const COLORREF background = shot.At(backgroundAt.x, backgroundAt.y);
    const int ink = InkIn(shot, area, background);
    if (ink >= kLeastInk)
        return "";
    return what + " at " + Place(area.left, area.top) + "-" + Place(area.right, area.bottom) + " holds " +
           std::to_string(ink) + " pixels of ink over " + qvtest::Hex(background) + "; ";
}

}
