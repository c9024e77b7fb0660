#pragma once
// How the build draws each picture a look's style names: the shape, the size of one state image
// and its 9-grid, and which state each image of the strip shows. Chosen by rules on the
// picture's identifier, first match wins, so that the one list of identifiers stays the style
// image table.
#include "platform/mfc/looks/StyleImageTable.h"

#include <string_view>

namespace qvtools {

enum class Shape {
    Button,       // a rounded frame round a vertical gradient
    Tile,         // a vertical gradient, no frame
    Panel,        // a one-pixel frame round the menu's light colour
    FrameBorder,  // a window border in the caption colours
    Caption,      // a caption band in the caption colours
    Line,         // a separator: a dark line beside a light one
    Check,        // a check mark
    Radio,        // a round dot
    CheckBox,     // an empty, checked, then filled box
    Gripper,      // one dot of a gripper with its light shadow
    Tear,         // a dotted tear-off line
    SizeBox,      // dots in a triangle towards the lower right corner
    ResizeBoth,   // dots in a triangle
    ResizeDown,   // a row of dots
    CaptionGlyph, // close, maximise, minimise, restore
    Launcher,     // a small corner arrow
    Placeholder,  // a small framed square
};

enum class StateSequence {
    HotFirst,       // highlighted, pressed, checked, checked and highlighted, disabled, ...
    NormalFirst,    // normal, highlighted, pressed, disabled, ...
    NormalHot,      // normal, highlighted
    NormalDisabled, // normal, disabled
    ActiveInactive, // active, inactive
    DisabledOnly,   // disabled
};

enum class State { Normal, Hot, Pressed, Checked, CheckedHot, Disabled, Active, Inactive };

struct Quad {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct StyleImageShape {
    Shape shape;
    int cx, cy;     // one state image (for a list, one image)
    Quad corners;   // grids only
    Quad sides;     // frame images only; all zero: none
    StateSequence sequence;
    // The second form of a shape: a darker tile (the extended status bar), a resize triangle
    // with a bar above it (the kind that also resizes upwards).
    bool variant = false;
};

// The drawing of `row`.
StyleImageShape ShapeOf(const StyleImageElement& row);
// The state the image `index` of a strip in `sequence` shows.
State StateAt(StateSequence sequence, int index);

}
