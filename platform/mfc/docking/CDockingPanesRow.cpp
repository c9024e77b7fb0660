#include "platform/mfc/docking/CDockingPanesRow.h"

#include "platform/mfc/docking/CPane.h"

#include <algorithm>

BOOL CDockingPanesRow::IsExclusiveRow() const
{
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(),
                       [](const CPane* pane) { return pane->m_bExclusiveRow; })
               ? TRUE
               : FALSE;
}

BOOL CDockingPanesRow::IsVisible() const
{
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(),
                       [](const CPane* pane) { return pane->IsVisible(); })
               ? TRUE
               : FALSE;
}

void CDockingPanesRow::AddPane(CPane* pane)
{
    if (!HasPane(pane))
        m_lstControlBars.push_back(pane);
}

BOOL CDockingPanesRow::RemovePane(CPane* pane)
{
    const auto found = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pane);
    if (found == m_lstControlBars.end())
        return FALSE;
    m_lstControlBars.erase(found);
    return TRUE;
}

BOOL CDockingPanesRow::HasPane(const CPane* pane) const
{
    return std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pane) != m_lstControlBars.end() ? TRUE
                                                                                                         : FALSE;
}

int CDockingPanesRow::CalcThickness() const
{
    int thickness = 0;
    for (CPane* pane : m_lstControlBars) {
        if (!pane->IsVisible())
            continue;
        const CSize size = pane->CalcFixedLayout(FALSE, m_bHorz);
        thickness = std::max(thickness, static_cast<int>(m_bHorz ? size.cy : size.cx));
    }
    return thickness;
}

void CDockingPanesRow::ArrangePanes(const CRect& rect, HDWP* batch)
{
    m_rect = rect;
    const bool alone = IsExclusiveRow() != FALSE;
    int offset = m_bHorz ? rect.left : rect.top;
    const int end = m_bHorz ? rect.right : rect.bottom;
    for (CPane* pane : m_lstControlBars) {
        if (!pane->IsVisible())
            continue;
        const CSize size = pane->CalcFixedLayout(alone ? TRUE : FALSE, m_bHorz);
        int length = m_bHorz ? size.cx : size.cy;
        if (alone || offset + length > end)
            length = std::max(0, end - offset);
        if (m_bHorz)
            pane->PlaceAt(CRect{offset, rect.top, offset + length, rect.bottom}, batch);
        else
            pane->PlaceAt(CRect{rect.left, offset, rect.right, offset + length}, batch);
        offset += length;
    }
}
