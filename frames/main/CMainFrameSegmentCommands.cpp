// The main frame's commands on the segments of its working areas: picking panes for sequences
// and synchronisation groups, magic synchronisation, the synchronisation options and the scope
// view operations apply to. The segment and scope managers carry them out; the frame decides
// when a command may run and which pane-pick mode it enters.
#include "frames/main/CMainFrame.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameScopeManager.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/BehaviourSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// What a pane-pick command needs of the segment manager besides an active view.
enum class PickNeed {
    AnySegment,              // at least one segment
    TwoShowingImages,        // two segments show images
    SeveralImageSets,        // a segment holds more than one image set
    TwoShowingImagesNoMagic, // as TwoShowingImages, with magic synchronisation off
    SynchronisedNoMagic,     // a segment in a synchronisation group, magic synchronisation off
};

struct PanePickCommand {
    UINT id;
    int viewMode;
    PickNeed need;
};

constexpr std::array<PanePickCommand, 7> kPanePickCommands{{
    {ID_SQ_IDENTIFY, frames::VM_IDENTIFY_SEQUENCE, PickNeed::AnySegment},
    {ID_SQ_LINK, frames::VM_LINK_SEQUENCE, PickNeed::TwoShowingImages},
    {ID_SQ_UNLINK_REMOVE, frames::VM_REMOVE_SEQUENCE, PickNeed::SeveralImageSets},
    {ID_SQ_UNLINK_SPLIT, frames::VM_SPLIT_SEQUENCE, PickNeed::SeveralImageSets},
    {ID_SYNC_AUTO, frames::VM_CREATE_AUTO_SYNC, PickNeed::TwoShowingImagesNoMagic},
    {ID_SYNC_MAN, frames::VM_CREATE_MANUAL_SYNC, PickNeed::TwoShowingImagesNoMagic},
    {ID_SYNC_DELETE, frames::VM_DELETE_SYNC, PickNeed::SynchronisedNoMagic},
}};

const PanePickCommand* FindPanePickCommand(UINT id)
{
    const auto* found = std::find_if(kPanePickCommands.begin(), kPanePickCommands.end(),
                                     [id](const PanePickCommand& command) { return command.id == id; });
    return found != kPanePickCommands.end() ? found : nullptr;
}

bool IsPanePickViewMode(int mode)
{
    return std::any_of(kPanePickCommands.begin(), kPanePickCommands.end(),
                       [mode](const PanePickCommand& command) { return command.viewMode == mode; });
}

// The magic synchronisation modes of the two commands.
constexpr int kMagicAutomatic = 1;
constexpr int kMagicManual = 2;
// The curved-reformation transversal pair, a linked pair the magic synchronisation may join.
constexpr std::uint32_t kCprTransversalPair = 7;
// The define-layout page of the tools panel, which shows the magic synchronisation.
constexpr UINT kDefineLayoutPage = 0x20001;

// The segment of the active view, or null without either.
IFrameSegment* ActiveSegment(CGenericFrameWnd& frame)
{
    IFrameView* view = frame.GetActiveView();
    return view != nullptr ? view->GetFrameSegment() : nullptr;
}

// The active view's segment exists and is no linked pair.
bool ActiveSegmentIsSingle(CGenericFrameWnd& frame)
{
    IFrameSegment* segment = ActiveSegment(frame);
    return segment != nullptr && !GetScreenSegmentServices().IsLinkedPair(*segment);
}

bool PickNeedHolds(PickNeed need, IFrameSegmentManager& manager)
{
    switch (need) {
    case PickNeed::AnySegment:
        return manager.GetSegmentCount() > 0;
    case PickNeed::TwoShowingImages:
        return manager.HasTwoSegmentsWithImages();
    case PickNeed::SeveralImageSets:
        return GetScreenSegmentServices().HasSegmentWithSeveralImageSets(manager);
    case PickNeed::TwoShowingImagesNoMagic:
        return manager.GetSynchronisationMode() == 0 && manager.HasTwoSegmentsWithImages();
    case PickNeed::SynchronisedNoMagic:
        return manager.GetSynchronisationMode() == 0 && manager.HasSynchronisedSegments();
    }
    return false;
}

void BroadcastScopeChanged()
{
    NotificationManagerHolder::Get().Send(NotificationCode::ScopeChanged, 0, 0, 1);
}

}

// --- The pane-pick mode ---------------------------------------------------------------------------

