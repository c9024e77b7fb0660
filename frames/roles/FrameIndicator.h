#pragma once
// The frame indicator beside a pane: the strip a pane's print rendering adds on one of its sides.
#include "platform/base/Types.h"

#include <cstdint>

namespace frames {

// The side of the pane the indicator stands on.
enum class FrameIndicatorSide : std::int32_t {
    None = 0,
    Right = 1,
    Bottom = 2,
    Left = 3,
    Top = 4,
};

// The indicator's side, its thickness in pixels and the colour its setting gives it on paper.
struct FrameIndicator {
    FrameIndicatorSide side = FrameIndicatorSide::None;
    int size = 0;
    COLORREF printColour = 0;
};

}
