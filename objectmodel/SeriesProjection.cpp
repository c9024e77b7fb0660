/*
 * Decides whether a series or one of its positions can be projected, and searches for a position
 * that can. A verdict is kept together with the image set stamp it was reached under: in the
 * series itself for the empty key, in the position's dimension group otherwise. A different stamp
 * makes the kept verdict void, so the test runs again on the next question. The search asks about
 * one position after another through the same cached path, holding the recursive lock throughout.
 */
#include "objectmodel/SeriesBase_C.h"

#include "objectmodel/DimensionIndex.h"
#include "objectmodel/ProjectionTest.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace odm {

bool SeriesBase_C::IsProjectable(const PositionKey& key)
{
    const std::lock_guard guard(GetLock());
    // Taken before the test runs: if the stamp moves on meanwhile, the verdict is filed under the
    // old one and is not reused.
    const std::int32_t stamp = ImageSetStampLocked();
    if (key.empty()) {
        if (m_projectionStamp == stamp)
            return m_projectionResult;
    } else {
        EnsureDimensionTablesLocked();
        const DimensionGroup* position = FindPositionLocked(key);
        // An unknown position answers false and leaves nothing cached.
        if (!position)
            return false;
        if (position->projectionStamp == stamp)
            return position->projectionResult;
    }
    // The test builds a projection source that reads the series again (the lock is recursive).
    const bool projectable = TestProjectionSource(utility::intrusive_ptr<SeriesBase_C>(this), key);
    if (key.empty()) {
        m_projectionStamp = stamp;
        m_projectionResult = projectable;
    } else if (DimensionGroup* position = FindPositionLocked(key)) {
        // Looked up again: reading the series may have rebuilt the tables.
        position->projectionStamp = stamp;
        position->projectionResult = projectable;
    }
    return projectable;
}

SeriesBase_C::PositionKey SeriesBase_C::FindProjectionStackKey(std::int32_t preferredDimension)
{
    const std::lock_guard guard(GetLock());
    EnsureDimensionTablesLocked();
    const auto dimensionCount = static_cast<std::int32_t>(m_dimensionGroups.size());
    std::vector<std::int32_t> order;
    if (preferredDimension >= 0 && preferredDimension < dimensionCount)
        order.push_back(preferredDimension);
    // With three dimensions and a preferred one of 1 the order is 1, 0, 2; a preferred one of -1
    // or 7 gives 0, 1, 2.
    for (std::int32_t dimension = 0; dimension < dimensionCount; ++dimension) {
        if (dimension != preferredDimension)
            order.push_back(dimension);
    }
    for (const std::int32_t dimension : order) {
        // The keys are copied: each test may rebuild the tables it walks.
        std::vector<PositionKey> keys;
        // Checked again for each dimension, since an earlier test may have left fewer dimensions
        // than were counted above.
        if (static_cast<std::size_t>(dimension) < m_dimensionGroups.size()) {
            for (const auto& entry : m_dimensionGroups[static_cast<std::size_t>(dimension)])
                keys.push_back(entry.first);
        }
        for (const PositionKey& key : keys) {
            if (IsProjectable(key))
                return key;
        }
    }
    // Here the empty key means that no position was found, not the whole series as in
    // IsProjectable.
    return {};
}

}
