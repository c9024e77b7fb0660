/*
 * Keeps one process-wide registry behind a mutex and hands out shared references, so a caller's
 * registry survives being replaced while in use.
 */
#include "objectmodel/VideoTempFileRegistry.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_registryLock;  // Guards g_registry.
std::shared_ptr<VideoTempFileRegistry> g_registry;

}

void VideoTempFileRegistry::Register(std::shared_ptr<VideoTempFileRegistry> registry)
{
    // Outlives the locked block, so a last reference is destroyed after the mutex is released.
    std::shared_ptr<VideoTempFileRegistry> previous;
    {
        std::lock_guard guard(g_registryLock);
        previous = std::exchange(g_registry, std::move(registry));
    }
}

std::shared_ptr<VideoTempFileRegistry> VideoTempFileRegistry::GetApplicationRegistry()
{
    std::lock_guard guard(g_registryLock);
    return g_registry;
}
