#pragma once
// The views' answers to what the frames ask of a view (the view base and the image views). The
// answers come from the view objects themselves; what needs a later folder keeps the stand-in's
// neutral answer. Installed once at start-up by the views' registration.
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"

namespace views {

class FrameViewBaseServices : public ViewBaseStandIn {
public:
    // --- Image selections (the selection block)
    // (end of the selection block)

    // --- Mouse and keyboard routing (the routing block)
    // (end of the routing block)

    // --- The view objects' own answers (the bridge block)
    // (end of the bridge block)
};

class FrameImageViewServices : public ImageViewStandIn {
public:
    // --- The image view's own answers (the bridge block)
    // (end of the bridge block)
};

// Installs both sets of answers.
void RegisterFrameViewServices();

}
