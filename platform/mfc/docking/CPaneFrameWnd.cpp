/*
 * Runs the popup window that holds floating panes, painting its own border, caption and close
 * button in the non-client area. CreateEx records the owner frame and joins its docking manager;
 * WM_DESTROY leaves it, and PostNcDestroy drops the panes and may delete the object. The pane list
 * m_panes decides border width, title, minimum size and visibility, so adding or removing a pane
 * recomputes the frame. RepositionCaptionButtons rebuilds the button list that hit testing, hover
 * tracking and drawing then read. WindowProc ties these together: it turns mouse messages into
 * button presses, closing, or drags run by PaneDragLoop.
 */
#include "platform/mfc/docking/CPaneFrameWnd.h"

#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/bars/CMFCBaseToolBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/mfc/docking/CSmartDockingManager.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/docking/PaneDragLoop.h"
#include "platform/base/SystemInfo.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <mutex>
#include <utility>

const CRuntimeClass CPaneFrameWnd::kRuntimeClass = CreatableRuntimeClassFor<CPaneFrameWnd, CWnd>("CPaneFrameWnd");
// Stored layouts name it; loading makes it again by that name.
const bool g_paneFrameListed = AfxClassInit(&CPaneFrameWnd::kRuntimeClass);

const UINT AFX_WM_CHECKEMPTYMINIFRAME = RegisterWindowMessageW(L"MSG_CHECKEMPTYMINIFRAME");

namespace {

// Stored layouts name floating frames: the class is made by its name.
const bool g_paneFrameListed = AfxClassInit(&CPaneFrameWnd::kRuntimeClass);

// The tool id of the close button in the caption's tip.
constexpr UINT_PTR kCloseTipId = 1;

// Built on first use, so a pane listed during another file's static initialisation still finds a
// working lock.
std::mutex& GlobalPaneLock()
{
    static std::mutex lock;
    return lock;
}

// Holds plain pointers and owns none of the panes. Take GlobalPaneLock before calling this and
// keep it while the reference or an iterator is in use.
std::vector<CBasePane*>& GlobalPanes()
{
    static std::vector<CBasePane*> panes;
    return panes;
}

// The space around the caption's text, before the display scale.
constexpr int kFrameCaptionMargin = 4;
}

CPaneFrameWnd::CPaneFrameWnd() = default;

UINT CPaneFrameWnd::GetCheckEmptyMessage()
{
    // Windows gives the same number for the same string, so this equals
    // AFX_WM_CHECKEMPTYMINIFRAME. The local static serves callers that run before that global is
    // set.
    static const UINT message = RegisterWindowMessageW(L"MSG_CHECKEMPTYMINIFRAME");
    return message;
}

CPaneFrameWnd::~CPaneFrameWnd()
{
    // The object is being deleted while its window still lives. DestroyWindow runs PostNcDestroy,
    // which would delete the object a second time if m_bAutoDelete were still set.
    if (m_hWnd != nullptr) {
        m_bAutoDelete = FALSE;
        DestroyWindow();
    }
    CTooltipManager::DeleteToolTip(m_pToolTip);
}

CWnd* CPaneFrameWnd::GetDockSiteFrameWnd() const
{
    // The kept pointer is compared and never followed. It counts only while the kept handle still
    // maps to that same object, so an owner that is gone, or a handle reused by another window,
    // gives null.
    if (m_pDockSiteFrameWnd == nullptr || CWnd::FromHandlePermanent(m_hDockSiteFrameWnd) != m_pDockSiteFrameWnd)
        return nullptr;
    return m_pDockSiteFrameWnd;
}

// Null once the owner frame is gone, so callers test the result before each use.
CDockingManager* CPaneFrameWnd::GetDockingManager() const
{
    CWnd* frame = GetDockSiteFrameWnd();
    return frame != nullptr ? AfxGetDockingManager(frame) : nullptr;
}

// --- The global pane list -------------------------------------------------------------------------

void CPaneFrameWnd::AddRemovePaneFromGlobalList(CBasePane* pane, BOOL add)
{
    if (pane == nullptr)
        return;
    std::lock_guard guard(GlobalPaneLock());
    auto& panes = GlobalPanes();
    // Adding a listed pane or removing an absent one changes nothing, so callers need not know
    // whether the pane is already there.
    const auto found = std::find(panes.begin(), panes.end(), pane);
    if (add && found == panes.end())
        panes.push_back(pane);
    else if (!add && found != panes.end())
        panes.erase(found);
}

