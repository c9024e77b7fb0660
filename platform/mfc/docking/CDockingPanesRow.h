#pragma once
// One row of a dock site: panes side by side along the site's edge. Its thickness is the
// largest thickness its visible panes ask for.
#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowTree.h"

#include <vector>

class CDockSite;
class CPane;

class CDockingPanesRow {
public:
    CDockingPanesRow(CDockSite* site, BOOL horizontal) : m_pParentDockBar(site), m_bHorz(horizontal) {}

    CDockSite* GetDockSite() const { return m_pParentDockBar; }
    const std::vector<CPane*>& GetPaneList() const { return m_lstControlBars; }
    int GetPaneCount() const { return static_cast<int>(m_lstControlBars.size()); }
    BOOL IsEmpty() const { return m_lstControlBars.empty() ? TRUE : FALSE; }
    // Whether a pane that keeps its row to itself lies here.
    BOOL IsExclusiveRow() const;
    BOOL IsVisible() const;

    void AddPane(CPane* pane);
    // FALSE when the pane does not lie in this row.
    BOOL RemovePane(CPane* pane);
    BOOL HasPane(const CPane* pane) const;

    // The largest thickness across the visible panes (0 for a row showing none).
    int CalcThickness() const;
    // Places the visible panes one after the other along `rect`; a pane alone in an exclusive
    // row takes the whole length. Moves are collected into `batch` when given.
    void ArrangePanes(const CRect& rect, HDWP* batch = nullptr);
    // The rectangle the row had at its last placement (the site's client coordinates).
    const CRect& GetRowRect() const { return m_rect; }

private:
    CDockSite* m_pParentDockBar;
    BOOL m_bHorz;
    std::vector<CPane*> m_lstControlBars;
    CRect m_rect;
};
