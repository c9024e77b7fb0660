#pragma once
// The views a pane makes for its cells: through the registered workspace services, else the
// stand-in cell view. Null when none can be made.
#include <cstdint>

class ISegmentPane;
class ISegmentView;

namespace ImageData {
class ViewSettings;
}

// An image view for a cell of the pane (the view settings may be null).
[[nodiscard]] ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings* settings);
// A print-composer view for a cell of a pane of kind 1.
[[nodiscard]] ISegmentView* CreatePrintViewInPane(ISegmentPane& pane);
