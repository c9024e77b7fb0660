/*
 * Hands out one process-wide settings provider: the installed pointer is held in an atomic, and a
 * function-local default object, built on first use, answers while it is null.
 */
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/DefaultSettingsProvider.h"
#include <atomic>

namespace ImageData {
namespace {

std::atomic<GlobalSettingsProvider*> g_installedProvider{nullptr};

}

GlobalSettingsProvider& GetGlobalSettingsProvider()
{
    static DefaultSettingsProvider defaults;
    GlobalSettingsProvider* installed = g_installedProvider.load();
    return installed != nullptr ? *installed : defaults;
}

void SetGlobalSettingsProvider(GlobalSettingsProvider* provider) { g_installedProvider.exchange(provider); }

}
