// The line with its ends: the passes and the five end shapes.
#include "views/drawers/ShadowDrawing.h"

#include "platform/gdi/StockObjects.h"
#include "views/drawers/ShadowDrawingPasses.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ShadowDrawing {

namespace {

// The end size grows with the width so that ends stay visible beside thick lines.
int LineEndSize(int width)
{
    // Worked out in 64 bits so that tripling a huge width cannot overflow before the clamp. Widths
    // 3, 4 and 6 give 5, 8 and 18.
    const long long size = width < 4 ? 5 : width < 6 ? 2LL * width : 3LL * width;
    return static_cast<int>(std::min<long long>(size, INT_MAX));
}

// A square end's half-size is the end size less this inset, which follows the line's width (not
// the end's).
int SquareEndInset(int lineWidth)
{
    // With the end sizes above, widths 3, 5 and 6 give half-sizes of 4, 8 and 12.
    return lineWidth < 4 ? 1 : lineWidth < 6 ? 2 : lineWidth;
}

// cos 30°, to the precision the barbs were always drawn with.
constexpr double kCos30 = 0.866025403784439;
constexpr double kShortest = 1e-6;

// Only the direction of (x, y) counts: it is scaled to length 1, then to twice the end size. The
// casts drop the fraction toward zero.
void DrawBarb(CDC& dc, POINT tip, double x, double y, int size)
{
    const double length = std::hypot(x, y);
    if (length > kShortest) {
        x /= length;
        y /= length;
    }
    const double reach = 2.0 * size;
    dc.MoveTo(tip);
    dc.LineTo(tip.x + static_cast<int>(x * reach), tip.y + static_cast<int>(y * reach));
}

// Turns the direction from the tip to the other point by 30 degrees each way, 0.5 being the sine.
// With the tip at (0, 0), the other point at (10, 0) and size 5, the barbs run to (8, 5) and (8,
// -5).
void DrawArrowEnd(CDC& dc, POINT tip, POINT other, int size)
{
    // Widened before subtracting, since the difference of two far apart coordinates may not fit a
    // LONG.
    double dx = static_cast<double>(static_cast<long long>(other.x) - tip.x);
    double dy = static_cast<double>(static_cast<long long>(other.y) - tip.y);
    // Coinciding points have no direction; the diagonal stands in so that an arrow still shows.
    if (dx == 0 && dy == 0) {
        dx = 1;
        dy = 1;
    }
    DrawBarb(dc, tip, dx * kCos30 - dy * 0.5, dy * kCos30 + dx * 0.5, size);
    DrawBarb(dc, tip, dx * kCos30 + dy * 0.5, dy * kCos30 - dx * 0.5, size);
}

// The bar lies along the line's unit vector turned a quarter. For a point at (10, 0), the other at
// (0, 0) and size 5, it runs from (10, -5) to (10, 5).
void DrawTShapeEnd(CDC& dc, POINT point, POINT other, int size)
{
    double ux = static_cast<double>(static_cast<long long>(point.x) - other.x);
    double uy = static_cast<double>(static_cast<long long>(point.y) - other.y);
    const double length = std::hypot(ux, uy);
    if (length < kShortest) {
        ux = 0;
        uy = 0;
    } else {
        ux /= length;
        uy /= length;
    }
    double nx = uy;
    double ny = -ux;
    // Only a line without length gets here with a zero normal; its bar is drawn horizontally.
    if (nx == 0 && ny == 0)
        nx = 1;
    // std::round rounds half away from zero.
    const int ax = static_cast<int>(std::round(point.x + size * nx));
    const int ay = static_cast<int>(std::round(point.y + size * ny));
    dc.MoveTo(ax, ay);
    // The second end mirrors the rounded first one, so both halves of the bar are equally long.
    dc.LineTo(2 * point.x - ax, 2 * point.y - ay);
}

}

CLine::CLine(POINT point1, POINT point2, COLORREF color, int width, LineStyle style, EndType endType1, EndType endType2)
    : m_point1(point1),
      m_point2(point2),
      m_endSize(LineEndSize(width)),
      m_color(color),
      m_width(width),
      m_style(style),
      m_end1{color, width, endType1},
      m_end2{color, width, endType2}
{
}

