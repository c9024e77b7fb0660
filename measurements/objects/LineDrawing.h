#pragma once
// What the line measurements share when they draw: the draw mode of a view, whether the manager's
// draw flags highlight the measurement, the end type a line-style setting chooses, and the end
// marks of one line from what is visible of it, so that the distance, the Cobb angle and the ratio
// mark their ends by one rule.
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/base/Types.h"
#include "views/drawers/ShadowDrawing.h"

#include <cstdint>

class CBaseView;
class CDC;

namespace LineDrawing {

// Draw flags of the manager: the hot and the active measurement. A hot or active one is drawn
// highlighted while its state holds the segment bit (1) or the label bit (4).
inline constexpr std::int32_t kDrawHot = 0x2000;
inline constexpr std::int32_t kDrawActive = 0x4000;
// The draw flags that draw an ellipse or a density area highlighted: the hot and the active one and
// two further highlight states, whatever state bits they hold.
inline constexpr std::int32_t kDrawHighlightBits = kDrawHot | kDrawActive | 0x10000 | 0x20000;

// Object and shadow (3) in a print-composer cell, else the object pass only (1).
int GetDrawMode(CBaseView* view);

// GetDrawMode, and the shadow in the mammography frame as well, where a mark must stand out on any
// image: the mode of the rectangle, the object ratio, the marker and the probe.
int GetDrawModeStandingOut(CBaseView* view);

// The flags mark the manager's hot or active measurement and hold state bit 1 or 4.
bool IsHighlighted(std::int32_t flags);

// The end type of ShadowDrawing::CLine a line-style setting chooses: 0 none, 1 arrow, 2 T shape,
// 3 square, anything else (the default 4, and -1 for a value out of range) the diamond.
ShadowDrawing::EndType EndTypeForLineStyle(std::int32_t lineStyle);

// One line as it is to be drawn: from `from` to `to` with these end types.
struct LineEnds {
    POINT from{};
    POINT to{};
    ShadowDrawing::EndType fromEnd = ShadowDrawing::EndType::None;
    ShadowDrawing::EndType toEnd = ShadowDrawing::EndType::None;
};

// What is known of one line of a measurement on a view.
struct LineEndsInput {
    POINT first{};
    POINT second{};
    bool firstVisible = false;
    bool secondVisible = false;
    // The end the user is placing now carries no mark.
    bool firstMoving = false;
    bool secondMoving = false;
    ShadowDrawing::EndType configured = ShadowDrawing::EndType::Diamond;
    bool highlighted = false;
    // The end size of the line's pen (ShadowDrawing::CLine::m_endSize).
    int endSize = 5;
};

// Whether a line is too short for marks at both ends: its squared window length is below 6 end
// sizes squared.
bool IsShortLine(POINT from, POINT to, int endSize);

// A visible end carries the configured type and an end off the view none; the only visible end
// of a line carries a diamond while highlighted when the configured type is none; a moving end
// carries none. The line is drawn from its second end when only that one is visible. A line
// whose squared window length is below 6 end sizes squared carries a diamond at its first drawn
// end only.
LineEnds ChooseLineEnds(const LineEndsInput& input);

// How one line of a measurement is drawn.
struct LineLook {
    ShadowDrawing::LineStyle style = ShadowDrawing::LineStyle::Solid;
    COLORREF colour = 0;
    int width = 1;
};

// Draws the line from `input.first` to `input.second` with the ends ChooseLineEnds gives it (the
// end size is the pen's, whatever `input` says), in the view's draw mode.
void DrawLine(CDC& dc, CBaseView* view, LineEndsInput input, const LineLook& look);
}