void CMainFrame::BeginPanePick(int viewMode)
{
    if (!IsPanePickViewMode(viewMode)) {
        m_bPanePickMode = false;
        return;
    }
    m_bPanePickMode = true;
    SetViewMode(GetActiveView(), viewMode);
    MarkPickablePanes(nullptr);
    if (m_hWnd != nullptr && ::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
}

void CMainFrame::OnPanePickCommand(UINT id)
{
    if (const PanePickCommand* command = FindPanePickCommand(id); command != nullptr)
        BeginPanePick(command->viewMode);
}

void CMainFrame::OnUpdatePanePickCommand(CCmdUI* cmdUI)
{
    const PanePickCommand* command = FindPanePickCommand(cmdUI->m_nID);
    if (command == nullptr)
        return;
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    bool enabled = manager != nullptr && GetActiveView() != nullptr && PickNeedHolds(command->need, *manager);
    if (enabled && command->need != PickNeed::AnySegment)
        enabled = ActiveSegmentIsSingle(*this);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(GetViewMode() == command->viewMode ? 1 : 0);
}

// --- Synchronisation ------------------------------------------------------------------------------

void CMainFrame::OnSyncCancel()
{
    IFrameView* view = GetActiveView();
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    if (view == nullptr || manager == nullptr)
        return;
    IFramePane* pane = view->GetFramePane();
    if (pane != nullptr && manager->GetSynchronisationMode() == 0)
        manager->RemovePaneFromSynchronisation(*pane, false);
}

void CMainFrame::OnMagicSync(UINT id)
{
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    if (manager == nullptr)
        return;
    const int mode = id == ID_SEGMENT_SYNC_MAGIC_AUTO ? kMagicAutomatic : kMagicManual;
    // Choosing the other mode while one runs switches to it without stopping first.
    if (manager->GetSynchronisationMode() == static_cast<std::uint32_t>(mode))
        manager->StopSynchronisation();
    else
        manager->StartMagicSynchronisation(mode, true);
    if (m_pToolsDlg == nullptr)
        return;
    ToolsPanelServices& panel = GetToolsPanelServices();
    CWnd* page = panel.GetSubDialog(*m_pToolsDlg, kDefineLayoutPage);
    if (page != nullptr && ::IsWindow(page->GetSafeHwnd()) != FALSE && ::IsWindowVisible(page->GetSafeHwnd()) != FALSE)
        panel.RefreshSubDialog(*page);
}

void CMainFrame::OnUpdateMagicSync(CCmdUI* cmdUI)
{
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    if (manager == nullptr) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    IFrameSegment* segment = ActiveSegment(*this);
    const bool enabled = segment != nullptr &&
                         (!segments.IsLinkedPair(*segment) || segments.GetPairFlags(*segment) == kCprTransversalPair);
    const int mode = cmdUI->m_nID == ID_SEGMENT_SYNC_MAGIC_AUTO ? kMagicAutomatic : kMagicManual;
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(manager->GetSynchronisationMode() == static_cast<std::uint32_t>(mode) ? 1 : 0);
}

void CMainFrame::OnSyncAllViews()
{
    Settings::SetSyncAllViews(true);
    if (IFrameSegmentManager* manager = GetExistingSegmentManager(); manager != nullptr)
        manager->ApplySyncViewsMode(true, true);
}

void CMainFrame::OnUpdateSyncAllViews(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetSyncAllViews() ? 1 : 0);
}

void CMainFrame::OnSyncFirstViewOnly()
{
    Settings::SetSyncAllViews(false);
    if (IFrameSegmentManager* manager = GetExistingSegmentManager(); manager != nullptr)
        manager->ApplySyncViewsMode(true, false);
}

void CMainFrame::OnUpdateSyncFirstViewOnly(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetSyncAllViews() ? 0 : 1);
}

void CMainFrame::OnSyncNearest()
{
    Settings::SetSyncFindNearest(!Settings::GetSyncFindNearest());
    if (IFrameSegmentManager* manager = GetSegmentManager(); manager != nullptr)
        manager->ApplySyncViewsMode(false, false);
}

void CMainFrame::OnUpdateSyncNearest(CCmdUI* cmdUI)
{
    cmdUI->Enable(Settings::GetSyncAllViews() ? TRUE : FALSE);
    cmdUI->SetCheck(Settings::GetSyncFindNearest() ? 1 : 0);
}

// --- Scope ----------------------------------------------------------------------------------------

void CMainFrame::OnScope(UINT id)
{
    IFrameScopeManager* manager = GetScopeManager();
    if (manager == nullptr)
        return;
    // The receivers hear of it even when the scope stays: the status bar follows the command.
    manager->SetScopeType(static_cast<ScopeType>(id - ID_SCOPE_SEGMENT));
    BroadcastScopeChanged();
}

void CMainFrame::OnUpdateScope(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    IFrameScopeManager* manager = GetScopeManager();
    const auto scope = static_cast<ScopeType>(cmdUI->m_nID - ID_SCOPE_SEGMENT);
    cmdUI->SetRadio(manager != nullptr && manager->GetScopeType() == scope ? TRUE : FALSE);
}

void CMainFrame::OnStatusBarScope()
{
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(GetStatusBar().FindByID(ID_STATUSBAR_SCOPE));
    if (combo == nullptr || combo->GetCurSel() < 0)
        return;
    const auto scope = static_cast<ScopeType>(combo->GetItemData(combo->GetCurSel()));
    IFrameScopeManager* manager = GetScopeManager();
    if (manager == nullptr || manager->GetScopeType() == scope)
        return;
    manager->SetScopeType(scope);
    BroadcastScopeChanged();
}
