#include "objectmodel/ApplicationServices.h"

#include <mutex>
#include <utility>

namespace odm {
namespace {

std::mutex g_servicesLock; // Guards g_services.
std::shared_ptr<ApplicationServices> g_services;

}

void ApplicationServices::Register(std::shared_ptr<ApplicationServices> services)
{
    std::shared_ptr<ApplicationServices> previous;
    {
        std::lock_guard guard(g_servicesLock);
        previous = std::exchange(g_services, std::move(services));
    }
    // The previous services go here, outside the lock: their destruction may call back.
}

std::shared_ptr<ApplicationServices> ApplicationServices::Get()
{
    std::lock_guard guard(g_servicesLock);
    return g_services;
}

}
