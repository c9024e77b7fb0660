/*
 * Keeps a bar's range, page and position consistent, whichever of them a caller sets.
 * ApplyScrollInfo stores the requested fields, then cuts the page to the range and the position to
 * ScrollLimit, and last settles the arrows by CanScroll. ReadScrollInfo hands the stored values
 * back under the same size check.
 */
#include "platform/window/ScrollBarValues.h"

#include <algorithm>

bool platform::IsScrollInfoSize(UINT size)
{
    return size == sizeof(SCROLLINFO) || size == sizeof(SCROLLINFO) - sizeof(int);
}

// A range of 0 to 100 with a page of 10 ends at 91, where the page shows 91 to 100. Pages of 0 and
// 1 both leave the limit at the maximum.
int platform::ScrollLimit(const ScrollBarValues& values)
{
    return std::max(values.minimum, values.maximum - std::max(values.page - 1, 0));
}

bool platform::CanScroll(const ScrollBarValues& values)
{
    return values.minimum < values.maximum - std::max(values.page - 1, 0);
}

platform::ScrollBarChange platform::ApplyScrollInfo(ScrollBarValues& values, const SCROLLINFO& info)
{
    ScrollBarChange change;
    if (!IsScrollInfoSize(info.cbSize))
        return change;
    change.accepted = true;
    const ScrollBarValues before = values;
    // nPage is unsigned; a value that reads negative as an int is a caller's negative page.
    if ((info.fMask & SIF_PAGE) != 0 && static_cast<int>(info.nPage) >= 0)
        values.page = static_cast<int>(info.nPage);
    // Stored unclamped for now, since a range in the same call may make it valid.
    if ((info.fMask & SIF_POS) != 0)
        values.position = info.nPos;
    if ((info.fMask & SIF_RANGE) != 0) {
        if (info.nMax < info.nMin) {
            values.minimum = 0;
            values.maximum = 0;
        } else {
            values.minimum = info.nMin;
            values.maximum = info.nMax;
        }
    }
    // The widest range (INT_MIN .. INT_MAX) has more values than an int counts.
    const long long span = static_cast<long long>(values.maximum) - values.minimum + 1;
    // Runs even when the mask names no page: narrowing 0 to 100 with a page of 50 to 0 to 9 cuts
    // the page to 10, and the limit and position become 0. The page must be cut first, as the
    // limit depends on it.
    values.page = static_cast<int>(std::clamp<long long>(values.page, 0, span));
    values.position = std::clamp(values.position, values.minimum, ScrollLimit(values));
    change.valuesChanged = values.minimum != before.minimum || values.maximum != before.maximum ||
                           values.page != before.page || values.position != before.position;

    const UINT anyValue = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    const UINT decides = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    // Setting the position alone leaves the arrows as they are.
    if ((info.fMask & anyValue) != 0 && (info.fMask & decides) != 0) {
        // A page set with no other value and no SIF_DISABLENOSCROLL does not enable disabled
        // arrows again.
        const bool pageAlone = (info.fMask & (anyValue | SIF_DISABLENOSCROLL)) == SIF_PAGE;
        if (CanScroll(values) && !pageAlone)
            values.disabledArrows = ESB_ENABLE_BOTH;
        else if (!CanScroll(values) && (info.fMask & SIF_DISABLENOSCROLL) != 0)
            values.disabledArrows = ESB_DISABLE_BOTH;
    }
    change.arrowsChanged = values.disabledArrows != before.disabledArrows;
    return change;
}

bool platform::ReadScrollInfo(const ScrollBarValues& values, int trackPosition, SCROLLINFO& info)
{
    if (!IsScrollInfoSize(info.cbSize))
        return false;
    if ((info.fMask & SIF_PAGE) != 0)
        info.nPage = static_cast<UINT>(values.page);
    if ((info.fMask & SIF_POS) != 0)
        info.nPos = values.position;
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = values.minimum;
        info.nMax = values.maximum;
    }
    // In the shorter structure this field lies past the caller's memory, so it must not be
    // written.
    if ((info.fMask & SIF_TRACKPOS) != 0 && info.cbSize == sizeof(SCROLLINFO))
        info.nTrackPos = trackPosition;
    return (info.fMask & SIF_ALL) != 0;
}

// Saturates instead of wrapping: 40000 travels as 0x7FFF, and -40000 as 0x8000, which reads back
// as -32768.
WORD platform::ScrollPositionWord(int position)
{
    if (position > 0x7FFF)
        return 0x7FFF;
    if (position < -0x7FFF)
        return 0x8000;
    return static_cast<WORD>(static_cast<short>(position));
}
