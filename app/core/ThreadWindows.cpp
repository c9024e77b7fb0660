/*
 * Answers questions about threads and windows through four function pointers set by registration.
 * Each query loads its pointer once into a local, so a registration on another thread cannot
 * change it between the null test and the call. The registered function runs on the calling
 * thread, and no answer is kept between calls.
 */
#include "app/core/ThreadWindows.h"

#include "app/core/GuiThreadSlot.h"

#include <atomic>

namespace {

std::atomic<MammoThreadQuery> g_mammoThreadQuery{nullptr};
std::atomic<ThreadWindowLookup> g_dicomPrintWindowLookup{nullptr};
std::atomic<ThreadWindowLookup> g_touchScreenWindowLookup{nullptr};
std::atomic<Active3DViewLookup> g_active3DViewLookup{nullptr};

}

void RegisterMammoThreadQuery(MammoThreadQuery query)
{
    g_mammoThreadQuery.store(query);
}

bool IsMammoThread()
{
    const MammoThreadQuery query = g_mammoThreadQuery.load();
    return query != nullptr && query();
}

void RegisterDicomPrintWindowLookup(ThreadWindowLookup lookup)
{
    g_dicomPrintWindowLookup.store(lookup);
}

HWND GetDicomPrintMainWindow()
{
    const ThreadWindowLookup lookup = g_dicomPrintWindowLookup.load();
    // A registered lookup has the last word: when it returns null, the slot is not asked.
    return lookup != nullptr ? lookup() : GetDicomPrintThreadSlot().GetMainWindow();
}

void RegisterTouchScreenWindowLookup(ThreadWindowLookup lookup)
{
    g_touchScreenWindowLookup.store(lookup);
}

HWND GetTouchScreenMainWindow()
{
    const ThreadWindowLookup lookup = g_touchScreenWindowLookup.load();
    return lookup != nullptr ? lookup() : GetTouchModeThreadSlot().GetMainWindow();
}

void RegisterActive3DViewLookup(Active3DViewLookup lookup)
{
    g_active3DViewLookup.store(lookup);
}

C3DView* GetActive3DViewOfThread()
{
    const Active3DViewLookup lookup = g_active3DViewLookup.load();
    return lookup != nullptr ? lookup() : nullptr;
}
