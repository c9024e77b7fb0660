#pragma once
// The main frame's active view when it is an image view, for the tool pages that work on image
// views only. Asked anew by every handler: a page keeps no view between calls.
class CImageView;

namespace toolspanel {

// Null without a main frame with its window, without an active view, or when the active view is
// of another kind.
CImageView* ActiveImageView();

}
