/*
 * Runs the window of a working area, which owns its panes by id, one colour palette for each pane
 * and a tree of layout nodes that name panes by id. Creation makes the edge controls, resets the
 * panes, registers for notifications and announces the area; destruction undoes this and announces
 * it again. The nodes, the pane map, the palette map and the maximised id refer to one another, so
 * panes should be made and removed through CreatePane and DestroyPane, which keep the two maps and
 * that id in step. Notifications update the scroll bars, the views and the splitter state.
 */
#include "workspace/areas/CWorkingAreaWnd.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "settings/ViewToolSettings.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/segments/ISegmentView.h"

#include <utility>

namespace {

// The style of the pane and palette windows: child, visible, clipping their children.
constexpr DWORD kAreaChildStyle = 0x52000000;
constexpr UINT kAreaChildId = 0xFFFFFFFF;
// A WM_SETCURSOR as a mouse move over the client area would send it.
constexpr LPARAM kClientMouseMoveCursor = 0x2000001;

// Without a main frame no quick tool counts as active.
bool MainFrameQuickToolActive()
{
    const auto* mainFrame = FindApplicationMainFrame();
    return mainFrame != nullptr && mainFrame->quickToolActive;
}

}

const MessageMap* CWorkingAreaWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CWorkingAreaWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CWorkingAreaWnd::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CWorkingAreaWnd::OnSize>(),
        WindowMessageEntry<WM_ERASEBKGND, &CWorkingAreaWnd::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CWorkingAreaWnd::OnPaint>(),
        // (the edges messages)
        WindowMessageEntry<WM_VSCROLL, &CWorkingAreaWnd::OnVScroll>(),
        WindowMessageEntry<WM_HSCROLL, &CWorkingAreaWnd::OnHScroll>(),
        MessageEntry<WM_MOUSEHWHEEL, &CWorkingAreaWnd::OnMouseHWheel>(),
        CommandEntry<CWorkingAreaWnd::kDimensionRowTargetId, &CWorkingAreaWnd::OnDimensionRowTarget>(),
        CommandEntry<CWorkingAreaWnd::kDimensionSwitchButtonId, &CWorkingAreaWnd::OnDimensionSwitch>(),
        // (end of the edges messages)

        // (the splitters messages)
        WindowMessageEntry<WM_LBUTTONDOWN, &CWorkingAreaWnd::OnLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CWorkingAreaWnd::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONUP, &CWorkingAreaWnd::OnLButtonUp>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CWorkingAreaWnd::OnLButtonDblClk>(),
        WindowMessageEntry<WM_SETCURSOR, &CWorkingAreaWnd::OnSetCursor>(),
        WindowMessageEntry<WM_CANCELMODE, &CWorkingAreaWnd::OnCancelMode>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CWorkingAreaWnd::OnCaptureChanged>(),
        // (end of the splitters messages)
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CWorkingAreaWnd::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CWorkingAreaWnd::OnMouseModeChanged>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CWorkingAreaWnd::OnEscapeKeyDown>(NotificationCode::EscapeKeyDown),
        NotificationEntry<&CWorkingAreaWnd::OnScrollStateChanged>(NotificationCode::SubtractionChanged),
        NotificationEntry<&CWorkingAreaWnd::OnSegmentChanged>(NotificationCode::SegmentImagesChanged),
        NotificationEntry<&CWorkingAreaWnd::OnScrollStateChanged>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CWorkingAreaWnd::OnOptionsChanged>(NotificationCode::OptionsChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CWorkingAreaWnd::CWorkingAreaWnd(std::int32_t paneTag, std::int32_t paneKind) : m_paneTag(paneTag), m_paneKind(paneKind)
{
    SetControlName(L"WorkingArea");
    SetControlNameFlag(true);
}

CWorkingAreaWnd::~CWorkingAreaWnd()
{
    // For an object deleted while still registered; after a normal window destruction the flag is
    // already false.
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
}

int CWorkingAreaWnd::OnCreate(CREATESTRUCTW*)
{
    // The default handling comes first, and its refusal ends the creation before any child window
    // is made.
    if (Default() == -1)
        return -1;
    // The area's own scroll bars never show: its edge controls are windows of their own.
    ShowScrollBar(SB_BOTH, FALSE);
    Invalidate(TRUE);
    // (the edges creation)
    if (!CreateEdgeControls())
        return -1;
    // (end of the edges creation)

    m_rootNodeId = -1;
    ResetPanes(true);

    // Comes after the panes, so that a notification does not meet an area that is only half built.
    if (!m_registered)
        m_registered = NotificationManagerHolder::Get().Register(*this);
    // The address is sent as a CWorkingAreaWnd, so receivers must cast it back to that type and
    // not to one of its bases.
    NotificationManagerHolder::Get().Send(NotificationCode::WorkingAreasChanged, reinterpret_cast<UINT_PTR>(this));

    // A layout-edit tool chosen before the area existed shows its cursor and preview at once.
    if (IsLayoutEditMode(GetFrameMouseMode())) {
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), kClientMouseMoveCursor);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // GetCursorPos answers in screen coordinates, while WM_MOUSEMOVE carries client ones. They
        // are negative when the cursor is left of or above the area, and the WORD casts below keep
        // those bits.
        ScreenToClient(&cursor);
        const auto position = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
        SendMessage(WM_MOUSEMOVE, 0, position);
        m_splitterHandler.SetState(CSplitterHandler::State::Preview);
    }
    return 0;
}

