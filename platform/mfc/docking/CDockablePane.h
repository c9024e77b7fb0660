#pragma once
// A dockable pane: it docks into the frame's inner area at one edge, next to the client window
// or to other docked panes, with a divider on its inner side. It has a caption bar at its top
// with close, pin and menu buttons (right to left); the close button runs the close step, the
// menu button and a right click on the caption open the pane menu.
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/docking/CPane.h"

#include <memory>
#include <string>
#include <vector>

class CBaseTabbedPane;
class CMenu;
class CMFCAutoHideBar;
class CPaneDivider;
class CToolTipCtrl;

// The registered message "AFX_WM_ON_PRESS_CLOSE_BUTTON": sent to the pane's frame with the
// pane in lParam; a non-zero answer means the frame dealt with the close.
extern const UINT AFX_WM_ON_PRESS_CLOSE_BUTTON;

// Commands of the pane menu.
inline constexpr UINT ID_AFXBARRES_FLOATING = static_cast<UINT>(-102);
inline constexpr UINT ID_AFXBARRES_DOCKING = static_cast<UINT>(-103);
inline constexpr UINT ID_AFXBARRES_AUTOHIDE = static_cast<UINT>(-104);
inline constexpr UINT ID_AFXBARRES_HIDE = static_cast<UINT>(-105);
inline constexpr UINT ID_AFXBARRES_TABBED = static_cast<UINT>(-106);

// The ids the caption buttons' tooltip-text requests carry: close 1, pin 2, menu 3.
inline constexpr UINT AFX_CONTROLBAR_BUTTONS_NUM = 3;
inline constexpr UINT AFX_CAPTION_TIP_CLOSE = 1;
inline constexpr UINT AFX_CAPTION_TIP_PIN = 2;
inline constexpr UINT AFX_CAPTION_TIP_MENU = 3;

