#include "frames/generic/FrameNumberRegistry.h"

namespace frames {

std::optional<UINT> FrameNumberRegistry::Acquire()
{
    const std::lock_guard hold(m_lock);
    constexpr UINT count = kLast - kFirst + 1;
    for (UINT step = 1; step <= count; ++step) {
        const UINT candidate = kFirst + (m_last - kFirst + step) % count;
        if (m_inUse.insert(candidate).second) {
            m_last = candidate;
            return candidate;
        }
    }
    return std::nullopt;
}

void FrameNumberRegistry::Release(UINT id)
{
    const std::lock_guard hold(m_lock);
    m_inUse.erase(id);
}

FrameNumberRegistry& FrameNumberRegistry::Instance()
{
    static FrameNumberRegistry registry;
    return registry;
}

std::mutex& FrameSettingsLock()
{
    static std::mutex lock;
    return lock;
}

}
