// The tools pane of the tools panel's stand-in: a dockable pane of the class library whose one
// child window fills it in the panel's place. The frame only passes the pane and panel pointers
// through, so the stand-in's objects stand behind those types by address.
#include "frames/neighbours/ToolsPanel.h"

#include "frames/docking/ClassNameLookup.h"
#include "frames/neighbours/StandInEmptyWindow.h"
#include "platform/mfc/docking/CDockablePane.h"

namespace {

// Stands in for the panel: an empty child in the window colour.
class StandInToolsPanel final : public frames::StandInEmptyWindow {};

class StandInToolsPane final : public CDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    void SetPanel(StandInToolsPanel* panel)
    {
        m_panel = panel;
        if (m_panel != nullptr)
            m_panel->FillParent();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = CDockablePane::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && m_panel != nullptr)
            m_panel->FillParent();
        return result;
    }

private:
    StandInToolsPanel* m_panel = nullptr; // the frame destroys the panel before the pane
};

const CRuntimeClass StandInToolsPane::kRuntimeClass =
    RuntimeClassFor<StandInToolsPane, CDockablePane>("StandInToolsPane");

StandInToolsPane& StandInOf(CToolsGenericTab& pane)
{
    return *reinterpret_cast<StandInToolsPane*>(&pane);
}

}

CToolsGenericTab* ToolsPanelStandIn::NewToolsPane()
{
    return reinterpret_cast<CToolsGenericTab*>(new StandInToolsPane);
}

CDockablePane* ToolsPanelStandIn::GetPaneOf(CToolsGenericTab& pane)
{
    return &StandInOf(pane);
}

void ToolsPanelStandIn::SetToolsDialog(CToolsGenericTab& pane, CToolsGenericDlg* dialog)
{
    StandInOf(pane).SetPanel(reinterpret_cast<StandInToolsPanel*>(dialog));
}

void ToolsPanelStandIn::DeleteToolsPane(CToolsGenericTab* pane)
{
    delete reinterpret_cast<StandInToolsPane*>(pane);
}

CToolsGenericDlg* ToolsPanelStandIn::CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId)
{
    auto* panel = new StandInToolsPanel;
    CRect client;
    StandInOf(pane).GetClientRect(&client);
    if (panel->Create(nullptr, L"", WS_CHILD, client, &StandInOf(pane), dialogId) == FALSE) {
        delete panel;
        return nullptr;
    }
    return reinterpret_cast<CToolsGenericDlg*>(panel);
}

CWnd* ToolsPanelStandIn::GetWindowOf(CToolsGenericDlg& dialog)
{
    return reinterpret_cast<StandInToolsPanel*>(&dialog);
}

void ToolsPanelStandIn::DeleteToolsDialog(CToolsGenericDlg* dialog)
{
    delete reinterpret_cast<StandInToolsPanel*>(dialog);
}

bool ToolsPanelStandIn::IsToolsPanel(const CBasePane& pane)
{
    return frames::IsOfClassNamed(&pane, "CToolsGenericTab");
}
