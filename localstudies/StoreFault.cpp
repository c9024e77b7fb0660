/*
 * Kills the process at the step an environment variable chooses; unset or non-numeric text gives
 * 0, which matches no point.
 */
#include "localstudies/StoreFault.h"

#ifndef NDEBUG

#include <csignal>
#include <cstdlib>

namespace LocalStudies {

void StoreFaultPoint(StoreFault point) noexcept
{
    static const int chosen = [] {
        const char* text = std::getenv("QV_STORE_KILL_AT");
        return text != nullptr ? std::atoi(text) : 0;
    }();
    if (chosen == static_cast<int>(point))
        std::raise(SIGKILL);
}

}  // namespace LocalStudies

#endif