void CLine::SetEndTypes(EndType endType1, EndType endType2)
{
    m_end1.endType = endType1;
    m_end2.endType = endType2;
}

void CLine::Draw(CDC* dc, int mode) const
{
    if (dc == nullptr || mode == 0)
        return;
    // Recorded before any painting, so a mode of MODE_FILL alone leaves a record although it
    // paints nothing.
    if (Json::Value* record = NewRecord())
        Record(*record, mode);
    // Must come before the null brush is selected, or that brush would be the one restored.
    const SavedDcState saved(*dc);
    // The square and circle ends are hollow.
    dc->SelectStockObject(NULL_BRUSH);
    if ((mode & MODE_SHADOW) != 0)
        DrawShadowPass(*dc);
    if ((mode & MODE_OBJECT) != 0)
        DrawObjectPass(*dc);
}

void CLine::DrawShadowPass(CDC& dc) const
{
    // Just the line is shifted for a styled shadow; the ends below are stroked once, in place,
    // with a wide solid pen.
    StrokeShadow(dc, m_style, m_width, m_colorShadow, StyledGaps::Transparent, [&](int dx, int dy) {
        dc.MoveTo(m_point1.x + dx, m_point1.y + dy);
        dc.LineTo(m_point2.x + dx, m_point2.y + dy);
    });
    if (m_end1.endType != EndType::None) {
        const PassPen pen(dc, PS_SOLID, ShadowPenWidth(m_end1.width), m_colorShadow);
        if (pen.IsMade())
            DrawEnd(dc, m_end1.endType, m_point1, m_point2);
    }
    // The points are swapped so that the end's own point comes first and an arrow's barbs point
    // back along the line.
    if (m_end2.endType != EndType::None) {
        const PassPen pen(dc, PS_SOLID, ShadowPenWidth(m_end2.width), m_colorShadow);
        if (pen.IsMade())
            DrawEnd(dc, m_end2.endType, m_point2, m_point1);
    }
}

void CLine::DrawObjectPass(CDC& dc) const
{
    // The shifts are ignored because the object pass strokes once, at (0, 0).
    StrokeObject(dc, m_style, m_width, m_color, StyledGaps::Transparent, [&](int, int) {
        dc.MoveTo(m_point1);
        dc.LineTo(m_point2);
    });
    if (m_end1.endType != EndType::None) {
        const PassPen pen(dc, PS_SOLID, m_end1.width, m_end1.color);
        if (pen.IsMade())
            DrawEnd(dc, m_end1.endType, m_point1, m_point2);
    }
    if (m_end2.endType != EndType::None) {
        const PassPen pen(dc, PS_SOLID, m_end2.width, m_end2.color);
        if (pen.IsMade())
            DrawEnd(dc, m_end2.endType, m_point2, m_point1);
    }
}

void CLine::DrawEnd(CDC& dc, EndType endType, POINT point, POINT other) const
{
    const int s = m_endSize;
    switch (endType) {
    case EndType::Rectangle: {
        const int h = s - SquareEndInset(m_width);
        // GDI leaves out the right and bottom edges: at width 1, h is 4 and the outline covers x -
        // 4 to x + 3.
        dc.Rectangle(point.x - h, point.y - h, point.x + h, point.y + h);
        break;
    }
    case EndType::Diamond:
        dc.MoveTo(point.x, point.y + s);
        dc.LineTo(point.x - s, point.y);
        dc.LineTo(point.x, point.y - s);
        dc.LineTo(point.x + s, point.y);
        // Returns to the starting point, whose pixel the first stroke painted, so the outline
        // closes although LineTo omits its last pixel.
        dc.LineTo(point.x, point.y + s);
        break;
    case EndType::Ellipse:
        dc.Ellipse(point.x - s, point.y - s, point.x + s, point.y + s);
        break;
    case EndType::Arrow:
        DrawArrowEnd(dc, point, other, s);
        break;
    case EndType::TShape:
        DrawTShapeEnd(dc, point, other, s);
        break;
    case EndType::None:
        break;
    }
}

}
