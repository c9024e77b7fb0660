#pragma once
// One view slot of a hanging protocol's layout as the protocol engine hands it to the main frame
// while it applies the protocol: the slot's view and pane, how the slot shows its images, and,
// written back, the view and segment that show them.
#include <cstdint>
#include <string>

class IFramePane;
class IFrameSegment;
class IFrameView;

struct ProtocolViewport {
    // In: the slot's view; out: the view that shows the set (null when none).
    IFrameView* view = nullptr;
    IFramePane* pane = nullptr;
    // 0 stack of 2D images (also every value other than 1 to 4), 1 MPR section, 2 3D view,
    // 3 projection, 4 fusion.
    std::int32_t displayMode = 0;
    // Out (2D and fusion): the segment of the resulting view.
    IFrameSegment* segment = nullptr;
    // 0 no slab; a positive value is a slab mode of the segment.
    std::int32_t slabMode = 0;
    // Millimetres; used only with a positive slab mode and a value of at least 0.2.
    double slabThickness = 0.0;
    // The modality the slot's fusion window/level preset is meant for.
    std::string modality;
};
