#include "frames/generic/FrameNumberRegistry.h"

namespace frames {

std::optional<UINT> FrameNumberRegistry::Acquire()
{
    const std::lock_guard hold(m_lock);
    // The main bars' identifier is never handed out: a further bar holding it would share the
    // control identifier (and the stored docking state) of its frame's main bar.
    constexpr UINT count = kLast - kFirst;
    for (UINT step = 1; step <= count; ++step) {
        const UINT candidate = kFirst + 1 + (m_last - kFirst + step - 1) % count;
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

}
