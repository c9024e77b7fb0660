/*
 * Computes where the arrows, track and thumb of a scroll bar lie, and converts between scroll
 * positions and thumb offsets. MeasureScrollBar turns a rectangle and values into a
 * ScrollBarGeometry, on which drawing rectangles and hit tests are based. For a drag, WithThumbAt
 * moves the thumb in such a layout and PositionOfThumb turns an offset back into a position.
 * Offsets run along the bar from its start, so one set of rules serves both directions. Nothing is
 * stored between calls.
 */
#include "platform/window/ScrollBarGeometry.h"

#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

// a * b / c rounded to the nearest, halves away from zero; c > 0.
int ScaleRounded(long long a, long long b, long long c)
{
    // The product is formed in 64 bits, since pixels times a large range can exceed an int. Half
    // the divisor is added away from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4.
    const long long product = a * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}

int platform::ScrollBarGeometry::Length() const
{
    return vertical ? bar.bottom - bar.top : bar.right - bar.left;
}

int platform::ScrollBarGeometry::TrackLength() const
{
    return std::max(0, Length() - 2 * arrow);
}

RECT platform::ScrollBarGeometry::PartRect(ScrollBarPart part) const
{
    int from = 0;
    int to = 0;
    const int length = Length();
    switch (part) {
    case ScrollBarPart::FirstArrow: to = arrow; break;
    case ScrollBarPart::SecondArrow: from = length - arrow; to = length; break;
    case ScrollBarPart::Thumb:
        if (thumb) {
            from = thumbStart;
            to = thumbStart + thumbLength;
        }
        break;
    case ScrollBarPart::PageBefore:
        if (thumb) {
            from = arrow;
            to = thumbStart;
        }
        break;
    case ScrollBarPart::PageAfter:
        if (thumb) {
            from = thumbStart + thumbLength;
            to = length - arrow;
        }
        break;
    case ScrollBarPart::Track:
        from = arrow;
        to = std::max(arrow, length - arrow);
        break;
    case ScrollBarPart::None: break;
    }
    // A part without length, such as the page area before a thumb at the very start, gives an
    // all-zero rectangle, not one of zero width at its place.
    if (to <= from)
        return RECT{};
    if (vertical)
        return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
    return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

platform::ScrollBarPart platform::ScrollBarGeometry::HitTest(POINT point) const
{
    // The right and bottom edges are outside, as usual for a RECT, so adjoining bars do not both
    // claim a point.
    if (point.x < bar.left || point.x >= bar.right || point.y < bar.top || point.y >= bar.bottom)
        return ScrollBarPart::None;
    const int along = vertical ? point.y - bar.top : point.x - bar.left;
    if (along < arrow)
        return ScrollBarPart::FirstArrow;
    if (along >= Length() - arrow)
        return ScrollBarPart::SecondArrow;
    if (!thumb)
        return ScrollBarPart::Track;
    if (along < thumbStart)
        return ScrollBarPart::PageBefore;
    if (along < thumbStart + thumbLength)
        return ScrollBarPart::Thumb;
    return ScrollBarPart::PageAfter;
}

int platform::ScrollBarArrowLength(bool vertical)
{
    // 17 is what remains if FixedSystemMetric leaves the value alone.
    int value = 17;
    FixedSystemMetric(vertical ? SM_CYVSCROLL : SM_CXHSCROLL, value);
    return value;
}

platform::ScrollBarGeometry platform::MeasureScrollBar(const RECT& bar, bool vertical, const ScrollBarValues& values,
                                                       bool active)
{
    ScrollBarGeometry geometry;
    geometry.bar = bar;
    geometry.vertical = vertical;
    const int full = ScrollBarArrowLength(vertical);
    const int length = std::max(0, geometry.Length());
    // With arrows of 17, a bar of 20 gets two of 10, while one of 34 or more keeps full arrows.
    geometry.arrow = length < 2 * full ? length / 2 : full;
    // Negative for a bar shorter than two full arrows; the test below then also rules out a thumb.
    const int track = length - 2 * full;
    if (!active || values.minimum >= values.maximum || track <= full)
        return geometry;
    int thumbLength = full;
    if (values.page > 0) {
        // Both ends of the range count, hence the + 1, and 64 bits keep a range over all ints from
        // overflowing. A track of 166 with page 25 and range 0 to 99 gives a thumb of 42.
        const long long span = static_cast<long long>(values.maximum) - values.minimum + 1;
        thumbLength = std::max(full, ScaleRounded(track, values.page, span));
    }
    if (thumbLength > track)
        return geometry;
    const long long travel = static_cast<long long>(ScrollLimit(values)) - values.minimum;
    int start = full;
    // The thumb's free way is mapped to the positions up to ScrollLimit. With track 166, thumb 42,
    // arrow 17, minimum 0 and a limit of 75, position 30 gives 17 + 50 = 67. No travel leaves the
    // thumb at the first arrow and avoids a division by zero.
    if (travel > 0)
        start += ScaleRounded(track - thumbLength, static_cast<long long>(values.position) - values.minimum, travel);
    geometry.thumb = true;
    geometry.thumbStart = start;
    geometry.thumbLength = thumbLength;
    return geometry;
}

platform::ScrollBarGeometry platform::WithThumbAt(ScrollBarGeometry geometry, int thumbStart)
{
    // std::clamp needs its upper bound not below the lower one, which the inner max ensures.
    if (geometry.thumb)
        geometry.thumbStart = std::clamp(thumbStart, geometry.arrow,
                                         std::max(geometry.arrow, geometry.Length() - geometry.arrow - geometry.thumbLength));
    return geometry;
}

int platform::PositionOfThumb(const ScrollBarGeometry& geometry, const ScrollBarValues& values, int thumbStart)
{
    const int travel = geometry.TrackLength() - geometry.thumbLength;
    const int limit = ScrollLimit(values);
    // Without a thumb or room to move it, an offset says nothing, so the minimum is returned
    // before the division by `travel`.
    if (!geometry.thumb || travel <= 0)
        return values.minimum;
    const long long range = static_cast<long long>(limit) - values.minimum;
    // A thumb dragged past either arrow counts as being at that end. Start 67 with arrow 17 is
    // offset 50; with travel 124 and a range of 75 from 0 that gives position 30.
    const int offset = std::clamp(thumbStart - geometry.arrow, 0, travel);
    return std::clamp(static_cast<int>(values.minimum + ScaleRounded(range, offset, travel)), values.minimum, limit);
}

void platform::DescribeScrollBar(const ScrollBarGeometry& shown, const ScrollBarValues& values, bool enabled,
                                 ScrollBarPart pressed, SCROLLBARINFO& info)
{
    // The accessible states, as the accessibility layer numbers them.
    constexpr DWORD kUnavailable = 0x00000001;
    constexpr DWORD kPressed = 0x00000008;
    constexpr DWORD kInvisible = 0x00008000;
    // The thickness of the bar, measured across it, not the arrow length along it.
    info.dxyLineButton = shown.vertical ? shown.bar.right - shown.bar.left : shown.bar.bottom - shown.bar.top;
    info.xyThumbTop = shown.thumb ? shown.thumbStart : 0;
    info.xyThumbBottom = shown.thumb ? shown.thumbStart + shown.thumbLength : 0;
    info.reserved = 0;
    for (DWORD& state : info.rgstate)
        state = 0;
    if (!CanScroll(values) || !enabled)
        info.rgstate[0] = kUnavailable;
    const auto pressedState = [&](ScrollBarPart part) { return pressed == part ? kPressed : 0; };
    info.rgstate[1] = pressedState(ScrollBarPart::FirstArrow) |
                      ((values.disabledArrows & ESB_DISABLE_LTUP) != 0 ? kUnavailable : 0);
    // At the minimum there is nothing to page back to, so this area is reported invisible; the
    // area after the thumb is treated alike at ScrollLimit.
    info.rgstate[2] = pressedState(ScrollBarPart::PageBefore) | (values.position <= values.minimum ? kInvisible : 0);
    info.rgstate[3] = pressedState(ScrollBarPart::Thumb) | (shown.thumb ? 0 : kInvisible);
    info.rgstate[4] = pressedState(ScrollBarPart::PageAfter) | (values.position >= ScrollLimit(values) ? kInvisible : 0);
    info.rgstate[5] = pressedState(ScrollBarPart::SecondArrow) |
                      ((values.disabledArrows & ESB_DISABLE_RTDN) != 0 ? kUnavailable : 0);
}
