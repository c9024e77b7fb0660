#include "ui/neighbours/WorkingAreas.h"

namespace {

RegisteredWindowClassQuery g_workingAreaFrame;

}

void RegisterWorkingAreaFrameQuery(WindowClassQuery query)
{
    g_workingAreaFrame.Register(query);
}

bool IsWorkingAreaFrameWnd(CWnd* window)
{
    return g_workingAreaFrame.Ask(window);
}
