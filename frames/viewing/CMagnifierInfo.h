#pragma once
// What the magnifier hands the view under it: its own image-data graphs, the zoom factor and
// edge length, and where the magnified area lies on the screen and in the magnifier. The view
// draws the area at the corner and builds the graphs (CMagnifierCursor::UpdateFromView) when
// the info has none.
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

namespace ImageData {
class Graph;
}

class CMagnifierInfo {
public:
    CMagnifierInfo();
    CMagnifierInfo(const CMagnifierInfo&) = delete;
    CMagnifierInfo& operator=(const CMagnifierInfo&) = delete;
    virtual ~CMagnifierInfo();

    // Deletes both graphs (the subtraction graph, which may feed the main one, first); the next
    // drawing builds them again from the view.
    void ReleaseGraphs();

    utility::intrusive_ptr<ImageData::Graph> m_mainGraph;        // null until built
    utility::intrusive_ptr<ImageData::Graph> m_subtractionGraph; // may stay null
    double m_zoom = 1.5;
    int m_size = 15;  // the magnifier's edge length in pixels
    RECT m_area{};    // the magnified area, screen coordinates
    POINT m_corner{}; // its top-left corner in the magnifier's client coordinates
};
