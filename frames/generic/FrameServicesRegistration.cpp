#include "frames/generic/CGenericFrameWnd.h"

#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/docking/CSmartDockingManagerEx.h"
#include "app/core/FrameThreadServices.h"
#include "app/core/MainFrameServices.h"
#include "app/core/ThreadWindows.h"
#include "app/automation/AccessiblePaneFacts.h"
#include "frames/docking/CFixedWidthPaneDialog.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/StudyBrowser.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/window/InputFunctions.h"
#include "ui/neighbours/BarsPanes.h"
#include "ui/neighbours/Frames.h"

#include <memory>
#include <optional>

namespace {

CGenericFrameWnd* ThreadGenericFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

// What study loading asks of the frames. The main frame is the application's main window.
class FramesOfApplication final : public ApplicationFrames {
public:
    IFrameWindow* GetThreadFrameWnd() override { return ThreadGenericFrame(); }
    IMainFrame* GetMainFrame() override
    {
        CWinApp* application = AfxGetApp();
        return application != nullptr ? dynamic_cast<IMainFrame*>(application->m_pMainWnd) : nullptr;
    }
    void ShowStudiesExplorer(IFrameWindow* frame, std::int32_t page, std::int32_t flag) override
    {
        GetStudyBrowserServices().ShowStudiesExplorer(dynamic_cast<CGenericFrameWnd*>(frame), page, flag);
    }
};

IFrameView* ActiveThreadView()
{
    CGenericFrameWnd* frame = ThreadGenericFrame();
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}

C3DView* ActiveThreadView3D()
{
    IFrameView* view = ActiveThreadView();
    return view != nullptr ? view->As3DView() : nullptr;
}

CWnd* ActiveThreadViewWindow()
{
    IFrameView* view = ActiveThreadView();
    return view != nullptr ? view->GetWnd() : nullptr;
}

// What the interface library asks of the frames: which windows are frames, and the active view.
class FrameWindowQueries final : public ui::FrameServices {
public:
    bool IsGenericFrameWnd(CWnd& window) override { return dynamic_cast<CGenericFrameWnd*>(&window) != nullptr; }
    bool IsDicomPrintFrameWnd(CWnd& window) override
    {
        const auto* frame = dynamic_cast<CGenericFrameWnd*>(&window);
        return frame != nullptr && frame->GetFrameKind() == frames::kDicomPrintFrameKind;
    }
    // No frame of the mammography reading exists yet.
    bool IsMammoSecondaryFrameWnd(CWnd&) override { return false; }
    CWnd* GetThreadFrameActiveView() override { return ActiveThreadViewWindow(); }
};

// The fixed-width pane dialogs' controls take the bar-face colours.
class FixedWidthPaneDialogQuery final : public ui::BarsPaneServices {
public:
    bool IsFixedWidthPaneDialog(CWnd& window) override
    {
        return dynamic_cast<CFixedWidthPaneDialog*>(&window) != nullptr;
    }
};

// The close button of a floating pane's frame, which the accessible panes report for a pane
// whose own close button the frame's caption replaces.
std::optional<RECT> FloatingFrameCloseButton(CWnd* frame)
{
    CRect rect;
    if (!CGenericPaneFrameWnd::GetCaptionButtonRect(frame, static_cast<UINT>(HTCLOSE), rect))
        return std::nullopt;
    return RECT(rect);
}
}

namespace frames {

void RegisterFrameServices()
{
    ApplicationFrames::Register(std::make_shared<FramesOfApplication>());
    RegisterFrameThreadHooks(&CGenericFrameWnd::InstallThreadHooks, &CGenericFrameWnd::RemoveThreadHooks);
    RegisterThreadLookChange(&CGenericFrameWnd::ApplyThreadLook);
    RegisterActive3DViewLookup(&ActiveThreadView3D);
    ui::SetFrameServices(std::make_unique<FrameWindowQueries>());
    RegisterFrameIdleHandler(&CGenericFrameWnd::RunIdleHandler);
    // The application's main window.
    RegisterMainFrameMaker(&CMainFrame::MakeForApplication);
    // Every frame docks through the program's docking manager, and docked panes get dividers
    // that stay put beside fixed-width panes.
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CQuenryDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDividerEx>());
    // Smart docking: the program's central group and highlight, with alpha-blended guide images.
    SetReplaceableClass(ReplaceableClass::SmartDocking, RuntimeClassOf<CSmartDockingManagerEx>());
    CSmartDockingInfo::Get().m_bIsAlphaMarkers = TRUE;
    // The fixed-width panes: which windows are their pane dialogs.
    ui::SetBarsPaneServices(std::make_unique<FixedWidthPaneDialogQuery>());
    // The side auto-hide bars every frame makes at its left and right edges.
    SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
    RegisterPaneFrameCloseButtonQuery(&FloatingFrameCloseButton);
}

}
