#pragma once
// A dock site: a strip along one edge of a frame (or of another window) holding rows of panes.
// Its thickness is the sum of its visible rows'; the frame's docking manager places it.
#include "platform/mfc/docking/CBasePane.h"

#include <memory>
#include <vector>

class CDockingPanesRow;
class CPane;
struct CCreateContext;

class CDockSite : public CBasePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CDockSite();
    ~CDockSite() override;

    // Creates the site's window collapsed onto the edge of its alignment (taken from the bar
    // style `barStyle`) under a class registered with the prefix "Afx:DockPane"; the control id
    // is `id`, which also becomes the dock-site identifier.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT id,
                        CCreateContext* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT id,
                          CCreateContext* context = nullptr);
    using CWnd::CreateEx;

    // The identifier panes are docked to the site by; 0 unless set.
    virtual UINT GetDockSiteID() const { return m_nDockBarID; }
    void SetDockSiteID(UINT id) { m_nDockBarID = id; }

    CWnd* GetDockSiteFrameWnd() const override;
    // Asks the frame for a new layout.
    virtual void AdjustDockingLayout();

    BOOL CanAcceptPane(const CBasePane* pane) const override;
    // Puts `pane` into a row: the row under `rect`'s top-left corner (screen coordinates),
    // else a new row at the far side. FALSE when the pane cannot lie here.
    virtual BOOL DockPane(CPane* pane, AFX_DOCK_METHOD method, LPCRECT rect);
    // Puts `pane` into the row at `row` (from the edge), or into a new row at the far side when
    // the site has fewer rows. FALSE when the pane cannot lie here.
    virtual BOOL DockPaneInRow(CPane* pane, std::size_t row);
    // Takes `pane` out of its row; an emptied row goes. FALSE when it does not lie here.
    virtual BOOL RemovePane(CPane* pane, AFX_DOCK_METHOD method = DM_UNKNOWN);
    // Shows or hides a pane of the site; the site hides itself when nothing in it shows.
    virtual BOOL ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate);
    using CBasePane::ShowPane;

    // The rows, nearest the edge first.
    const std::vector<std::unique_ptr<CDockingPanesRow>>& GetDockSiteRowsList() const { return m_rows; }
    // Removes `row` (its panes leave the site) and lays the site out again.
    void RemoveRow(CDockingPanesRow* row);
    // Removes the rows that hold no pane (emptied through the row itself rather than the site)
    // and, when one went, lays the site out again.
    void RemoveEmptyRows();
    BOOL IsRowEmpty() const { return m_rows.empty() ? TRUE : FALSE; }
    std::vector<CPane*> GetPaneList() const;
    BOOL FindPane(const CPane* pane) const;

    // The thickness of the visible rows (width for a left or right site, height otherwise).
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // Places the site at `rect` (its parent's client coordinates) and its rows inside it; the panes
    // lie in the same parent.
    void RepositionPanes(const CRect& rect, HDWP* batch = nullptr);

protected:
    UINT m_nDockBarID = 0;
    std::vector<std::unique_ptr<CDockingPanesRow>> m_rows;
};
