/*
 * Keeps one atomic flag for the whole process: registration starts open, and closing sets it.
 */
#include "app/core/ServiceSlot.h"

#include <atomic>

namespace app {

namespace {

std::atomic<bool> g_registrationClosed{false};

}

void CloseServiceRegistration()
{
    g_registrationClosed.store(true);
}

bool IsServiceRegistrationOpen()
{
    return !g_registrationClosed.load();
}

}
