#pragma once
// A rising, piecewise linear map of integer inputs to integer values: the vendor value maps an
// image brings for its subtraction. Points are added as equally spaced samples from the first
// input to the last; values between points are interpolated through a table built on first use.
// Not thread-safe: one thread at a time (the subtraction stage fills its tables under its lock).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ImageData {

class IntensityCurve {
public:
    struct Point {
        std::uint32_t input = 0;
        std::uint32_t value = 0;
        bool operator==(const Point&) const = default;
    };

    static constexpr std::size_t kTableEntries = 65536;

    IntensityCurve() = default;
    // Points and scalars; the copy builds its own table when first asked.
    IntensityCurve(const IntensityCurve& other);
    IntensityCurve& operator=(const IntensityCurve& other);
    ~IntensityCurve() = default;

    // Starts the curve at (firstInput, lowValue). A range whose last input lies below its first
    // keeps the scalars but no point, so the curve answers 0 and takes no sample.
    void Init(std::uint32_t firstInput, std::uint32_t lastInput, std::uint32_t lowValue, std::uint32_t highValue,
              std::uint64_t sampleCount);
    // Appends the next of sampleCount equally spaced samples when lowValue <= value <= highValue;
    // other values are skipped and do not advance the spacing. Nothing is added when the curve
    // has no first point or sampleCount is 0. Returns the number of points.
    std::size_t AddSample(std::uint32_t value);
    // Turns the curve upside down within [0, highValue], points taken in reverse value order:
    // the inverse map is built from its own samples and then mirrored.
    void Mirror();

    // The curve's value at `input`: lowValue below the first input, highValue above the last,
    // the last point's value between the last point and the last input (reached only when
    // samples were skipped); 0 for every input when the curve has no point.
    std::uint32_t ValueAt(std::uint32_t input);

    // Fills the 65,536 entries of `table`: lowValue below the first input, the curve up to the
    // last input and highValue above it, each range clipped to the table. False (and nothing
    // written) when either is missing.
    [[nodiscard]] static bool FillTable(IntensityCurve* curve, std::int32_t* table);

    const std::vector<Point>& GetPoints() const noexcept { return m_points; }
    std::uint32_t GetFirstInput() const noexcept { return m_firstInput; }
    std::uint32_t GetLastInput() const noexcept { return m_lastInput; }
    std::uint32_t GetLowValue() const noexcept { return m_lowValue; }
    std::uint32_t GetHighValue() const noexcept { return m_highValue; }
    // Entries the interpolation table holds now (0 until it is built): at most 65,536, whatever
    // range the vendor data claims.
    std::size_t GetTableSize() const noexcept { return m_table.size(); }

private:
    // Interpolates between the points into m_table, which covers the inputs from firstInput up
    // to the last input below 65,536 that the range holds.
    void BuildTable();
    // The value from the points, for inputs in [firstInput, lastInput].
    std::uint32_t Interpolate(std::uint32_t input) const;

    std::vector<std::uint32_t> m_table;   // entry i: input firstInput + i
    std::vector<Point> m_points;          // rising inputs, first (firstInput, lowValue)
    std::uint32_t m_firstInput = 0;
    std::uint32_t m_lowValue = 0;
    std::uint32_t m_lastInput = 0;
    std::uint32_t m_highValue = 0;
    std::uint64_t m_sampleCount = 0;
    bool m_tableBuilt = false;
};

}
