#pragma once
// Histogram-equalised tables: inside the window each value is shown at the share of the frame's
// samples in the window that lie at or below it, so that the grey levels are spent where the
// frame's values are.
#include "imagedata/CachedLut.h"
#include "imagedata/LutDescriptor.h"

namespace ImageDataLut {

class HistogramLut : public CachedLut<HistogramLut, HistogramLutDescriptor, 10> {
public:
    explicit HistogramLut(const HistogramLutDescriptor& descriptor) : CachedLut(descriptor) {}
    // False when no table class fits the formats or it cannot be allocated. 8-bit RGB input and
    // output map the pixels' luminance.
    bool Compute();
};

}
