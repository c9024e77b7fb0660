#pragma once
// Display tables over an explicit VOI LUT, whose range the user may stretch and shift.
#include "imagedata/CachedLut.h"
#include "imagedata/LutDescriptor.h"

namespace ImageDataLut {

class DataLut : public CachedLut<DataLut, DataLutDescriptor, 10> {
public:
    explicit DataLut(const DataLutDescriptor& descriptor) : CachedLut(descriptor) {}
    // False without VOI LUT data, when its table cannot be loaded, or when no table class fits.
    bool Compute();
};

}
