#pragma once
// Fakes of the report model and the report windows for the report pane tests: reports that
// count their references, report edit panes that are plain dockable panes of the class library,
// and voice report dialogs made from the test program's dialog 10031. Installed while the
// object lives; everything it made is gone when it goes.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/FrameDialogList.h"
#include "frames/neighbours/ReportModel.h"
#include "frames/neighbours/ReportWindows.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockablePane.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A study report of the fake model.
class Report_C {
public:
    Report_C(frames::ReportClass kind, std::string identity, std::string study)
        : kind(kind), identity(std::move(identity)), study(std::move(study))
    {
    }
    const frames::ReportClass kind;
    const std::string identity;
    const std::string study; // empty: the report cannot tell its study
    int references = 0;
};

namespace framestest {

// What the report fakes saw.
struct ReportLog {
    int panesMade = 0;
    int panesDeleted = 0;
    int pdfsOpened = 0;
    int editorsMade = 0;
    std::vector<CWnd*> owners;
    int dialogsMade = 0;
    int dialogsDeleted = 0;
    // Set before a pane or dialog is asked for: whether its window can be created.
    bool paneWindowFails = false;
    bool dialogWindowFails = false;
};

// A report edit pane: a dockable pane of the class library with a counted report.
class FakeReportPane final : public CDockablePane {
public:
    FakeReportPane(ReportLog& log, frames::ReportReference report) : report(std::move(report)), m_log(log)
    {
        ++m_log.panesMade;
    }
    ~FakeReportPane() override
    {
        // As the report panes do: the frame forgets its active pane when that pane goes.
        if (owner != nullptr)
            owner->ForgetActiveReportPane(this);
        ++m_log.panesDeleted;
    }
    BOOL Create(LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                DWORD tabbedStyle, DWORD options) override
    {
        if (m_log.paneWindowFails)
            return FALSE;
        return CDockablePane::Create(caption, parent, rect, hasGripper, id, style, tabbedStyle, options);
    }
    frames::ReportReference report;
    CGenericFrameWnd* owner = nullptr;

private:
    ReportLog& m_log;
};

// A voice report dialog: unregisters itself while it is destroyed, as the dialogs do.
class FakeVoiceDialog final : public CDialog {
public:
    FakeVoiceDialog(ReportLog& log, frames::ReportReference report) : report(std::move(report)), m_log(log)
    {
        ++m_log.dialogsMade;
    }
    ~FakeVoiceDialog() override
    {
        frames::UnregisterFrameDialog(this);
        ++m_log.dialogsDeleted;
    }
    BOOL Create(UINT templateId, CWnd* parent) override
    {
        return m_log.dialogWindowFails ? FALSE : CDialog::Create(templateId, parent);
    }
    frames::ReportReference report;

private:
    ReportLog& m_log;
};

class FakeReportModel final : public ReportModelStandIn {
public:
    frames::ReportClass GetReportClass(const Report_C& report) override { return report.kind; }
    std::string GetIdentity(const Report_C& report) override { return report.identity; }
    std::optional<std::string> GetStudyInstanceUid(const Report_C& report) override
    {
        return report.study.empty() ? std::nullopt : std::optional<std::string>(report.study);
    }
    void OpenInViewer(Report_C&) override { ++m_log->pdfsOpened; }
    void AddReference(Report_C& report) override { ++report.references; }
    void ReleaseReference(Report_C& report) override { --report.references; }

    ReportLog* m_log = nullptr;
};

class FakeReportWindows final : public ReportWindowStandIn {
public:
    explicit FakeReportWindows(ReportLog& log) : m_log(log) {}
    CDockablePane* MakeReportPane(const frames::ReportReference& report) override
    {
        return new FakeReportPane(m_log, report);
    }
    frames::ReportReference GetReport(CBasePane& pane) override
    {
        auto* report = dynamic_cast<FakeReportPane*>(&pane);
        return report != nullptr ? report->report : frames::ReportReference{};
    }
    bool IsReportPane(CBasePane& pane) override { return dynamic_cast<FakeReportPane*>(&pane) != nullptr; }
    bool IsReportTabbedPane(CBasePane& pane) override
    {
        auto* group = dynamic_cast<CBaseTabbedPane*>(&pane);
        if (group == nullptr)
            return false;
        for (CDockablePane* tab : group->GetTabbedPanes()) {
            if (IsReportPane(*tab))
                return true;
        }
        return false;
    }
    std::wstring FormatReportTitle(const Report_C& report) override
    {
        return std::wstring(report.identity.begin(), report.identity.end());
    }
    void SetOwnerWindow(CDockablePane& pane, CWnd& owner) override
    {
        m_log.owners.push_back(&owner);
        static_cast<FakeReportPane&>(pane).owner = dynamic_cast<CGenericFrameWnd*>(&owner);
    }
    void CreateReportEditorWnd(CDockablePane&) override { ++m_log.editorsMade; }
    CDialog* MakeVoiceReportDialog(const frames::ReportReference& report, CGenericFrameWnd&) override
    {
        return new FakeVoiceDialog(m_log, report);
    }

private:
    ReportLog& m_log;
};

// Installs both fakes for its lifetime.
class ReportFakes {
public:
    ReportFakes()
    {
        auto model = std::make_unique<FakeReportModel>();
        model->m_log = &log;
        SetReportModelServices(std::move(model));
        SetReportWindowServices(std::make_unique<FakeReportWindows>(log));
    }
    ~ReportFakes()
    {
        SetReportWindowServices(nullptr);
        SetReportModelServices(nullptr);
    }
    ReportFakes(const ReportFakes&) = delete;
    ReportFakes& operator=(const ReportFakes&) = delete;

    ReportLog log;
};

}
