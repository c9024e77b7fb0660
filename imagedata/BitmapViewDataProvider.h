#pragma once
// What a bitmap view adds for its graph: the graph itself, the source it shows, its pan and the
// image it displays.
#include "core/events/intrusive_ptr.h"
#include "imagedata/Source.h"
#include "imagedata/ViewDataProvider.h"

namespace ImageData {
class DisplayedImageDataProvider;
class Graph;

class BitmapViewDataProvider : public virtual ViewDataProvider {
public:
    // The view's graph, created on request; null when it has none and `create` is false.
    virtual Graph* GetGraph(bool create) = 0;
    virtual utility::intrusive_ptr<Source> GetSource() = 0;
    // The pan: the graph's when it exists, else the stored one.
    virtual void GetPan(double& x, double& y) = 0;
    // A correction added to the pan; (0, 0) in plain views.
    virtual void GetPanCorrection(double& x, double& y) = 0;
    // The displayed image; null in views that show no image.
    virtual DisplayedImageDataProvider* GetDisplayedImage() = 0;

protected:
    ~BitmapViewDataProvider() = default;
};

}
