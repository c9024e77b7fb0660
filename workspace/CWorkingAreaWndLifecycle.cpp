/*
 * Resetting, showing and closing leave the working area as it is, and the ordered lookups find no
 * view, pane or palette.
 */
#include "workspace/CWorkingAreaWnd.h"

#include "workspace/CMultipleViewPane.h"
#include "workspace/IColorPaletteView.h"

void CWorkingAreaWnd::ResetPanes(bool) {}

void CWorkingAreaWnd::ShowWorkingArea(bool) {}

void CWorkingAreaWnd::CloseQAWorkingArea() {}

ISegmentView* CWorkingAreaWnd::GetFirstView() const
{
    return nullptr;
}

// The second number is passed by reference but not written, so it keeps the caller's value.
CMultipleViewPane* CWorkingAreaWnd::GetPaneByOrder(std::int32_t, std::int32_t&) const
{
    return nullptr;
}

IColorPaletteView* CWorkingAreaWnd::GetPaletteByOrder(std::int32_t, std::int32_t&) const
{
    return nullptr;
}

SIZE CWorkingAreaWnd::ScrollStripExtent() const
{
    // Value initialisation gives a width and height of 0, so the scroll strips take no room in a
    // layout.
    return {};
}
