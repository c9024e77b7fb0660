#pragma once
// What the frames use of the report windows: the About box, the report edit panes (docking panes of
// the class library that show one report each), their tabbed groups and the voice report dialog.
// Until reports/ registers the subsystem's services at start-up, the About command shows nothing
// and no report opens in a pane or a dialog.
#include "app/core/ServiceSlot.h"
#include "frames/neighbours/ReportModel.h"

#include <memory>
#include <string>

class CBasePane;
class CDialog;
class CDockablePane;
class CGenericFrameWnd;
class CWnd;

class ReportWindowServices {
public:
    virtual ~ReportWindowServices() = default;

    // Shows the About box modally over `parent`.
    virtual void ShowAboutBox(CWnd* parent) = 0;

    // --- Report edit panes and the voice report dialog ----------------------------------------------
    // A new report edit pane object for the report, its window not created yet; null when none
    // can be made.
    [[nodiscard]] virtual CDockablePane* MakeReportPane(const frames::ReportReference& report) = 0;
    // The report a report edit pane shows; empty for any other pane.
    virtual frames::ReportReference GetReport(CBasePane& pane) = 0;
    // Whether the pane is a report edit pane, or a tabbed group of report panes.
    virtual bool IsReportPane(CBasePane& pane) = 0;
    virtual bool IsReportTabbedPane(CBasePane& pane) = 0;
    // The display title of a report: the caption of its pane.
    virtual std::wstring FormatReportTitle(const Report_C& report) = 0;
    // Records the frame's window as the pane's owner window.
    virtual void SetOwnerWindow(CDockablePane& pane, CWnd& owner) = 0;
    // Makes the pane create its report editor window.
    virtual void CreateReportEditorWnd(CDockablePane& pane) = 0;
    // A new voice report dialog object for the report, owned by `owner`, its window not created
    // yet; null when none can be made.
    [[nodiscard]] virtual CDialog* MakeVoiceReportDialog(const frames::ReportReference& report,
                                                         CGenericFrameWnd& owner) = 0;
    // --- The main frame's context menu of the bars ----------------------------------------------
    // Whether the window is the toolbar of a report pane.
    virtual bool IsReportPaneToolbar(CWnd& window) = 0;
    // --- Smart docking --------------------------------------------------------------------------
    // Whether the window is the floating frame of several report panes (its drags show no
    // edge guides).
    virtual bool IsReportMultiPaneFrame(CWnd& window) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives from
// it and overrides only what it answers.
class ReportWindowStandIn : public ReportWindowServices {
public:
    void ShowAboutBox(CWnd*) override {}

    CDockablePane* MakeReportPane(const frames::ReportReference&) override { return nullptr; }
    frames::ReportReference GetReport(CBasePane&) override { return {}; }
    bool IsReportPane(CBasePane&) override { return false; }
    bool IsReportTabbedPane(CBasePane&) override { return false; }
    std::wstring FormatReportTitle(const Report_C&) override { return {}; }
    void SetOwnerWindow(CDockablePane&, CWnd&) override {}
    void CreateReportEditorWnd(CDockablePane&) override {}
    CDialog* MakeVoiceReportDialog(const frames::ReportReference&, CGenericFrameWnd&) override { return nullptr; }
    // The main frame's context menu of the bars.
    bool IsReportPaneToolbar(CWnd&) override { return false; }
    // Smart docking.
    bool IsReportMultiPaneFrame(CWnd&) override { return false; }
};

// Null returns to the stand-in.
void SetReportWindowServices(std::unique_ptr<ReportWindowServices> services);
ReportWindowServices& GetReportWindowServices();
// A test's answers while the override lives.
app::ServiceOverride<ReportWindowServices> OverrideReportWindowServices(ReportWindowServices& services);