void CWorkingAreaWnd::OnDestroy()
{
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        m_registered = false;
    }
    // The nodes go before the panes they name, so the tree holds no id of a pane already
    // destroyed.
    m_nodes.clear();
    m_maximizedPaneId = -1;
    while (!m_panes.empty()) {
        // Fetched anew in each round, because erasing an entry invalidates the iterator to it.
        const auto first = m_panes.begin();
        // DestroyPane returns without erasing when an entry holds no pane, so such an entry is
        // erased here; otherwise the loop would not end.
        if (first->second)
            DestroyPane(first);
        else
            m_panes.erase(first);
    }
    // Sent when the panes are gone but the window handle still exists.
    NotificationManagerHolder::Get().Send(NotificationCode::WorkingAreasChanged, reinterpret_cast<UINT_PTR>(this));
    Default();
}

BOOL CWorkingAreaWnd::OnEraseBkgnd(HDC)
{
    // The panes and the background painting cover the whole client area.
    return TRUE;
}

std::int32_t CWorkingAreaWnd::NextPaneId()
{
    // Counted without overflow: past the largest id the counter wraps to the smallest. 0 is
    // never an id, -1 means "no pane" (and a failed creation), and once the counter has wrapped
    // an id still in use would replace, and so destroy, a live pane: all three are skipped.
    do {
        // The sum is made unsigned, where overflow is defined: after 2147483647 comes 0x80000000,
        // which is -2147483648 as a signed id.
        const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_lastPaneId) + 1U);
        // Counting up from -2 gives -1, which the loop condition rejects; the next round gives 0,
        // which becomes 1 here.
        m_lastPaneId = next == 0 ? 1 : next;
    } while (m_lastPaneId == -1 || m_panes.contains(m_lastPaneId));
    return m_lastPaneId;
}

