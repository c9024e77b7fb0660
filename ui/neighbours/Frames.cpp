#include "ui/neighbours/Frames.h"

#include <atomic>

namespace {

std::atomic<WindowClassQuery> g_genericFrame{nullptr};
std::atomic<WindowClassQuery> g_mammoSecondaryFrame{nullptr};

}

void RegisterGenericFrameQuery(WindowClassQuery query)
{
    g_genericFrame.store(query);
}

bool IsGenericFrameWnd(CWnd* window)
{
    const WindowClassQuery query = g_genericFrame.load();
    return query != nullptr && window != nullptr && query(window);
}

void RegisterMammoSecondaryFrameQuery(WindowClassQuery query)
{
    g_mammoSecondaryFrame.store(query);
}

bool IsMammoSecondaryFrameWnd(CWnd* window)
{
    const WindowClassQuery query = g_mammoSecondaryFrame.load();
    return query != nullptr && window != nullptr && query(window);
}
