// The tools pane of the tools panel's stand-in: a dockable pane of the class library whose one
// child window fills it in the panel's place. The frame holds the pane and the panel by opaque
// handles, by which the stand-in finds its own windows again.
#include "frames/neighbours/ToolsPanel.h"

#include "frames/docking/ClassNameLookup.h"
#include "frames/neighbours/StandInEmptyWindow.h"
#include "frames/neighbours/StandInHandles.h"
#include "platform/mfc/docking/CDockablePane.h"

#include <memory>

namespace {

class StandInToolsPane;
class StandInToolsPanel;
using PaneHandles = frames::StandInHandles<CToolsGenericTab, StandInToolsPane>;
using PanelHandles = frames::StandInHandles<CToolsGenericDlg, StandInToolsPanel>;

PaneHandles& Panes()
{
    // Never destroyed: a window object may go after the program's statics.
    static auto* panes = new PaneHandles;
    return *panes;
}

PanelHandles& Panels()
{
    // Never destroyed: a window object may go after the program's statics.
    static auto* panels = new PanelHandles;
    return *panels;
}

// Stands in for the panel: an empty child in the window colour.
class StandInToolsPanel final : public frames::StandInEmptyWindow {
public:
    ~StandInToolsPanel() override { Panels().Forget(*this); }
};

class StandInToolsPane final : public CDockablePane {
public:
    ~StandInToolsPane() override { Panes().Forget(*this); }

    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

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

}

CToolsGenericTab* ToolsPanelStandIn::NewToolsPane()
{
    return Panes().Add(*new StandInToolsPane);
}

CDockablePane* ToolsPanelStandIn::GetPaneOf(CToolsGenericTab& pane)
{
    return Panes().Find(&pane);
}

void ToolsPanelStandIn::SetToolsDialog(CToolsGenericTab& pane, CToolsGenericDlg* dialog)
{
    if (StandInToolsPane* standIn = Panes().Find(&pane))
        standIn->SetPanel(dialog != nullptr ? Panels().Find(dialog) : nullptr);
}

void ToolsPanelStandIn::DeleteToolsPane(CToolsGenericTab* pane)
{
    delete Panes().Find(pane);
}

CToolsGenericDlg* ToolsPanelStandIn::CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId)
{
    StandInToolsPane* parent = Panes().Find(&pane);
    if (parent == nullptr)
        return nullptr;
    auto panel = std::make_unique<StandInToolsPanel>();
    CRect client;
    parent->GetClientRect(&client);
    if (panel->Create(nullptr, L"", WS_CHILD, client, parent, dialogId) == FALSE)
        return nullptr;
    return Panels().Add(*panel.release());
}

CWnd* ToolsPanelStandIn::GetWindowOf(CToolsGenericDlg& dialog)
{
    return Panels().Find(&dialog);
}

void ToolsPanelStandIn::DeleteToolsDialog(CToolsGenericDlg* dialog)
{
    delete Panels().Find(dialog);
}

bool ToolsPanelStandIn::IsToolsPanel(const CBasePane& pane)
{
    return frames::IsOfClassNamed(&pane, "CToolsGenericTab");
}
