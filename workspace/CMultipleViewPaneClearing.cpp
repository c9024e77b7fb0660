/*
 * Clearing the selected view goes through ClearView with m_selectedCell, and ClearView answers
 * false for any cell.
 */
#include "workspace/CMultipleViewPane.h"

bool CMultipleViewPane::ClearView(std::int32_t)
{
    return false;
}

bool CMultipleViewPane::ClearSelectedView()
{
    return ClearView(m_selectedCell);
}

void CMultipleViewPane::ClearAllViews() {}

void CMultipleViewPane::ClearViewsForUID(const std::optional<std::string>&) {}
