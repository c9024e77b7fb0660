#include "frames/touch/CTouchModeThread.h"

#include "app/core/GuiThreadSlot.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/NotificationContext.h"

namespace {

// The frame's resource: title and icon.
constexpr UINT kTouchFrameResource = 650;

}

CTouchModeThread::CTouchModeThread() = default;

CTouchModeThread::~CTouchModeThread() = default;

CTouchModeFrameWnd* CTouchModeThread::MakeFrame()
{
    return new CTouchModeFrameWnd();
}

CWnd* CTouchModeThread::FindMainFrame()
{
    CWinApp* application = AfxGetApp();
    return application != nullptr ? application->m_pMainWnd : nullptr;
}

BOOL CTouchModeThread::InitInstance()
{
    EnsureThreadNotificationContext();
    if (!CGuiThread::InitInstance())
        return FALSE;
    CWnd* mainWindow = FindMainFrame();
    auto* mainFrame = dynamic_cast<CGenericFrameWnd*>(mainWindow);
    if (mainFrame == nullptr || ::IsWindow(mainFrame->GetSafeHwnd()) == FALSE)
        return FALSE;
    m_mainFrameWindow = mainFrame->GetSafeHwnd();

    CTouchModeFrameWnd* frame = MakeFrame();
    frame->SetOwnerFrame(mainFrame);
    m_pMainWnd = frame;
    // A failed load has destroyed the window, and with it the object.
    if (!frame->LoadFrame(kTouchFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    ::SetMenu(frame->GetSafeHwnd(), nullptr);
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOW);
    // The studies opened before the frame was made are shown at once, as those opened later are
    // when they open.
    frame->RefreshDisplays();
    // The slot keeps the frame's window from now on, for the readers on other threads; a thread
    // taken out meanwhile by the main frame's shut-down stays out.
    GuiThreadSlot& slot = GetTouchModeThreadSlot();
    if (slot.Peek() == this)
        slot.Put(this);
    return TRUE;
}

int CTouchModeThread::ExitInstance()
{
    if (CWnd* frame = m_pMainWnd; frame != nullptr) {
        m_pMainWnd = nullptr;
        // The window's last message deletes the frame object.
        if (::IsWindow(frame->GetSafeHwnd()) != FALSE)
            frame->DestroyWindow();
        else
            delete frame;
    }
    if (m_mainFrameWindow != nullptr && ::IsWindow(m_mainFrameWindow) != FALSE)
        ::SendMessageW(m_mainFrameWindow, frames::WM_TOUCH_MODE_ENDED, 0, 0);
    return CGuiThread::ExitInstance();
}

void CTouchModeThread::OnThreadEnded()
{
    GetTouchModeThreadSlot().Forget(this);
}

namespace frames {

bool StartTouchModeThread()
{
    GuiThreadSlot& slot = GetTouchModeThreadSlot();
    if (CGuiThread* running = slot.Peek(); running != nullptr) {
        if (!running->IsRunningLoop())
            return true;
        // Its frame exists once its loop runs.
        if (slot.GetMainWindow() == nullptr)
            slot.Put(running);
        if (const HWND window = slot.GetMainWindow(); window != nullptr) {
            ::ShowWindow(window, SW_SHOW);
            return true;
        }
        return false;
    }
    auto* thread = new CTouchModeThread();
    // In the slot before it runs, so that a second command meanwhile sees a thread that is still
    // starting; the thread gives the slot its frame once it exists.
    slot.Put(thread);
    if (!thread->CreateThread(0, 0)) {
        slot.Forget(thread);
        delete thread;
        return false;
    }
    thread->SetThreadPriority(THREAD_PRIORITY_NORMAL);
    return true;
}

}
