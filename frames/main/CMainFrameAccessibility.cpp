// The main frame's accessible children: the tools panel's sub-dialogs, its own bars, then the
// generic frame's children.
#include "frames/main/CMainFrame.h"

#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"

#include <vector>

namespace {

// Builds the frame's own accessible children as one flat list, which the count and the lookup both
// use, so their numbering agrees. Absent bars and panes are left out, so positions close up
// without gaps. The list is made afresh on each call and owns none of its windows; an index is
// therefore good only until a bar or pane comes or goes. Indexes past the list belong to the base
// class.
std::vector<CWnd*> ListMainFrameChildren(CMainFrame& frame)
{
    std::vector<CWnd*> children;
    ToolsPanelServices& tools = GetToolsPanelServices();
    BarsPaneServices& bars = GetBarsPaneServices();
    // Sub-dialogs come first, so their number shifts the index of every later child.
    if (frame.GetToolsPane() != nullptr && frame.GetToolsDialog() != nullptr) {
        for (CWnd* subDialog : tools.GetSubDialogs(*frame.GetToolsDialog())) {
            if (subDialog != nullptr)
                children.push_back(subDialog);
        }
    }
    if (CBasePane* toolbar = frame.GetMainToolBar(); toolbar != nullptr)
        children.push_back(toolbar);
    if (CExternalToolBar* external = frame.GetExternalToolsBar(); external != nullptr) {
        if (CMFCToolBar* toolbar = bars.GetToolBarOf(*external); toolbar != nullptr)
            children.push_back(toolbar);
    }
    if (CQuickAccessToolbar* quickAccess = frame.GetQuickAccessToolBar(); quickAccess != nullptr) {
        if (CBasePane* pane = bars.GetQuickAccessPane(*quickAccess); pane != nullptr)
            children.push_back(pane);
    }
    if (CToolsGenericTab* toolsPane = frame.GetToolsPane(); toolsPane != nullptr) {
        if (CDockablePane* pane = tools.GetPaneOf(*toolsPane); pane != nullptr)
            children.push_back(pane);
    }
    return children;
}

}

int CMainFrame::GetAccessibleChildCount()
{
    return static_cast<int>(ListMainFrameChildren(*this).size()) + CGenericFrameWnd::GetAccessibleChildCount();
}

CWnd* CMainFrame::GetAccessibleChild(int index)
{
    // Must precede the cast to size_t below, which would turn -1 into a huge index.
    if (index < 0)
        return nullptr;
    const std::vector<CWnd*> own = ListMainFrameChildren(*this);
    if (index < static_cast<int>(own.size()))
        return own[static_cast<std::size_t>(index)];
    // The base class counts from 0 again: with 5 own children, index 7 becomes its child 2.
    return CGenericFrameWnd::GetAccessibleChild(index - static_cast<int>(own.size()));
}
