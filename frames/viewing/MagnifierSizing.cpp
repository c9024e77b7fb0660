/*
 * Pure arithmetic for the magnifier's zoom and edge length, with results bounded so stored or
 * extreme input cannot escape the limits.
 */
#include "frames/viewing/MagnifierSizing.h"

#include <algorithm>
#include <cmath>

namespace frames::magnifier {

double StartingZoom(double stored)
{
    // std::clamp would hand a NaN straight back, because comparisons with it are false.
    if (!std::isfinite(stored))
        return kSmallestZoom;
    return std::clamp(stored, kSmallestZoom, kLargestZoom);
}

int FitToMonitor(int size, int larger)
{
    if (larger <= 0)
        return size;
    // The division truncates: with a larger dimension of 1000, size 359 counts as 35 and stays,
    // while 360 becomes 350.
    const long long share = static_cast<long long>(size) * 100 / larger;
    if (share >= 15 && share <= 35)
        return size;
    return std::max(std::min(size, larger * 35 / 100), larger * 15 / 100);
}

int MammographyEdge(int percent, int minimal, int width, int height)
{
    const int edge = static_cast<int>(static_cast<long long>(percent) * std::min(width, height) / 100);
    return std::max(edge, minimal);
}

int ResizedSize(int size, int steps)
{
    // Computed in double so that a huge step count cannot overflow before the clamp.
    const double wanted = static_cast<double>(size) + kSizeStep * steps;
    const double limited =
        std::clamp(std::trunc(wanted), static_cast<double>(kSmallestSize), static_cast<double>(kLargestSize));
    return static_cast<int>(limited);
}

}
