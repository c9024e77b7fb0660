/*
 * Keeps the one record of the edit under way, with its selection, working copy, hit state, change
 * bits and view key, under a single mutex. The setters claim the record for a view by its key, and
 * a key of 0 means no edit. Callers read a snapshot, work on its counted references without the
 * lock and write the hit state back by key, so a late write for a view that lost the edit changes
 * nothing.
 */
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

#include <utility>

// The references a change lets go of are released after the lock: a measurement's destruction is
// a measurement operation, and none runs under the manager's lock. A setter swaps the old
// reference into its by-value parameter, which outlives the guard.

bool CMeasurementManager::EditState::TakeEdit(MeasurementPtr& oldCopy, MeasurementPtr& oldSelected)
{
    // The caller holds m_lock and passes empty pointers, since the swap puts whatever they hold
    // into the record.
    std::swap(oldCopy, workingCopy);
    std::swap(oldSelected, selected);
    hitState = 0;
    viewKey = 0;
    modified = 0;
    return oldCopy || oldSelected;
}

bool CMeasurementManager::EditState::Clear()
{
    MeasurementPtr oldCopy;
    MeasurementPtr oldSelected;
    std::lock_guard guard(m_lock);
    return TakeEdit(oldCopy, oldSelected);
}

bool CMeasurementManager::EditState::ClearFor(std::int32_t key)
{
    MeasurementPtr oldCopy;
    MeasurementPtr oldSelected;
    std::lock_guard guard(m_lock);
    // Without the test for 0, a view whose key is 0 would match an empty record.
    if (viewKey == 0 || viewKey != key)
        return false;
    return TakeEdit(oldCopy, oldSelected);
}

void CMeasurementManager::EditState::SetWorkingCopy(std::int32_t key, MeasurementPtr measurement, std::int32_t hit)
{
    std::lock_guard guard(m_lock);
    viewKey = key;
    std::swap(workingCopy, measurement);
    hitState = hit;
    modified = 0;
}

void CMeasurementManager::EditState::SetSelected(std::int32_t key, MeasurementPtr measurement, std::int32_t hit)
{
    std::lock_guard guard(m_lock);
    // The working copy and the change bits stay as they are, so a caller that wants a fresh edit
    // clears the record first.
    viewKey = key;
    std::swap(selected, measurement);
    hitState = hit;
}

void CMeasurementManager::EditState::UpdateHitState(std::int32_t key, std::int32_t hit, std::uint8_t bits)
{
    std::lock_guard guard(m_lock);
    if (viewKey == 0 || viewKey != key)
        return;
    // Bits are only added here; passing 0 updates the hit state alone.
    modified = static_cast<std::uint8_t>(modified | bits);
    hitState = hit;
}

CMeasurementManager::EditState::Snapshot CMeasurementManager::EditState::ReadFor(std::int32_t key) const
{
    std::lock_guard guard(m_lock);
    if (viewKey == 0 || viewKey != key)
        return {};
    return Snapshot{workingCopy, selected, hitState, modified};
}

std::int32_t CMeasurementManager::EditState::HitStateOf(const CMeasurement& measurement) const
{
    std::lock_guard guard(m_lock);
    if (workingCopy.get() == &measurement || selected.get() == &measurement)
        return hitState;
    return 0;
}

CMeasurementManager::MeasurementPtr CMeasurementManager::EditState::WorkingCopyOfSelection() const
{
    std::lock_guard guard(m_lock);
    // A measurement being created has no selection, so it answers null.
    return selected ? workingCopy : nullptr;
}
