// The commands that bring a page of the docked tools panel into view instead of acting on a
// view, and ID_VIEW_PROPERTY, which picks the page for the kind of the selected view.
#include "frames/main/CMainFrame.h"

#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Each command and the identifier of its sub-dialog: the page bit in the high half, the index
// within the page in the low half.
constexpr std::array<std::pair<UINT, UINT>, 10> kToolsPageSubDialogs{{
    {ID_TUNE_IMG, 0x10001}, // "WL"
    {ID_ZOOM_IMG, 0x10002}, // "ZOOM"
    {ID_PLAY_IMG, frames::kCine1SubDialogId},
    {ID_SECTION_SER, 0x80001},       // "MPR"
    {ID_MIP, 0x80002},               // "MIP"
    {ID_REPROJECTION, 0x80003},      // "DRR"
    {ID_PLANNING_FUSION, 0x200001},  // "FUSION"
    {ID_3D, 0x400001},               // "_3D"
    {ID_IMAGE_DSA_DIALOG, 0x800001}, // "DSA"
    {ID_PLANNING_VOI, 0x2000001},    // "ROI"
}};

// The tools-page command for a view of the kind, or 0. A fusion section view also holds the
// section bits and so gets the sections page, which holds its controls.
constexpr UINT PropertyPageCommand(std::uint32_t kind)
{
    if (frames::HasViewTypeBits(kind, frames::ViewType::Section))
        return ID_SECTION_SER;
    if (frames::HasViewTypeBits(kind, frames::ViewType::ThreeD))
        return ID_3D;
    if (frames::HasViewTypeBits(kind, frames::ViewType::FusionImage) ||
        frames::HasViewTypeBits(kind, frames::ViewType::FusionSection))
        return ID_PLANNING_FUSION;
    return 0;
}

}

void CMainFrame::OnToolsPageCommand(UINT id)
{
    if (m_pToolsDlg == nullptr)
        return;
    const auto entry = std::find_if(kToolsPageSubDialogs.begin(), kToolsPageSubDialogs.end(),
                                    [id](const std::pair<UINT, UINT>& candidate) { return candidate.first == id; });
    if (entry == kToolsPageSubDialogs.end())
        return;
    ToolsPanelServices& tools = GetToolsPanelServices();
    // A floating sub-dialog shows where it floats: the pane stays as the user left it.
    if (CWnd* subDialog = tools.GetSubDialog(*m_pToolsDlg, entry->second);
        subDialog != nullptr && !tools.HasFloatingFrame(*subDialog))
        ShowToolsPane(true);
    tools.ActivateSubDialog(*m_pToolsDlg, entry->second);
}

void CMainFrame::OnViewProperty()
{
    // The active view is the selected view of the active pane.
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    const UINT command = PropertyPageCommand(view->GetViewType());
    if (command == 0)
        return;
    // The page belongs to the tools panel of the application's main window.
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); main != nullptr)
        main->OnToolsPageCommand(command);
}

void CMainFrame::OnUpdateViewProperty(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    cmdUI->Enable(view != nullptr && PropertyPageCommand(view->GetViewType()) != 0 ? TRUE : FALSE);
}
