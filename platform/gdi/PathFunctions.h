#pragma once
// Paths: between BeginPath and EndPath, MoveToEx, LineTo, Polyline, Polygon and TextOutW add
// figures (text adds its glyphs' outlines) to the DC's path instead of drawing; PathToRegion
// turns the closed path into a region.
#include "platform/base/Types.h"

// Starts a new path, dropping any earlier one.
BOOL BeginPath(HDC dc);
// Closes the path. FALSE (ERROR_CAN_NOT_COMPLETE) when no path is being recorded.
BOOL EndPath(HDC dc);
// The closed path's inside (the DC's fill mode, alternate unless set) as a region in device
// coordinates; the path is consumed. Null (ERROR_CAN_NOT_COMPLETE), with the DC unchanged, for a
// path still open or none.
HRGN PathToRegion(HDC dc);
