/*
 * Keeps the manager behind one atomic pointer, which owns it from Get until Take. A reference from
 * Get is good only while that manager lives, also after Take has handed it over.
 */
#include "app/notify/NotificationManagerHolder.h"

#include <atomic>

namespace NotificationManagerHolder {
namespace {

std::atomic<CNotificationManager*> g_manager{nullptr};

}

CNotificationManager& Get()
{
    if (CNotificationManager* manager = g_manager.load(std::memory_order_acquire))
        return *manager;
    // Two first users may race: one manager wins, the other is dropped unused.
    auto made = std::make_unique<CNotificationManager>();
    CNotificationManager* expected = nullptr;
    // On failure the exchange writes the winner's pointer into `expected`, and `made` deletes the
    // loser.
    if (g_manager.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return *made.release();
    return *expected;
}

CNotificationManager* Existing() noexcept
{
    return g_manager.load(std::memory_order_acquire);
}

std::unique_ptr<CNotificationManager> Take() noexcept
{
    return std::unique_ptr<CNotificationManager>(g_manager.exchange(nullptr, std::memory_order_acq_rel));
}

}
