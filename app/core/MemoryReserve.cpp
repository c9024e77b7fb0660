#include "app/core/MemoryReserve.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kReserveBytes = 65536;

std::atomic<void*> g_reserve{nullptr};
std::atomic<bool> g_reserveInstalled{false};

}

void InstallMemoryReserve()
{
    // Set aside once for the process: a reserve already spent is not made again.
    if (g_reserveInstalled.exchange(true))
        return;
    g_reserve.store(std::malloc(kReserveBytes));
    std::set_new_handler(&OnOutOfMemory);
}

void OnOutOfMemory()
{
    // Allocations fail on any thread; the exchange gives the reserve to exactly one of them.
    void* reserve = g_reserve.exchange(nullptr);
    if (reserve == nullptr)
        throw std::bad_alloc();
    std::free(reserve);
}

bool MemoryReserveHeld()
{
    return g_reserve.load() != nullptr;
}
