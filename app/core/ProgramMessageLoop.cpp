#include "app/core/ProgramMessageLoop.h"

#include "app/core/FrameThreadServices.h"
#include "app/core/CRedrawQueue.h"
#include "app/core/HotKeyDispatcher.h"
#include "core/events/ThreadLocal.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/WaitConstants.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <atomic>

namespace {

// At most one idle call per this many milliseconds.
constexpr DWORD kIdleInterval = 40;
// The longest wait between idle calls, and the pause after a failed wait.
constexpr DWORD kIdleWait = 20;
constexpr DWORD kFailedWaitPause = 10;

std::atomic<LoopTickSource> g_tickSource{nullptr};

// Per thread: the tick count of the last idle call, and the number of idle phases.
threadlocal::ThreadLocal<DWORD> g_lastIdleTick;
threadlocal::ThreadLocal<DWORD> g_idleCounter;

DWORD ReadTickCount()
{
    LoopTickSource source = g_tickSource.load();
    return source != nullptr ? source() : GetTickCount();
}

// Hands one retrieved message to the shortcut dispatcher, then to the thread's translation and
// its window.
void HandleMessage(CWinThread& thread, MSG& message)
{
    // The class library's kick-idle message only wakes a loop; nobody handles it.
    if (message.message == WM_KICKIDLE)
        return;
    CHotKeyInstance& dispatcher = CHotKeyInstance::GetInstance();
    if (dispatcher.FilterMessage(message)) {
        dispatcher.Execute();
        return;
    }
    if (dispatcher.SwallowCurrentMessage())
        return;
    if (dispatcher.SwallowAltRelease() && message.message == WM_SYSKEYUP && message.wParam == VK_MENU)
        return;
    if (thread.PreTranslateMessage(&message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}

void RunProgramMessageLoop(CWinThread& thread)
{
    MSG& message = *AfxGetCurrentMessage();
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            const DWORD now = ReadTickCount();
            DWORD& lastIdle = g_lastIdleTick.Get();
            if (now - lastIdle > kIdleInterval) {
                lastIdle = now;
                if (!thread.OnIdle(idleCount++))
                    idle = false;
                continue;
            }
            // Waits for input, posted and sent messages, and runs the calls queued to the
            // thread; returns at once when input is already there.
            const DWORD woken = MsgWaitForMultipleObjectsEx(0, nullptr, kIdleWait, QS_ALLINPUT,
                                                            MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
            if (woken == WAIT_FAILED)
                Sleep(kFailedWaitPause);
        }
        do {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0)
                return;
            if (got > 0)
                HandleMessage(thread, message);
            const bool endsIdle = got > 0 && thread.IsIdleMessage(&message);
            // Every repaint asked for while the message was handled happens now, once.
            if (CRedrawQueue* queue = GetCurrentRedrawQueue())
                queue->Flush();
            if (endsIdle) {
                idle = true;
                idleCount = 0;
            }
        } while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void RunProgramIdle(LONG count)
{
    if (count < 1)
        ++g_idleCounter.Get();
    RunFrameIdle(count);
}

DWORD GetIdleCounter()
{
    DWORD* counter = g_idleCounter.GetIfMade();
    return counter != nullptr ? *counter : 0;
}

void RunQueuedCalls()
{
    SleepEx(0, TRUE);
}

void SetLoopTickSource(LoopTickSource source)
{
    g_tickSource.store(source);
}
