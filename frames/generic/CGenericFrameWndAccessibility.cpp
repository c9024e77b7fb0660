// The frame's accessible children, in their fixed order: menu bar, status bar, working areas,
// the palettes' accessible bars, and the innermost open popup menu of the program's class.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "ui/menus/CQuenryPopupMenu.h"

#include <vector>

namespace {

std::vector<CWnd*> ListAccessibleChildren(CGenericFrameWnd& frame)
{
    std::vector<CWnd*> children;
    if (frame.GetMenuBar().GetSafeHwnd() != nullptr)
        children.push_back(&frame.GetMenuBar());
    if (frame.GetStatusBar().GetSafeHwnd() != nullptr)
        children.push_back(&frame.GetStatusBar());
    std::vector<CWorkingAreaWnd*> areas;
    frame.GetWorkingAreas(areas, true);
    for (CWorkingAreaWnd* area : areas) {
        if (CWnd* window = GetWorkingAreaServices().GetWindowOf(*area))
            children.push_back(window);
    }
    for (CThumbnailPaletteWnd* palette : frame.GetThumbnailPalettes()) {
        if (CWnd* bar = GetBarsPaneServices().GetAccessibleBarOf(*palette))
            children.push_back(bar);
    }
    // Only the program's own popup menus describe themselves to the accessibility interface.
    if (auto* popup = dynamic_cast<CQuenryPopupMenu*>(CMFCPopupMenu::GetActiveMenu()))
        children.push_back(popup);
    return children;
}

}

int CGenericFrameWnd::GetAccessibleChildCount()
{
    return static_cast<int>(ListAccessibleChildren(*this).size());
}

CWnd* CGenericFrameWnd::GetAccessibleChild(int index)
{
    const std::vector<CWnd*> children = ListAccessibleChildren(*this);
    return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}
