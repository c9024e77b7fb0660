#pragma once
// The flat floating frame the viewer's panes float in: the class library's floating frame with
// the program's flat look (a flat border of whole pixels at every scale, no WS_BORDER, four drop
// shadows that also resize it) and one drop target of its own. A floating thumbnails bar dragged
// onto the tools pane's caption is offered the tools panel's Thumbnails page: the page's tab
// shows for the while and a highlight covers the tab and the page area; a release there takes
// the bar into the page, and leaving hides the tab again. Made by name when a stored layout
// names it.
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "ui/dialogs/CFlatWindowShadowOwner.h"

#include <memory>

class CDockablePane;
class CSmartDockingHighlighterWndEx;
class CToolsGenericDlg;

class CGenericPaneFrameWnd : public CPaneFrameWnd, public CFlatWindowShadowOwner {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CGenericPaneFrameWnd();
    ~CGenericPaneFrameWnd() override;

    // With flat windows on, the widths the library makes 4 are the flat border size times the
    // whole part of the interface scale; the library's 3 (a toolbar, an empty frame) stays.
    void CalcBorderSize(CRect& rect) const override;
    // Over the tools pane: shows the Thumbnails tab if it has none and, the first time, the drop
    // highlight over the tab and the page area; TRUE then, so the library shows no hint of its
    // own. FALSE over any other pane, or while the panel has no tab strip.
    BOOL OnShowPreDockingHint(CPoint screenPoint) override;
    // The library's closing, then WM_CLOSE posted to the pane the frame holds.
    void CloseMiniFrame() override;
    // A bar dropped on the Thumbnails highlight goes into the page, not where the library would
    // dock it.
    BOOL OnBeforeDock() override;
    // The tools pane takes a pane it accepts only when their docking sides meet.
    BOOL IsAcceptedByPane(const CDockablePane& target, const CBasePane& dragged) const override;
    // With the pointer over no docked pane but within the tools panel's window rectangle widened
    // by its own width on the side its page tabs face (right for tabs at the right edge, else
    // left): the docked tools pane, the group centred on that rectangle with only that side.
    CDockablePane* GetCentralGroupTarget(CPoint screenPoint, CRect& place, DWORD& alignment) override;

    using CPaneFrameWnd::GetWindow;
    CWnd* GetWindow() override { return this; }
    // The frame resizes through its shadows unless its pane is a toolbar that the library's
    // floating frame does not resize.
    bool IsSizable() override;
    // The border and shadow code `hitCode` as resizing takes it; 0 when the frame does not
    // resize.
    UINT GetResizeHitCode(UINT hitCode) override;

    // Ends the Thumbnails drop: with `drop` the bar goes into the page when the page still has
    // its tab; without, a tab shown for the drop is hidden again. The highlight goes either way.
    // Nothing while no highlight shows.
    void FinishThumbnailsDrop(bool drop);
    // A thumbnails bar the frame holds goes into the tools panel's Thumbnails page (selected);
    // other panes stay.
    void MoveThumbnailsBarToToolsPanel();
    // The drop highlight while it shows, else null.
    CSmartDockingHighlighterWndEx* GetDropHighlight() const { return m_dropHighlight.get(); }

    using CPaneFrameWnd::GetCaptionButtonRect;
    // The rectangle (window coordinates) of `frame`'s caption button with hit code `hit`; FALSE
    // when `frame` is no frame of this class or has no such button. The accessibility of panes
    // reads the close button (HTCLOSE, 20) of a floating pane's frame through it.
    static BOOL GetCaptionButtonRect(CWnd* frame, UINT hit, CRect& rect);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The tools panel of the frame this one floats over; null when it has none.
    CToolsGenericDlg* FindToolsDialog() const;
    // The docked, visible tools pane of that frame; null when there is none.
    CDockablePane* FindDockedToolsPane() const;
    // Whether the frame holds its dock site's main thumbnails bar, the one bar with a page.
    bool HoldsMainThumbnailsBar() const;
    // Whether `screenPoint` lies on the docked tools pane.
    bool IsOverToolsPane(CPoint screenPoint) const;
    // The shadows follow the frame: shown while `visible` and not maximised.
    void UpdateShadows(bool visible);

    // The tools panel while the drop highlight shows; the main frame keeps it for its whole life,
    // and it is looked up again before it is used.
    CToolsGenericDlg* m_dropTarget = nullptr;
    std::unique_ptr<CSmartDockingHighlighterWndEx> m_dropHighlight;
    // Set when the frame showed its own hint during the pointer move being handled.
    bool m_hintShown = false;
};
