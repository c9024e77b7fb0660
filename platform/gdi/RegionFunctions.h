#pragma once
// Regions: sets of pixels in device coordinates, combined exactly, and filled or framed on a DC.
#include "platform/base/Types.h"
#include "platform/gdi/DeviceContextFunctions.h"

// The rectangle without its right and bottom edges.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The ellipse inscribed in the rectangle (right and bottom edges excluded), as pixel spans.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
// The pixels whose centres lie inside the polygon, by the fill mode (ALTERNATE or WINDING).
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// The same for several polygons together: `counts` holds each one's number of points.
HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode);
// dest := first (op) second; RGN_COPY copies first. Answers the kind of the result, ERROR (with
// dest unchanged) for a bad handle or operation.
int CombineRgn(HRGN dest, HRGN first, HRGN second, int op);
// Moves the region; answers its kind.
int OffsetRgn(HRGN region, int x, int y);
// The smallest rectangle around the region (all zero for an empty one); answers its kind.
int GetRgnBox(HRGN region, RECT* box);
// Whether the pixel at (x, y) belongs to the region; false for a bad handle.
BOOL PtInRegion(HRGN region, int x, int y);
// Fills the region (device coordinates) with the brush under the DC's mix mode.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
// Paints the region's border with the brush: `width` pixels wide on vertical edges, `height` on
// horizontal ones, inside the region.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
