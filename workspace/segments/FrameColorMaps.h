#pragma once
// The frame-wide colour-map refresh: the views of every cell of every pane of the calling
// thread's frame that meet a condition take their colour maps anew and are invalidated.

enum class FrameColorMapViews {
    // Fusion views that follow the shared colour map.
    SharedMap,
    // Fusion views with maps of their own, and 3D views that show a fused series.
    PairMap,
};

void RefreshFrameColorMaps(FrameColorMapViews which);
