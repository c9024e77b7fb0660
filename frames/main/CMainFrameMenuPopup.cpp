// The main frame's pop-up menus before they open: the active view adds its own items and its
// cut-line items, and items nothing could carry out go.
#include "frames/main/CMainFrame.h"

#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <algorithm>
#include <array>

namespace {

// The contour items only views that show image planes can carry out.
constexpr std::array<UINT, 4> kPlaneContourItems = {ID_TOOLS_CONTOUR_CUT, ID_TOOLS_CONTOUR_PASTE,
                                                    ID_TOOLS_CONTOUR_PASTE_FLOATING, ID_TOOLS_CONTOUR_PASTE_ALLSLICES};

// The position just after the item, or the end of the menu.
UINT PositionAfter(HMENU menu, UINT item)
{
    // GetMenuItemCount returns -1 on failure. Clamped to 0, the loop is skipped and the result is
    // position 0.
    const int count = std::max(GetMenuItemCount(menu), 0);
    for (int position = 0; position < count; ++position) {
        // Submenus report the identifier -1 and so never match a command. An item found at
        // position 4 gives 5.
        if (GetMenuItemID(menu, position) == item)
            return static_cast<UINT>(position + 1);
    }
    return static_cast<UINT>(count);
}

bool ShowsImagePlanes(std::uint32_t viewType)
{
    return frames::HasViewTypeBits(viewType, frames::ViewType::Section) ||
           frames::HasViewTypeBits(viewType, frames::ViewType::CprTransversal) ||
           frames::HasViewTypeBits(viewType, frames::ViewType::Image);
}

}

void CMainFrame::OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu)
{
    const HMENU menu = popup != nullptr ? popup->GetSafeHmenu() : nullptr;
    IFrameView* view = GetActiveView();
    // An empty menu is left out because it is recognised below by its first item.
    if (menu != nullptr && view != nullptr && GetMenuItemCount(menu) > 0) {
        const std::uint32_t viewType = view->GetViewType();
        const UINT first = GetMenuItemID(menu, 0);
        if (first == ID_MEASURE_ANNOTATION) {
            // The view's items follow the last ratio tool, or go to the end when that item is
            // absent.
            view->InsertMenuItems(menu, PositionAfter(menu, ID_RECTANGLE_RATIO));
        } else {
            if (first == ID_NONE_CUT_LINES &&
                ((frames::HasViewTypeBits(viewType, frames::ViewType::Image) && view->CurrentImageAllowsCutLines()) ||
                 frames::HasViewTypeBits(viewType, frames::ViewType::Section)))
                view->BuildCutLineMenuItems(menu);
            // Deleting by command has no effect on a menu without this item, so the kind of menu
            // need not be checked.
            if (m_pExternalToolsBar == nullptr)
                DeleteMenu(menu, ID_VIEW_EXTERNAL_TOOLS, MF_BYCOMMAND);
            if (!ShowsImagePlanes(viewType)) {
                // Runs from the end because a deletion moves later items up by one: going forward,
                // deleting position 2 would skip the item that was at 3. The count is read here,
                // after the steps above may have changed it.
                for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
                    const UINT item = GetMenuItemID(menu, position);
                    if (std::find(kPlaneContourItems.begin(), kPlaneContourItems.end(), item) !=
                        kPlaneContourItems.end())
                        DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
                }
            }
        }
    }
    // Called for every pop-up, even without a view, and last, so that the base class sees the menu
    // with its final items.
    CGenericFrameWnd::OnInitMenuPopup(popup, index, systemMenu);
}