class CDockablePane : public CPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CDockablePane();
    ~CDockablePane() override;

    // Creates the pane with `caption` as its window text; `style` carries window and bar
    // styles, `options` the pane options (AFX_CBRS_). The rectangle's size is the docked size.
    virtual BOOL Create(LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                        DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD options = AFX_DEFAULT_PANE_STYLE);
    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id,
                          DWORD style, DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS,
                          DWORD options = AFX_DEFAULT_PANE_STYLE);
    using CPane::Create;
    using CPane::CreateEx;

    // The process-wide class of the floating frames of dockable panes created from now on with
    // the float option (null: CPaneFrameWnd); a pane's own class (m_pMiniFrameRTC) comes first.
    // Throws std::invalid_argument for a class that is not a creatable CPaneFrameWnd class.
    static void SetDefaultMiniFrameClass(const CRuntimeClass* frameClass);
    static const CRuntimeClass* GetDefaultMiniFrameClass() { return DefaultMiniFrameClass(); }

    // Docks the pane at the `alignment` edge of the frame's inner area with a default divider.
    BOOL DockToFrameWindow(DWORD alignment, LPCRECT rect = nullptr, DWORD dockFlags = 0,
                           CBasePane* relativeBar = nullptr, int relativeIndex = -1, BOOL outer = FALSE) override;
    // Docks the pane beside the docked pane `target`, on its `alignment` side (CBRS_ALIGN_ bit),
    // sharing its place with a divider between them. FALSE when `target` is not docked or is
    // this pane.
    virtual BOOL DockToWindow(CDockablePane* target, DWORD alignment, LPCRECT rect = nullptr);
    BOOL DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method) override;
    void UndockPane(BOOL delay = FALSE) override;
    BOOL IsDocked() const override;
    BOOL CanAcceptPane(const CBasePane* pane) const override;
    virtual CPaneDivider* GetDefaultPaneDivider() const { return m_pDefaultPaneDivider; }
    void SetDefaultPaneDivider(CPaneDivider* divider) { m_pDefaultPaneDivider = divider; }

    // The caption's height: the regular font's text height plus a margin, 0 when the pane
    // shows no caption.
    virtual int GetCaptionHeight() const;
    BOOL HasCaption() const { return m_bHasCaption; }
    // The caption in window coordinates (relative to the window rectangle's top-left).
    CRect GetCaptionRect() const;
    // Makes the caption buttons: close (only with AFX_CBRS_CLOSE), pin, menu.
    virtual void SetCaptionButtons();
    const std::vector<std::unique_ptr<CMFCCaptionButton>>& GetCaptionButtons() const { return m_arrButtons; }
    // The caption button with hit code `hit`; null when the pane has none.
    CMFCCaptionButton* FindButtonByHit(UINT hit) const;
    // Lays the caption buttons out right to left from the caption's right end.
    void RepositionCaptionButtons();
    // The tip of the caption buttons, made by the tooltip manager for the dock-bar kind.
    CToolTipCtrl* GetCaptionToolTip() const { return m_pToolTip; }
    // The button under a screen point; null for none.
    CMFCCaptionButton* ButtonFromPoint(CPoint screenPoint) const;

    // The close step: the frame is asked first (AFX_WM_ON_PRESS_CLOSE_BUTTON), then its
    // OnCloseDockingPane; when it allows, the pane hides.
    virtual void OnPressCloseButton();
    // Auto-hide mode. On: the docked pane leaves the inner area and the docking manager's
    // AutoHidePane puts a button for it on an auto-hide bar at `alignment` (0: its own edge);
    // the bar is answered. Off: the pane docks back where it lay, with its divider; null is
    // answered. Asking for the current mode answers the current bar. A pane that cannot
    // auto-hide (no AFX_CBRS_AUTOHIDE, CanAutoHide false) or is not docked stays as it is and
    // null is answered. `useTimer` is kept for overrides: the base always slides by its timer.
    virtual CMFCAutoHideBar* SetAutoHideMode(BOOL mode, DWORD alignment, CMFCAutoHideBar* currentBar = nullptr,
                                             BOOL useTimer = TRUE);
    BOOL IsAutoHideMode() const { return m_pAutoHideBar != nullptr ? TRUE : FALSE; }
    // While in auto-hide mode: whether the pane is moving in or out, and whether that move
    // hides it.
    BOOL IsSliding() const { return m_bIsSliding; }
    BOOL IsHiding() const { return m_bIsHiding; }
    CMFCAutoHideBar* GetAutoHideBar() const { return m_pAutoHideBar; }
    // The bar is going away before the pane.
    void ForgetAutoHideBar();
    // Slides an auto-hidden pane in from its bar's edge (`show`) or back out, in m_nSlideSteps
    // steps of the slide timer, or at once without `useTimer`. Shown, it stays while the pointer
    // rests on it, its divider or its button, or it holds the focus; m_nTimeOutBeforeAutoHide
    // after that ends it slides back.
    virtual void Slide(BOOL show, BOOL useTimer = TRUE);
    // Where the slid-in pane lies (its frame's client coordinates) after `step` of
    // m_nSlideSteps (the whole pane at the last step).
    CRect GetSlideRect(int step) const;
    // Asked by the time-out of a slid-in pane (`direction` FALSE: towards its bar) whether it
    // slides back now: TRUE unless the pointer rests on the pane, its divider or its button, or
    // the pane's active flag is set. The time-out sets the flag afresh just before it asks.
    virtual BOOL CheckStopSlideCondition(BOOL direction);
    // The pane's active flag: the keyboard focus lies in the pane. The idle pass and the
    // auto-hide time-out keep it; a pane may change it around its own test.
    BOOL IsActive() const { return m_bActive; }
    void SetActive(BOOL active) { m_bActive = active; }

    // Where the pane shows tabs of its own, in screen coordinates: a band along its top and one
    // along its bottom. Dropping a dragged pane there makes it a tab of this one, as the
    // caption does. Both empty here.
    virtual void GetTabArea(CRect& top, CRect& bottom) const;

    // At idle time the pane notes whether the focus lies in it (its active flag) and draws its
    // caption again when the focus came into or left it.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    // Process-wide auto-hide timing: steps of a slide, milliseconds between them, and how long
    // a shown pane waits, once the pointer has left it, before it slides back.
    static int m_nSlideSteps;
    static int m_nSlideDefaultTimeOut;
    static int m_nTimeOutBeforeAutoHide;
    // The pane's window timers: a slide step, and the check whether a shown pane may hide.
    static constexpr UINT_PTR kSlideTimerId = 0xEC01;
    static constexpr UINT_PTR kAutoHideTimerId = 0xEC02;

    // --- Tab groups ----------------------------------------------------------------------------

    // Joins `target` as a tab: a tabbed pane target takes this pane as a new tab; a docked pane
    // is replaced at its place by a new tabbed pane of its tabbed-pane class holding both
    // (target first). Answers the group (also in `tabbedPane`); null, nothing changed, when the
    // target refuses (CanAcceptPane), is not docked or no group could be made.
    virtual CBaseTabbedPane* AttachToTabWnd(CDockablePane* target, AFX_DOCK_METHOD method, BOOL setActive = TRUE,
                                            CBaseTabbedPane** tabbedPane = nullptr);
    // The class of the group made when a pane is dropped on this one as a tab (CTabbedPane
    // when null); a class that is not a CBaseTabbedPane class makes no group.
    void SetTabbedPaneRTC(const CRuntimeClass* runtimeClass) { m_pTabbedControlBarRTC = runtimeClass; }
    const CRuntimeClass* GetTabbedPaneRTC() const { return m_pTabbedControlBarRTC; }
    // Makes an empty group of the tabbed-pane class at this pane's place and size.
    virtual CBaseTabbedPane* CreateTabbedPane();
    // The group whose tab this pane is; null when it is none.
    CBaseTabbedPane* GetParentTabbedPane() const;
    BOOL IsTabbed() const { return GetParentTabbedPane() != nullptr ? TRUE : FALSE; }

    // The pane menu: built from the pane's state, offered to OnBeforeShowPaneMenu (FALSE keeps
    // it closed), tracked through the context-menu manager, its command handed to
    // OnAfterShowPaneMenu and then carried out. `point` is in screen coordinates.
    void ShowPaneMenu(CPoint point);
    virtual BOOL OnBeforeShowPaneMenu(CMenu& menu);
    virtual BOOL OnAfterShowPaneMenu(int command);

