#pragma once
// Descriptors name look-up tables: a LUT is computed once per distinct descriptor and shared by
// every caller that asks with an equal one. The base holds what every kind shares (formats,
// override range, gamma, inversion); each kind adds the parameters of its curve.
#include "core/events/intrusive_ptr.h"
#include "imagedata/Histogram.h"
#include "imagedata/VoiLutData.h"

#include <cstdint>

namespace ImageDataLut {
class Lut;

// The kinds in the order in which descriptors of different kinds sort.
enum class LutKind { Linear, Sigmoid, Exponential, Histogram, Data };

class LutDescriptor {
public:
    LutDescriptor() = default;
    LutDescriptor(const LutDescriptor&) = default;
    LutDescriptor& operator=(const LutDescriptor&) = default;
    virtual ~LutDescriptor();

    // The shared LUT of this descriptor from its kind's cache, computed first when no equal
    // descriptor has one. Null only when memory is exhausted. A LUT whose computation failed
    // has no table (GetValue 0, Apply false).
    virtual utility::intrusive_ptr<Lut> GetLut() const = 0;
    virtual LutKind GetKind() const = 0;
    // Negative, 0 or positive. The base orders by the base fields only; the kinds order by kind
    // first, then their own fields, then the base fields, and answer exactly -1, 0 or 1.
    virtual int Compare(const LutDescriptor& other) const;

    // Entries the table has: 256 for 8-bit input, 65536 for 16-bit input.
    std::uint32_t GetEntryCount() const { return inputBits <= 8 ? 256u : 65536u; }
    // Whether the override range covers at least one table entry. The last value is compared
    // as an unsigned number, so a negative one reaches to the end of the table.
    bool HasOverrideRange() const
    {
        return static_cast<std::uint32_t>(overrideLast) >= overrideFirst && overrideFirst < GetEntryCount();
    }
    // The last entry the override range covers (when it is active).
    std::uint32_t GetOverrideEnd() const
    {
        const auto last = static_cast<std::uint32_t>(overrideLast);
        return last < GetEntryCount() ? last : GetEntryCount() - 1;
    }

    std::int32_t inputBits = 0;      // 8 or 16
    std::int32_t inputSamples = 0;   // 1 grey, 3 RGB
    std::int32_t outputBits = 0;     // 8 or 16
    std::int32_t outputSamples = 0;  // 1, 3, or 4 (one 32-bit colour per pixel)
    std::int32_t outputMax = 0;      // 2^n - 1 for n-bit grey, 1530 for extended grey
    std::uint32_t overrideFirst = 0xFFFFFFFF; // first input value of the override range; none by default
    std::int32_t overrideLast = 0;   // last input value of the override range (inclusive)
    std::int32_t overrideValue = 0;  // output written over the override range
    double gamma = 1.0;              // callers round it down to three decimals
    bool inverted = false;           // output mirrored: maximum - value
};

// Window in units of the table index (the stored sample as an unsigned number).
class LinearLutDescriptor : public LutDescriptor {
public:
    utility::intrusive_ptr<Lut> GetLut() const override;
    LutKind GetKind() const override { return LutKind::Linear; }
    int Compare(const LutDescriptor& other) const override;

    double width = 0;
    double centre = 0;
};

// The sigmoid and exponential kinds share their fields and their order.
class ShapedLutDescriptor : public LutDescriptor {
public:
    int Compare(const LutDescriptor& other) const override;

    double width = 0;
    double centre = 0;
    double shapeFactor = 0; // the preset's shape value in percent / 100
};

class SigmoidLutDescriptor : public ShapedLutDescriptor {
public:
    utility::intrusive_ptr<Lut> GetLut() const override;
    LutKind GetKind() const override { return LutKind::Sigmoid; }
};

class ExponentialLutDescriptor : public ShapedLutDescriptor {
public:
    utility::intrusive_ptr<Lut> GetLut() const override;
    LutKind GetKind() const override { return LutKind::Exponential; }
};

class HistogramLutDescriptor : public LutDescriptor {
public:
    utility::intrusive_ptr<Lut> GetLut() const override;
    LutKind GetKind() const override { return LutKind::Histogram; }
    int Compare(const LutDescriptor& other) const override;

    double width = 0;
    double centre = 0;
    utility::intrusive_ptr<ImageData::Histogram::ValueCounts::Instance> histogram; // may be null
};

class DataLutDescriptor : public LutDescriptor {
public:
    utility::intrusive_ptr<Lut> GetLut() const override;
    LutKind GetKind() const override { return LutKind::Data; }
    int Compare(const LutDescriptor& other) const override;

    utility::intrusive_ptr<VoiLutData> voiLutData;
    double widthAdjust = 0;  // relative: 0 keeps the table's range, 1 shrinks it to a step
    double centreAdjust = 0; // relative shift of the range's centre
};

}
