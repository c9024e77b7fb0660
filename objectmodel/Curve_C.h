#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace odm {

// One curve of the retired curve groups of an image (time-activity or trace data), with one
// dimension per curve dimension and its values as doubles.
class Curve_C {
public:
    // Data Value Representation.
    static constexpr std::int32_t kUnsigned16 = 0;
    static constexpr std::int32_t kSigned16 = 1;
    static constexpr std::int32_t kFloat32 = 2;
    static constexpr std::int32_t kFloat64 = 3;
    static constexpr std::int32_t kSigned32 = 4;

    class CurveDimension {
    public:
        // The curve outlives its dimensions: it owns them.
        explicit CurveDimension(Curve_C& curve);
        virtual ~CurveDimension() = default;
        CurveDimension(const CurveDimension&) = delete;
        CurveDimension& operator=(const CurveDimension&) = delete;

        void SetAxisUnits(const std::wstring& text) { axisUnits = text; }
        void SetAxisLabel(const std::wstring& text) { axisLabel = text; }
        // Takes the curve's point count of samples in its value representation (host byte
        // order) from samples. False, nothing stored, when length holds fewer bytes than that;
        // false with the values left at 0 for a representation the curve does not know.
        [[nodiscard]] bool SetData(const void* samples, std::size_t length);

        Curve_C& curve;
        std::int32_t startValue = 0;
        std::int32_t stepValue = 0;
        std::wstring axisUnits;
        std::wstring axisLabel;
        std::int32_t index = 0;
        // Non-zero when the values are stored in the curve data, 0 when they follow from start
        // and step.
        std::int32_t dataDescriptor = 0;
        std::vector<double> values;
        // The samples exactly as handed over.
        std::vector<std::uint8_t> rawData;
    };

    Curve_C() = default;
    virtual ~Curve_C() = default;
    Curve_C(const Curve_C&) = delete;
    Curve_C& operator=(const Curve_C&) = delete;

    void SetTypeOfData(const std::wstring& text) { typeOfData = text; }
    void SetDescription(const std::wstring& text) { description = text; }
    void SetLabel(const std::wstring& text) { label = text; }

    // Places the dimension at its index, replacing one already there; the index, or -1 (nothing
    // stored) for no dimension or a negative index.
    std::int32_t AddDimension(std::unique_ptr<CurveDimension> dimension);
    // Null when there is none at i.
    CurveDimension* GetDimension(std::int32_t i) const;

    // Bytes per sample of the value representation; 0 for an unknown one.
    std::size_t GetSampleSize() const;
    // Splits interleaved Curve Data among the dimensions whose values it holds (those with a
    // data descriptor, in index order): point after point, one sample of each such dimension.
    // False, nothing stored, when the data is shorter than the point count asks for.
    [[nodiscard]] bool DistributeCurveData(const void* data, std::size_t length);

    std::vector<std::unique_ptr<CurveDimension>> dimensions;
    // Curve Dimensions; 1 when the attribute is absent.
    std::int32_t dimensionCount = 1;
    std::int32_t pointCount = 0;
    std::int32_t valueRepresentation = kUnsigned16;
    std::wstring typeOfData;
    std::wstring description;
    std::wstring label;
};

}
