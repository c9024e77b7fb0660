#include "app/core/BackgroundComputations.h"

#include <utility>

void BackgroundComputations::AddStopper(Stopper stopper)
{
    if (!stopper)
        return;
    {
        const std::lock_guard lock(m_lock);
        if (!m_stopped.load(std::memory_order_acquire)) {
            m_stoppers.push_back(std::move(stopper));
            return;
        }
    }
    stopper();
}

void BackgroundComputations::Stop()
{
    std::vector<Stopper> stoppers;
    {
        const std::lock_guard lock(m_lock);
        m_stopped.store(true, std::memory_order_release);
        stoppers.swap(m_stoppers);
    }
    for (const Stopper& stopper : stoppers)
        stopper();
}

BackgroundComputations& GetBackgroundComputations()
{
    static BackgroundComputations computations;
    return computations;
}
