#include "ui/neighbours/Frames.h"

#include <atomic>

namespace {

RegisteredWindowClassQuery g_genericFrame;
RegisteredWindowClassQuery g_mammoSecondaryFrame;
RegisteredWindowClassQuery g_dicomPrintFrame;
std::atomic<ThreadActiveViewLookup> g_threadActiveView{nullptr};
}

void RegisterGenericFrameQuery(WindowClassQuery query)
{
    g_genericFrame.Register(query);
}

bool IsGenericFrameWnd(CWnd* window)
{
    return g_genericFrame.Ask(window);
}

void RegisterMammoSecondaryFrameQuery(WindowClassQuery query)
{
    g_mammoSecondaryFrame.Register(query);
}

bool IsMammoSecondaryFrameWnd(CWnd* window)
{
    return g_mammoSecondaryFrame.Ask(window);
}

void RegisterDicomPrintFrameQuery(WindowClassQuery query)
{
    g_dicomPrintFrame.Register(query);
}

bool IsDicomPrintFrameWnd(CWnd* window)
{
    return g_dicomPrintFrame.Ask(window);
}

void RegisterThreadActiveViewLookup(ThreadActiveViewLookup lookup)
{
    g_threadActiveView.store(lookup);
}

CWnd* GetThreadFrameActiveView()
{
    const ThreadActiveViewLookup lookup = g_threadActiveView.load();
    return lookup != nullptr ? lookup() : nullptr;
}
