#pragma once
// Where a scroll bar of the viewer's pages draws its thumb, worked from the bar's place on the
// screen: the arrows are as long as the bar is high, the thumb is one arrow long, and the track
// between the arrows less the thumb's length spans the bar's range.
#include "tests/e2e/ViewerSession.h"

namespace qvtest {

// The length of the track that the bar's range spans.
inline int ThumbTravel(const ScreenRect& bar)
{
    return bar.width - 3 * bar.height;
}

// The centre of the thumb at `position` of a bar running from `minimum` to `maximum`.
inline POINT ThumbCentre(const ScreenRect& bar, double position, double minimum, double maximum)
{
    const int arrow = bar.height;
    const double along = (position - minimum) / (maximum - minimum);
    return POINT{bar.left + arrow + static_cast<int>(ThumbTravel(bar) * along) + arrow / 2, bar.top + bar.height / 2};
}

}