CBasePane* CPaneFrameWnd::FindFloatingPaneByID(UINT id)
{
    // The lock is held for the whole walk and is not recursive: nothing called in the loop may
    // come back to AddRemovePaneFromGlobalList.
    std::lock_guard guard(GlobalPaneLock());
    // Panes of other threads' frames are theirs: their windows are not touched from here.
    const DWORD thread = GetCurrentThreadId();
    for (CBasePane* pane : GlobalPanes()) {
        const HWND window = pane->GetSafeHwnd();
        // Panes without a window are passed over. When several panes share an id, the one listed
        // first wins.
        if (window != nullptr && GetWindowThreadProcessId(window, nullptr) == thread &&
            static_cast<UINT>(::GetDlgCtrlID(window)) == id)
            return pane;
    }
    return nullptr;
}

// --- Docking hooks ----------------------------------------------------------------------------------

BOOL CPaneFrameWnd::OnDragOverPane(CBasePane*)
{
    return FALSE;
}

BOOL CPaneFrameWnd::OnBeforeDock()
{
    return IsAboutToDock();
}

// The target alone decides; this frame adds no condition of its own.
BOOL CPaneFrameWnd::IsAcceptedByPane(const CDockablePane& target, const CBasePane& dragged) const
{
    return target.CanAcceptPane(&dragged);
}

CDockablePane* CPaneFrameWnd::GetCentralGroupTarget(CPoint, CRect&, DWORD&)
{
    // There is no central target by default, and the rectangle and the flags are left as the
    // caller set them.
    return nullptr;
}

// Tests run from strongest to weakest: a held Ctrl key refuses docking, a highlighted guide
// accepts it, then nearness to a docked pane, then nearness to the edge of the inner area.
BOOL CPaneFrameWnd::IsAboutToDock() const
{
    // While this frame is dragged, the drag's own point and the keys as the queue has seen them
    // (the host's view of the pointer and keys may run ahead of or lag behind the drag); else
    // the key and the pointer as they are now.
    CPoint dragPoint;
    const bool dragged = PaneDragLoop::GetDragPoint(this, dragPoint);
    const SHORT control = dragged ? GetKeyState(VK_CONTROL) : GetAsyncKeyState(VK_CONTROL);
    // The top bit of the key state means the key is down now; the low bit has other meanings and
    // is masked out.
    if ((control & 0x8000) != 0)
        return FALSE;
    const CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return FALSE;
    // A highlighted smart-docking guide names a docking target of its own.
    if (const CSmartDockingManager* smart = manager->FindSmartDockingManager();
        smart != nullptr && smart->IsStarted() && smart->GetHighlightedGuideNo() != CSmartDockingManager::sdNONE)
        return TRUE;
    POINT cursor{};
    GetCursorPos(&cursor);
    const CPoint at = dragged ? dragPoint : CPoint{cursor.x, cursor.y};
    const int sensitivity = PaneDragLoop::Sensitivity();
    for (CBasePane* listed : manager->GetPaneList()) {
        // Only visible, docked panes count as targets. The panes this frame carries are left out,
        // since the pointer is usually over them during a drag and the frame would seem about to
        // dock onto itself.
        if (listed->GetSafeHwnd() == nullptr || !listed->IsVisible() || listed->IsFloating() ||
            std::find(m_panes.begin(), m_panes.end(), listed) != m_panes.end())
            continue;
        CRect rect;
        listed->GetWindowRect(&rect);
        // The catch zone reaches beyond the pane on all sides. With a sensitivity of 10, a pane
        // from x 100 to 200 catches x 90 to 209, as PtInRect leaves out the right edge.
        rect.InflateRect(sensitivity, sensitivity);
        if (rect.PtInRect(at))
            return TRUE;
    }
    // Near an edge of the frame's inner area, where dockable panes dock.
    CWnd* frame = manager->GetDockSiteFrameWnd();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect inner = manager->GetInnerArea();
    // The pointer is in screen coordinates, so the inner area must be converted before the two are
    // compared.
    frame->ClientToScreen(&inner);
    CRect outer = inner;
    outer.InflateRect(sensitivity, sensitivity);
    inner.DeflateRect(sensitivity, sensitivity);
    // The point must lie in a band around the edge: inside the grown rectangle but outside the
    // shrunken one. For an inner area from x 0 to 1000 and a sensitivity of 10, the side bands are
    // -10 to 9 and 990 to 1009.
    return outer.PtInRect(at) && !inner.PtInRect(at) ? TRUE : FALSE;
}

void CPaneFrameWnd::ForceAdjustLayout(CDockingManager* manager)
{
    if (manager == nullptr)
        return;
    // A copy: a frame's layout may end it.
    const std::vector<CPaneFrameWnd*> frames = manager->GetMiniFrames();
    for (CPaneFrameWnd* frame : frames) {
        if (frame->GetSafeHwnd() != nullptr)
            frame->AdjustLayout();
    }
    manager->AdjustDockingLayout();
}

