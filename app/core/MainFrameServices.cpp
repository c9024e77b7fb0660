/*
 * Two function pointers are kept in atomics, so registering and calling may happen on different
 * threads. Each caller loads its pointer once and tests that copy, so a null stored in between is
 * never called.
 */
#include "app/core/MainFrameServices.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/frames/CFrameWnd.h"

#include <atomic>

namespace {

std::atomic<MainFrameMaker> g_mainFrameMaker{nullptr};
std::atomic<ThreadLookChange> g_threadLookChange{nullptr};

}

void RegisterMainFrameMaker(MainFrameMaker maker)
{
    g_mainFrameMaker.store(maker);
}

CFrameWnd* MakeMainFrame()
{
    const MainFrameMaker maker = g_mainFrameMaker.load();
    return maker != nullptr ? maker() : nullptr;
}

void ShowMainFrameFirstTime(CFrameWnd& frame)
{
    if (auto* start = dynamic_cast<IMainFrameStart*>(&frame); start != nullptr)
        start->ShowFirstTime();
    else
        frame.ShowWindow(SW_SHOW);
}

void RegisterThreadLookChange(ThreadLookChange change)
{
    g_threadLookChange.store(change);
}

void ChangeThreadLook(int look)
{
    // A registered change takes over the whole job, notification included; only without one are
    // both steps done here.
    if (const ThreadLookChange change = g_threadLookChange.load(); change != nullptr) {
        change(look);
        return;
    }
    ApplyVisualLook(look);
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, static_cast<UINT_PTR>(look));
}
