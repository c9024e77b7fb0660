#pragma once
// What a normalized source asks about its image and the list it belongs to. The normalized
// image list implements it for each of its images; every answer is fixed for the provider's
// life (the list hands out a copy of its common range when it makes the provider).
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include <cstdint>

namespace ImageData {
class Source;

class NormalizedProvider : public counted_base<NormalizedProvider> {
public:
    ~NormalizedProvider() override = default;

    // A new provider for the same image.
    virtual utility::intrusive_ptr<NormalizedProvider> Clone() const = 0;
    // The image's own source node; null when the image has none.
    virtual utility::intrusive_ptr<Source> GetSource() const = 0;
    // The image's smallest and largest real value.
    virtual double GetMinimumValue() const = 0;
    virtual double GetMaximumValue() const = 0;
    // The image's smallest and largest stored value, in its source's output representation.
    virtual double GetMinimumStored() const = 0;
    virtual double GetMaximumStored() const = 0;
    virtual double GetRescaleSlope() const = 0;
    virtual double GetRescaleIntercept() const = 0;
    // The list's real-value range that normalized values 0 .. 65535 span.
    virtual double GetCommonLow() const = 0;
    virtual double GetCommonHigh() const = 0;
    // The list's smallest and largest real value.
    virtual double GetCommonMinimum() const = 0;
    virtual double GetCommonMaximum() const = 0;
    // Bounds of the rescale slopes and intercepts over the list.
    virtual double GetMinimumSlope() const = 0;
    virtual double GetMaximumSlope() const = 0;
    virtual double GetMinimumIntercept() const = 0;
    virtual double GetMaximumIntercept() const = 0;
    // The list's common sample size in bits (the largest bits allocated of its images).
    virtual std::uint32_t GetCommonBits() const = 0;
};

}
