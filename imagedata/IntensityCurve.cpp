#include "imagedata/IntensityCurve.h"

#include <algorithm>

namespace ImageData {

IntensityCurve::IntensityCurve(const IntensityCurve& other)
    : m_points(other.m_points),
      m_firstInput(other.m_firstInput),
      m_lowValue(other.m_lowValue),
      m_lastInput(other.m_lastInput),
      m_highValue(other.m_highValue),
      m_sampleCount(other.m_sampleCount)
{
}

IntensityCurve& IntensityCurve::operator=(const IntensityCurve& other)
{
    if (this != &other) {
        m_points = other.m_points;
        m_firstInput = other.m_firstInput;
        m_lowValue = other.m_lowValue;
        m_lastInput = other.m_lastInput;
        m_highValue = other.m_highValue;
        m_sampleCount = other.m_sampleCount;
        m_table.clear();
        m_tableBuilt = false;
    }
    return *this;
}

void IntensityCurve::Init(std::uint32_t firstInput, std::uint32_t lastInput, std::uint32_t lowValue,
                          std::uint32_t highValue, std::uint64_t sampleCount)
{
    m_firstInput = firstInput;
    m_lastInput = lastInput;
    m_lowValue = lowValue;
    m_highValue = highValue;
    m_sampleCount = sampleCount;
    m_table.clear();
    m_table.shrink_to_fit();
    m_tableBuilt = false;
    // The range comes from vendor attributes: an inverted one would size the table from a
    // wrapped difference. Such a curve stays without points.
    if (lastInput < firstInput)
        return;
    m_points.push_back({firstInput, lowValue});
}

std::size_t IntensityCurve::AddSample(std::uint32_t value)
{
    // Without a first point the curve was refused (or never started); without a sample count
    // the spacing would divide by zero.
    if (m_points.empty() || m_sampleCount == 0)
        return m_points.size();
    if (value < m_lowValue || value > m_highValue)
        return m_points.size();
    const std::uint64_t n = m_points.size();
    const std::uint64_t span = std::uint64_t{m_lastInput} - m_firstInput;
    const std::uint64_t input = m_firstInput + span * n / m_sampleCount;
    // More samples than announced would lie beyond the last input; they stay at it.
    m_points.push_back({static_cast<std::uint32_t>(std::min<std::uint64_t>(input, m_lastInput)), value});
    m_tableBuilt = false;
    return m_points.size();
}

void IntensityCurve::Mirror()
{
    const std::size_t n = m_points.size();
    std::vector<Point> mirrored(n);
    for (std::size_t k = 0; k < n; ++k)
        mirrored[k] = {m_points[k].input, m_highValue - m_points[n - 1 - k].value};
    m_points = std::move(mirrored);
    m_tableBuilt = false;
}

std::uint32_t IntensityCurve::Interpolate(std::uint32_t input) const
{
    // The last point whose input is not above `input`.
    auto next = std::upper_bound(m_points.begin(), m_points.end(), input,
                                 [](std::uint32_t x, const Point& p) { return x < p.input; });
    if (next == m_points.begin())
        return m_lowValue;
    const Point& from = *(next - 1);
    if (next == m_points.end())
        return from.value;   // on the last point, or between it and the last input
    const Point& to = *next;
    // 64-bit so that long spans of large values cannot wrap; floor for the (unsupported)
    // falling segments too.
    const std::int64_t dx = std::int64_t{to.input} - from.input;
    const std::int64_t dy = std::int64_t{to.value} - from.value;
    const std::int64_t step = std::int64_t{input} - from.input;
    std::int64_t numerator = step * dy;
    std::int64_t offset = numerator / dx;
    if (numerator % dx != 0 && numerator < 0)
        --offset;
    return static_cast<std::uint32_t>(std::int64_t{from.value} + offset);
}

void IntensityCurve::BuildTable()
{
    const std::uint64_t last = std::min<std::uint64_t>(m_lastInput, kTableEntries - 1);
    m_table.clear();
    if (m_firstInput <= last) {
        m_table.resize(static_cast<std::size_t>(last - m_firstInput + 1));
        for (std::size_t i = 0; i < m_table.size(); ++i)
            m_table[i] = Interpolate(m_firstInput + static_cast<std::uint32_t>(i));
    }
    m_tableBuilt = true;
}

std::uint32_t IntensityCurve::ValueAt(std::uint32_t input)
{
    if (m_points.empty())
        return 0;
    if (input < m_firstInput)
        return m_lowValue;
    if (input > m_lastInput)
        return m_highValue;
    if (!m_tableBuilt)
        BuildTable();
    const std::uint64_t index = std::uint64_t{input} - m_firstInput;
    if (index < m_table.size())
        return m_table[static_cast<std::size_t>(index)];
    return Interpolate(input);   // inputs beyond the table's reach
}

bool IntensityCurve::FillTable(IntensityCurve* curve, std::int32_t* table)
{
    if (curve == nullptr || table == nullptr)
        return false;
    constexpr std::uint64_t kEnd = kTableEntries;
    const std::uint64_t first = std::min<std::uint64_t>(curve->m_firstInput, kEnd);
    // The last input comes from vendor data: entries beyond the table are never written.
    const std::uint64_t curveEnd =
        curve->m_lastInput < curve->m_firstInput ? first : std::min<std::uint64_t>(curve->m_lastInput + std::uint64_t{1}, kEnd);
    for (std::uint64_t x = 0; x < first; ++x)
        table[x] = static_cast<std::int32_t>(curve->m_lowValue);
    for (std::uint64_t x = first; x < curveEnd; ++x)
        table[x] = static_cast<std::int32_t>(curve->ValueAt(static_cast<std::uint32_t>(x)));
    for (std::uint64_t x = curveEnd; x < kEnd; ++x)
        table[x] = static_cast<std::int32_t>(curve->m_highValue);
    return true;
}

}
