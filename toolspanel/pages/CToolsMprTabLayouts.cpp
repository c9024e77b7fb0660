// The layout drop-down of the MPR page's orthogonal button: one show-only preview entry per layout
// of the orthogonal MPR area, in columns as high as the monitor allows, and what choosing one does.
#include "toolspanel/pages/CToolsMprTab.h"

#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/pages/PreviewMenuColumns.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/PreviewEntryFont.h"
#include "workspace/pickers/PreviewEntryText.h"

#include <cstddef>
#include <string>
#include <vector>

void CToolsMprTab::OnOrthogonalDropDown(NMHDR*, LRESULT* result)
{
    DropLayoutMenu();
    *result = 0;
}

void CToolsMprTab::DropLayoutMenu()
{
    CButtonEx& orthogonal = Button(IDC_ORTHOGONAL);
    if (orthogonal.GetSafeHwnd() == nullptr)
        return;
    const POINT point = toolspanel::PreviewMenuPoint(orthogonal);
    // The entries show the preview alone, without a name line, with the margin below it: the
    // columns are counted at that height, so that the menu never has to wrap a column itself.
    const int rows = toolspanel::PreviewMenuRowsAt(point, pickers::LayoutPreviewItemHeight(true));
    CMenu menu;
    if (menu.CreatePopupMenu() == FALSE)
        return;
    const std::vector<const Layouts::LAYOUTINFO*>& layouts = COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        if (layouts[index] == nullptr)
            continue;
        // The entry's command names the layout's index in the area's list, which is what the
        // area is laid out with; choosing it only reports the command.
        const std::wstring text =
            pickers::FormatLayoutPreviewEntryText(L"", *layouts[index], pickers::PreviewEntryUse::ShowOnly);
        const int position = static_cast<int>(index);
        menu.AppendMenu(MF_STRING | toolspanel::FullColumnBreak(position, rows),
                        static_cast<UINT_PTR>(ID_CHOICE_FIRST + position), text.c_str());
    }
    const UINT chosen = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), point.x, point.y, &orthogonal, FALSE);
    menu.DestroyMenu();
    ChooseLayout(chosen);
}

void CToolsMprTab::ChooseLayout(UINT command)
{
    const std::vector<const Layouts::LAYOUTINFO*>& layouts = COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
    if (command < static_cast<UINT>(ID_CHOICE_FIRST) || command - ID_CHOICE_FIRST >= layouts.size())
        return;
    Settings::SetLastMultiplanarLayoutIdx(static_cast<int>(command - ID_CHOICE_FIRST));
    if (ReopenShownOrthogonalArea(toolspanel::ActiveFrameView()))
        return;
    ForwardCommand(ID_MPR_ORTHOGONAL_SHOW_HIDE, &Button(IDC_ORTHOGONAL));
}

bool CToolsMprTab::ReopenShownOrthogonalArea(IFrameView* view)
{
    if (view == nullptr)
        return false;
    WorkingAreaServices& areas = GetWorkingAreaServices();
    CEmbeddedWorkingAreaWnd* area = areas.GetEmbeddedWorkingAreaOfView(*view);
    if (area == nullptr || areas.GetEmbeddedAreaKind(*area) != CEmbeddedWorkingAreaWnd::kKindOrthogonalMPR)
        return false;
    CWnd* window = areas.GetEmbeddedAreaWindow(*area);
    if (window == nullptr || ::IsWindowVisible(window->GetSafeHwnd()) == FALSE)
        return false;
    // The area's current layout is the one just stored; it is laid out anew with it and no
    // selection of its own.
    areas.ShowSelectionContent(*area, areas.GetCurrentLayoutIndex(*area), nullptr);
    return true;
}
