#pragma once
// The borderless strip along one edge of a frame into which that frame's toolbars (and other
// panes) go while the frame hides them: it waits hidden, slides into view when the pointer
// reaches a 5-pixel strip at that edge of the frame's client area, and hides again when the
// pointer leaves it or the user clicks elsewhere. Toolbars lie in its own dock site (59415 at
// the top, 59416 elsewhere), stacked below any other panes it holds; each keeps the record of
// where it came from, so that it can go back there. A companion window casts its drop shadow.
//
// One strip exists per (edge, frame); the process-wide list of them is looked up from the
// interface threads of several frames and is guarded by its own lock. The stored docking layout
// never holds a strip: the docking manager leaves them out.
#include "frames/docking/CDockSiteExOwner.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/window/InputFunctions.h"

#include <memory>
#include <vector>

class CAutoHidePaneFrameShadowWnd;
class CDockSiteEx;
class CDockingManager;
struct MSG;

class CAutoHidePaneFrameWnd : public CPaneFrameWnd, public CDockSiteExOwner {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The tracking timer that follows the pointer while the strip holds something.
    static constexpr UINT_PTR kTrackTimerId = 0x13978728;
    static constexpr UINT kTrackInterval = 200;
    // The depth of the band at the frame's edge that brings the strip in.
    static constexpr int kTriggerDepth = 5;
    // The mouse keys TrackMouse takes (the MK_ bits of the mouse messages).
    static constexpr UINT kAnyMouseKey =
        static_cast<UINT>(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2);

    CAutoHidePaneFrameWnd();
    // Leaves the list of strips.
    ~CAutoHidePaneFrameWnd() override;

    // The edge (CBRS_ALIGN_LEFT, _TOP, _RIGHT or _BOTTOM) as a 4-byte value ahead of the mini-frame
    // data. Loading an edge that is none of the four throws CArchiveException (badSchema) and
    // changes nothing.
    void Serialize(CArchive& archive) override;

    // Takes a pane: a toolbar goes into the own dock site below the rows there, keeping the record
    // of where it lay; any other pane (a menu bar too) joins the list above the dock site. The
    // tracking timer starts. A pane held already, and a toolbar not dockable at the strip's
    // edge, are left as they are.
    void AddPane(CBasePane* pane) override;
    // Gives a pane back: a toolbar goes to where its record says it lay before (the main frame's
    // quick-access toolbar to the quick-access dock site); the timer stops once nothing is left.
    void RemovePane(CBasePane* pane, BOOL destroy = FALSE, BOOL noDelayedDestroy = FALSE) override;
    // `newPane` takes `oldPane`'s place: its position in the list, or its row of the dock site.
    void ReplacePane(CBasePane* oldPane, CBasePane* newPane) override;
    // A pane in the strip never docks back by a double click on it.
    BOOL DockRecentPaneToMainFrame(CPane*) override { return FALSE; }
    // The list's panes and the dock site's bars, plus one for the dock site itself.
    int GetPaneCount() const override;
    // The list's visible panes and the dock site's visible bars.
    int GetVisiblePaneCount() const override;
    // Sizes the client area to the available width (or the widest pane) and the panes' heights.
    void SizeToContent() override;
    // One pixel on every side.
    void CalcBorderSize(CRect& rect) const override;
    // Stacks the panes from the top: the dock site first at the bottom edge, then the list, then
    // the dock site at the top edge. An empty strip hides.
    void RecalcLayout(BOOL notify = TRUE) override;
    void AdjustLayout() override;
    // The strip keeps nothing of its own in the stored state.
    BOOL SaveState(LPCWSTR profileName = nullptr, UINT index = static_cast<UINT>(-1)) override;
    BOOL LoadState(LPCWSTR profileName = nullptr, UINT index = static_cast<UINT>(-1)) override;
    // A layered (when the parent lays out right to left, also right-to-left) pop-up of `parent`'s
    // frame, listed with that frame's docking manager.
    BOOL CreateEx(DWORD exStyle, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent) override;
    using CPaneFrameWnd::CreateEx;
    // No caption and no minimum size.
    int GetCaptionHeight() const override { return 0; }
    void GetMinSize(CSize& size) const override { size = CSize{0, 0}; }
    // The client area answers HTCLIENT and everything else HTNOWHERE: the strip is neither moved
    // nor resized.
    LRESULT HitTest(CPoint screenPoint, BOOL detectCaption) const override;