// The result is four widths, not a position. WM_NCCALCSIZE, hit testing, drawing and sizing all
// take the border from here, so they agree only as long as none of them uses a width of its own.
void CPaneFrameWnd::CalcBorderSize(CRect& rect) const
{
    // A toolbar and an empty frame get the narrower border; a toolbar has no caption of its own
    // to set it apart from the frame.
    const bool narrow = m_panes.empty() || dynamic_cast<const CMFCBaseToolBar*>(m_panes.front()) != nullptr;
    const int width = narrow ? 3 : 4;
    rect.SetRect(width, width, width, width);
}

BOOL CPaneFrameWnd::OnShowPreDockingHint(CPoint)
{
    return FALSE;
}

BOOL CPaneFrameWnd::CreateEx(DWORD exStyle, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent)
{
    CWnd* owner = parent != nullptr ? parent->GetTopLevelParent() : nullptr;
    if (owner == nullptr)
        owner = parent;
    // Set before the window is made: messages sent during creation already reach WindowProc, and
    // GetDockingManager works from these two members.
    m_pDockSiteFrameWnd = owner;
    m_hDockSiteFrameWnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    // The system caption is removed because the frame paints its own. As a popup the window can
    // lie anywhere on the screen, yet it is still owned by the top-level frame.
    const DWORD popupStyle = (style & ~(WS_CHILD | WS_CAPTION)) | WS_POPUP | WS_CLIPCHILDREN;
    if (!CWnd::CreateEx(exStyle | WS_EX_TOOLWINDOW, nullptr, title, popupStyle, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top,
                        owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // Joins the manager only after the window exists, so a failed creation leaves no entry behind;
    // WM_DESTROY undoes it.
    if (CDockingManager* manager = GetDockingManager())
        manager->AddMiniFrame(this);
    if (CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_MINIFRAME)) {
        // The tool starts with an empty rectangle because there is no close button yet.
        // RepositionCaptionButtons gives it the real place once a pane is added.
        const CRect none;
        m_pToolTip->AddTool(this, L"Close", &none, kCloseTipId);
    }
    return TRUE;
}

BOOL CPaneFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    // CreateEx passes no class name, so this default applies unless a derived class has filled one
    // in before calling here.
    if (create.lpszClass == nullptr)
        create.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::PreCreateWindow(create);
}

// A name is accepted only if it is registered, derives from this class and can create objects, so
// the caller may create the object and use it as a CPaneFrameWnd. Any other name, or null, gives
// null.
const CRuntimeClass* CPaneFrameWnd::FrameClassFromName(const char* name)
{
    const CRuntimeClass* frameClass = name != nullptr ? CRuntimeClass::FromName(name) : nullptr;
    if (frameClass == nullptr || !frameClass->IsDerivedFrom(&kRuntimeClass) || frameClass->m_pfnCreateObject == nullptr)
        return nullptr;
    return frameClass;
}

// --- Stored state ---------------------------------------------------------------------------------

BOOL CPaneFrameWnd::SaveState(LPCWSTR, UINT)
{
    return TRUE;
}

BOOL CPaneFrameWnd::LoadState(LPCWSTR, UINT)
{
    return TRUE;
}

void CPaneFrameWnd::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CRect window;
        if (m_hWnd != nullptr)
            GetWindowRect(&window);
        // The order is fixed: left, top, right, bottom, a visible byte, the pane count, then one
        // id per pane. The loading half below reads the same types in the same order, so both must
        // change together.
        archive << window.left << window.top << window.right << window.bottom;
        archive << static_cast<BYTE>(m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
        archive << static_cast<DWORD>(m_panes.size());
        // A pane without a window is stored as id 0 rather than skipped, which keeps the number of
        // ids equal to the count.
        for (const CBasePane* pane : m_panes)
            archive << static_cast<UINT>(pane->GetSafeHwnd() != nullptr ? pane->GetDlgCtrlID() : 0);
        return;
    }
    // Everything is read before anything changes: a record that ends early leaves the frame
    // as it was.
    CRect rect;
    BYTE visible = 0;
    DWORD count = 0;
    archive >> rect.left >> rect.top >> rect.right >> rect.bottom >> visible >> count;
    std::vector<UINT> ids;
    for (DWORD index = 0; index < count; ++index) {
        UINT id = 0;
        archive >> id;
        ids.push_back(id);
    }
    rect.NormalizeRect();
    m_rectLoaded = rect;
    m_bLoadedVisible = visible != 0 ? TRUE : FALSE;
    // Only the ids are kept; no pane is looked up or attached here.
    m_loadedPaneIds = std::move(ids);
    // An empty rectangle, as from a frame stored without a window, leaves the window where it is.
    if (m_hWnd != nullptr && !rect.IsRectEmpty())
        MoveWindow(rect);
}

