#pragma once
// The mutex the measurement store shares with every measurement it holds: the store keeps one
// reference and each stored measurement another in its container-lock field, so code that has only
// a measurement in hand can lock the store it belongs to. Recursive, since a walk's action may
// reach a measurement operation that locks the same store again.
#include "core/events/counted_base.h"

#include <mutex>

namespace Measurement {

class MeasurementContainerMutex final : public counted_base<MeasurementContainerMutex> {
public:
    MeasurementContainerMutex() = default;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace Measurement
