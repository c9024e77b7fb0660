// The 3D page's layouts menu: one preview entry per built-in layout of the main frame, in columns
// as high as the monitor allows, dropped from the button's top right corner. An entry applies its
// layout itself when chosen; the page takes no further action on the menu's answer.
#include "toolspanel/pages/CTools3DTab.h"

#include "frames/main/CMainFrame.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/pages/PreviewMenuColumns.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/PreviewEntryFont.h"
#include "workspace/pickers/PreviewEntryText.h"

#include <cstddef>
#include <string>

void CTools3DTab::DropLayoutMenu()
{
    if (m_layouts.GetSafeHwnd() == nullptr)
        return;
    const POINT point = toolspanel::PreviewMenuPoint(m_layouts);
    // The menu owns the mouse from here on; the page shows the arrow over itself for good.
    m_forcedCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    auto* frame = dynamic_cast<CMainFrame*>(MainFrame());
    if (frame == nullptr)
        return;
    // The entries show the preview alone with the margin below it: the columns are counted at
    // that height, so that the menu never has to wrap a column itself.
    const int rows = toolspanel::PreviewMenuRowsAt(point, pickers::LayoutPreviewItemHeight(true));
    CMenu menu;
    if (menu.CreatePopupMenu() == FALSE)
        return;
    const auto& layouts = frame->GetBuiltInLayouts();
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        if (!layouts[index])
            continue;
        const std::wstring text =
            pickers::FormatLayoutPreviewEntryText(L"", *layouts[index], pickers::PreviewEntryUse::Choose);
        const int position = static_cast<int>(index);
        menu.AppendMenu(MF_STRING | toolspanel::FullColumnBreak(position, rows),
                        static_cast<UINT_PTR>(ID_CHOICE_FIRST + position), text.c_str());
    }
    toolspanel::TrackPreviewMenu(menu, point, m_layouts);
}
