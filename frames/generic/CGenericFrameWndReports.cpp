// Opening a study report in the frame: a structured report in a report edit pane (one per report,
// tabbed together), a PDF report outside the program, a voice report in its own dialog.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/FrameDialogList.h"
#include "frames/generic/ReportPaneIds.h"
#include "frames/generic/ReportPanePlacement.h"
#include "frames/generic/ToolWindowOpened.h"
#include "frames/neighbours/ReportWindows.h"
#include "platform/display/CenterWindow.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/SystemMetrics.h"

#include <string>

namespace {

// The window style of a report edit pane: child, visible, clipping its siblings and children,
// at the bottom edge, with the bar style bits of a floating-multi pane with a top border.
constexpr DWORD kReportPaneStyle = 0x56008240;
constexpr UINT kReportPaneIcon = 814;

// The report's own structured-report pane of this frame, found by identifying text.
CDockablePane* FindOpenPane(const std::list<CDockablePane*>& panes, const std::string& identity)
{
    ReportWindowServices& windows = GetReportWindowServices();
    for (CDockablePane* pane : panes) {
        const frames::ReportReference shown = windows.GetReport(*pane);
        if (shown && GetReportModelServices().GetIdentity(*shown.get()) == identity)
            return pane;
    }
    return nullptr;
}

}

void CGenericFrameWnd::OpenReport(frames::ReportReference report)
{
    if (!report)
        return;
    ReportModelServices& model = GetReportModelServices();
    switch (model.GetReportClass(*report.get())) {
    case frames::ReportClass::Structured: {
        // Every other frame closes its panes of this report first; one that could not keeps it.
        frames::ToolWindowOpened opened;
        opened.sender = this;
        opened.report = report.get();
        NotificationManagerHolder::Get().Send(NotificationCode::SingleDialogOpened,
                                              static_cast<UINT_PTR>(IDD_REPORT_EDIT),
                                              reinterpret_cast<UINT_PTR>(&opened));
        if (opened.notClosed.load() > 0)
            return;
        if (CDockablePane* open = FindOpenPane(m_reportEditPanes, model.GetIdentity(*report.get()))) {
            open->ShowPane(TRUE, TRUE, TRUE);
            open->SetForegroundWindow();
            open->SetFocus();
            return;
        }
        if (CDockablePane* pane = CreateReportPane(report, frames::ReportEditor::Without)) {
            m_reportEditPanes.push_back(pane);
            pane->SetForegroundWindow();
            pane->SetFocus();
        }
        return;
    }
    case frames::ReportClass::Pdf:
        model.OpenInViewer(*report.get());
        return;
    case frames::ReportClass::Voice: {
        CDialog* dialog = GetReportWindowServices().MakeVoiceReportDialog(report, *this);
        if (dialog == nullptr)
            return;
        // The dialog belongs to the report's study; the list holds a reference to the report
        // for as long as it lists the dialog.
        frames::RegisterFrameDialog(this, dialog,
                                    [report]() { return GetReportModelServices().GetStudyInstanceUid(*report.get()); });
        if (dialog->Create(IDD_VOICE_REPORT_DLG, this)) {
            platform::CenterWindow(dialog->GetSafeHwnd());
            dialog->ShowWindow(SW_SHOW);
        }
        return;
    }
    case frames::ReportClass::Other:
        return;
    }
}

CDockablePane* CGenericFrameWnd::CreateReportPane(const frames::ReportReference& report, frames::ReportEditor editor)
{
    if (!report)
        return nullptr;
    const int id = frames::AllocateReportPaneId();
    if (id < 0) {
        const std::wstring text = LoadStringText(IDS_TOO_MANY_REPORTS);
        MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    ReportWindowServices& windows = GetReportWindowServices();
    CDockablePane* pane = windows.MakeReportPane(report);
    const std::wstring caption = windows.FormatReportTitle(*report.get());
    const CRect initial = frames::DockingRectOf(m_reportPanePlacement);
    if (pane == nullptr || !pane->Create(caption.c_str(), this, initial, TRUE, static_cast<UINT>(id), kReportPaneStyle,
                                         AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_PANE_STYLE)) {
        // The identifier goes back with the pane that could not be made, or it would be lost to
        // the process for good.
        delete pane;
        frames::ReleaseReportPaneId(id);
        return nullptr;
    }
    windows.SetOwnerWindow(*pane, *this);
    if (editor == frames::ReportEditor::With)
        windows.CreateReportEditorWnd(*pane);
    auto* icon =
        static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kReportPaneIcon), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (icon != nullptr)
        pane->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    pane->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);

    CDockablePane* target = m_activeReportPane;
    if (target != nullptr) {
        if (CBaseTabbedPane* group = target->GetParentTabbedPane())
            target = group;
    }
    if (target != nullptr && AttachReportPaneAsTab(pane, target)) {
        RecalcLayout();
    } else {
        const Settings::ReportDockingPaneState& placement = m_reportPanePlacement;
        if (!placement.IsDocked)
            pane->FloatPane(frames::FloatingRectOf(placement), DM_SHOW);
        else
            pane->DockToFrameWindow(frames::DockingEdgeOf(placement), &initial);
        m_activeReportPane = pane;
    }
    pane->SetFocus();
    return pane;
}

bool CGenericFrameWnd::AttachReportPaneAsTab(CDockablePane* pane, CDockablePane* target)
{
    // The class library groups panes only at a docked place: a floating target is docked for a
    // moment, and the group floats again at the target's floating rectangle.
    CPaneFrameWnd* targetFrame = target->GetParentMiniFrame(TRUE);
    CRect floating;
    if (targetFrame != nullptr) {
        targetFrame->GetWindowRect(&floating);
        target->DockToFrameWindow(CBRS_ALIGN_BOTTOM);
    }
    CBaseTabbedPane* group = pane->AttachToTabWnd(target, DM_SHOW, TRUE);
    if (targetFrame != nullptr)
        (group != nullptr ? group : target)->FloatPane(floating, DM_SHOW);
    if (group == nullptr)
        return false;
    pane->ShowPane(TRUE, FALSE, TRUE);
    group->RecalcLayout();
    return true;
}
