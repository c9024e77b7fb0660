#include "imagedata/HistogramLut.h"

#include "imagedata/LutTableWriter.h"
#include "imagedata/WindowShapeLuts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ImageDataLut {
namespace {

constexpr double kBoundLimit = 1e12;

std::int64_t FloorBound(double value)
{
    return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::floor(std::clamp(value, -kBoundLimit, kBoundLimit)));
}

// Fills the window [lo, hi] (clipped to the table) from the cumulative counts; false when the
// window holds no counted sample, so that the caller falls back to the linear window.
bool FillEqualised(LutTableWriter& writer, const HistogramLutDescriptor& descriptor, bool invertValues)
{
    const ImageData::Histogram::ValueCounts::Instance& histogram = *descriptor.histogram;
    const std::int64_t n = writer.EntryCount();
    const double width = std::max(descriptor.width, 1.0);
    const std::int64_t lo = std::clamp<std::int64_t>(FloorBound(descriptor.centre - width / 2 + 0.5), 0, n - 1);
    const std::int64_t hi = std::clamp<std::int64_t>(FloorBound(descriptor.centre + width / 2 - 0.5), lo, n - 1);
    const auto bins = static_cast<std::int64_t>(histogram.GetBinCount());
    const std::uint32_t* counts = histogram.GetCounts();
    const auto countAt = [&](std::int64_t value) -> std::uint64_t {
        return value < bins ? counts[value] : 0;
    };

    std::uint64_t total = 0;
    std::uint64_t first = 0; // the cumulative count at the lowest counted value of the window
    for (std::int64_t v = lo; v <= hi; ++v) {
        total += countAt(v);
        if (first == 0)
            first = total;
    }
    if (total == 0)
        return false;

    const double max = writer.Max();
    const std::uint32_t low = invertValues ? writer.TopLevel() : 0;
    const std::uint32_t high = invertValues ? 0 : writer.TopLevel();
    writer.Fill(0, lo, low);
    writer.Fill(hi + 1, n, high);
    std::uint64_t cumulative = 0;
    for (std::int64_t v = lo; v <= hi; ++v) {
        cumulative += countAt(v);
        // Values below the lowest counted one stay at the bottom; a window whose samples all
        // share one value becomes a step at that value.
        double y = 0;
        if (cumulative >= first)
            y = total == first ? max : max * static_cast<double>(cumulative - first) / static_cast<double>(total - first);
        y = writer.Finish(y);
        writer.Set(static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(invertValues ? max - y : y));
    }
    return true;
}

}

bool HistogramLut::Compute()
{
    m_table = CreateLutTable(*this, RgbTables::Intensity);
    if (!m_table)
        return false;
    // The luminance classes invert when they are applied, so their table is never inverted.
    const bool rgbIntensity = inputSamples == 3 && outputSamples == 3 && inputBits == 8 && outputBits == 8;
    HistogramLutDescriptor plain = *this;
    if (rgbIntensity)
        plain.inverted = false;
    LutTableWriter writer(*m_table, plain);
    if (!histogram || histogram->GetBinCount() == 0 || !FillEqualised(writer, plain, writer.InvertsValues())) {
        // Without counts (or without samples in the window) the window is shown linearly.
        FillLinearWindow(*m_table, plain, width, centre, false);
        return true;
    }
    writer.ApplyOverride(plain, writer.InvertsValues() ? 0 : writer.TopLevel(), false);
    return true;
}

utility::intrusive_ptr<Lut> HistogramLutDescriptor::GetLut() const
{
    return HistogramLut::Get(*this);
}

}
