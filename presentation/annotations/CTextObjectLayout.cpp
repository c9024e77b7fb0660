// The text object's values that depend on nothing but their arguments: its alignment, font style,
// line count, the turn and fitting of its box, the placing of the measured text in it, the string
// alignment, the turn with the view and the end of the leader line.
#include "presentation/annotations/CTextObject.h"

#include <cmath>
#include <cstdlib>

namespace presentation {

namespace {

// The bit values are those of GDI+'s FontStyle, so the combined value can be handed to GDI+ as it
// is.
constexpr int kFontBold = 1;
constexpr int kFontItalic = 2;
constexpr int kFontUnderline = 4;

// Matches exactly 90 and -90. The sums that OrientRect returns can leave this range (90 + 180 is
// 270) and do not match here.
bool IsQuarterTurn(int angle)
{
    return angle == 90 || angle == -90;
}

// One of the values by the text's angle: -90, 90, -180, else that of 0.
Gdiplus::REAL ByAngle(int angle, double minus90, double plus90, double minus180, double zero)
{
    switch (angle) {
    case -90:
        return static_cast<Gdiplus::REAL>(minus90);
    case 90:
        return static_cast<Gdiplus::REAL>(plus90);
    case -180:
        return static_cast<Gdiplus::REAL>(minus180);
    default:
        return static_cast<Gdiplus::REAL>(zero);
    }
}

}

int CTextObject::GetAlignment() const noexcept
{
    // A horizontal alignment of 0 in the style counts as not set, so the object's own
    // justification applies.
    if (textStyle != nullptr && textStyle->horizontalAlignment != 0)
        return textStyle->horizontalAlignment;
    return horizontalJustification;
}

INT CTextObject::GetFontStyle(const GraphicTextStyle& style) noexcept
{
    return (style.bold ? kFontBold : 0) | (style.italic ? kFontItalic : 0) | (style.underlined ? kFontUnderline : 0);
}

int CTextObject::CountLines(const std::wstring& text) noexcept
{
    // An empty text still counts as one line.
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'\r' && c != L'\n')
            continue;
        // Only the opposite character completes a break: "a\r\n\r\nb" has two breaks and gives 3,
        // and "\n\n" is also two breaks, not one pair.
        ++lines;
        // The other character of a pair belongs to the same break.
        const wchar_t partner = c == L'\r' ? L'\n' : L'\r';
        if (i + 1 < text.size() && text[i + 1] == partner)
            ++i;
    }
    return lines;
}

int CTextObject::GetBoxAngle(const zolib::Point2& topLeft, const zolib::Point2& bottomRight) noexcept
{
    const double m = topLeft.x;
    const double k = topLeft.y;
    const double l = bottomRight.x;
    const double j = bottomRight.y;
    // Client y grows downwards, so j < k means the second corner lies higher. From (10, 50) to
    // (40, 20) the text runs upwards, at -90.
    if (l > m && j < k)
        return -90;
    // Takes equal x as well, so a box without width gives 0 whichever way its y runs. The tests
    // below can then rely on l < m.
    if (l >= m)
        return 0;
    if (j > k)
        return 90;
    if (j < k)
        return -180;
    return 0;
}

