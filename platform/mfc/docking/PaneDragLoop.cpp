/*
 * Turns the messages of one mouse drag into moves, hints and a final docking or floating of a
 * pane. PaneDragLoop::Run puts a PaneDrag on the stack, whose message loop feeds Move, Release and
 * Cancel until the drag ends; t_active lets the static PaneDragLoop calls find that object while a
 * floating frame handles its own messages. FindDrop decides where a drop would land for both
 * ShowHints and Release, so hint and result follow the same rules. A dispatched message may
 * destroy the pane or its frame, so both are looked up again from the pane's window instead of
 * being kept.
 */
#include "platform/mfc/docking/PaneDragLoop.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/docking/CSmartDockingHighlighterWnd.h"
#include "platform/mfc/docking/CSmartDockingManager.h"
#include "platform/mfc/docking/PaneDragRectangle.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Where a release would put the pane.
struct DropTarget {
    // The kind says which of the fields below carry a value; the others keep their defaults.
    enum class Kind { None, Edge, Site, Beside, Tab };
    Kind kind = Kind::None;
    DWORD alignment = 0;                  // Edge, Beside
    CBasePane* site = nullptr;            // Site
    CDockablePane* target = nullptr;      // Beside, Tab
};

// The state of one drag. Positions are worked out from m_start and m_startRect, not from the
// previous move, so skipped or merged mouse messages cause no drift.
class PaneDrag {
public:
    // Smart docking implies immediate docking, so code that asks for m_immediate covers both. The
    // capture goes to the floating frame when there is one, else to the pane's own window, and
    // m_startRect is the rectangle of that same window.
    PaneDrag(CPane* pane, CPoint start) : m_pane(pane), m_paneWindow(pane->GetSafeHwnd()), m_start(start)
    {
        const DWORD mode = CDockingManager::GetDockingMode();
        m_smart = (mode & DT_SMART) != 0;
        m_immediate = m_smart || (mode & DT_IMMEDIATE) != 0;
        CPaneFrameWnd* frame = pane->GetParentMiniFrame(TRUE);
        m_capture = frame != nullptr ? frame->GetSafeHwnd() : m_paneWindow;
        ::GetWindowRect(m_capture, &m_startRect);
        m_dragRect = m_startRect;
    }

    // Runs until a release, a cancel or the end of messages. The branch order matters: a floating
    // frame gets its moves and releases first, and what is left is handled here for a pane that is
    // still docked.
    void Run()
    {
        SetCapture(m_capture);
        // The previous drag is remembered and put back after the loop, so a drag started from
        // within another one on this thread does not leave t_active pointing at a dead object.
        PaneDrag* const outer = std::exchange(t_active, this);
        MSG message{};
        for (;;) {
            if (!platform::NextDragLoopMessage(m_capture, message)) {
                Cancel();
                break;
            }
            const bool release = message.message == WM_LBUTTONUP || message.message == WM_NCLBUTTONUP;
            const bool move = message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE;
            if ((release || move) && ThroughTheFrame(message, release)) {
                // The frame's handling came back through FrameReleased, which has already run
                // Release; running it again would try to dock the pane a second time.
                if (m_finished)
                    break;
                if (release) {
                    // The frame kept the release from the drag: the drag ends where it is.
                    Release(message.pt);
                    break;
                }
                // The move has reached Move through FrameMoved, or the frame kept it to itself;
                // either way it must not be applied here as well.
                continue;
            }
            if (release) {
                Release(message.pt);
                break;
            }
            if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
                Cancel();
                break;
            }
            if (message.message == WM_CANCELMODE) {
                Cancel();
                break;
            }
            if (message.message == WM_KEYDOWN || message.message == WM_KEYUP) {
                // Ctrl changes whether the pane may dock: the hints follow at once.
                TranslateMessage(&message);
                if (message.wParam == VK_CONTROL && m_moved)
                    ShowHints(m_last);
                continue;
            }
            // Mouse messages end here and are not dispatched, so clicks and wheel turns do not
            // reach other windows during the drag. Moves come this far while the pane is docked
            // and its own window has the capture.
            if (platform::IsMouseMessage(message.message)) {
                if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE)
                    Move(message.pt);
                continue;
            }
            // Everything else, such as painting and timers, is dispatched as usual so that the
            // windows stay alive during the drag.
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        t_active = outer;
        End();
    }

    // The drag of `frame` running on this thread; null for none.
    static PaneDrag* ActiveFor(const CPaneFrameWnd* frame)
    {
        // The match is by window handle against the window with the capture. A drag of a docked
        // pane therefore belongs to no frame until TearOff has moved the capture to the new one.
        return t_active != nullptr && frame != nullptr && t_active->m_capture == frame->GetSafeHwnd() ? t_active
                                                                                                      : nullptr;
    }
    CPoint Point() const { return m_moved ? m_last : m_start; }
    // The frame's own handling of a move or release while it is dragged.
    void FrameMoved(CPoint screen) { Move(screen); }
    // m_finished tells Run, which is still inside the dispatch of this release, that the drag is
    // done.
    void FrameReleased(CPoint screen)
    {
        Release(screen);
        m_finished = true;
    }

