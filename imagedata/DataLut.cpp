#include "imagedata/DataLut.h"

#include "imagedata/LutTableWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ImageDataLut {
namespace {

// Table positions far outside any table stay far outside once made integers; a position that is
// not a number (an adjustment from a broken preset) counts as 0.
constexpr double kPositionLimit = 1e12;

std::int64_t TruncatedPosition(double value)
{
    return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::clamp(value, -kPositionLimit, kPositionLimit));
}

double EntryPosition(double value, double last)
{
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, last);
}

void FillData(LutTableWriter& writer, const DataLutDescriptor& descriptor, const VoiLutTable& data)
{
    const std::int64_t n = writer.EntryCount();
    const double max = writer.Max();
    const std::size_t count = data.entryCount;
    const std::size_t last = count - 1;

    // The table's input range, shrunk by (1 - d) and moved by f half ranges.
    const double d = std::min(1.0, descriptor.widthAdjust);
    const double f = data.intensitySign * descriptor.centreAdjust;
    const double range = data.hi - data.lo;
    const double lo = data.lo + (d + f) * range / 2;
    const double hi = data.hi + (f - d) * range / 2;
    // Entries of the VOI LUT per table entry. Counting in entries rather than in stored values
    // keeps the walk on the LUT's data also when the rescale slope is not 1 (for slope 1 both
    // are the same); a range shrunk to nothing takes the whole LUT in one step.
    const double step = std::min(static_cast<double>(last), static_cast<double>(last) / (hi - lo));

    const auto scaled = [&](std::uint32_t value) { return value * max / data.valueMask; };
    const auto level = [&](double y) -> std::uint32_t {
        if (writer.InvertsValues())
            y = max - y;
        if (writer.Gamma() == 1.0)
            return static_cast<std::uint32_t>(std::clamp(std::trunc(y + 0.5), 0.0, max));
        if (!(y > 0))
            return 0;
        if (y > max)
            return writer.TopLevel();
        const double raised = max * std::pow(y / max, writer.Gamma()) + 0.5;
        return raised > 0 ? static_cast<std::uint32_t>(std::min(raised, max)) : 0;
    };
    // Entries above the value mask (a LUT whose data exceed its descriptor's bits) show as the top.
    auto lowLevel = std::min(static_cast<std::uint32_t>(scaled(data[0]) + 0.5), writer.TopLevel());
    auto highLevel = std::min(static_cast<std::uint32_t>(scaled(data[last]) + 0.5), writer.TopLevel());
    if (writer.InvertsValues()) {
        lowLevel = writer.TopLevel() - lowLevel;
        highLevel = writer.TopLevel() - highLevel;
    }
    if (writer.Gamma() != 1.0) {
        // The values beyond the LUT's range continue its first and last entries as the walk shows
        // them; without gamma on them the table would jump at both ends of the range.
        lowLevel = level(scaled(data[0]));
        highLevel = level(scaled(data[last]));
    }

    const std::int64_t a0 = TruncatedPosition(lo);
    const std::int64_t b0 = TruncatedPosition(hi);
    if (a0 >= 1)
        writer.Fill(0, std::min(a0, n), lowLevel);
    if (b0 <= 0)
        writer.Fill(0, n, highLevel);
    else if (b0 < n)
        writer.Fill(b0, n, highLevel);
    const std::int64_t a = std::max<std::int64_t>(0, std::min(a0, b0));
    const std::int64_t b = std::min(n - 1, std::max(a, b0));
    // Every entry from a to b is written: a walk that starts beyond the LUT's end (or runs off
    // it) takes the nearest entry, the last one.
    double position = EntryPosition(std::trunc(static_cast<double>(a - a0) * step), static_cast<double>(last));
    for (std::int64_t i = a; i <= b && i < n; ++i) {
        writer.Set(static_cast<std::uint32_t>(i), level(scaled(data[static_cast<std::size_t>(position)])));
        position = EntryPosition(position + step, static_cast<double>(last));
    }
}

}

bool DataLut::Compute()
{
    VoiLutTable data;
    if (!voiLutData || !voiLutData->GetTable(data) || data.entryCount == 0 || data.valueMask <= 0)
        return false;
    m_table = CreateLutTable(*this, RgbTables::PerSample);
    if (!m_table)
        return false;
    LutTableWriter writer(*m_table, *this);
    FillData(writer, *this, data);
    writer.ApplyOverride(*this, writer.InvertsValues() ? 0 : writer.TopLevel(), false);
    return true;
}

utility::intrusive_ptr<Lut> DataLutDescriptor::GetLut() const
{
    return DataLut::Get(*this);
}

}