// On failure the answer is -1 with a null pane, and neither map has been touched: the unique_ptrs
// delete what was made so far. On success the area owns the pane and the caller gets a plain
// pointer that is valid until DestroyPane.
std::int32_t CWorkingAreaWnd::CreatePane(CMultipleViewPane*& pane)
{
    pane = nullptr;
    auto made = std::make_unique<CMultipleViewPane>(m_paneTag, m_paneKind);
    std::unique_ptr<IColorPaletteView> palette = CreateColorPaletteView(*made);
    if (!palette)
        return -1;
    const std::int32_t id = NextPaneId();
    // Set before the window is made, so the pane already knows its area while its creation
    // messages run.
    made->SetWorkingArea(this);
    // A pane without its window would break every later placement and grid change: it is
    // dropped as one whose palette could not be made.
    if (made->Create(nullptr, L"", kAreaChildStyle, CRect(0, 0, 0, 0), this, kAreaChildId) == FALSE)
        return -1;
    made->SetOwnerFrame(GetParentFrame());
    // Gives a pane that has no cells yet a single one; a grid it already has is left alone.
    if (made->GetColumns() == 0 || made->GetRows() == 0)
        made->SetGrid(1, 1);
    made->SelectView(-1);
    // Taken before the move, which leaves made empty. The address is also the key of the palette
    // map.
    CMultipleViewPane* const created = made.get();
    m_panes[id] = std::move(made);
    // A palette whose window could not be made still goes into the map; GetColorPalette tests the
    // handle and answers null for it.
    palette->GetWnd().Create(nullptr, L"", kAreaChildStyle, CRect(0, 0, 20, 20), this, kAreaChildId);
    m_colorPalettes[created] = std::move(palette);
    pane = created;
    return id;
}

void CWorkingAreaWnd::DestroyPane(std::map<std::int32_t, std::unique_ptr<CMultipleViewPane>>::iterator position)
{
    if (position == m_panes.end() || !position->second)
        return;
    // The pane's window is destroyed while the object is still in the map, so code that runs
    // during the destruction can still find the pane by id.
    CMultipleViewPane* const pane = position->second.get();
    if (pane->GetSafeHwnd() != nullptr)
        pane->DestroyWindow();
    // The palette goes before its pane, since it was created with a reference to that pane and is
    // found by its address.
    if (const auto palette = m_colorPalettes.find(pane); palette != m_colorPalettes.end()) {
        if (palette->second && palette->second->GetWnd().GetSafeHwnd() != nullptr)
            palette->second->GetWnd().DestroyWindow();
        m_colorPalettes.erase(palette);
    }
    // The placement would otherwise park every pane beside a maximised one that is gone.
    if (position->first == m_maximizedPaneId)
        m_maximizedPaneId = -1;
    // Last, as this deletes the pane and ends the life of position, whose id is read just above.
    m_panes.erase(position);
}

// An unknown id is ignored.
void CWorkingAreaWnd::DestroyPaneById(std::int32_t id)
{
    if (const auto position = m_panes.find(id); position != m_panes.end())
        DestroyPane(position);
}

CMultipleViewPane* CWorkingAreaWnd::FindPane(std::int32_t id) const
{
    const auto position = m_panes.find(id);
    return position != m_panes.end() ? position->second.get() : nullptr;
}

CMultipleViewPane* CWorkingAreaWnd::GetMaximizedPane() const
{
    // An id whose pane no longer exists also gives null, through FindPane.
    return m_maximizedPaneId != -1 ? FindPane(m_maximizedPaneId) : nullptr;
}

void CWorkingAreaWnd::GetPanes(std::vector<CMultipleViewPane*>& panes) const
{
    // Replaces what the caller's list held. The panes come in ascending id order, which need not
    // be their order on the screen.
    panes.clear();
    for (const auto& [id, pane] : m_panes) {
        if (pane)
            panes.push_back(pane.get());
    }
}

void CWorkingAreaWnd::GetPanes(std::vector<ISegmentPane*>& panes) const
{
    // Unlike the overload above this one adds to the list, so a caller can gather the panes of
    // several areas and has to empty the list itself.
    for (const auto& [id, pane] : m_panes) {
        if (pane)
            panes.push_back(pane.get());
    }
}

void CWorkingAreaWnd::GetPanesInLayoutOrder(std::vector<CMultipleViewPane*>& panes) const
{
    // Depth first with an explicit stack; the cells are pushed last first so that they come off
    // row by row, left to right.
    std::vector<std::int32_t> stack{m_rootNodeId};
    while (!stack.empty()) {
        const std::int32_t id = stack.back();
        stack.pop_back();
        // An id without a node is passed over, so an empty tree adds nothing and the caller's list
        // stays as it was.
        const auto node = m_nodes.find(id);
        if (node == m_nodes.end())
            continue;
        if (node->second.paneId != -1) {
            if (CMultipleViewPane* pane = FindPane(node->second.paneId))
                panes.push_back(pane);
        }
        const auto& cells = node->second.cells;
        // With the rows {2, 3} and {4} the ids are pushed as 4, 3, 2 and come off as 2, 3, 4. A
        // cell's whole subtree is finished before the next cell is taken.
        for (auto row = cells.rbegin(); row != cells.rend(); ++row) {
            for (auto cell = row->rbegin(); cell != row->rend(); ++cell)
                stack.push_back(*cell);
        }
    }
}

