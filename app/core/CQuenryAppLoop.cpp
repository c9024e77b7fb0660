/*
 * Runs the interface thread's message loop and gives the program its way into the notification
 * manager. Run makes this object the current redraw queue before the loop starts, and afterwards
 * hands over to ExitInstance, which ends the process, so Run never returns to its caller. During
 * the loop, kTaskFinishedMessage reaches OnTaskFinished through the message map and runs the
 * queued calls.
 */
#include "app/core/CQuenryApp.h"

#include "app/core/ProgramMessageLoop.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/threads/CQuenryThread.h"
#include "platform/window/MessageFunctions.h"

const MessageMap* CQuenryApp::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ThreadMessageEntry<kTaskFinishedMessage, &CQuenryApp::OnTaskFinished>(),
    };
    // Messages without an entry above are looked up in CWinThread's map next.
    static constexpr MessageMap map{&CWinThread::GetThisMessageMap, entries};
    return &map;
}

int CQuenryApp::Run()
{
    SetCurrentRedrawQueue(this);
    // Nothing would ever end a loop without a window, unless an automation client drives it.
    if (m_pMainWnd == nullptr && !m_startup.automation)
        PostQuitMessage(0);
    RunProgramMessageLoop(*this);
    return ExitInstance();
}

BOOL CQuenryApp::OnIdle(LONG count)
{
    RunProgramIdle(count);
    return CWinAppEx::OnIdle(count);
}

void CQuenryApp::OnTaskFinished(WPARAM, LPARAM)
{
    RunQueuedCalls();
}

CNotificationManager& CQuenryApp::GetNotificationManager()
{
    return NotificationManagerHolder::Get();
}

INT_PTR CQuenryApp::SendNotification(std::uint32_t code, UINT_PTR first, UINT_PTR second, std::uint32_t asynchronous)
{
    return GetNotificationManager().Send(code, first, second, asynchronous);
}

INT_PTR CQuenryApp::PostNotification(std::uint32_t code, UINT_PTR first, UINT_PTR second)
{
    return GetNotificationManager().Send(code, first, second, 1);
}

void CQuenryApp::StartNotifications()
{
    CNotificationManager& manager = GetNotificationManager();
    manager.BindCurrentThread();
    // A repeated call binds the thread again but keeps the existing receiver, so it is not
    // registered twice.
    if (m_mainThreadReceiver == nullptr) {
        m_mainThreadReceiver = std::make_unique<CGuiThread::CMainThreadNotificationReceiver>();
        manager.Register(*m_mainThreadReceiver);
    }
}
