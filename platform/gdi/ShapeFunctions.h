#pragma once
// Lines and filled shapes, drawn with the DC's pen and brush under its mix mode (SetROP2).
// Lines and shapes are aliased; a shape's bounding box excludes its right and bottom edges.
#include "platform/base/Types.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"

// Lines: from the current position to the point, the end point excluded; the point becomes
// the current position. Between BeginPath and EndPath they add to the path instead.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// A closed polygon outlined with the pen and filled with the brush (alternate rule).
BOOL Polygon(HDC dc, const POINT* points, int count);
// Outlined with the pen and filled with the brush. With a null pen the fill covers one pixel
// less on the right and bottom.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Fill with a brush: the rectangle without its right and bottom edges.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// One-pixel frame with a brush just inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Sets one pixel; answers the colour set, or CLR_INVALID (-1) outside the clip or on failure.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Several polygons, each closed, filled together by the DC's fill mode and then outlined;
// `counts` holds the number of points of each (at least 2), `polygons` how many there are.
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
// Several open polylines, each drawn as Polyline draws one.
BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);

// Curves on the ellipse of the bounding box, from the point where the line from its centre to
// (xStart, yStart) meets it to where the line to (xEnd, yEnd) does, counter-clockwise (as the
// screen shows them) unless SetArcDirection says AD_CLOCKWISE.
// The arc alone, with the pen; the current position is neither used nor moved.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// A line from the current position to the arc's start, then the arc; the current position
// ends at the arc's end.
BOOL ArcTo(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// A line from the current position to the start of an arc of the circle around (x, y), from
// `startAngle` turning by `sweepAngle` degrees (counter-clockwise when positive, as the screen
// shows it); the current position ends at the arc's end.
BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle);
// The arc closed by the two radii to the centre, filled and outlined.
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// The arc closed by the chord between its ends, filled and outlined.
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// A rectangle whose corners are quarter ellipses `width` x `height` pixels across.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
