#pragma once
// How the LUT computations write a table: levels 0 to M into 8- or 16-bit entries, or, for
// 32-bit tables, the extended-grey colour of each level from the half the descriptor selects.
#include "imagedata/ExtendedGreyTable.h"
#include "imagedata/LutDescriptor.h"
#include "imagedata/LutTransformation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ImageDataLut {

class LutTableWriter {
public:
    LutTableWriter(LutTransformation& table, const LutDescriptor& descriptor)
        : m_entries(table.GetEntries()),
          m_colours(m_entries.entryBits == 32 ? ExtendedGreyTable::GetColours(descriptor.inverted) : nullptr),
          m_max(m_colours != nullptr ? 1530.0 : static_cast<double>(std::max(descriptor.outputMax, 0))),
          m_gamma(descriptor.gamma),
          m_invertValues(descriptor.inverted && m_colours == nullptr)
    {
    }

    std::uint32_t EntryCount() const { return m_entries.count; }
    // M: the level of the top of the output range.
    double Max() const { return m_max; }
    // Whether values are inverted by computing M - value (colour tables take the inverted half
    // instead and compute their levels as if not inverted).
    bool InvertsValues() const { return m_invertValues; }
    bool IsColourTable() const { return m_colours != nullptr; }
    double Gamma() const { return m_gamma; }
    // The levels of the bottom and the top of the window.
    std::uint32_t LowLevel() const { return m_invertValues ? TopLevel() : 0; }
    std::uint32_t HighLevel() const { return m_invertValues ? 0 : TopLevel(); }
    std::uint32_t TopLevel() const { return static_cast<std::uint32_t>(m_max); }

    // y limited to 0..M, raised to gamma on the normalised scale, truncated.
    std::uint32_t Finish(double y) const
    {
        if (!(y > 0))
            return 0;
        if (y > m_max)
            return TopLevel();
        if (m_gamma != 1.0)
            y = m_max * std::pow(y / m_max, m_gamma);
        // A gamma that is not a number leaves nothing to show.
        return y > 0 ? static_cast<std::uint32_t>(std::min(y, m_max)) : 0;
    }

    void Set(std::uint32_t index, std::uint32_t level)
    {
        switch (m_entries.entryBits) {
        case 8: static_cast<std::uint8_t*>(m_entries.data)[index] = static_cast<std::uint8_t>(level); break;
        case 16: static_cast<std::uint16_t*>(m_entries.data)[index] = static_cast<std::uint16_t>(level); break;
        default: static_cast<std::uint32_t*>(m_entries.data)[index] = m_colours[std::min(level, TopLevel())]; break;
        }
    }
    // Entries [first, end), clipped to the table.
    void Fill(std::int64_t first, std::int64_t end, std::uint32_t level)
    {
        const auto from = static_cast<std::uint32_t>(std::clamp<std::int64_t>(first, 0, m_entries.count));
        const auto to = static_cast<std::uint32_t>(std::clamp<std::int64_t>(end, 0, m_entries.count));
        for (std::uint32_t i = from; i < to; ++i)
            Set(i, level);
    }

    // Writes the descriptor's override value over its override range. 8- and 16-bit tables
    // take it limited to 0..`limit`; colour tables take the colour of its level, raised to
    // gamma first when `gammaOnColourLevel` is set.
    void ApplyOverride(const LutDescriptor& descriptor, std::uint32_t limit, bool gammaOnColourLevel)
    {
        if (!descriptor.HasOverrideRange())
            return;
        std::uint32_t level = 0;
        const auto value = static_cast<std::uint32_t>(std::max(descriptor.overrideValue, 0));
        if (m_colours != nullptr) {
            level = std::min(value, TopLevel());
            if (gammaOnColourLevel && m_gamma != 1.0)
                level = Finish(level);
        } else {
            level = std::min(value, limit);
        }
        for (std::uint32_t i = descriptor.overrideFirst; i <= descriptor.GetOverrideEnd(); ++i)
            Set(i, level);
    }

private:
    const LutEntries m_entries;
    const std::uint32_t* const m_colours; // the extended-grey half of a colour table, else null
    const double m_max;
    const double m_gamma;
    const bool m_invertValues;
};

}