IColorPaletteView* CWorkingAreaWnd::GetColorPalette(const CMultipleViewPane* pane, bool onlyWhenShown) const
{
    // The setting counts only with onlyWhenShown; without it a palette is found even while
    // palettes are switched off.
    if (pane == nullptr || (onlyWhenShown && !Settings::GetWorkingAreaColorPaletteShowColorPalette()))
        return nullptr;
    const auto palette = m_colorPalettes.find(pane);
    if (palette == m_colorPalettes.end() || !palette->second || palette->second->GetWnd().GetSafeHwnd() == nullptr)
        return nullptr;
    return palette->second.get();
}

CMultipleViewPane* CWorkingAreaWnd::FindPaneWithSelection() const
{
    // When several panes have a selected view, the one with the lowest id wins.
    for (const auto& [id, pane] : m_panes) {
        if (pane && pane->GetSelectedView() != nullptr)
            return pane.get();
    }
    return nullptr;
}

INT_PTR CWorkingAreaWnd::OnMouseModeChanged(UINT_PTR oldMode, UINT_PTR newMode)
{
    const auto before = static_cast<std::int32_t>(oldMode);
    const auto after = static_cast<std::int32_t>(newMode);
    if (MainFrameQuickToolActive())
        m_splitterHit = SplitterHit{};
    // A change of mode gives up a running drag and forgets the splitter it had hold of.
    if (m_splitterHandler.IsDragging()) {
        m_splitterHandler.SetState(CSplitterHandler::State::Idle);
        m_splitterHit = SplitterHit{};
    }
    if (IsLayoutEditMode(after)) {
        ClearEditTargets();
        if (GetSafeHwnd() != nullptr)
            SendMessage(WM_SETCURSOR, 0, kClientMouseMoveCursor);
    }
    // The state follows only a step into or out of layout editing. Going from one edit mode to
    // another meets neither branch.
    if (IsLayoutEditMode(before) && !IsLayoutEditMode(after))
        m_splitterHandler.SetState(CSplitterHandler::State::Idle);
    else if (!IsLayoutEditMode(before) && IsLayoutEditMode(after))
        m_splitterHandler.SetState(CSplitterHandler::State::Preview);
    return 0;
}

INT_PTR CWorkingAreaWnd::OnEscapeKeyDown(UINT_PTR, UINT_PTR)
{
    EndLayoutEditMode();
    return 0;
}

INT_PTR CWorkingAreaWnd::OnScrollStateChanged(UINT_PTR, UINT_PTR)
{
    UpdateScrollBars();
    return 0;
}

INT_PTR CWorkingAreaWnd::OnSegmentChanged(UINT_PTR segment, UINT_PTR)
{
    const CMultipleViewPane* pane = FindPaneWithSelection();
    const ISegmentView* view = pane != nullptr ? pane->GetSelectedView() : nullptr;
    // Only the segment in the selected view matters to the scroll bars. A view without a segment
    // would compare equal to 0, so 0 is ruled out first.
    if (view != nullptr && segment != 0 && reinterpret_cast<UINT_PTR>(view->GetSegment()) == segment)
        UpdateScrollBars();
    return 0;
}

INT_PTR CWorkingAreaWnd::OnOptionsChanged(UINT_PTR, UINT_PTR)
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
    // The panes are child windows with content of their own, so they are told to redraw one by
    // one; invalidating the area does not do that for them.
    for (const auto& [id, pane] : m_panes) {
        if (pane)
            pane->RedrawViews(true);
    }
    return 0;
}
