#pragma once
// The class library's popup menu: a mini frame whose inside is a popup menu bar
// (CMFCPopupMenuBar) filled from a menu. Popups are not modal: they live on the owner's thread,
// the active popup of the chain holds the capture and gets the keys through the thread's
// message pre-translation. A popup opened by a menu button (its parent button) belongs to the
// chain of the popup or bar that holds the button; a command chosen anywhere in the chain goes
// as WM_COMMAND to the message window (the owner frame, or the given window) and closes the
// whole chain. The frame it belongs to is told when it opens and closes (OnShowPopupMenu,
// OnClosePopupMenu, once each). The chain closes without a command on a press outside it, on
// Esc at its first popup, when the application loses the activation and when a window it stands
// under (its owner frame) is disabled for a modal run: a dialog, a message box, the frame's
// modal state. The object deletes itself when its window goes.
#include "platform/mfc/frames/CMiniFrameWnd.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/bars/PopupMenuShadow.h"

#include <atomic>
#include <exception>

class CFrameWnd;
class CMFCPopupMenuBar;
class CMFCToolBar;
class CMFCToolBarMenuButton;

class CMFCPopupMenu : public CMiniFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    enum ANIMATION_TYPE { NO_ANIMATION = 0, UNFOLD, SLIDE, FADE, SYSTEM_DEFAULT_ANIMATION };

    CMFCPopupMenu();
    // A popup that `parentButton`'s click shows for its sub-menu (`menu` may be null: the
    // button's items are used).
    CMFCPopupMenu(CMFCToolBarMenuButton* parentButton, HMENU menu);
    ~CMFCPopupMenu() override;

    // Shows `menu` (null: the bar GetMenuBar answers is filled by InitMenuBar alone) with its
    // top-left corner (its top-right corner when right-aligned) at the screen point, inside the
    // monitor's work area (opening upwards or to the left when it does not fit). The chosen
    // command goes to `parent` (`ownMessage`) or to the parent's frame. FALSE when nothing was
    // shown; the object is gone then. `locked` is accepted for the callers' sake: these menus
    // are never customised.
    virtual BOOL Create(CWnd* parent, int x, int y, HMENU menu, BOOL locked = FALSE, BOOL ownMessage = FALSE);

    // --- Slots, in this order ------------------------------------------------------------------------

    // The bar inside the popup; a derived popup answers a bar of its own.
    virtual CMFCPopupMenuBar* GetMenuBar();
    // Fills the bar from the menu and runs the message window's update handlers over it.
    virtual BOOL InitMenuBar();
    // Whether the popup may show its items in several columns (it scrolls otherwise).
    virtual BOOL IsScrollable() const { return m_bScrollable; }

    // --- Members ---------------------------------------------------------------------------------------

    void SetRightAlign(BOOL rightAlign = TRUE) { m_bRightAlign = rightAlign; }
    // A screen rectangle the popup opens beside (the element that dropped it down): a popup
    // that does not fit below it opens above it instead of over it. Empty: none.
    void SetExcludeRect(const CRect& rect) { m_rectExclude = rect; }
    BOOL IsRightAlign() const { return m_bRightAlign; }
    // The chosen command (0 when cancelled) goes to `result` instead of to the message window.
    void SetTrackResult(UINT* result) { m_pTrackResult = result; }
    // Scrolling instead of columns, and the most pixels the items may take (0: the work area).
    void EnableScrolling(BOOL enable = TRUE) { m_bScrollable = enable; }
    void SetMaxHeight(int height) { m_nMaxHeight = height; }
    int GetMaxHeight() const { return m_nMaxHeight; }
    // The width of the whole popup in pixels whatever its items' texts (-1: the natural width);
    // set before Create. The items share the room inside the border.
    void SetFixedWidth(int width) { m_nFixedWidth = width < 0 ? -1 : width; }
    int GetFixedWidth() const { return m_nFixedWidth; }
    // The width of the frame drawn around the bar, on each side.
    static int GetBorderWidth();
    // The scroll buttons' rectangles (client coordinates); empty when not scrolling.
    const CRect& GetScrollUpRect() const { return m_rectScrollUp; }
    const CRect& GetScrollDownRect() const { return m_rectScrollDn; }
    BOOL IsScrolling() const { return !m_rectScrollUp.IsRectEmpty() ? TRUE : FALSE; }

    HMENU GetHMenu() const { return m_hMenu; }
    // The window the chosen command goes to; null once it has gone (a pane the program deleted
    // while the menu was open, say).
    CWnd* GetMessageWnd() const;
    // The window that shows the prompts of the chain's items (WM_SETMESSAGESTRING): the message
    // window when it is a frame, else its top-level frame, else the message window itself; a
    // popup whose message window shows none may name another.
    virtual CWnd* GetPromptWnd() const;
    CMFCToolBarMenuButton* GetParentButton() const { return m_pParentBtn; }
    CMFCPopupMenu* GetParentPopupMenu() const;
    // The popup of the chain that holds the keys (the deepest open one) on this thread.
    static CMFCPopupMenu* GetActiveMenu();
    // The frame told about this popup: the message window's top-level frame, else the main
    // window when it is a frame.
    CFrameWnd* GetParentFrameOfOwner() const;
    // Closes this popup and those it opened; with `wholeChain` the popups above it too.
    void CloseMenu(BOOL wholeChain = FALSE);
    // The command chosen in this popup's chain: the whole chain closes, then the command goes as
    // WM_COMMAND to the message window (or into the track result of the chain's first popup).
    void SendCommandAndClose(UINT command);
    // The bar outside any popup whose button opened the chain (a toolbar or the menu bar); null
    // for a popup shown at a point.
    CMFCToolBar* GetRootBar() const;
    // The first popup of the chain.
    CMFCPopupMenu* GetTopPopupMenu();
    // The open sub-popup of this popup's highlighted item; null when none is open.
    CMFCPopupMenu* GetActiveSubMenu() const;
    // Sizes the open popup again for the items its bar holds now (after items were inserted or
    // removed), keeping its corner and its place on the monitor.
    void RecalcLayout();

    // A mini toolbar shown together with this popup (null: none): it closes when the popup's
    // chain closes, except when the user presses into it while the chain is open; then the
    // chain closes alone, the toolbar enters its floating mode and gets the press.
    void SetConnectedToolBar(HWND toolBar) { m_hwndConnectedToolBar = toolBar; }
    HWND GetConnectedToolBar() const { return m_hwndConnectedToolBar; }

    // Popups are never animated: they appear whole at once. The switch is kept for callers that
    // set it; whatever they ask, it stays off and GetAnimationType answers NO_ANIMATION.
    static void SetAnimationType(ANIMATION_TYPE) {}
    static ANIMATION_TYPE GetAnimationType() { return NO_ANIMATION; }
    // Menu shadows (on by default), drawn at the visual manager's menu shadow depth.
    static void EnableMenuShadows(BOOL enable = TRUE) { s_bMenuShadows = enable; }
    static BOOL IsMenuShadows() { return s_bMenuShadows; }
    // The delay before a hovered item's sub-menu opens, process-wide (milliseconds).
    static void SetMenuShowDelay(UINT milliseconds) { s_menuShowDelay = milliseconds; }
    static UINT GetMenuShowDelay() { return s_menuShowDelay; }
    // Called on a chain's thread with the chain's first popup: `opened` as its window is created,
    // before it fills its bar, `closed` when it goes, after the popups it opened went and before
    // the chosen command is posted; for what lives as long as an open chain. A popup refused before
    // its window was made is reported neither. Process-wide, set once; null: not called.
    using ChainHandler = void (*)(CMFCPopupMenu* first);
    static void SetChainHandlers(ChainHandler opened, ChainHandler closed)
    {
        s_chainOpened.store(opened);
        s_chainClosed.store(closed);
    }

    // Keys reach the active popup through this (the thread's pre-translation calls it).
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // Makes the bar GetMenuBar answers as the popup's child, fills it (InitMenuBar) and makes
    // the message window its owner. A derived popup whose own WM_CREATE handler takes this
    // work over calls the frame window's creation, makes its bar and may tell the frame of the
    // popup itself (TellFrameShown); Create then lays the popup out and tells nobody again.
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnActivateApp(BOOL active, DWORD threadId);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // Hands a pointer message (client coordinates of this popup, which holds the capture) to the
    // bar of the chain's popup under it; FALSE when the pointer is over none of them.
    BOOL RouteMouse(UINT message, WPARAM wParam, CPoint point);
    void PostNcDestroy() override;

    // Registers the popup with the frame it belongs to (OnShowPopupMenu), once; FALSE when the
    // frame refused it (Create then closes the popup without telling the frame of the closing).
    BOOL TellFrameShown();
    void TellFrameClosed();
    // The parent button's screen rectangle when it lies on a vertical bar outside popups.
    BOOL ParentButtonOnVerticalBar(CRect& screenRect) const;
    // The work area of the monitor nearest the screen point.
    static CRect GetWorkAreaNear(CPoint point);
    // Lays the bar's items out for the work area: the bar's size, and whether it scrolls.
    CSize MeasureBar(const CRect& work, bool& scrolling);
    // A press at the screen point into the chain's connected toolbar: hands over to it (see
    // SetConnectedToolBar). FALSE, with nothing done, when the press lies outside it.
    BOOL HandOverToConnectedToolBar(CPoint screen, UINT message, WPARAM wParam);

    HMENU m_hMenu = nullptr;   // the caller's
    CWnd* m_pMessageWnd = nullptr;
    HWND m_hwndMessage = nullptr;   // Tells whether the message window is still there.
    CMFCToolBarMenuButton* m_pParentBtn = nullptr;
    BOOL m_bRightAlign = FALSE;
    BOOL m_bOwnMessage = FALSE;
    BOOL m_bScrollable = FALSE;
    int m_nMaxHeight = 0;
    int m_nFixedWidth = -1;
    UINT* m_pTrackResult = nullptr;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    CRect m_rectExclude;
    int m_shadowDepth = 0;
    HWND m_hwndConnectedToolBar = nullptr;

private:
    std::unique_ptr<CMFCPopupMenuBar> m_pOwnBar;   // the default bar, made on first use
    PopupMenuShadow m_shadow;
    CFrameWnd* m_pToldFrame = nullptr;       // told of the opening, not yet of the closing
    HWND m_toldFrameWindow = nullptr;
    bool* m_pGone = nullptr;
    std::exception_ptr* m_pCreateFailure = nullptr;
    // The mark of a frame that refused the popup.
    static inline const HWND kFrameRefused = reinterpret_cast<HWND>(-1);

    friend class CMFCToolBarMenuButton;

    static inline BOOL s_bMenuShadows = TRUE;
    static inline UINT s_menuShowDelay = 400;
    static inline std::atomic<ChainHandler> s_chainOpened{nullptr};
    static inline std::atomic<ChainHandler> s_chainClosed{nullptr};
};
