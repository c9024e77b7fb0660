#include "ui/neighbours/Frames.h"

namespace {

RegisteredWindowClassQuery g_genericFrame;
RegisteredWindowClassQuery g_mammoSecondaryFrame;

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
