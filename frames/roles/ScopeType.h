#pragma once
// How far a view operation spreads in one frame window: the view's segment, every segment that
// shows the view's series, every segment that shows its study, or every segment of the frame.
#include <cstdint>

enum class ScopeType : std::int32_t {
    Segment = 0,
    Series = 1,
    Study = 2,
    All = 3,
};
