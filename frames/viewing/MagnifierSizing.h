#pragma once
// The magnifier's arithmetic: the zoom range and its wheel steps, the edge length on a monitor
// and on a mammography view, and the sizing steps of the wheel.
namespace frames::magnifier {

inline constexpr double kSmallestZoom = 1.5;
inline constexpr double kLargestZoom = 8.0;
inline constexpr double kZoomStep = 0.5;  // per wheel step
inline constexpr double kSizeStep = 4.0;  // pixels per wheel step
inline constexpr int kSmallestSize = 100; // of wheel resizing
inline constexpr int kLargestSize = 600;
inline constexpr int kWheelStep = 120; // wheel delta of one step

// The stored zoom brought into the range (a zoom of 0 would reach the views as a divisor); a
// value that is not finite gives the smallest zoom.
double StartingZoom(double stored);

// The edge length kept within 15 % to 35 % of the monitor's larger dimension `larger`; a size
// already within them stays. A monitor without size leaves it unchanged.
int FitToMonitor(int size, int larger);

// The edge length on a mammography view: `percent` of the view's smaller dimension, at least
// `minimal`.
int MammographyEdge(int percent, int minimal, int width, int height);

// The size after `steps` wheel steps, within 100 to 600 pixels (before the monitor's limits).
int ResizedSize(int size, int steps);
}
