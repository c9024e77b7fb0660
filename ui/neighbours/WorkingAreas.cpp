#include "ui/neighbours/WorkingAreas.h"

#include <atomic>

namespace {

std::atomic<WindowClassQuery> g_workingAreaFrame{nullptr};

}

void RegisterWorkingAreaFrameQuery(WindowClassQuery query)
{
    g_workingAreaFrame.store(query);
}

bool IsWorkingAreaFrameWnd(CWnd* window)
{
    const WindowClassQuery query = g_workingAreaFrame.load();
    return query != nullptr && window != nullptr && query(window);
}
