/*
 * Answers shortcut texts through one atomically held function pointer.
 */
#include "ui/neighbours/Options.h"

#include <atomic>

namespace {

std::atomic<ShortcutTextQuery> g_shortcutText{nullptr};

}

void RegisterShortcutTextQuery(ShortcutTextQuery query)
{
    g_shortcutText.store(query);
}

std::wstring GetShortcutText(UINT command)
{
    // Loaded once, so a concurrent registration of null cannot slip in between the test and the
    // call.
    const ShortcutTextQuery query = g_shortcutText.load();
    return query != nullptr ? query(command) : std::wstring{};
}