protected:
    BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    void OnNcLButtonUp(UINT hitTest, CPoint point);
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcMouseLeave();
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    // One step of a running slide.
    void SlideStep();
    // Whether the pointer rests on the pane, its divider or its button.
    BOOL IsPointerOnAutoHidePane() const;
    // Draws the caption bar and its buttons into the window's DC.
    void DrawCaption();
    // Whether the focus lies in the pane: its caption then shows it active.
    BOOL HasFocusWithin() const;
    // Carries out a caption button's press.
    void OnPressButton(UINT hit, CPoint screenPoint);
    void UpdateCaptionTip(CPoint screenPoint);
    // SetCaptionButtons after forgetting the hot and pressed buttons, which go with the old set.
    void RemakeCaptionButtons();

    static const CRuntimeClass*& DefaultMiniFrameClass();

    CPaneDivider* m_pDefaultPaneDivider = nullptr;
    std::vector<std::unique_ptr<CMFCCaptionButton>> m_arrButtons;   // right to left
    // Two of m_arrButtons, or null; RemakeCaptionButtons clears them with the buttons.
    CMFCCaptionButton* m_pHotButton = nullptr;
    CMFCCaptionButton* m_pPressedButton = nullptr;
    CToolTipCtrl* m_pToolTip = nullptr;             // Made by the tooltip manager.
    BOOL m_bHasCaption = TRUE;
    BOOL m_bCaptionDrawnActive = FALSE;   // the caption was last drawn active
    BOOL m_bActive = FALSE;               // the focus lay in the pane when last looked at
    CMFCAutoHideBar* m_pAutoHideBar = nullptr;
    const CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
    BOOL m_bIsSliding = FALSE;
    BOOL m_bIsHiding = FALSE;
    int m_nSlideStep = 0;
};
