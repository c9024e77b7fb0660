#pragma once
// The analysis view of a working area: where an analysis shown by a layout has its curves, so
// that the screen segments can tie it to the images it measures.
class IFrameView;
class IFrameWorkingArea;

namespace frames {

// The first view of the area that is an analysis view, searching its panes in pane order and
// each pane's cells in cell order; null when there is none.
IFrameView* FindQuantitativeAnalysisView(IFrameWorkingArea& area);
}
