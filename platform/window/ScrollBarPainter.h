#pragma once
// The classic look of a scroll bar: two arrow buttons, the track in the bar's brush and a
// raised thumb; a pressed page area shows dark, a pressed arrow sunken, disabled arrows grey.
#include "platform/window/ScrollBarGeometry.h"

namespace platform {

struct ScrollBarLook {
    ScrollBarPart pushed = ScrollBarPart::None;   // the part that shows pressed
    bool enabled = true;                           // the window is enabled
    HBRUSH track = nullptr;                        // the track's brush; null: the default
};

// Paints the bar laid out as `shown` (the thumb where a drag put it) in `dc`'s coordinates.
void PaintScrollBar(HDC dc, const ScrollBarGeometry& shown, const ScrollBarValues& values, const ScrollBarLook& look);

// The brush of a track that no one chose: a light grey between the button face and white.
HBRUSH DefaultScrollBarTrackBrush();

}