void CPaneFrameWnd::PostNcDestroy()
{
    // The panes leave the global list while m_panes still names them; clearing first would leave
    // their pointers behind in that list. The panes themselves are not destroyed here.
    for (CBasePane* pane : m_panes)
        AddRemovePaneFromGlobalList(pane, FALSE);
    m_panes.clear();
    CWnd::PostNcDestroy();
    // Must stay last: no member may be touched after the delete.
    if (m_bAutoDelete)
        delete this;
}

// --- Panes --------------------------------------------------------------------------------------------

void CPaneFrameWnd::AddPane(CBasePane* pane)
{
    // Null and a pane already held are ignored, so each pane added here is in the list once.
    if (pane == nullptr || std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end())
        return;
    // The pane is listed before the frame change below, because WM_NCCALCSIZE asks CalcBorderSize,
    // which looks at the list.
    m_panes.push_back(pane);
    AddRemovePaneFromGlobalList(pane, TRUE);
    if (m_hWnd != nullptr && pane->GetSafeHwnd() != nullptr) {
        pane->SetParent(this);
        // The pane's own frame (its caption) follows where it lives now.
        pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        std::wstring title;
        pane->GetWindowText(title);
        // The caption shows the text of the pane added last.
        SetWindowText(title.c_str());
        // The border widens once the frame holds a pane.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // Runs after the border has changed, as the caption rectangle depends on it: the first
        // pane that is not a toolbar widens the border from 3 to 4 and shifts the button.
        RepositionCaptionButtons();
        RecalcLayout();
    }
}

void CPaneFrameWnd::RemovePane(CBasePane* pane, BOOL destroy, BOOL)
{
    const auto found = std::find(m_panes.begin(), m_panes.end(), pane);
    if (found == m_panes.end())
        return;
    // The pane leaves both lists before its window is destroyed, so neither still names it while
    // it goes away. It is not used again after DestroyWindow.
    m_panes.erase(found);
    AddRemovePaneFromGlobalList(pane, FALSE);
    if (destroy && pane->GetSafeHwnd() != nullptr)
        pane->DestroyWindow();
    // Makes the system ask for the border again, which is back to 3 once the last pane has left.
    // An emptied frame stays alive until CheckEmpty runs.
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RepositionCaptionButtons();
}

void CPaneFrameWnd::ReplacePane(CBasePane* oldPane, CBasePane* newPane)
{
    // The new pane takes the old one's place in the list, so the order, and with it the pane that
    // decides the border, is kept.
    const auto found = std::find(m_panes.begin(), m_panes.end(), oldPane);
    if (found == m_panes.end() || newPane == nullptr)
        return;
    *found = newPane;
    AddRemovePaneFromGlobalList(oldPane, FALSE);
    AddRemovePaneFromGlobalList(newPane, TRUE);
    if (m_hWnd != nullptr && newPane->GetSafeHwnd() != nullptr)
        newPane->SetParent(this);
    RepositionCaptionButtons();
    RecalcLayout();
}

BOOL CPaneFrameWnd::DockRecentPaneToMainFrame(CPane* pane)
{
    // Answers FALSE for a pane this frame does not hold, without moving it.
    if (pane == nullptr || std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end())
        return FALSE;
    return pane->DockToRecentPosition();
}

int CPaneFrameWnd::GetPaneCount() const
{
    return static_cast<int>(m_panes.size());
}

int CPaneFrameWnd::GetVisiblePaneCount() const
{
    return static_cast<int>(std::count_if(m_panes.begin(), m_panes.end(),
                                          [](const CBasePane* pane) { return pane->IsVisible() != FALSE; }));
}

