/*
 * Keeps one atomic function pointer; installing reads it once, so the maker tested is the maker
 * called.
 */
#include "app/core/ShutterFactoryMaker.h"

#include <atomic>

namespace {

std::atomic<ShutterFactoryMaker> g_shutterFactoryMaker{nullptr};

}

void RegisterShutterFactoryMaker(ShutterFactoryMaker maker)
{
    g_shutterFactoryMaker.store(maker);
}

void InstallRegisteredShutterFactory()
{
    if (const ShutterFactoryMaker maker = g_shutterFactoryMaker.load(); maker != nullptr)
        odm::InstallShutterFactory(maker());
}
