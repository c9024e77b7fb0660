/*
 * Holds the registered makers of the two cine threads and calls them on request, handing ownership
 * of the product to the caller.
 */
#include "app/core/CineThreads.h"

#include <atomic>

namespace {

std::atomic<CineThreadMaker> g_cineThreadMaker{nullptr};
std::atomic<CineDrawThreadMaker> g_cineDrawThreadMaker{nullptr};

}

void RegisterCineThreadMakers(CineThreadMaker cineThread, CineDrawThreadMaker cineDrawThread)
{
    g_cineThreadMaker.store(cineThread);
    g_cineDrawThreadMaker.store(cineDrawThread);
}

std::unique_ptr<ICineThread> MakeCineThread()
{
    // Loaded once, so the null check and the call use the same maker even if another is registered
    // meanwhile.
    const CineThreadMaker maker = g_cineThreadMaker.load();
    return maker != nullptr ? maker() : nullptr;
}

std::unique_ptr<ICineDrawThread> MakeCineDrawThread()
{
    const CineDrawThreadMaker maker = g_cineDrawThreadMaker.load();
    return maker != nullptr ? maker() : nullptr;
}
