/*
 * Computes how many entries fit in a menu column, which entries begin a new one and where the menu
 * opens, then tracks it. The row count from PreviewMenuRowsAt is what the two break functions
 * expect as `rows`.
 */
#include "toolspanel/pages/PreviewMenuColumns.h"

#include "platform/display/Monitors.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/MenuTemplate.h"
#include "workspace/pickers/PreviewEntryFont.h"

#include <algorithm>

namespace toolspanel {

int PreviewMenuRowsAt(POINT point)
{
    return PreviewMenuRowsAt(point, pickers::GetPreviewEntryHeight(true));
}

int PreviewMenuRowsAt(POINT point, int entryHeight)
{
    RECT work{};
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is set beforehand.
    monitor.cbSize = sizeof(monitor);
    const HMONITOR nearest = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (nearest != nullptr && GetMonitorInfoW(nearest, &monitor) != FALSE)
        work = monitor.rcWork;
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (entryHeight <= 0)
        return 1;
    // A work area 1040 pixels high with entries of 50 gives 1030 / 50 = 20 rows.
    return std::max(1, static_cast<int>((work.bottom - work.top - 10) / entryHeight));
}

UINT PreviewColumnBreak(int index, int rows)
{
    // With 3 rows the breaks fall at indexes 2, 5 and 8. The test of `rows` comes first to keep
    // zero out of the remainder.
    return rows > 0 && (index + 1) % rows == 0 ? MF_MENUBREAK : 0;
}

UINT FullColumnBreak(int index, int rows)
{
    // With 3 rows the breaks fall at 3, 6 and 9; index 0 is excluded because its remainder is zero
    // as well.
    return rows > 0 && index > 0 && index % rows == 0 ? MF_MENUBREAK : 0;
}

POINT PreviewMenuPoint(const CWnd& control)
{
    CRect rect;
    control.GetWindowRect(&rect);
    return POINT{rect.right, rect.top};
}

void TrackPreviewMenu(CMenu& menu, POINT point, CWnd& owner)
{
    TrackPopupMenuOfApplication(menu.GetSafeHmenu(), point.x, point.y, &owner, FALSE);
    menu.DestroyMenu();
}

}
