#include "workspace/WorkspaceServices.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_servicesLock; // Guards g_services.
std::shared_ptr<WorkspaceServices> g_services;

}

void WorkspaceServices::Register(std::shared_ptr<WorkspaceServices> services)
{
    std::shared_ptr<WorkspaceServices> previous;
    {
        std::lock_guard guard(g_servicesLock);
        previous = std::exchange(g_services, std::move(services));
    }
    // The previous services go here, outside the lock: their destruction may call back.
}

std::shared_ptr<WorkspaceServices> WorkspaceServices::Get()
{
    std::lock_guard guard(g_servicesLock);
    return g_services;
}
