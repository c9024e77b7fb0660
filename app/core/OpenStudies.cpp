/*
 * Keeps one unowned pointer in an atomic; the last registration wins, null included.
 */
#include "app/core/OpenStudies.h"

#include <atomic>

namespace {

std::atomic<IOpenStudies*> g_openStudies{nullptr};

}

void RegisterOpenStudies(IOpenStudies* openStudies)
{
    g_openStudies.store(openStudies);
}

IOpenStudies* GetOpenStudies()
{
    return g_openStudies.load();
}
