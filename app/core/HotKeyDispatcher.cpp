/*
 * Holds the process's one shortcut dispatcher, made on demand and removed by DeleteHotKeyInstance.
 * The lock guards the slot, not the object in use: a reference from GetInstance is dead after the
 * deletion, so callers ask again instead of keeping it.
 */
#include "app/core/HotKeyDispatcher.h"

#include <atomic>
#include <mutex>

namespace {

// Knows no shortcut: every message passes.
class NoHotKeys final : public CHotKeyInstance {
public:
    bool FilterMessage(const MSG&) override { return false; }
    void Execute() override {}
    bool SwallowCurrentMessage() const override { return false; }
    bool SwallowAltRelease() const override { return false; }
};

std::atomic<HotKeyInstanceMaker> g_hotKeyMaker{nullptr};
std::mutex g_hotKeyLock;
std::unique_ptr<CHotKeyInstance> g_hotKeyInstance;

}

CHotKeyInstance& CHotKeyInstance::GetInstance()
{
    std::lock_guard guard(g_hotKeyLock);
    if (!g_hotKeyInstance) {
        const HotKeyInstanceMaker maker = g_hotKeyMaker.load();
        if (maker != nullptr)
            g_hotKeyInstance = maker();
        if (!g_hotKeyInstance)
            g_hotKeyInstance = std::make_unique<NoHotKeys>();
    }
    return *g_hotKeyInstance;
}

void RegisterHotKeyInstanceMaker(HotKeyInstanceMaker maker)
{
    g_hotKeyMaker.store(maker);
}

void DeleteHotKeyInstance()
{
    // Destroyed after the lock is released, so a destructor that calls back into these functions
    // cannot deadlock.
    std::unique_ptr<CHotKeyInstance> deleted;
    {
        std::lock_guard guard(g_hotKeyLock);
        deleted = std::move(g_hotKeyInstance);
    }
}

bool HotKeyInstanceExists()
{
    std::lock_guard guard(g_hotKeyLock);
    return g_hotKeyInstance != nullptr;
}
