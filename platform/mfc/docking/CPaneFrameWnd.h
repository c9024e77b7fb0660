#pragma once
// The floating frame a pane lives in while it floats: a pop-up tool window owned by the pane's
// frame, with a sizing border and a small caption carrying the pane's title and, when the pane
// may close, a close button. The pane fills its client area. While its caption drags it, the
// drag's moves and release reach it as WM_MOUSEMOVE and WM_LBUTTONUP first: a derived frame may
// look at them, or keep them from the drag, before the base passes them on.
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <vector>

class CArchive;
class CBasePane;
class CDC;
class CDockablePane;
class CDockingManager;
class CPane;
class CToolTipCtrl;

// The registered message "MSG_CHECKEMPTYMINIFRAME": a floating frame that receives it while it
// holds no pane destroys itself.
extern const UINT AFX_WM_CHECKEMPTYMINIFRAME;

class CPaneFrameWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CPaneFrameWnd();
    ~CPaneFrameWnd() override;

    // The widths of the border on each side (left, top, right, bottom): 3 for an empty frame,
    // else 4.
    virtual void CalcBorderSize(CRect& rect) const;
    // Whether the frame shows its own hint of a docking about to happen at `screenPoint`;
    // FALSE lets the docking layer show its hint.
    virtual BOOL OnShowPreDockingHint(CPoint screenPoint);
    // Closing through the caption's close button: the frame and its pane hide.
    virtual void CloseMiniFrame();
    // Takes `pane` in: the pane becomes the frame's child and fills its client area.
    virtual void AddPane(CBasePane* pane);
    // Lets `pane` go (its window stays); with `destroy` its window is destroyed too.
    virtual void RemovePane(CBasePane* pane, BOOL destroy = FALSE, BOOL noDelayedDestroy = FALSE);
    virtual void ReplacePane(CBasePane* oldPane, CBasePane* newPane);
    // Docks `pane` back where it lay before it floated; FALSE when it has no such place.
    virtual BOOL DockRecentPaneToMainFrame(CPane* pane);
    virtual int GetPaneCount() const;
    virtual int GetVisiblePaneCount() const;
    // `pane` of the frame was shown or hidden (ShowPane): the frame shows, without activation,
    // while any of its panes shows, and hides with the last.
    virtual void OnShowPane(CBasePane* pane, BOOL show);
    // Sizes the frame so its client area is the pane's default size.
    virtual void SizeToContent();
    // Places the pane in the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual void AdjustLayout();
    // The state of the frame's panes kept under `profileName`; the frame itself keeps nothing
    // there, so the base answers TRUE.
    virtual BOOL SaveState(LPCWSTR profileName = nullptr, UINT index = static_cast<UINT>(-1));
    virtual BOOL LoadState(LPCWSTR profileName = nullptr, UINT index = static_cast<UINT>(-1));
    // The frame's own fields: its window rectangle (screen), whether it shows, and the control
    // ids of its panes in order. Loading keeps them (GetLoadedRect, GetLoadedPaneIDs) and moves
    // a frame that has a window to the rectangle; a record that ends early throws
    // CArchiveException and changes nothing.
    void Serialize(CArchive& archive) override;
    // Creates the frame at `rect` (screen) owned by `parent`'s top-level window and lists it
    // with the docking manager of that window.
    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent);
    using CWnd::CreateEx;
    // Registers the frame's window class (double clicks, arrow cursor) when none is named.
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    // The caption's height: the regular font's text height plus a margin.
    virtual int GetCaptionHeight() const;
    // The smallest size of the frame: the pane's minimum size with the border and caption.
    virtual void GetMinSize(CSize& size) const;
    // Where a screen point lies: HTNOWHERE outside, the sizing codes 10 to 17 on the border
    // (HTBORDER 18 when the pane does not resize), a caption button's code, HTCAPTION on the
    // caption (with `detectCaption`), else HTCLIENT.
    virtual LRESULT HitTest(CPoint screenPoint, BOOL detectCaption) const;

    // The creatable floating-frame class registered under `name` (a stored layout names frames
    // so); null for an unknown name or a class that is not a floating pane frame.
    static const CRuntimeClass* FrameClassFromName(const char* name);

    // What the last Serialize read.
    const CRect& GetLoadedRect() const { return m_rectLoaded; }
    BOOL GetLoadedVisible() const { return m_bLoadedVisible; }
    const std::vector<UINT>& GetLoadedPaneIDs() const { return m_loadedPaneIds; }

    // Whether `pane` may live in this frame; the base takes any pane.
    virtual BOOL CanAcceptPane(const CBasePane* pane) const { return pane != nullptr ? TRUE : FALSE; }

    // Asked while the frame is dragged, for the pane under the pointer; TRUE when the frame has
    // shown its own feedback for that pane and the docking layer shows none.
    virtual BOOL OnDragOverPane(CBasePane* paneUnderPointer);
    // Asked when a drag of the frame ends, before its panes dock where it was dropped; FALSE
    // keeps them floating. The base answers IsAboutToDock.
    virtual BOOL OnBeforeDock();
    // Whether the docked `target` takes `dragged` (the frame's pane, being dragged) as a tab or
    // beside it: the central group stands over it and its caption offers the tab. The base asks
    // the target (CanAcceptPane).
    virtual BOOL IsAcceptedByPane(const CDockablePane& target, const CBasePane& dragged) const;
    // While the frame is dragged with smart docking and no docked pane lies under `screenPoint`:
    // a docked pane the central group stands for all the same, with the place (screen) the group
    // centres on and the sides it offers; a release on one of those sides docks the pane beside
    // it. Null (the base's answer) hides the group.
    virtual CDockablePane* GetCentralGroupTarget(CPoint screenPoint, CRect& place, DWORD& alignment);

    // Whether a drop at the pointer's place now would dock: never while Ctrl is held; else
    // whether the pointer lies within the drag's sensitivity of a dock site or docked pane of
    // the frame's docking manager (the frame's own panes aside) or of an edge of the frame's
    // inner area.
    BOOL IsAboutToDock() const;
    // The docking manager of the frame that owns this one; null when that frame is gone.
    CDockingManager* GetDockingManager() const;
    // The owning frame while its window still belongs to it; null once the frame has gone.
    CWnd* GetDockSiteFrameWnd() const;
    // Every floating frame of `manager` lays its panes out again, then the manager the frame.
    static void ForceAdjustLayout(CDockingManager* manager);

    // The panes that live in floating frames, process-wide: a pane enters when a frame takes it
    // and leaves when it leaves its frame or goes away.
    static void AddRemovePaneFromGlobalList(CBasePane* pane, BOOL add);
    // The listed pane of the calling thread whose control id is `id`; null when none.
    static CBasePane* FindFloatingPaneByID(UINT id);

    // The tip of the caption buttons, made by the tooltip manager for the mini-frame kind.
    CToolTipCtrl* GetCaptionToolTip() const { return m_pToolTip; }
    // The caption button the pointer is over; 0 for none.
    UINT GetHotButtonHit() const { return m_hotHit; }

    // The rectangle (window coordinates) of the caption button with hit code `hit`; FALSE when
    // the frame has none.
    BOOL GetCaptionButtonRect(UINT hit, CRect& rect) const;
    CBasePane* GetPane() const { return m_panes.empty() ? nullptr : m_panes.front(); }
    // The pane at `index` in the order the frame took them; null outside the range.
    CBasePane* GetPaneAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_panes.size()) ? m_panes[static_cast<size_t>(index)] : nullptr;
    }
    // The caption in window coordinates.
    CRect GetCaptionRect() const;

    // Whether the object goes with its window (frames a pane floats into).
    BOOL m_bAutoDelete = FALSE;
    // Set when the frame is made under the pointer as a drag starts: the next pointer move the
    // frame sees is the one that made it and is skipped (the flag clears).
    BOOL m_bSkipOneMove = FALSE;

    // A frame made under a button the user still holds goes on being dragged by that button
    // from `clientPoint`: the press is sent to the frame (WM_LBUTTONDOWN) marked as the held
    // one, and the drag runs until the release. Without a held button nothing is dragged. An
    // ordinary press on the client area never starts a drag.
    LRESULT SendHeldPress(CPoint clientPoint);

    // The registered message "MSG_CHECKEMPTYMINIFRAME": a frame that holds no pane when it
    // arrives destroys itself. Posted when the last pane leaves, so a frame still inside its own
    // handler (a drag of its caption) goes once that handler has returned.
    static UINT GetCheckEmptyMessage();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Paints the non-client area: border, caption through the visual manager, buttons. Nothing
    // while the docking manager's update lock is held.
    void DrawCaption();
    // The frame's border (window coordinates): the bar face with a raised edge.
    virtual void OnDrawBorder(CDC* dc);
    // The caption buttons in `textColour`, lit while hot and sunk while pressed.
    void DrawCaptionButtons(CDC* dc, COLORREF textColour);
    // Whether the caption shows the active look.
    BOOL IsActiveLook() const;
    void RepositionCaptionButtons();
    CMFCCaptionButton* ButtonAt(CPoint screenPoint) const;
    // Asks the pane's frame whether the frame may close.
    BOOL MayClose();
    // The hot caption button follows the pointer; the tip sees the move.
    void TrackCaptionButtons(CPoint screenPoint);
    // Handles AFX_WM_CHECKEMPTYMINIFRAME.
    void CheckEmpty();
    // Lets the pressed close button go; with `close` the frame closes.
    void ReleasePressedButton(bool close);

    std::vector<CBasePane*> m_panes;
    std::vector<CMFCCaptionButton> m_captionButtons;
    UINT m_pressedHit = 0;
    UINT m_hotHit = 0;
    CToolTipCtrl* m_pToolTip = nullptr;   // Made by the tooltip manager.
    CWnd* m_pDockSiteFrameWnd = nullptr;
    // The owning frame's window: the frame object is trusted only while that window has it.
    HWND m_hDockSiteFrameWnd = nullptr;
    CRect m_rectLoaded;
    BOOL m_bLoadedVisible = FALSE;
    std::vector<UINT> m_loadedPaneIds;
    // Set by SendHeldPress for the one press it sends.
    bool m_heldPressSent = false;
};
