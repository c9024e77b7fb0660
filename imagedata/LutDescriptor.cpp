#include "imagedata/LutDescriptor.h"

#include "imagedata/Lut.h"

#include <cmath>
#include <functional>

namespace ImageDataLut {
namespace {

template <class T>
int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Exact, with a NaN after every number, so that the cache's ordering stays strict.
int Order(double a, double b)
{
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan)
        return aNan == bNan ? 0 : (aNan ? 1 : -1);
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Shared data is told apart by identity.
template <class T>
int Order(const T* a, const T* b)
{
    return std::less<const T*>{}(a, b) ? -1 : (std::less<const T*>{}(b, a) ? 1 : 0);
}

// Kinds first; 0 when both are of one kind.
int OrderKinds(const LutDescriptor& a, const LutDescriptor& b)
{
    return Order(static_cast<int>(a.GetKind()), static_cast<int>(b.GetKind()));
}

// The first non-zero order of a list, else 0.
template <class... Orders>
int FirstOf(Orders... orders)
{
    int result = 0;
    ((result = result != 0 ? result : orders), ...);
    return result;
}

}

LutDescriptor::~LutDescriptor() = default;

int LutDescriptor::Compare(const LutDescriptor& other) const
{
    return FirstOf(Order(inputBits, other.inputBits), Order(inputSamples, other.inputSamples),
                   Order(outputBits, other.outputBits), Order(outputSamples, other.outputSamples),
                   Order(outputMax, other.outputMax), Order(overrideFirst, other.overrideFirst),
                   Order(overrideLast, other.overrideLast), Order(overrideValue, other.overrideValue),
                   Order(gamma, other.gamma), Order(inverted, other.inverted));
}

int LinearLutDescriptor::Compare(const LutDescriptor& other) const
{
    if (const int kinds = OrderKinds(*this, other))
        return kinds;
    const auto& o = static_cast<const LinearLutDescriptor&>(other);
    return FirstOf(Order(width, o.width), Order(centre, o.centre), LutDescriptor::Compare(other));
}

int ShapedLutDescriptor::Compare(const LutDescriptor& other) const
{
    if (const int kinds = OrderKinds(*this, other))
        return kinds;
    const auto& o = static_cast<const ShapedLutDescriptor&>(other);
    return FirstOf(Order(width, o.width), Order(centre, o.centre), Order(shapeFactor, o.shapeFactor),
                   LutDescriptor::Compare(other));
}

int HistogramLutDescriptor::Compare(const LutDescriptor& other) const
{
    if (const int kinds = OrderKinds(*this, other))
        return kinds;
    const auto& o = static_cast<const HistogramLutDescriptor&>(other);
    return FirstOf(Order(width, o.width), Order(centre, o.centre), Order(histogram.get(), o.histogram.get()),
                   LutDescriptor::Compare(other));
}

int DataLutDescriptor::Compare(const LutDescriptor& other) const
{
    if (const int kinds = OrderKinds(*this, other))
        return kinds;
    const auto& o = static_cast<const DataLutDescriptor&>(other);
    return FirstOf(Order(voiLutData.get(), o.voiLutData.get()), Order(widthAdjust, o.widthAdjust),
                   Order(centreAdjust, o.centreAdjust), LutDescriptor::Compare(other));
}

}
