/*
 * Swaps and hands out one shared container under a lock; a caller's copy outlives its replacement.
 */
#include "objectmodel/SignatureContainer.h"

#include <mutex>
#include <utility>

namespace sig {
namespace {

std::mutex g_containerLock;  // Guards g_container.
std::shared_ptr<Container> g_container;

}

void Container::Register(std::shared_ptr<Container> container)
{
    // Outlives the guard, so a replaced container is let go with the lock released.
    std::shared_ptr<Container> previous;
    {
        std::lock_guard guard(g_containerLock);
        previous = std::exchange(g_container, std::move(container));
    }
}

std::shared_ptr<Container> Container::GetApplicationContainer()
{
    std::lock_guard guard(g_containerLock);
    return g_container;
}

}
