#pragma once
// The application's main frame for the docking tests: a sub-dialog docks back only while the
// program has its main frame. Loaded from the English pack's frame resource 128 as the thread's
// main window on the headless screen the test made, with the frames' own services and the
// stand-ins of later subsystems; message boxes are recorded and cancelled.
#include "app/core/MainFrameServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/MessageQueue.h"

#include <gtest/gtest.h>

namespace floatingtest {

class DockingMainFrame {
public:
    ~DockingMainFrame() { Destroy(); }

    // Loads the frame at `placement`, shown normal.
    ::testing::AssertionResult Load(const CRect& placement = CRect(0, 0, 640, 480))
    {
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        frames::RegisterFrameServices();
        frame = new CMainFrame();
        m_application.m_pMainWnd = frame;
        if (frame->LoadFrame(kMainFrameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE) == FALSE) {
            m_application.m_pMainWnd = nullptr;
            frame = nullptr;
            return ::testing::AssertionFailure() << "the main frame does not load";
        }
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(placement);
        qvtest::DrainQueue();
        return ::testing::AssertionSuccess();
    }

    void Destroy()
    {
        if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) != FALSE)
            frame->DestroyWindow();
        frame = nullptr;
        m_application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
    }

    qvtest::MessageBoxRecorder boxes{IDCANCEL};
    CWinApp m_application{L"Tools Panel Docking Tests"};
    CMainFrame* frame = nullptr;
};

}
