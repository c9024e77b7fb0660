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
#include "thumbnails/windows/DisplayModeCommands.h"
#include "thumbnails/windows/DisplayModeMarks.h"

#include <optional>

// Marks m_imageMode in a menu loaded afresh for each call and tracks it beside the button. A
// differing choice is stored, then announced to the palettes; m_imageMode is not assigned here.
void CThumbGrid::ShowDisplayItemsMenu()
{
    // The palettes may rebuild their grids while they take the new mode: this one stays until
    // the menu is done with it.
    const utility::intrusive_ptr<CThumbGrid> keep(this);
    CMenu menus;
    if (menus.Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kDisplayItemsMenu))) == FALSE)
        return;
    CMenu* itemMenu = menus.GetSubMenu(0);
    // The -1 lets the one null test below cover a missing first submenu too.
    const int position =
        itemMenu != nullptr ? CThumbnailPaletteWnd::FindSubmenuPosition(*itemMenu, ID_DISPLAYITEMS_ALL) : -1;
    CMenu* displayItems = position >= 0 ? itemMenu->GetSubMenu(position) : nullptr;
    if (displayItems == nullptr)
        return;
    thumbnails::MarkDisplayMode(displayItems->GetSafeHmenu(), thumbnails::kImagesDisplayModeCommands, m_imageMode);
    RECT button{};
    GetDisplayItemsButtonRect(button);
    // The menu's corner is the button's top right: a button of {10, 20, 40, 36} gives client point
    // (40, 20), which tracking needs in screen coordinates.
    POINT corner{button.right, button.top};
    ::ClientToScreen(m_hWnd, &corner);
    const UINT chosen =
        TrackPopupMenuOfApplication(displayItems->GetSafeHmenu(), corner.x, corner.y, this, FALSE, CRect());
    if (const std::optional<std::int32_t> mode =
            thumbnails::ModeOfCommand(thumbnails::kImagesDisplayModeCommands, chosen);
        mode && *mode != m_imageMode) {
        // Stored before the notice goes out, so that a receiver reading the setting finds the new
        // mode.
        Settings::SetThumbnailsImageMode(*mode);
        NotificationManagerHolder::Get().Send(NotificationCode::ThumbnailImageModeChanged, 0,
                                              static_cast<UINT_PTR>(static_cast<INT_PTR>(*mode)));
    }
    // The reference held above keeps the object, not its window, which may be gone by now.
    if (m_hWnd == nullptr)
        return;
    // The cursor may have moved while the menu was up.
    SetButtonHotFromCursor();
    Invalidate(true);
}
