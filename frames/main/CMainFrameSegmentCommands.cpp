// The main frame's commands on the segments of its working areas: picking panes for sequences
// and synchronisation groups, magic synchronisation, the synchronisation options and the scope
// view operations apply to. The segment and scope managers carry them out; the frame decides
// when a command may run and which pane-pick mode it enters.
#include "frames/main/CMainFrame.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ToolsPanel.h"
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
CSegment* ActiveSegment(CGenericFrameWnd& frame)
{
    IFrameView* view = frame.GetActiveView();
    return view != nullptr ? view->GetFrameSegment() : nullptr;
}

// The active view's segment exists and is no linked pair.
bool ActiveSegmentIsSingle(CGenericFrameWnd& frame)
{
    CSegment* segment = ActiveSegment(frame);
    return segment != nullptr && !GetScreenSegmentServices().IsLinkedPair(*segment);
}

bool PickNeedHolds(PickNeed need, CSegmentManager& manager)
{
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    switch (need) {
    case PickNeed::AnySegment:
        return segments.GetSegmentCount(manager) > 0;
    case PickNeed::TwoShowingImages:
        return segments.HasTwoSegmentsWithImages(manager);
    case PickNeed::SeveralImageSets:
        return segments.HasSegmentWithSeveralImageSets(manager);
    case PickNeed::TwoShowingImagesNoMagic:
        return segments.GetMagicSyncMode(manager) == 0 && segments.HasTwoSegmentsWithImages(manager);
    case PickNeed::SynchronisedNoMagic:
        return segments.GetMagicSyncMode(manager) == 0 && segments.HasSynchronisedSegment(manager);
    }
    return false;
}

void BroadcastScopeChanged()
{
    (void)NotificationManagerHolder::Get().Send(NotificationCode::ScopeChanged, 0, 0, 1);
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
        (void)::SetCapture(m_hWnd);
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
    CSegmentManager* manager = GetExistingSegmentManager();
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
    CSegmentManager* manager = GetExistingSegmentManager();
    if (view == nullptr || manager == nullptr)
        return;
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    CMultipleViewPane* pane = view->GetFramePane();
    if (pane != nullptr && segments.GetMagicSyncMode(*manager) == 0)
        (void)segments.CancelSynchronisation(*manager, *pane, false);
}

void CMainFrame::OnMagicSync(UINT id)
{
    CSegmentManager* manager = GetExistingSegmentManager();
    if (manager == nullptr)
        return;
    const int mode = id == ID_SEGMENT_SYNC_MAGIC_AUTO ? kMagicAutomatic : kMagicManual;
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    // Choosing the other mode while one runs switches to it without stopping first.
    if (segments.GetMagicSyncMode(*manager) == mode)
        segments.StopSynchronisation(*manager);
    else
        segments.StartSynchronisation(*manager, mode, true);
    if (m_pToolsDlg == nullptr)
        return;
    ToolsPanelServices& panel = GetToolsPanelServices();
    CWnd* page = panel.GetSubDialog(*m_pToolsDlg, kDefineLayoutPage);
    if (page != nullptr && ::IsWindow(page->GetSafeHwnd()) != FALSE && ::IsWindowVisible(page->GetSafeHwnd()) != FALSE)
        panel.RefreshSubDialog(*page);
}

void CMainFrame::OnUpdateMagicSync(CCmdUI* cmdUI)
{
    CSegmentManager* manager = GetExistingSegmentManager();
    if (manager == nullptr) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    CSegment* segment = ActiveSegment(*this);
    const bool enabled = segment != nullptr &&
                         (!segments.IsLinkedPair(*segment) || segments.GetPairFlags(*segment) == kCprTransversalPair);
    const int mode = cmdUI->m_nID == ID_SEGMENT_SYNC_MAGIC_AUTO ? kMagicAutomatic : kMagicManual;
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(segments.GetMagicSyncMode(*manager) == mode ? 1 : 0);
}

void CMainFrame::OnSyncAllViews()
{
    Settings::SetSyncAllViews(true);
    if (CSegmentManager* manager = GetExistingSegmentManager(); manager != nullptr)
        GetScreenSegmentServices().ApplySyncOptions(*manager, true, true);
}

void CMainFrame::OnUpdateSyncAllViews(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetSyncAllViews() ? 1 : 0);
}

void CMainFrame::OnSyncFirstViewOnly()
{
    Settings::SetSyncAllViews(false);
    if (CSegmentManager* manager = GetExistingSegmentManager(); manager != nullptr)
        GetScreenSegmentServices().ApplySyncOptions(*manager, true, false);
}

void CMainFrame::OnUpdateSyncFirstViewOnly(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetSyncAllViews() ? 0 : 1);
}

void CMainFrame::OnSyncNearest()
{
    Settings::SetSyncFindNearest(!Settings::GetSyncFindNearest());
    if (CSegmentManager* manager = GetSegmentManager(); manager != nullptr)
        GetScreenSegmentServices().ApplySyncOptions(*manager, false, false);
}

void CMainFrame::OnUpdateSyncNearest(CCmdUI* cmdUI)
{
    cmdUI->Enable(Settings::GetSyncAllViews() ? TRUE : FALSE);
    cmdUI->SetCheck(Settings::GetSyncFindNearest() ? 1 : 0);
}

// --- Scope ----------------------------------------------------------------------------------------

void CMainFrame::OnScope(UINT id)
{
    CScopeManager* manager = GetScopeManager();
    if (manager == nullptr)
        return;
    // The receivers hear of it even when the scope stays: the status bar follows the command.
    GetScreenSegmentServices().SetScope(*manager, static_cast<int>(id - ID_SCOPE_SEGMENT));
    BroadcastScopeChanged();
}

void CMainFrame::OnUpdateScope(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    CScopeManager* manager = GetScopeManager();
    const int scope = static_cast<int>(cmdUI->m_nID - ID_SCOPE_SEGMENT);
    cmdUI->SetRadio(manager != nullptr && GetScreenSegmentServices().GetScope(*manager) == scope ? TRUE : FALSE);
}

void CMainFrame::OnStatusBarScope()
{
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(GetStatusBar().FindByID(ID_STATUSBAR_SCOPE));
    if (combo == nullptr || combo->GetCurSel() < 0)
        return;
    const int scope = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
    CScopeManager* manager = GetScopeManager();
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    if (manager == nullptr || segments.GetScope(*manager) == scope)
        return;
    segments.SetScope(*manager, scope);
    BroadcastScopeChanged();
}
