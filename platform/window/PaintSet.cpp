/*
 * Keeps, for each thread, the set of windows that wait for painting, so that a lookup by thread
 * need not walk all windows. A change of paint state runs through one test that puts the window in
 * or hands over to the removal, and the lookup copies the set into a vector.
 */
#include "platform/window/PaintSet.h"

#include "platform/gdi/RegionFunctions.h"
#include "platform/window/WindowRecord.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// By owning thread; a thread with no waiting window has no entry. Under WindowLock().
using PaintSets = std::unordered_map<DWORD, std::unordered_set<HWND>>;

PaintSets& ThePaintSets()
{
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static PaintSets& sets = *new PaintSets;
    return sets;
}

bool WaitsForPaint(const platform::WindowRecord& window)
{
    if (window.updateFrame)
        return true;
    RECT box;
    // GetRgnBox gives ERROR (0) on failure and NULLREGION (1) for an empty region; both count as
    // not waiting.
    return window.update != nullptr && GetRgnBox(window.update, &box) > NULLREGION;
}

}

void platform::NotePaintStateUnlocked(const WindowRecord& window)
{
    if (window.messageOnly)
        return;
    if (WaitsForPaint(window)) {
        ThePaintSets()[window.threadId].insert(window.handle);
        return;
    }
    ForgetPaintStateUnlocked(window);
}

void platform::ForgetPaintStateUnlocked(const WindowRecord& window)
{
    PaintSets& sets = ThePaintSets();
    const auto found = sets.find(window.threadId);
    if (found == sets.end())
        return;
    found->second.erase(window.handle);
    if (found->second.empty())
        sets.erase(found);
}

std::vector<HWND> platform::WaitingForPaintUnlocked(DWORD threadId)
{
    const PaintSets& sets = ThePaintSets();
    const auto found = sets.find(threadId);
    if (found == sets.end())
        return {};
    return std::vector<HWND>(found->second.begin(), found->second.end());
}