    // The dock site changed its size: the strip lays itself out again.
    void OnDockSiteLayoutChanged() override;

    // The toolbars in the own dock site.
    int CountToolbars() const;
    // Every toolbar of the own dock site goes back (RemovePane).
    void ReleaseToolbars();
    // Shows the strip at its edge of the parent frame, just behind that frame in the stacking
    // order and not activated; false hides it.
    void ShowStrip(bool show);
    // Decides from the pointer at `screenPoint` and the mouse keys (kAnyMouseKey bits) whether the
    // strip shows or hides (see the class comment); the timer runs it with the pointer as it is.
    void TrackMouse(CWnd* parentFrame, CPoint screenPoint, UINT mouseKeys);
    // Sees every mouse move and button press of `frame` before the frame dispatches it: moves
    // track the pointer, a press elsewhere than in the strip or its menus hides it. The message
    // always goes on to its window.
    void FilterParentMessage(CWnd* frame, const MSG* message);
    // Lies along its edge of the parent frame's client area, as wide as it; lays out again when
    // the width changed.
    void FitToParent();
    // The strip's caption shows no buttons.
    void SetCaptionButtons();

    DWORD GetAlignment() const { return m_dwAlignment; }
    CWnd* GetParentFrameWnd() const { return m_pParentFrame; }
    CDockSiteEx* GetOwnDockSite() const { return m_pDockSite.get(); }
    CAutoHidePaneFrameShadowWnd* GetShadow() const { return m_pShadow; }
    // Whether the tracking timer runs.
    bool IsTracking() const { return m_trackTimer != 0; }
    // The panes of the list, in order.
    const std::vector<CBasePane*>& GetListedPanes() const { return m_lstPanes; }
    // The shadow window went: the strip forgets it.
    void ForgetShadow() { m_pShadow = nullptr; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend CAutoHidePaneFrameWnd* GetAutoHideFrame(DWORD alignment, CWnd* parent);
    friend CAutoHidePaneFrameWnd* FindAutoHideFrame(DWORD alignment, CWnd* parent);

    int OnCreateStrip();
    void OnDestroyStrip();
    void OnWindowPositionChanged(const WINDOWPOS& position);
    void PaintBorder();
    void PaintClient();
    void StartTracking();
    void StopTrackingWhenEmpty();
    void TakeToolbar(CPane& toolbar);
    void GiveBackToolbar(CPane& toolbar);
    bool HoldsAnything() const;
    bool IsHeld(const CBasePane* pane) const;
    // The window under `screenPoint`'s first ancestor that is not a child window.
    static HWND TopLevelWindowAt(CPoint screenPoint);
    CRect TriggerStrip(CWnd& parentFrame) const;
    // A pane's size in the stack: its horizontal layout, stretched to the available width or (a
    // toolbar) at most that wide, and no smaller than its minimum while panes keep theirs.
    CSize LaidOutSize(CBasePane& pane, bool stretched) const;
    void SetOpacity(BYTE alpha);

    CWnd* m_pParentFrame = nullptr;
    CDockingManager* m_pParentManager = nullptr;
    CAutoHidePaneFrameShadowWnd* m_pShadow = nullptr; // goes with its window
    DWORD m_dwAlignment = 0;
    UINT_PTR m_trackTimer = 0;
    std::unique_ptr<CDockSiteEx> m_pDockSite;
    std::vector<CBasePane*> m_lstPanes; // not owned
    int m_nAvailableWidth = 0;
};

// The strip of `parent`'s frame for the edge, or null (also for a null parent). Only the strip
// whose edge, parent frame and that frame's docking manager match is found.
CAutoHidePaneFrameWnd* FindAutoHideFrame(DWORD alignment, CWnd* parent);
// The same strip, made (hidden) when none exists yet; null when it cannot be made.
CAutoHidePaneFrameWnd* GetAutoHideFrame(DWORD alignment, CWnd* parent);