CTextObject::Box CTextObject::FitBox(int alignment, int angle, const Box& box, const zolib::Point2& first,
                                     const zolib::Point2& second) noexcept
{
    // The corners keep the direction of the text: (m, k) is where it starts, and l or j may be the
    // smaller value. At -90, for example, k is the bottom edge and j the top one.
    double m = box.topLeft.x;
    double k = box.topLeft.y;
    double l = box.bottomRight.x;
    const double j = box.bottomRight.y;
    // The far edge across the lines; it moves for turned texts only.
    double c = j;
    // The comparisons below take e as the upper left display corner and d as the lower right one.
    const zolib::Point2& e = first;
    const zolib::Point2& d = second;
    // The start of a left-justified text is fixed, so only the end it runs towards moves out to
    // the display edge. An end already beyond that edge is not pulled back.
    if (alignment == kJustifyLeft) {
        if (angle == 90 && j < d.y)
            c = d.y;
        if (angle == -90 && j > e.y)
            c = e.y;
        if (angle == -180 && l > e.x)
            l = e.x;
        if (angle == 0 && l < d.x)
            l = d.x;
    } else if (alignment == kJustifyRight) {
        // The end is fixed here and the start moves back, against the direction of the text.
        if (angle == 90 && k > e.y)
            k = e.y;
        else if (angle == -90 && k < d.y)
            k = d.y;
        else if (angle == -180 && m < d.x)
            m = d.x;
        else if (angle == 0 && m > e.x)
            m = e.x;
    } else if (alignment == kJustifyCenter) {
        // Both ends move by the smaller of the two rooms, which keeps the centre in place. At
        // angle 0, a box from 100 to 200 on a display from 0 to 500 has room for 100 and 300, so
        // it becomes 0 to 300, still centred on 150. Without room on both sides it does not grow.
        if (angle == 90 && k > e.y && j < d.y) {
            const double t = std::fmin(d.y - j, k - e.y);
            k -= t;
            c = j + t;
        } else if (angle == -90 && k < d.y && j > e.y) {
            const double t = std::fmin(j - e.y, d.y - k);
            k += t;
            c = j - t;
        } else if (angle == -180 && m < d.x && l > e.x) {
            const double t = std::fmin(l - e.x, d.x - m);
            l -= t;
            m += t;
        } else if (angle == 0 && m > e.x && l < d.x) {
            const double t = std::fmin(m - e.x, d.x - l);
            l += t;
            m -= t;
        }
    }
    const double height = std::fabs(c - k);
    const double width = std::fabs(l - m);
    const zolib::Point2 topLeft{m, k};
    // A turned text runs along y, so its vertical extent becomes the width of the upright box. At
    // 90, corners (200, 100) and (150, 300) give a box from (200, 100) to (400, 150): 200 along
    // the line and 50 across.
    const zolib::Point2 extent = IsQuarterTurn(angle) ? zolib::Point2{height, width} : zolib::Point2{width, height};
    return Box{topLeft, topLeft + extent};
}

GpRectF CTextObject::PlaceMeasured(int alignment, int verticalAlignment, int angle, const GpRectF& layout,
                                   const GpRectF& measured) noexcept
{
    GpRectF placed = measured;
    // A text wider than its box stays where the measuring put it.
    if (!(placed.Width <= layout.Width))
        return placed;
    placed.X = layout.X;
    const Gdiplus::REAL spare = layout.Width - placed.Width;
    // The shift along the line changes X at 0 and -180 and Y at the quarter turns; the vertical
    // alignment below changes the other coordinate, so neither step undoes the other. With a
    // layout at X 10 and 100 wide and a text 60 wide, 40 is spare: at angle 0, RIGHT gives X 50
    // and CENTER gives 30.
    if (alignment == kJustifyRight || alignment == kJustifyCenter) {
        const Gdiplus::REAL shift = alignment == kJustifyRight ? spare : spare / 2;
        if (angle == 0)
            placed.X = layout.X + shift;
        else if (angle == -180)
            placed.X = layout.X - shift;
        else if (angle == -90)
            placed.Y = alignment == kJustifyRight ? layout.Y - shift : placed.Y - shift;
        else if (angle == 90)
            placed.Y = alignment == kJustifyRight ? layout.Y + shift : placed.Y + shift;
    }
    // Height is not checked as width is, so room is negative for a text taller than its layout;
    // CENTER then lets it overhang equally on both sides.
    const Gdiplus::REAL room = layout.Height - placed.Height;
    if (verticalAlignment == GraphicTextStyle::kAlignCenter) {
        if (angle == -90)
            placed.X = layout.X + room / 2;
        else if (angle == 90)
            placed.X = layout.X - room / 2;
        else if (angle == 0)
            placed.Y += room / 2;
        else if (angle == -180)
            placed.Y -= room / 2;
    } else if (verticalAlignment == GraphicTextStyle::kAlignBottom) {
        // Further lines follow to the right at -90 and to the left at 90, hence the opposite
        // signs.
        if (angle == -90)
            placed.X = layout.X + room;
        else if (angle == 90)
            placed.X = layout.X - room;
        else if (angle == 0)
            placed.Y = layout.Y + room;
        else if (angle == -180)
            placed.Y = layout.Y - room;
    }
    return placed;
}

