#pragma once
// What an image view adds for its graph: the frame it shows.
#include "imagedata/ViewDataProvider.h"

namespace ImageData {

class ImageViewDataProvider : public virtual ViewDataProvider {
public:
    // The current frame index; with `mapThroughMasks` mapped through the subtraction mask group
    // when subtraction is on.
    virtual unsigned GetCurrentFrame(bool mapThroughMasks) = 0;
    virtual void SetCurrentFrame(unsigned frameIndex) = 0;

protected:
    ~ImageViewDataProvider() = default;
};

}
