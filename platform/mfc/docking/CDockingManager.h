#pragma once
// The docking manager of a docking frame: it keeps the frame's panes, dock sites and pane
// dividers, docks panes where they are asked to go, finds them by point and by id, and lays the
// frame out: the outer dock sites (top, bottom, left, right), then the docked dockable panes with
// their dividers, then the client window in what remains.
//
// Each frame makes its manager from the replaceable docking-manager class, so the program can
// override the operations below; their order in the table is fixed.
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"

#include <memory>
#include <string>
#include <vector>

class CArchive;
class CAutoHideDockSite;
class CBasePane;
class CDockablePane;
class CDockSite;
class CFrameWnd;
class CMFCAutoHideBar;
class CPane;
class CPaneDivider;
class CPaneFrameWnd;
class CSmartDockingManager;
class CWnd;

namespace platform {
struct DockLayout;
}

class CDockingManager : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CDockingManager();
    ~CDockingManager() override;

    // Makes the manager of `frame` from the replaceable class (this class when none is set).
    // Throws std::invalid_argument when that class does not derive from CDockingManager or
    // cannot be made.
    static std::unique_ptr<CDockingManager> CreateFor(CFrameWnd* frame);
    CFrameWnd* GetDockSiteFrameWnd() const { return m_pParentWnd; }

    // --- The overridable operations, in their fixed order ---------------------------------------

    // Docks `pane` at the dock site with `dockSiteId` (screen rectangle `rect` picks the row); an
    // id no site has, or 0, docks it at its default place: the outer dock site of its first
    // enabled edge, or for a dockable pane the frame's edge. FALSE when refused.
    virtual BOOL DockPane(CBasePane* pane, UINT dockSiteId = 0, LPCRECT rect = nullptr);
    // Lists `pane` (at the tail or the head); outer-edge panes go before the others; with
    // `autoHide` it joins the auto-hide list (bars and the dividers of auto-hidden panes)
    // instead. FALSE for a pane already listed.
    virtual BOOL AddPane(CBasePane* pane, BOOL tail = TRUE, BOOL autoHide = FALSE, BOOL outerEdge = FALSE);
    // Unlists `pane` (a replacement takes its position); destroys its window and lays the frame
    // out again when asked. FALSE for a pane not listed.
    virtual BOOL RemovePaneFromDockManager(CBasePane* pane, BOOL destroy = TRUE, BOOL adjustLayout = FALSE,
                                           BOOL autoHide = FALSE, CBasePane* replacement = nullptr);
    // The listed pane whose window rectangle, inflated by `sensitivity` unless `exact`, holds
    // the screen point; restricted to `runtimeClass` and to visible panes when asked.
    virtual CBasePane* PaneFromPoint(CPoint point, int sensitivity, bool exact, const CRuntimeClass* runtimeClass,
                                     BOOL visibleOnly = FALSE, const CBasePane* ignore = nullptr) const;
    // The listed pane with control id `id`, else a pane with it inside a listed dock site, else
    // (with `searchMiniFrames`) a pane with it in one of the floating frames.
    virtual CBasePane* FindPaneByID(UINT id, BOOL searchMiniFrames = FALSE);
    // Saves the docking state: every pane's own state (CBasePane::SaveState) below
    // `profileName` (the application's registry base path when null), then the layout
    // (Serialize) as the binary value "DockingPaneAndPaneDividers" of the section
    // "<profileName>DockingManager-<id>". FALSE when the value could not be written or memory ran
    // out.
    virtual BOOL SaveState(LPCWSTR profileName = nullptr, UINT id = static_cast<UINT>(-1));
    // Loads it back: the panes' own states, then the layout, kept for SetDockState. FALSE when
    // nothing is stored or the stored layout is damaged or foreign (the frame keeps its layout);
    // running out of memory also sets the mark that disables restoring.
    virtual BOOL LoadState(LPCWSTR profileName = nullptr, UINT id = static_cast<UINT>(-1));
    // Applies the loaded layout to the existing panes (a stored pane that no longer exists is
    // dropped, a pane the layout does not name stays where it is), then lays the frame out.
    virtual void SetDockState();
    // Puts the docked `pane` (already hidden) on an auto-hide bar at its edge: `currentBar` when
    // given, else one new bar per call. Its default divider takes the auto-hide mark and moves to
    // the auto-hide list; the frame is laid out again. Answers the bar; null (nothing changed)
    // when no bar could take the pane.
    virtual CMFCAutoHideBar* AutoHidePane(CDockablePane* pane, CMFCAutoHideBar* currentBar = nullptr);
    // Keeps the rectangle of `pane` about to be docked at `alignment` inside the inner area
    // (the frame's client area less its outer dock sites). TRUE when it changed.
    virtual BOOL AdjustRectToClientArea(CBasePane* pane, CRect& rect, DWORD alignment);

    // --- Frame operations --------------------------------------------------------------------------

    // Makes (once per edge) the outer dock sites of the edges in `alignment`.
    virtual BOOL EnableDocking(DWORD alignment);
    DWORD GetEnabledAlignment() const { return m_dwEnabledDockBars; }
    // The first listed dock site of `alignment` (outer: the outermost, else the innermost).
    virtual CDockSite* FindDockSite(DWORD alignment, BOOL outer);
    const std::vector<CBasePane*>& GetPaneList() const { return m_lstControlBars; }
    // The frame's layout (its RecalcLayout) runs again.
    virtual void AdjustDockingLayout();
    // Each listed pane lays its contents out again, then the frame.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The layout pass itself: places sites, docked panes, dividers and the client window
    // (AFX_IDW_PANE_FIRST) inside the frame's client area. The frames call it.
    void LayoutFrame();
    // What the client window got at the last layout (the frame's client coordinates).
    const CRect& GetClientAreaBounds() const { return m_rectInPlace; }
    // The inner area the docked dockable panes share (the frame's client area less the outer
    // dock sites) at the last layout.
    const CRect& GetInnerArea() const { return m_rectOuterEdgeBounds; }

    // The frame's smart-docking manager, made (from the replaceable smart-docking class) and
    // created on first use. Throws std::invalid_argument when that class is not a
    // CSmartDockingManager.
    CSmartDockingManager* GetSmartDockingManager();
    // The smart-docking manager when one was made; null otherwise.
    CSmartDockingManager* FindSmartDockingManager() const { return m_pSDManager.get(); }

    // How panes dock when dragged, for every frame of the process (standard by default).
    static void SetDockingMode(AFX_DOCK_TYPE mode);
    static AFX_DOCK_TYPE GetDockingMode();

    // While the update lock is held, panes skip painting their non-client parts.
    void LockUpdate(BOOL lock);
    BOOL IsUpdateLocked() const { return m_nLockUpdate > 0 ? TRUE : FALSE; }

    // Panes whose showing waits until the frame is shown.
    BOOL IsFrameHidden() const;
    void AddDelayedShow(CBasePane* pane);
    void RemoveDelayedShow(CBasePane* pane);
    const std::vector<CBasePane*>& GetDelayedShowList() const { return m_lstDelayedShow; }
    // The frame has been shown: the waiting panes appear and the frame is laid out.
    void ShowDelayedPanes();

    // Makes a pane divider from the replaceable divider class, as a child of the frame (or of
    // `parent`, a floating frame). Throws std::invalid_argument when that class does not derive
    // from CPaneDivider.
    [[nodiscard]] CPaneDivider* CreatePaneDivider(DWORD alignment, CWnd* parent = nullptr);

    // The floating frames of the frame's panes, in the order they were made. A frame lists
    // itself when it is made and leaves when its window goes.
    BOOL AddMiniFrame(CPaneFrameWnd* frame);
    BOOL RemoveMiniFrame(CPaneFrameWnd* frame);
    const std::vector<CPaneFrameWnd*>& GetMiniFrames() const { return m_lstMiniFrames; }

    // --- Auto-hide ---------------------------------------------------------------------------------

    // The bars and dividers of auto-hidden panes (AddPane with `autoHide`).
    const std::vector<CBasePane*>& GetAutoHideBars() const { return m_lstAutoHideBars; }
    // Places the auto-hidden panes of `divider` slid in beside their bar, with the divider at
    // their inner side (`visible`), or hides the divider.
    void AlignAutoHidePane(CPaneDivider* divider, BOOL visible = TRUE);
    // Where the panes of the auto-hide `divider` lie when slid in (frame client coordinates):
    // along their edge of the inner area, as thick as their docked size.
    CRect GetAutoHidePaneRect(const CPaneDivider* divider) const;
    // `pane` leaves auto-hide mode: its divider goes back where it lay in the pane list and
    // loses its mark; an emptied bar this manager made goes.
    virtual void RestoreAutoHidePane(CDockablePane* pane, CMFCAutoHideBar* bar);
    // The zero-thickness dock site the bars of one edge report; made on first use.
    CAutoHideDockSite* GetAutoHideDockSite(DWORD alignment);

    // --- Saved state ---------------------------------------------------------------------------------

    // Stores the current layout into `archive`, or loads a layout from it for SetDockState
    // (raising CArchiveException for a damaged or foreign one, which then is not kept).
    void Serialize(CArchive& archive) override;
    BOOL HasLoadedLayout() const { return m_pLoadedLayout != nullptr ? TRUE : FALSE; }
    // Set when memory ran out while loading: SetDockState then does nothing.
    BOOL IsRestoreDisabled() const { return m_bDisableRestoreDockState; }
    void SetRestoreDisabled(BOOL disabled) { m_bDisableRestoreDockState = disabled; }
    // The registry section of the layout below `profileName`.
    static std::wstring GetStateSection(LPCWSTR profileName, UINT id);
    // Process-wide re-layout flag: while it is off, AdjustDockingLayout only notes that a layout
    // was asked for (a frame loading its panes' states turns it off and lays out once at the end).
    static BOOL m_bRelayoutEnabled;
    // Whether a layout was asked for while the flag was off; the note is cleared.
    static BOOL TakeRelayoutRequest();
    // Process-wide: the state is being saved, restored (applied) or loaded.
    static BOOL m_bSavingState;
    static BOOL m_bRestoringDockState;
    static BOOL m_bLoadingState;
    // Sets one of those flags for as long as it lives, then puts the previous value back.
    class StateFlagScope {
    public:
        explicit StateFlagScope(BOOL& flag) : m_flag(flag), m_previous(flag) { m_flag = TRUE; }
        ~StateFlagScope() { m_flag = m_previous; }
        StateFlagScope(const StateFlagScope&) = delete;
        StateFlagScope& operator=(const StateFlagScope&) = delete;

    private:
        BOOL& m_flag;
        BOOL m_previous;
    };

    // Every pane the layout may name: listed panes, tabs of tab groups, auto-hidden panes (not
    // dock sites, dividers, bars or the groups themselves).
    std::vector<CPane*> GetStatePanes() const;

    // A pane object going away: every list drops it.
    void ForgetPane(const CBasePane* pane);

protected:
    CFrameWnd* m_pParentWnd = nullptr;
    DWORD m_dwEnabledDockBars = 0;
    // Every listed pane: dock sites, panes, default dividers of docked dockable panes.
    std::vector<CBasePane*> m_lstControlBars;
    std::vector<CBasePane*> m_lstDelayedShow;
    std::vector<CBasePane*> m_lstAutoHideBars;
    std::vector<CAutoHideDockSite*> m_lstAutoHideSites;
    // The bars this manager made for itself (destroyed once empty).
    std::vector<CMFCAutoHideBar*> m_lstOwnAutoHideBars;
    std::vector<CPaneFrameWnd*> m_lstMiniFrames;
    CRect m_rectInPlace;
    CRect m_rectOuterEdgeBounds;
    int m_nLockUpdate = 0;
    std::unique_ptr<CSmartDockingManager> m_pSDManager;
    bool m_bInLayout = false;
    std::unique_ptr<platform::DockLayout> m_pLoadedLayout;
    BOOL m_bDisableRestoreDockState = FALSE;
};
