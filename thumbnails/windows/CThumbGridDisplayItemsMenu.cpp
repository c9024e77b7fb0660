// The display-items button's menu of image modes.
#include "thumbnails/windows/CThumbGrid.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <optional>

namespace {

struct DisplayItemsCommand {
    UINT command;
    int mode;
};

// The commands of the display-items menu and the image modes they choose.
constexpr DisplayItemsCommand kDisplayItemsCommands[] = {
    {ID_DISPLAYITEMS_FIRST, CThumbGrid::kImageModeFirst},
    {ID_DISPLAYITEMS_MIDDLE, CThumbGrid::kImageModeMiddle},
    {ID_DISPLAYITEMS_FM, CThumbGrid::kImageModeFirstMiddle},
    {ID_DISPLAYITEMS_FML, CThumbGrid::kImageModeFirstMiddleLast},
    {ID_DISPLAYITEMS_ALL, CThumbGrid::kImageModeAll},
    {ID_DISPLAYITEMS_1OF2, 2},
    {ID_DISPLAYITEMS_1OF3, 3},
    {ID_DISPLAYITEMS_1OF4, 4},
    {ID_DISPLAYITEMS_1OF5, 5},
    {ID_DISPLAYITEMS_1OF6, 6},
    {ID_DISPLAYITEMS_1OF7, 7},
    {ID_DISPLAYITEMS_1OF8, 8},
    {ID_DISPLAYITEMS_1OF9, 9},
    {ID_DISPLAYITEMS_1OF10, 10},
};

std::optional<int> ModeOfCommand(UINT command)
{
    for (const DisplayItemsCommand& entry : kDisplayItemsCommands) {
        if (entry.command == command)
            return entry.mode;
    }
    return std::nullopt;
}

// Marks the command of `mode` as the menu's radio choice and clears the others, in `menu` and
// every menu nested in it.
void MarkImageMode(HMENU menu, int mode)
{
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (const HMENU nested = ::GetSubMenu(menu, position); nested != nullptr) {
            MarkImageMode(nested, mode);
            continue;
        }
        const UINT command = ::GetMenuItemID(menu, position);
        const std::optional<int> commandMode = ModeOfCommand(command);
        if (!commandMode)
            continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        if (::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) == FALSE)
            continue;
        info.fType |= MFT_RADIOCHECK;
        info.fState = *commandMode == mode ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
        ::SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    }
}

}

void CThumbGrid::ShowDisplayItemsMenu()
{
    // The palettes may rebuild their grids while they take the new mode: this one stays until
    // the menu is done with it.
    const utility::intrusive_ptr<CThumbGrid> keep(this);
    CMenu menus;
    if (menus.Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kDisplayItemsMenu))) == FALSE)
        return;
    CMenu* itemMenu = menus.GetSubMenu(0);
    const int position =
        itemMenu != nullptr ? CThumbnailPaletteWnd::FindSubmenuPosition(*itemMenu, ID_DISPLAYITEMS_ALL) : -1;
    CMenu* displayItems = position >= 0 ? itemMenu->GetSubMenu(position) : nullptr;
    if (displayItems == nullptr)
        return;
    MarkImageMode(displayItems->GetSafeHmenu(), m_imageMode);
    RECT button{};
    GetDisplayItemsButtonRect(button);
    POINT corner{button.right, button.top};
    ::ClientToScreen(m_hWnd, &corner);
    const UINT chosen =
        TrackPopupMenuOfApplication(displayItems->GetSafeHmenu(), corner.x, corner.y, this, FALSE, CRect());
    if (const std::optional<int> mode = ModeOfCommand(chosen); mode && *mode != m_imageMode) {
        Settings::SetThumbnailsImageMode(*mode);
        NotificationManagerHolder::Get().Send(NotificationCode::ThumbnailImageModeChanged, 0,
                                              static_cast<UINT_PTR>(static_cast<INT_PTR>(*mode)));
    }
    if (m_hWnd == nullptr)
        return;
    SetButtonHotFromCursor();
    Invalidate(true);
}
