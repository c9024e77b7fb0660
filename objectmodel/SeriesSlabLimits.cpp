// The slab values of a series and the dimension queries that slab layouts ask of it.
#include "objectmodel/SeriesBase_C.h"

#include <algorithm>
#include <cmath>

namespace odm {
namespace {

// Spacings below this are taken as repeated positions, not as a stack step.
constexpr double kSmallestThickness = 0.1;
constexpr double kLargestThickness = 999.9;

}

std::int32_t SeriesBase_C::GetPositionDimension()
{
    return GetSpacingStatistics().stackDimension;
}

std::vector<std::pair<std::int32_t, std::int32_t>> SeriesBase_C::GetDimensionRanges()
{
    const std::lock_guard guard(GetLock());
    EnsureDimensionTablesLocked();
    return m_dimensionRanges;
}

void SeriesBase_C::ComputeSlabLimits()
{
    const std::lock_guard guard(GetLock());
    // The limits follow the spacing statistics, which are kept (and measured again once images
    // were added) by the series: images that arrive after a first read widen them.
    const SeriesSpacingStatistics statistics = GetSpacingStatistics();
    const bool stack = std::isfinite(statistics.sliceSpacing) && statistics.sliceSpacing > 0.0 &&
                       std::isfinite(statistics.stackExtent) && statistics.stackExtent > 0.0;
    if (!stack) {
        m_slab.minimumThickness = -1.0;
        m_slab.maximumThickness = -1.0;
        m_slab.thickness = -1.0;
        return;
    }
    m_slab.minimumThickness = std::min(std::max(statistics.sliceSpacing, kSmallestThickness), kLargestThickness);
    m_slab.maximumThickness = std::min(std::max(statistics.stackExtent, m_slab.minimumThickness), kLargestThickness);
    // A thickness is chosen once: the minimum, the first time the series has a stack.
    if (m_slab.thickness <= 0.0)
        m_slab.thickness = m_slab.minimumThickness;
}

SeriesSlabValues SeriesBase_C::GetSlabValues()
{
    const std::lock_guard guard(GetLock());
    ComputeSlabLimits();
    return m_slab;
}

void SeriesBase_C::SetSlabMode(std::int32_t mode)
{
    const std::lock_guard guard(GetLock());
    m_slab.slabMode = mode;
}

void SeriesBase_C::SetRememberedSlabMode(std::int32_t mode)
{
    const std::lock_guard guard(GetLock());
    m_slab.rememberedSlabMode = mode;
}

void SeriesBase_C::SetSlabThickness(double thickness)
{
    const std::lock_guard guard(GetLock());
    ComputeSlabLimits();
    // A series without a stack stays without slab, and 0.0 would read as "none chosen".
    if (m_slab.thickness < 0.0 || !std::isfinite(thickness) || thickness <= 0.0)
        return;
    m_slab.thickness = thickness;
}

void SeriesBase_C::SetSectionSlab(std::int32_t mode, double thickness)
{
    const std::lock_guard guard(GetLock());
    m_slab.sectionSlabMode = mode;
    m_slab.sectionThickness = thickness;
}

}