std::optional<GpStringAlignment> CTextObject::GetFormatAlignment(int alignment, int angle, int orientation) noexcept
{
    // The centre is the same from either side, so mirroring does not matter here.
    if (alignment == kJustifyCenter)
        return Gdiplus::StringAlignmentCenter;
    if (alignment != kJustifyLeft && alignment != kJustifyRight)
        return std::nullopt;
    // Codes 1 and 5 swap the ends of a text lying along x, codes 3 and 7 those of a text along y.
    const bool mirrored = ((angle == 0 || angle == -180) && (orientation == 1 || orientation == 5)) ||
                          (IsQuarterTurn(angle) && (orientation == 3 || orientation == 7));
    // Mirroring inverts the choice: LEFT at angle 0 is near under code 0 but far under code 5, and
    // RIGHT the reverse.
    const bool near = (alignment == kJustifyLeft) != mirrored;
    return near ? Gdiplus::StringAlignmentNear : Gdiplus::StringAlignmentFar;
}

CTextObject::OrientedRect CTextObject::OrientRect(int angle, const GpRectF& rect, int orientation,
                                                  const zolib::Point2& first, const zolib::Point2& second) noexcept
{
    const double x = rect.X;
    const double w = rect.Width;
    const double h = rect.Height;
    // Spans of the rectangle as shown. Where the code adds a quarter turn (2, 3, 6 and 7) the
    // text's width appears vertically, so those cases pass down as the width and across as the
    // height.
    const auto across = static_cast<Gdiplus::REAL>(std::fabs(first.x - second.x));
    const auto down = static_cast<Gdiplus::REAL>(std::fabs(first.y - second.y));
    const auto ax = static_cast<Gdiplus::REAL>(first.x);
    const auto ay = static_cast<Gdiplus::REAL>(first.y);
    // The returned angle is the plain sum and is not brought back into the range of GetBoxAngle:
    // -180 under code 6 gives -270. The odd codes choose X by the incoming angle, while 2, 4 and 6
    // start at the first shown corner.
    switch (orientation) {
    case 1:
        return {GpRectF(ByAngle(angle, x + h, x - h, first.x - w, first.x + w),
                        static_cast<Gdiplus::REAL>(IsQuarterTurn(angle) ? first.y : second.y + h), across, down),
                angle + 180};
    case 2:
        return {GpRectF(ax, ay, down, across), angle + 90};
    case 3:
        return {GpRectF(ByAngle(angle, first.x - w, first.x + w, first.x - h, second.x), ay, down, across), angle + 90};
    case 4:
        return {GpRectF(ax, ay, across, down), angle + 180};
    case 5:
        // The text keeps its angle and size and is only moved to the other side of the shown
        // corner: at angle 0, with first.x 300 and a width of 80, X becomes 220.
        return {GpRectF(ByAngle(angle, first.x - h, first.x + h, first.x + w, first.x - w), rect.Y, rect.Width,
                        rect.Height),
                angle};
    case 6:
        return {GpRectF(ax, ay, down, across), angle - 90};
    case 7:
        return {GpRectF(ByAngle(angle, first.x + w, first.x - w, first.x + h, second.x), ay, down, across), angle - 90};
    default:
        return {rect, angle};
    }
}

zolib::Point2 CTextObject::GetLeaderEnd(const GpRectF& rect, const zolib::Point2& point) noexcept
{
    const double x = rect.X;
    const double y = rect.Y;
    const double w = rect.Width;
    const double h = rect.Height;
    // The order decides ties: top, bottom, left, right, with the four-fifths point first on each
    // edge. For a rectangle at (0, 0) of 100 by 50 and the point (50, -30), (80, 0) and (20, 0)
    // are equally near and (80, 0) is taken.
    const zolib::Point2 candidates[] = {{x + 0.8 * w, y}, {x + 0.2 * w, y}, {x + 0.8 * w, y + h}, {x + 0.2 * w, y + h},
                                        {x, y + 0.8 * h}, {x, y + 0.2 * h}, {x + w, y + 0.8 * h}, {x + w, y + 0.2 * h}};
    zolib::Point2 nearest = candidates[0];
    double best = (candidates[0] - point).Norm();
    for (const zolib::Point2& candidate : candidates) {
        const double distance = (candidate - point).Norm();
        // The strict comparison is what keeps the earlier candidate on a tie.
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

}
