#pragma once
// The window-shaped LUT kinds: a linear window (rounded to nearest), a sigmoid curve blended with
// it, and the exponential rise or fall anchored at one window edge.
#include "imagedata/CachedLut.h"
#include "imagedata/LutDescriptor.h"

namespace ImageDataLut {

class LinearLut : public CachedLut<LinearLut, LinearLutDescriptor, 10> {
public:
    explicit LinearLut(const LinearLutDescriptor& descriptor) : CachedLut(descriptor) {}
    // Builds the table; false when no table class fits the formats or it cannot be allocated.
    bool Compute();
};

class SigmoidLut : public CachedLut<SigmoidLut, SigmoidLutDescriptor, 10> {
public:
    explicit SigmoidLut(const SigmoidLutDescriptor& descriptor) : CachedLut(descriptor) {}
    bool Compute();
};

class ExponentialLut : public CachedLut<ExponentialLut, ExponentialLutDescriptor, 10> {
public:
    explicit ExponentialLut(const ExponentialLutDescriptor& descriptor) : CachedLut(descriptor) {}
    bool Compute();
};

// Fills `table` with a window of the descriptor's formats: the linear form, or the threshold form
// for widths up to 1. Used by the other kinds when their curve falls back to the linear window.
void FillLinearWindow(LutTransformation& table, const LutDescriptor& descriptor, double width, double centre,
                      bool gammaOnOverrideColour);

}