private:
    // While the floating frame holds the capture, a move or release goes through the frame's own
    // handling as a client message of the frame, so that a frame class of the program sees it
    // first (and may keep it from the drag). False while no frame is dragged.
    bool ThroughTheFrame(const MSG& message, bool release)
    {
        CPaneFrameWnd* frame = Frame();
        if (frame == nullptr || frame->GetSafeHwnd() != m_capture)
            return false;
        // The message carries its point in screen coordinates, while a client message needs client
        // ones.
        POINT client = message.pt;
        ::ScreenToClient(m_capture, &client);
        MSG own = message;
        own.hwnd = m_capture;
        own.message = release ? WM_LBUTTONUP : WM_MOUSEMOVE;
        own.wParam = release ? 0 : MK_LBUTTON;
        // Each coordinate is cut to 16 bits, as mouse messages carry them. A pointer 5 pixels left
        // of the client area gives x = -5, stored as 0xFFFB, which a receiver reading signed words
        // turns back into -5.
        own.lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        // This may re-enter the same PaneDrag through OnFrameMouseMove or OnFrameButtonUp, so
        // pane, frame and m_finished can differ afterwards.
        DispatchMessageW(&own);
        return true;
    }

    // The pane while its window still has it.
    CPane* Pane() const
    {
        // m_pane is compared here, not dereferenced, because the object may be gone. Asking for
        // the window alone would not do: a handle can be reused, and then it maps to another
        // object or to none.
        return ::IsWindow(m_paneWindow) && CWnd::FromHandlePermanent(m_paneWindow) == m_pane ? m_pane : nullptr;
    }
    CPaneFrameWnd* Frame() const
    {
        CPane* pane = Pane();
        return pane != nullptr ? pane->GetParentMiniFrame(TRUE) : nullptr;
    }
    CDockingManager* Manager() const
    {
        CPane* pane = Pane();
        return pane != nullptr ? pane->GetDockingManager() : nullptr;
    }
    CSmartDockingManager* Smart() const
    {
        CDockingManager* manager = Manager();
        // Null outside smart mode, so callers need to test just this pointer and not the mode as
        // well.
        return m_smart && manager != nullptr ? manager->GetSmartDockingManager() : nullptr;
    }

    // Applies one pointer position: the outline in standard docking, or the real frame in
    // immediate docking, then the hints. A docked pane in immediate mode stays put until
    // IsChangeState agrees that it has left its place, and is then torn off.
    void Move(CPoint at)
    {
        // A move message without any change of position does not count as a drag; m_moved stays
        // false and a release is then a plain click.
        if (!m_moved && at == m_start)
            return;
        m_moved = true;
        m_last = at;
        CPane* pane = Pane();
        if (pane == nullptr)
            return;
        // The distance from the start of the drag. With a start at (300, 200), a pointer at (340,
        // 190) gives (40, -10), and a frame that began at (100, 150) goes to (140, 140).
        const CPoint offset{at.x - m_start.x, at.y - m_start.y};
        CPaneFrameWnd* frame = Frame();
        if (!m_immediate) {
            // Only the outline follows the pointer; a docked pane has no hints until it floats.
            m_dragRect = m_startRect;
            m_dragRect.OffsetRect(offset.x, offset.y);
            m_band.Show(m_dragRect);
            if (frame == nullptr)
                return;
        } else {
            if (frame == nullptr) {
                // The torn-off frame already lies under the pointer.
                if (!pane->IsChangeState(PaneDragLoop::Sensitivity(), nullptr) || !TearOff(at))
                    return;
                frame = Frame();
                if (frame == nullptr)
                    return;
            } else {
                ::SetWindowPos(frame->GetSafeHwnd(), nullptr, m_startRect.left + offset.x, m_startRect.top + offset.y,
                               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
            ::SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
        }
        // The guides start with the first move that has a floating frame, since Start needs that
        // frame; later moves find them started.
        if (CSmartDockingManager* smart = Smart(); smart != nullptr && !smart->IsStarted())
            smart->Start(frame);
        ShowHints(at);
    }

    // A docked pane leaves its place for a floating frame under the pointer, which then
    // follows the pointer from here.
    bool TearOff(CPoint at)
    {
        CPane* pane = Pane();
        CRect rect = pane->GetRecentDockSiteInfo().m_rectRecentFloatingRect;
        if (rect.IsRectEmpty())
            rect = m_startRect;
        // The pointer keeps its place along the caption, within the floating width.
        const int along = std::clamp(static_cast<int>(m_start.x - m_startRect.left), 0, std::max(0, rect.Width() - 1));
        const int down = std::clamp(static_cast<int>(m_start.y - m_startRect.top), 0, std::max(0, rect.Height() - 1));
        rect.OffsetRect(at.x - along - rect.left, at.y - down - rect.top);
        if (!pane->FloatPane(rect, DM_MOUSE))
            return false;
        CPaneFrameWnd* frame = Frame();
        if (frame == nullptr)
            return false;
        m_torn = true;
        // The drag starts afresh from here: later offsets count from this point and from the new
        // frame's rectangle. Keeping the old values would make the frame jump at the next move.
        m_start = at;
        frame->GetWindowRect(&m_startRect);
        // m_capture has to name the new frame, because the message loop, ActiveFor and
        // ThroughTheFrame all compare against it.
        m_capture = frame->GetSafeHwnd();
        SetCapture(m_capture);
        return true;
    }

    // Whether the docked `target` takes the dragged pane: the floating frame decides, else the
    // target itself.
    bool Accepts(const CDockablePane& target) const
    {
        CPane* pane = Pane();
        if (pane == nullptr)
            return false;
        const CPaneFrameWnd* frame = Frame();
        return (frame != nullptr ? frame->IsAcceptedByPane(target, *pane) : target.CanAcceptPane(pane)) != FALSE;
    }

    // The pane the central group stands over for a pointer at `at`, with the place it centres on
    // and its sides: the docked pane under the pointer when it takes the dragged one; with no
    // docked pane there, the one the floating frame names.
    CDockablePane* CentralTarget(CPaneFrameWnd& frame, CPoint at, CRect& place, DWORD& sides) const
    {
        // A docked pane that refuses ends the search; the frame is not asked for a substitute.
        // When it accepts, `sides` keeps the value the caller passed in, which is the dragged
        // pane's enabled alignment.
        if (CDockablePane* under = DockedPaneAt(at)) {
            if (!Accepts(*under))
                return nullptr;
            under->GetWindowRect(&place);
            return under;
        }
        return frame.GetCentralGroupTarget(at, place, sides);
    }

    // The docked dockable pane (not the dragged one) under a screen point.
    CDockablePane* DockedPaneAt(CPoint at) const
    {
        CDockingManager* manager = Manager();
        if (manager == nullptr)
            return nullptr;
        // The first match in the manager's list wins. The dragged pane is left out, as it would
        // otherwise be found under the pointer and offered as its own target.
        for (CBasePane* listed : manager->GetPaneList()) {
            auto* dockable = dynamic_cast<CDockablePane*>(listed);
            if (dockable == nullptr || dockable == m_pane || !dockable->IsDocked() || !dockable->IsWindowVisible())
                continue;
            CRect rect;
            dockable->GetWindowRect(&rect);
            if (rect.PtInRect(at))
                return dockable;
        }
        return nullptr;
    }

    // Tries the places in order of precedence: a highlighted guide, then the caption or tabs of a
    // docked pane, then a frame edge. Panes that are not dockable panes skip all of these and look
    // for a dock site. Ctrl held, or a lost pane or manager, yields Kind::None.
    DropTarget FindDrop(CPoint at) const
    {
        DropTarget drop;
        CPane* pane = Pane();
        CDockingManager* manager = Manager();
        if (pane == nullptr || manager == nullptr || platform::KeyHeld(VK_CONTROL))
            return drop;
        auto* dockable = dynamic_cast<CDockablePane*>(pane);
        if (CSmartDockingManager* smart = Smart(); smart != nullptr && dockable != nullptr) {
            const int side = smart->GetHighlightedGuideNo();
            const DWORD alignment = CSmartDockingManager::AlignmentOfGuide(side);
            // These range checks rely on the guide numbers of the outer group, and those of the
            // central group, each being consecutive from left to bottom.
            if (side >= CSmartDockingManager::sdLEFT && side <= CSmartDockingManager::sdBOTTOM) {
                drop.kind = DropTarget::Kind::Edge;
                drop.alignment = alignment;
                return drop;
            }
            // A central guide counts while the group still stands over a target and the pointer is
            // inside that target's place; without the target there would be nothing to dock
            // beside.
            if (side >= CSmartDockingManager::sdCLEFT && side <= CSmartDockingManager::sdCBOTTOM &&
                m_centralTarget != nullptr && m_centralPlace.PtInRect(at)) {
                drop.kind = DropTarget::Kind::Beside;
                drop.alignment = alignment;
                drop.target = m_centralTarget;
                return drop;
            }
        }
        const int sensitivity = PaneDragLoop::Sensitivity();
        if (dockable != nullptr) {
            if (CDockablePane* target = DockedPaneAt(at); target != nullptr && Accepts(*target)) {
                CRect caption = target->GetCaptionRect();
                CRect window;
                target->GetWindowRect(&window);
                // The caption rectangle is relative to the pane's window and is shifted to the
                // screen before the test.
                caption.OffsetRect(window.left, window.top);
                // The caption, or a band where the pane shows tabs of its own.
                CRect topTabs;
                CRect bottomTabs;
                target->GetTabArea(topTabs, bottomTabs);
                if (caption.PtInRect(at) || topTabs.PtInRect(at) || bottomTabs.PtInRect(at)) {
                    drop.kind = DropTarget::Kind::Tab;
                    drop.target = target;
                    return drop;
                }
            }
            CWnd* frame = manager->GetDockSiteFrameWnd();
            if (frame == nullptr)
                return drop;
            CRect inner = manager->GetInnerArea();
            frame->ClientToScreen(&inner);
            // The distance counts on both sides of an edge. With a sensitivity of 15 and an edge
            // at x = 100, pointers from 85 to 115 are near it.
            const auto near = [&](LONG coordinate, LONG edge) { return std::abs(coordinate - edge) <= sensitivity; };
            const bool acrossX = at.x >= inner.left && at.x < inner.right;
            const bool acrossY = at.y >= inner.top && at.y < inner.bottom;
            // The order settles corners. With the inner area starting at (100, 100), a pointer at
            // (105, 105) is near both left and top; left wins if the pane may dock there,
            // otherwise top is taken.
            const std::pair<DWORD, bool> edges[] = {
                {CBRS_ALIGN_LEFT, acrossY && near(at.x, inner.left)},
                {CBRS_ALIGN_RIGHT, acrossY && near(at.x, inner.right)},
                {CBRS_ALIGN_TOP, acrossX && near(at.y, inner.top)},
                {CBRS_ALIGN_BOTTOM, acrossX && near(at.y, inner.bottom)},
            };
            for (const auto& [alignment, hit] : edges) {
                if (hit && (pane->GetEnabledAlignment() & alignment) != 0) {
                    drop.kind = DropTarget::Kind::Edge;
                    drop.alignment = alignment;
                    return drop;
                }
            }
            return drop;
        }
        // A floating pane reports the site itself through IsChangeState. For a docked one the site
        // is searched under the pointer, and both the pane and the site must agree.
        CBasePane* site = nullptr;
        if (Frame() != nullptr) {
            if (!pane->IsChangeState(sensitivity, &site))
                site = nullptr;
        } else {
            site = manager->PaneFromPoint(at, sensitivity, false, RuntimeClassOf<CDockSite>(), TRUE);
            if (site != nullptr && (!pane->CanBeDocked(site) || !site->CanAcceptPane(pane)))
                site = nullptr;
        }
        if (site != nullptr) {
            drop.kind = DropTarget::Kind::Site;
            drop.site = site;
        }
        return drop;
    }

    // The size the pane docks with at `alignment`: its recent docked size along that edge's
    // orientation, else its own size.
    CRect DockedSizeFor(DWORD alignment) const
    {
        CPane* pane = Pane();
        const CRecentDockSiteInfo& recent = pane->GetRecentDockSiteInfo();
        const bool vertical = (alignment & CBRS_ORIENT_VERT) != 0;
        const DWORD was = recent.m_dwRecentAlignmentToFrame;
        if (was != 0 && ((was & CBRS_ORIENT_VERT) != 0) == vertical && !recent.m_rectRecentDockedRect.IsRectEmpty())
            return CRect{CPoint{0, 0}, recent.m_rectRecentDockedRect.Size()};
        return CRect{CPoint{0, 0}, pane->GetDefaultSize()};
    }

    // True when the pane was docked. On false, Release goes on to leave the pane floating or in
    // its place.
    bool Dock(const DropTarget& drop, CPoint at)
    {
        CPane* pane = Pane();
        CDockingManager* manager = Manager();
        if (pane == nullptr || manager == nullptr)
            return false;
        switch (drop.kind) {
        case DropTarget::Kind::Edge: {
            const CRect rect = DockedSizeFor(drop.alignment);
            // An existing dock site on that side is used first; without one the pane docks to the
            // frame window directly.
            if (CDockSite* site = manager->FindDockSite(drop.alignment, TRUE))
                return pane->DockPane(site, &rect, DM_MOUSE) != FALSE;
            return pane->DockToFrameWindow(drop.alignment, &rect) != FALSE;
        }
        case DropTarget::Kind::Beside: {
            auto* dockable = dynamic_cast<CDockablePane*>(pane);
            return dockable != nullptr && dockable->DockToWindow(drop.target, drop.alignment) != FALSE;
        }
        case DropTarget::Kind::Site: {
            CRect window;
            pane->GetWindowRect(&window);
            // The pane keeps its present size, with the drop point as its top left corner.
            const CRect rect{at, window.Size()};
            return pane->DockPane(drop.site, &rect, DM_MOUSE) != FALSE;
        }
        case DropTarget::Kind::Tab: {
            // Dropped on a docked pane's caption: the two become tabs of one group.
            auto* dockable = dynamic_cast<CDockablePane*>(pane);
            return dockable != nullptr && dockable->AttachToTabWnd(drop.target, DM_MOUSE) != nullptr;
        }
        case DropTarget::Kind::None:
            break;
        }
        return false;
    }

    // The hint of where a release would put the pane: the smart-docking guides and the
    // highlight, or the hint of a tab over a docked pane's caption.
    void ShowHints(CPoint at)
    {
        CPaneFrameWnd* frame = Frame();
        CPane* pane = Pane();
        if (frame == nullptr || pane == nullptr)
            return;
        CSmartDockingManager* smart = Smart();
        auto* dockable = dynamic_cast<CDockablePane*>(pane);
        // The frame may show feedback of its own over the pane under the pointer.
        if (CDockablePane* under = DockedPaneAt(at); under != nullptr && frame->OnDragOverPane(under)) {
            if (smart != nullptr && smart->IsStarted())
                smart->ShowCentralGroup(FALSE, 0);
            // Forgetting the target keeps a later FindDrop from docking beside a pane whose
            // central guides are hidden.
            m_centralTarget = nullptr;
            HideHighlight();
            return;
        }
        if (smart != nullptr && smart->IsStarted()) {
            CRect groupPlace;
            DWORD sides = pane->GetEnabledAlignment();
            CDockablePane* target = CentralTarget(*frame, at, groupPlace, sides);
            if (target != nullptr && !platform::KeyHeld(VK_CONTROL)) {
                smart->MoveCentralGroup(groupPlace, 0, sides);
                smart->ShowCentralGroup(TRUE, sides);
                m_centralTarget = target;
                m_centralPlace = groupPlace;
            } else {
                smart->ShowCentralGroup(FALSE, 0);
                m_centralTarget = nullptr;
                m_centralPlace.SetRectEmpty();
            }
            // The guides must hear of the pointer before FindDrop runs, because FindDrop reads
            // which guide is highlighted.
            smart->OnMouseMove(at);
        }
        const DropTarget drop = FindDrop(at);
        CRect place;
        switch (drop.kind) {
        case DropTarget::Kind::Tab: {
            if (frame->OnShowPreDockingHint(at)) {
                HideHighlight();
                return;
            }
            drop.target->GetWindowRect(&place);
            break;
        }
        case DropTarget::Kind::Beside: {
            drop.target->GetWindowRect(&place);
            CutHalf(place, drop.alignment);
            break;
        }
        case DropTarget::Kind::Edge: {
            if (smart == nullptr || dockable == nullptr)
                break;
            CDockingManager* manager = Manager();
            CWnd* owner = manager->GetDockSiteFrameWnd();
            CRect inner = manager->GetInnerArea();
            owner->ClientToScreen(&inner);
            const CRect size = DockedSizeFor(drop.alignment);
            place = platform::CutPaneEdge(inner, drop.alignment,
                                          (drop.alignment & CBRS_ORIENT_VERT) != 0 ? size.Width() : size.Height());
            break;
        }
        default: break;
        }
        // Nothing to outline: no drop place, a dock site, or an edge outside smart docking. An
        // earlier highlight must go, or it would promise a place that no longer applies.
        if (place.IsRectEmpty()) {
            HideHighlight();
            return;
        }
        CSmartDockingHighlighterWnd& highlight = Highlight();
        if (highlight.GetSafeHwnd() == nullptr)
            highlight.Create(Manager() != nullptr ? Manager()->GetDockSiteFrameWnd() : nullptr);
        highlight.ShowAt(place);
    }

    // The highlight window of this drag: the smart-docking manager's (a program may make its
    // own), else the loop's own; chosen once, at the first highlight.
    CSmartDockingHighlighterWnd& Highlight()
    {
        if (m_highlightWnd == nullptr) {
            m_highlightOwner = Smart();
            m_highlightWnd = m_highlightOwner != nullptr ? &m_highlightOwner->GetHighlighter() : &m_highlight;
        }
        return *m_highlightWnd;
    }
    // The chosen highlight while it still exists: the manager's goes with its frame.
    CSmartDockingHighlighterWnd* ChosenHighlight() const
    {
        if (m_highlightWnd == nullptr || (m_highlightOwner != nullptr && Smart() != m_highlightOwner))
            return nullptr;
        return m_highlightWnd;
    }

    // Halves are rounded down. For a rectangle from 100 to 301, left gives 100 to 200 and right
    // gives 201 to 301. Any alignment other than left, right and top is treated as bottom.
    static void CutHalf(CRect& rect, DWORD alignment)
    {
        switch (alignment) {
        case CBRS_ALIGN_LEFT: rect.right = rect.left + rect.Width() / 2; break;
        case CBRS_ALIGN_RIGHT: rect.left = rect.right - rect.Width() / 2; break;
        case CBRS_ALIGN_TOP: rect.bottom = rect.top + rect.Height() / 2; break;
        default: rect.top = rect.bottom - rect.Height() / 2; break;
        }
    }

    void HideHighlight()
    {
        if (CSmartDockingHighlighterWnd* highlight = ChosenHighlight();
            highlight != nullptr && highlight->GetSafeHwnd() != nullptr)
            highlight->Hide();
    }

    // Ends the drag at `at`: docks the pane if a place takes it, else leaves it floating there.
    // Without an earlier move nothing changes, so a click on a caption does not move the pane.
    void Release(CPoint at)
    {
        // The button may come up at a point no move message reported; this catches up, so frame,
        // guides and drop place match the release.
        if (m_moved && at != m_last)
            Move(at);
        m_band.Hide();
        CPane* pane = Pane();
        if (pane == nullptr || !m_moved)
            return;
        // Must come before StopHints, which stops the guides and clears m_centralTarget; the drop
        // would lose its guide otherwise.
        const DropTarget drop = FindDrop(at);
        // A floating frame decides last whether its pane docks, asked while the guides show.
        CPaneFrameWnd* dragged = Frame();
        const bool mayDock = drop.kind != DropTarget::Kind::None && (dragged == nullptr || dragged->OnBeforeDock());
        StopHints();
        if (dragged == nullptr) {
            // Still docked (standard docking, or not torn off yet): only a pane that left its
            // place moves.
            if (!pane->IsChangeState(PaneDragLoop::Sensitivity(), nullptr))
                return;
            if (mayDock && Dock(drop, at))
                return;
            // In standard docking the pane floats where the outline was. In immediate docking a
            // pane that is still docked was never torn off, so it stays.
            if (!m_immediate)
                pane->FloatPane(m_dragRect, DM_MOUSE);
            return;
        }
        if (mayDock && Dock(drop, at))
            return;
        // In standard docking just the outline followed the pointer, so the frame itself moves to
        // the final place now.
        if (!m_immediate) {
            if (CPaneFrameWnd* frame = Frame())
                ::SetWindowPos(frame->GetSafeHwnd(), nullptr, m_dragRect.left, m_dragRect.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // The frame is looked up again because the docking attempt or the move may have changed
        // it. The saved rectangle is what TearOff uses the next time this pane is torn off.
        if (CPaneFrameWnd* frame = Frame()) {
            CRect rect;
            frame->GetWindowRect(&rect);
            pane->GetRecentDockSiteInfo().m_rectRecentFloatingRect = rect;
        }
    }

    // Everything goes back to where the drag began.
    void Cancel()
    {
        m_band.Hide();
        StopHints();
        CPane* pane = Pane();
        if (pane == nullptr)
            return;
        // The torn-off frame did not exist when the drag began, so going back means docking the
        // pane again instead of moving the frame.
        if (m_torn) {
            pane->DockPane(nullptr, nullptr, DM_DBL_CLICK);
            return;
        }
        if (CPaneFrameWnd* frame = Frame())
            ::SetWindowPos(frame->GetSafeHwnd(), nullptr, m_startRect.left, m_startRect.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // May be called repeatedly: Release and Cancel call it, and End does so once more. Later calls
    // find the guides stopped and nothing to hide.
    void StopHints()
    {
        HideHighlight();
        if (CSmartDockingManager* smart = Smart(); smart != nullptr && smart->IsStarted())
            smart->Stop();
        m_centralTarget = nullptr;
        m_centralPlace.SetRectEmpty();
    }

    void End()
    {
        m_band.Hide();
        StopHints();
        // The manager keeps its highlight for the next drag; the loop's own goes now.
        if (m_highlight.GetSafeHwnd() != nullptr)
            m_highlight.DestroyWindow();
        // If another window has taken the capture in the meantime, it keeps it; releasing without
        // this check would take it away.
        if (::GetCapture() == m_capture)
            ReleaseCapture();
    }

    CPane* m_pane;
    HWND m_paneWindow;
    // The window that has the capture: the floating frame, or the pane's own window while it is
    // docked.
    HWND m_capture = nullptr;
    // The press point, or the pointer's place at the moment of tearing off.
    CPoint m_start;
    CPoint m_last;
    CRect m_startRect;
    CRect m_dragRect;
    bool m_smart = false;
    bool m_immediate = false;
    bool m_moved = false;
    // Set by TearOff once the new frame exists; tells Cancel to dock the pane again.
    bool m_torn = false;
    bool m_finished = false;
    CDockablePane* m_centralTarget = nullptr;
    CRect m_centralPlace; // screen; where the central group stands for m_centralTarget
    // One per thread, since a drag is tied to the message loop of its thread.
    inline static thread_local PaneDrag* t_active = nullptr;
    PaneDragRectangle m_band;
    CSmartDockingHighlighterWnd m_highlight;
    // Null until the first highlight, then either the manager's window or m_highlight.
    CSmartDockingHighlighterWnd* m_highlightWnd = nullptr;
    CSmartDockingManager* m_highlightOwner = nullptr;
};

}

// Also false while a docked pane is dragged, as no frame has the capture then.
bool PaneDragLoop::IsDragging(const CPaneFrameWnd* frame)
{
    return PaneDrag::ActiveFor(frame) != nullptr;
}

void PaneDragLoop::OnFrameMouseMove(const CPaneFrameWnd* frame, CPoint screen)
{
    if (PaneDrag* drag = PaneDrag::ActiveFor(frame))
        drag->FrameMoved(screen);
}

// Does nothing for a frame that is not being dragged, so the frame's base handling can call it for
// an ordinary release too.
void PaneDragLoop::OnFrameButtonUp(const CPaneFrameWnd* frame, CPoint screen)
{
    if (PaneDrag* drag = PaneDrag::ActiveFor(frame))
        drag->FrameReleased(screen);
}

// Gives the last position the drag handled, or the start point before the first move. `screen` is
// left untouched when the result is false.
bool PaneDragLoop::GetDragPoint(const CPaneFrameWnd* frame, CPoint& screen)
{
    PaneDrag* drag = PaneDrag::ActiveFor(frame);
    if (drag == nullptr)
        return false;
    screen = drag->Point();
    return true;
}

// The same distance decides when a docked pane leaves its place and how near an edge or site must
// be, so changing it shifts both.
int PaneDragLoop::Sensitivity()
{
    return ScaledPixels(15);
}

void PaneDragLoop::Run(CPane* pane, CPoint start)
{
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    PaneDrag drag(pane, start);
    drag.Run();
}