void CPaneFrameWnd::OnShowPane(CBasePane*, BOOL)
{
    if (m_hWnd == nullptr)
        return;
    // The arguments are ignored and the state is worked out afresh: with two panes, hiding one
    // leaves a count of 1 and the frame stays; hiding the second gives 0 and hides the frame.
    const bool shown = GetVisiblePaneCount() > 0;
    // ShowWindow is called only on a real change, and showing does not take the activation from
    // the window the user works in.
    if (shown != (IsWindowVisible() != FALSE))
        ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CPaneFrameWnd::SizeToContent()
{
    CBasePane* pane = GetPane();
    if (pane == nullptr || m_hWnd == nullptr)
        return;
    CRect border;
    CalcBorderSize(border);
    const CSize content = pane->GetDefaultSize();
    CRect window;
    GetWindowRect(&window);
    // Adds what WM_NCCALCSIZE will take off again. Content of 200 by 100 with a border of 4 and a
    // caption of 20 gives a window of 208 by 128. The position is kept.
    SetWindowPos(nullptr, 0, 0, content.cx + border.left + border.right,
                 content.cy + border.top + border.bottom + GetCaptionHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaneFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Each pane gets the whole client area, so several panes lie over one another rather than side
    // by side. Caption and border are already excluded by WM_NCCALCSIZE.
    for (CBasePane* pane : m_panes) {
        if (pane->GetSafeHwnd() != nullptr)
            pane->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CPaneFrameWnd::AdjustLayout()
{
    RecalcLayout();
}

// --- Caption ------------------------------------------------------------------------------------------

int CPaneFrameWnd::GetCaptionHeight() const
{
    // The margin is the total added to the text height, not added once above and once below. A
    // change in the font or scale reaches the client area only at the next WM_NCCALCSIZE.
    return GetGlobalData().GetTextHeight() + ScaledPixels(kFrameCaptionMargin);
}

// WM_GETMINMAXINFO uses this as the smallest drag size. With no pane only the border and the
// caption count.
void CPaneFrameWnd::GetMinSize(CSize& size) const
{
    CSize paneMin{0, 0};
    if (const CBasePane* pane = GetPane())
        pane->GetMinSize(paneMin);
    CRect border;
    CalcBorderSize(border);
    size = CSize{paneMin.cx + border.left + border.right, paneMin.cy + border.top + border.bottom + GetCaptionHeight()};
}

CRect CPaneFrameWnd::GetCaptionRect() const
{
    CRect window;
    GetWindowRect(&window);
    CRect border;
    CalcBorderSize(border);
    // In window coordinates, with 0,0 at the window's outer corner, not in client or screen ones.
    // A window 208 wide with a border of 4 and a caption of 20 gives 4, 4, 204, 24.
    return CRect{border.left, border.top, window.Width() - border.right, border.top + GetCaptionHeight()};
}

void CPaneFrameWnd::RepositionCaptionButtons()
{
    // The list is rebuilt from nothing, so pointers from ButtonAt must not be kept across this
    // call.
    m_captionButtons.clear();
    const CBasePane* pane = GetPane();
    if (pane == nullptr || pane->CanBeClosed() == FALSE || m_hWnd == nullptr)
        return;
    const CRect caption = GetCaptionRect();
    const CSize size = CMFCCaptionButton::GetSize();
    CMFCCaptionButton close{HTCLOSE};
    // Set from the right edge and centred in height. With that caption, unscaled, and a button of
    // 14 by 14, left is 204 - 2 - 14 = 188 and top is 4 + (20 - 14) / 2 = 7.
    close.Move(CPoint{caption.right - ScaledPixels(2) - size.cx, caption.top + (caption.Height() - size.cy) / 2});
    // Hover and press live in m_hotHit and m_pressedHit, so a button rebuilt in the middle of a
    // press, for instance by a resize, keeps its look.
    close.m_bFocused = m_hotHit == HTCLOSE ? TRUE : FALSE;
    close.m_bPushed = m_pressedHit == HTCLOSE ? TRUE : FALSE;
    m_captionButtons.push_back(close);
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr) {
        // Tool rectangles are in client coordinates: the caption lies above the client area.
        CRect rect = close.GetRect();
        CRect border;
        CalcBorderSize(border);
        // A button top of 7 with a border of 4 and a caption of 20 becomes 7 - 24 = -17, above the
        // client area.
        rect.OffsetRect(-border.left, -(border.top + GetCaptionHeight()));
        m_pToolTip->SetToolRect(this, kCloseTipId, &rect);
    }
}

void CPaneFrameWnd::TrackCaptionButtons(CPoint screenPoint)
{
    const CMFCCaptionButton* button = ButtonAt(screenPoint);
    const UINT hot = button != nullptr ? button->GetHit() : 0;
    // Repaints only when the pointer enters or leaves a button, not on every move.
    if (hot != m_hotHit) {
        m_hotHit = hot;
        for (CMFCCaptionButton& each : m_captionButtons)
            each.m_bFocused = each.GetHit() == hot ? TRUE : FALSE;
        if (hot != 0) {
            // The button cools down when the pointer leaves the frame.
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE | TME_NONCLIENT;
            track.hwndTrack = m_hWnd;
            TrackMouseEvent(&track);
        }
        DrawCaption();
    }
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr) {
        CPoint client = screenPoint;
        ScreenToClient(&client);
        // The tip is fed a made-up client-area move, because its tool rectangle is in client
        // coordinates while the real message is a non-client one.
        MSG move{};
        move.hwnd = m_hWnd;
        move.message = WM_MOUSEMOVE;
        // The casts keep the low 16 bits, so a negative y survives: -17 travels as 0xFFEF and is
        // read back as -17.
        move.lParam = static_cast<LPARAM>(static_cast<WORD>(client.x) |
                                          (static_cast<DWORD>(static_cast<WORD>(client.y)) << 16));
        move.pt = screenPoint;
        m_pToolTip->RelayEvent(&move);
    }
}

BOOL CPaneFrameWnd::GetCaptionButtonRect(UINT hit, CRect& rect) const
{
    for (const CMFCCaptionButton& button : m_captionButtons) {
        if (button.GetHit() == hit && !button.m_bHidden) {
            // The rectangle is in window coordinates, and stays untouched when FALSE is returned.
            rect = button.GetRect();
            return TRUE;
        }
    }
    return FALSE;
}

CMFCCaptionButton* CPaneFrameWnd::ButtonAt(CPoint screenPoint) const
{
    CRect window;
    GetWindowRect(&window);
    const CPoint local{screenPoint.x - window.left, screenPoint.y - window.top};
    for (const CMFCCaptionButton& button : m_captionButtons) {
        // The pointer leads into m_captionButtons and holds only until that list is rebuilt. The
        // cast lets the const HitTest share this search.
        if (!button.m_bHidden && button.GetRect().PtInRect(local))
            return const_cast<CMFCCaptionButton*>(&button);
    }
    return nullptr;
}

LRESULT CPaneFrameWnd::HitTest(CPoint screenPoint, BOOL detectCaption) const
{
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(screenPoint))
        return HTNOWHERE;
    // Buttons are tested before the border and the caption: they lie inside the caption, which
    // would otherwise claim the point.
    if (const CMFCCaptionButton* button = ButtonAt(screenPoint))
        return static_cast<LRESULT>(button->GetHit());
    CRect border;
    CalcBorderSize(border);
    const CPoint p{screenPoint.x - window.left, screenPoint.y - window.top};
    const bool left = p.x < border.left;
    const bool right = p.x >= window.Width() - border.right;
    const bool top = p.y < border.top;
    const bool bottom = p.y >= window.Height() - border.bottom;
    if (left || right || top || bottom) {
        const CBasePane* pane = GetPane();
        // A pane of fixed size gets HTBORDER, on which the system shows no sizing cursor and
        // starts no resize.
        if (pane != nullptr && pane->CanBeResized() == FALSE)
            return HTBORDER;
        // A corner needs both sides to match: with a border of 4, the point 2,2 is HTTOPLEFT,
        // while 50,2 is HTTOP.
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return left ? HTLEFT : HTRIGHT;
    }
    // Without detectCaption a point on the caption counts as client area, though buttons and
    // borders are still told apart.
    if (detectCaption && p.y < border.top + GetCaptionHeight())
        return HTCAPTION;
    return HTCLIENT;
}

BOOL CPaneFrameWnd::IsActiveLook() const
{
    // The frame is never activated itself: it looks active with the frame that owns it.
    const HWND active = ::GetActiveWindow();
    // GetActiveWindow knows only the calling thread's windows, so with another program in front it
    // gives null and the frame looks inactive.
    return active != nullptr && (active == m_hWnd || active == m_hDockSiteFrameWnd) ? TRUE : FALSE;
}

void CPaneFrameWnd::DrawCaption()
{
    if (m_hWnd == nullptr)
        return;
    CDockingManager* manager = GetDockingManager();
    // While the manager holds updates back nothing is drawn, not even the border.
    if (manager != nullptr && manager->IsUpdateLocked())
        return;
    CWindowDC dc(this);
    // Comes first, because it fills the background that the caption, text and buttons are painted
    // on.
    OnDrawBorder(&dc);
    const CRect caption = GetCaptionRect();
    const COLORREF textColour =
        CMFCVisualManager::GetInstance()->OnFillMiniFrameCaption(&dc, caption, this, IsActiveLook());
    std::wstring title;
    GetWindowText(title);
    CRect text = caption;
    text.left += ScaledPixels(kFrameCaptionMargin);
    // The text ends before the button, so a long title is cut with an ellipsis instead of running
    // under it.
    if (!m_captionButtons.empty())
        text.right = m_captionButtons.front().GetRect().left - ScaledPixels(2);
    const HFONT font = dc.SelectObject(&GetGlobalData().fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColour);
    dc.DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The previous font goes back before the device context is released, as GDI requires.
    dc.SelectObject(font);
    DrawCaptionButtons(&dc, textColour);
}

void CPaneFrameWnd::OnDrawBorder(CDC* dc)
{
    CRect window;
    GetWindowRect(&window);
    const CRect whole{0, 0, window.Width(), window.Height()};
    // A floating toolbar's frame is the look's; any other pane's keeps the raised face.
    if (auto* toolBar = dynamic_cast<CMFCBaseToolBar*>(GetPane()); toolBar != nullptr) {
        CRect border;
        CalcBorderSize(border);
        CMFCVisualManager::GetInstance()->OnDrawFloatingToolbarBorder(dc, toolBar, whole, border);
        return;
    }
    dc->FillSolidRect(&whole, GetGlobalData().clrBarFace);
    dc->Draw3dRect(&whole, GetGlobalData().clrBarHilite, GetGlobalData().clrBarShadow);
}

void CPaneFrameWnd::DrawCaptionButtons(CDC* dc, COLORREF textColour)
{
    for (const CMFCCaptionButton& button : m_captionButtons) {
        if (button.m_bHidden)
            continue;
        CRect rect = button.GetRect();
        // A pushed button looks sunken, with shadow first and highlight second; a hot one looks
        // raised. Pushed wins when both are set, and an idle button is just the glyph.
        if (button.m_bPushed || button.m_bFocused)
            dc->Draw3dRect(&rect, button.m_bPushed ? GetGlobalData().clrBarShadow : GetGlobalData().clrBarHilite,
                           button.m_bPushed ? GetGlobalData().clrBarHilite : GetGlobalData().clrBarShadow);
        CMenuImages::Draw(dc, CMenuImages::IdClose, rect, textColour, 0);
    }
}

// --- Closing ------------------------------------------------------------------------------------------

BOOL CPaneFrameWnd::MayClose()
{
    // Read through the kept window, never through a frame object that may be gone.
    CWnd* frame = GetDockSiteFrameWnd();
    // With no owner left there is nobody to ask, so closing is allowed.
    if (frame == nullptr)
        return TRUE;
    // Either kind of frame can refuse the close by answering FALSE; an owner of any other type
    // cannot.
    if (auto* single = dynamic_cast<CFrameWndEx*>(frame))
        return single->OnCloseMiniFrame(this);
    if (auto* multiple = dynamic_cast<CMDIFrameWndEx*>(frame))
        return multiple->OnCloseMiniFrame(this);
    return TRUE;
}

void CPaneFrameWnd::CloseMiniFrame()
{
    if (!MayClose())
        return;
    // Closing only hides: the panes stay in the list with their windows, and OnShowPane brings the
    // frame back when one of them is shown again.
    for (CBasePane* pane : m_panes) {
        if (pane->GetSafeHwnd() != nullptr)
            pane->ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_HIDE);
}

void CPaneFrameWnd::ReleasePressedButton(bool close)
{
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // its handler would enter this method again if the press still stood.
    m_pressedHit = 0;
    if (!m_captionButtons.empty())
        m_captionButtons.front().m_bPushed = FALSE;
    // Another window may hold the capture by now, and it must keep it.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    DrawCaption();
    // Comes after the press state is reset and redrawn, so whatever the owner does when asked
    // about the close finds the button at rest.
    if (close)
        CloseMiniFrame();
}

void CPaneFrameWnd::CheckEmpty()
{
    // Destroying the window may also delete this object, so callers must not touch members
    // afterwards.
    if (GetPaneCount() == 0)
        DestroyWindow();
}

// --- Messages -----------------------------------------------------------------------------------------

LRESULT CPaneFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        auto* rect = reinterpret_cast<RECT*>(lParam);   // rgrc[0] leads both forms
        CRect border;
        CalcBorderSize(border);
        // A window of 100, 100, 308, 228 with a border of 4 and a caption of 20 leaves a client
        // area of 104, 124, 304, 224.
        rect->left += border.left;
        // Keeps a window smaller than its border at zero width rather than turning the rectangle
        // inside out.
        rect->right = std::max(rect->left, rect->right - border.right);
        rect->top += border.top + GetCaptionHeight();
        rect->bottom = std::max(rect->top, rect->bottom - border.bottom);
        return 0;
    }
    case WM_NCHITTEST:
        // The system passes this answer on as wParam of the non-client mouse messages below, which
        // is how they know HTCLOSE from HTCAPTION.
        return HitTest(CPoint(platform::PointFromLParam(lParam)), TRUE);
    case WM_NCPAINT:
        DrawCaption();
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A double click counts as another press, so two quick clicks on the button act like two
        // slow ones.
        if (wParam == HTCLOSE) {
            m_pressedHit = HTCLOSE;
            if (!m_captionButtons.empty())
                m_captionButtons.front().m_bPushed = TRUE;
            // The button follows the pointer until the release, wherever that comes.
            SetCapture();
            DrawCaption();
            return 0;
        }
        if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) {
            // Sends a floating pane back to where it was last docked. A pane that is not a CPane
            // cannot do this; the double click is then swallowed.
            if (auto* pane = dynamic_cast<CPane*>(GetPane()))
                DockRecentPaneToMainFrame(pane);
            return 0;
        }
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            // The caption drags the pane: it may dock where it is dropped. The frame may be gone
            // when the drag returns.
            if (auto* pane = dynamic_cast<CPane*>(GetPane())) {
                PaneDragLoop::Run(pane, CPoint(platform::PointFromLParam(lParam)));
                return 0;
            }
        }
        // Presses on the sizing borders go to the default handling, which resizes the window; so
        // does a caption press for a pane that is not a CPane.
        break;

    case WM_NCLBUTTONUP:
        // While the capture is held the release normally comes as WM_LBUTTONUP; this covers one
        // that still arrives as a non-client message.
        if (m_pressedHit == HTCLOSE) {
            ReleasePressedButton(wParam == HTCLOSE);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // A pressed button whose capture went is let go without closing.
        if (m_pressedHit == HTCLOSE && reinterpret_cast<HWND>(lParam) != m_hWnd)
            ReleasePressedButton(false);
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        CSize minimum;
        GetMinSize(minimum);
        // Only ever raises the limit, so a larger one already in the structure stands.
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minimum.cx);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minimum.cy);
        return 0;
    }
    case WM_SIZE: {
        // The base class handles the size first. Then the button follows the new right edge and
        // the panes fill the new client area.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        RepositionCaptionButtons();
        RecalcLayout();
        return result;
    }
    case WM_CLOSE:
        CloseMiniFrame();
        // Returning here keeps the default handling from destroying the window: WM_CLOSE only
        // hides the frame.
        return 0;
    case WM_NCMOUSEMOVE:
        TrackCaptionButtons(CPoint(platform::PointFromLParam(lParam)));
        break;
    case WM_NCMOUSELEAVE:
        // The pointer left without passing over another part of the caption, so the hot button is
        // cooled here; TrackCaptionButtons gets no further move that would do it.
        if (m_hotHit != 0) {
            m_hotHit = 0;
            for (CMFCCaptionButton& each : m_captionButtons)
                each.m_bFocused = FALSE;
            DrawCaption();
        }
        break;
    case WM_MOUSEMOVE:
        if (m_pressedHit == HTCLOSE && ::GetCapture() == m_hWnd && !m_captionButtons.empty()) {
            CPoint screen(platform::PointFromLParam(lParam));
            ClientToScreen(&screen);
            // The button looks pressed only while the pointer is over it. The press itself stays,
            // so sliding off and back pushes it in again.
            const BOOL over = ButtonAt(screen) == &m_captionButtons.front() ? TRUE : FALSE;
            if (over != m_captionButtons.front().m_bPushed) {
                m_captionButtons.front().m_bPushed = over;
                DrawCaption();
            }
            return 0;
        }
        // Swallows exactly one move, then clears its own mark.
        if (m_bSkipOneMove) {
            m_bSkipOneMove = FALSE;
            return 0;
        }
        if (PaneDragLoop::IsDragging(this)) {
            CPoint screen(platform::PointFromLParam(lParam));
            ClientToScreen(&screen);
            PaneDragLoop::OnFrameMouseMove(this, screen);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        // Only the press SendHeldPress sends drags the frame; any other press on the client
        // area is an ordinary click.
        if (std::exchange(m_heldPressSent, false) && ::GetKeyState(VK_LBUTTON) < 0 && !PaneDragLoop::IsDragging(this)) {
            if (auto* pane = dynamic_cast<CPane*>(GetPane())) {
                CPoint screen(platform::PointFromLParam(lParam));
                ClientToScreen(&screen);
                PaneDragLoop::Run(pane, screen);
                return 0;
            }
        }
        break;
    case WM_LBUTTONUP:
        if (m_pressedHit == HTCLOSE) {
            CPoint screen(platform::PointFromLParam(lParam));
            ClientToScreen(&screen);
            const CMFCCaptionButton* button = ButtonAt(screen);
            // Letting go over the button closes; letting go anywhere else only ends the press.
            ReleasePressedButton(button != nullptr && button->GetHit() == HTCLOSE);
            return 0;
        }
        if (PaneDragLoop::IsDragging(this)) {
            CPoint screen(platform::PointFromLParam(lParam));
            ClientToScreen(&screen);
            PaneDragLoop::OnFrameButtonUp(this, screen);
            return 0;
        }
        break;
    case WM_DESTROY:
        // The manager forgets the frame while the window handle still exists. If the owner is
        // already gone there is no manager to tell.
        if (CDockingManager* manager = GetDockingManager())
            manager->RemoveMiniFrame(this);
        break;
    default:
        // A registered message gets its number at run time, so it cannot be a case label.
        if (message == GetCheckEmptyMessage()) {
            CheckEmpty();
            return 0;
        }
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CPaneFrameWnd::SendHeldPress(CPoint clientPoint)
{
    // Set before sending, because SendMessage runs WindowProc, and any drag it starts, before it
    // returns.
    m_heldPressSent = true;
    const LRESULT result = SendMessage(WM_LBUTTONDOWN, 0, static_cast<LPARAM>(MAKELONG(clientPoint.x, clientPoint.y)));
    // A press that never arrived (no window) leaves no mark for the next one.
    m_heldPressSent = false;
    return result;
}
