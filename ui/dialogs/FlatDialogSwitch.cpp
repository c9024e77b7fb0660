/*
 * Keeps a process-wide override in one atomic and falls back to the stored setting while it is
 * unset.
 */
#include "ui/dialogs/FlatDialogSwitch.h"

#include "settings/CachedGetters.h"

#include <atomic>

namespace {

// -1 until set: the setting answers.
std::atomic<int> g_flatDialogs{-1};

}

void SetFlatDialogsEnabled(bool enabled)
{
    g_flatDialogs.store(enabled ? 1 : 0, std::memory_order_relaxed);
}

bool AreFlatDialogsEnabled()
{
    // Read once, so the test and the result use the same value.
    const int value = g_flatDialogs.load(std::memory_order_relaxed);
    if (value >= 0)
        return value != 0;
    return Settings::GetFlatDialog();
}
