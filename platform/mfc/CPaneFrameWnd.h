#pragma once
// The floating frame a pane lives in while it floats: a pop-up tool window owned by the pane's
// frame, with a sizing border and a small caption carrying the pane's title and, when the pane
// may close, a close button. The pane fills its client area. While its caption drags it, the
// drag's moves and release reach it as WM_MOUSEMOVE and WM_LBUTTONUP first: a derived frame may
// look at them, or keep them from the drag, before the base passes them on.
#include "platform/mfc/CMFCCaptionButton.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

#include <vector>

class CBasePane;
class CPane;

class CPaneFrameWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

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
    [[nodiscard]] virtual int GetPaneCount() const;
    [[nodiscard]] virtual int GetVisiblePaneCount() const;
    // Sizes the frame so its client area is the pane's default size.
    virtual void SizeToContent();
    // Places the pane in the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual void AdjustLayout();
    // Creates the frame at `rect` (screen) owned by `parent`'s top-level window.
    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent);
    using CWnd::CreateEx;
    // The caption's height: the regular font's text height plus a margin.
    [[nodiscard]] virtual int GetCaptionHeight() const;
    // The smallest size of the frame: the pane's minimum size with the border and caption.
    virtual void GetMinSize(CSize& size) const;
    // Where a screen point lies: HTNOWHERE outside, the sizing codes 10 to 17 on the border
    // (HTBORDER 18 when the pane does not resize), a caption button's code, HTCAPTION on the
    // caption (with `detectCaption`), else HTCLIENT.
    [[nodiscard]] virtual LRESULT HitTest(CPoint screenPoint, BOOL detectCaption) const;

    // The rectangle (window coordinates) of the caption button with hit code `hit`; FALSE when
    // the frame has none.
    [[nodiscard]] BOOL GetCaptionButtonRect(UINT hit, CRect& rect) const;
    [[nodiscard]] CBasePane* GetPane() const { return m_panes.empty() ? nullptr : m_panes.front(); }
    // The caption in window coordinates.
    [[nodiscard]] CRect GetCaptionRect() const;

    // Whether the object goes with its window (frames a pane floats into).
    BOOL m_bAutoDelete = FALSE;
    // Set, the next move of a drag of the frame is skipped (and the flag cleared).
    BOOL m_bBlockMove = FALSE;

    // The registered message "MSG_CHECKEMPTYMINIFRAME": a frame that holds no pane when it
    // arrives destroys itself. Posted when the last pane leaves, so a frame still inside its own
    // handler (a drag of its caption) goes once that handler has returned.
    [[nodiscard]] static UINT GetCheckEmptyMessage();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void DrawCaption();
    void RepositionCaptionButtons();
    [[nodiscard]] CMFCCaptionButton* ButtonAt(CPoint screenPoint) const;
    // The caption button under the pointer is hot; none once it leaves.
    void TrackCaptionButtons(CPoint screenPoint);
    // Lets the pressed close button go; with `close` the frame closes.
    void ReleasePressedButton(bool close);
    // Asks the pane's frame whether the frame may close.
    [[nodiscard]] BOOL MayClose();

    std::vector<CBasePane*> m_panes;
    std::vector<CMFCCaptionButton> m_captionButtons;
    UINT m_pressedHit = 0;
    CWnd* m_pDockSiteFrameWnd = nullptr;
};
