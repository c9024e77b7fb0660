#pragma once
// The pictures of the dark scheme's light variant: where each element stands in the scheme
// (one of the four extra sections), the identifier of its picture (after the scheme's prefix,
// "DARK_"), and the element of the base sections it is the light form of, whose size, grid and
// number of states it shares (StyleImageTable.h). The build draws one picture for each row; the
// dark scheme loader reads every row but the top scroll button, which no light-set drawing uses.
#include "platform/mfc/looks/StyleImageTable.h"
#include "ui/themes/FlatBlueImageTable.h"

#include <array>
#include <string_view>

struct DarkLightImage {
    std::string_view path;    // the extra section, from STYLE down
    std::string_view element; // the image element inside it
    std::string_view identifier;
    std::string_view basePath; // the base section's row of the same element
    // The menu's flat 3 x 3 tiles are drawn as the blue theme's tile of this identifier
    // (FlatBlueImageTable.h), in its size and states; empty: the base row's form.
    std::string_view flatTile = {};
};

// clang-format off
inline constexpr std::array<DarkLightImage, 16> kDarkLightImages{{
    {"MENU_EXTRA", "ItemBack", "IDB_OFFICE2007_MENU_ITEM_BACK_EXTRA", "MENU", "IDB_MENU_ITEM_BACK"},
    {"MENU_EXTRA", "ItemCheck", "IDB_OFFICE2007_MENU_ITEM_MARKER_C_EXTRA", "MENU"},
    {"MENU_EXTRA", "ItemRadio", "IDB_OFFICE2007_MENU_ITEM_MARKER_R_EXTRA", "MENU"},
    {"MENU_EXTRA", "Highlighted", "IDB_OFFICE2007_MENU_BTN_EXTRA", "MENU", "IDB_MENU_BTN"},
    {"MENU_EXTRA", "HighlightedDisabled", "IDB_OFFICE2007_MENU_BTN_DISABLED_EXTRA", "MENU", "IDB_MENU_BTN_DISABLED"},
    {"MENU_EXTRA", "ButtonBorder", "IDB_OFFICE2007_MENU_BTN_VERT_SEPARATOR_EXTRA", "MENU"},
    {"MENU_EXTRA", "ScrollBtn_T", "IDB_OFFICE2007_MENU_BTN_SCROLL_T_EXTRA", "MENU"},
    {"BARS/TOOLBAR_EXTRA", "GRIPPER", "IDB_OFFICE2007_GRIPPER_EXTRA", "BARS/TOOLBAR"},
    {"BARS/TOOLBAR_EXTRA", "TEAR", "IDB_OFFICE2007_TEAR_EXTRA", "BARS/TOOLBAR"},
    {"BARS/TOOLBAR_EXTRA", "BUTTON", "IDB_OFFICE2007_TOOLBAR_BTN_EXTRA", "BARS/TOOLBAR"},
    {"BARS/TOOLBAR_EXTRA", "BORDER", "IDB_OFFICE2007_TOOLBAR_BORDER_EXTRA", "BARS/TOOLBAR"},
    {"BARS/MENUBAR_EXTRA", "BUTTON", "IDB_OFFICE2007_MENUBAR_BTN_EXTRA", "BARS/MENUBAR"},
    {"BARS/STATUSBAR_EXTRA", "BACK", "IDB_OFFICE2007_STATUSBAR_BACK_EXTRA", "BARS/STATUSBAR"},
    {"BARS/STATUSBAR_EXTRA", "BACK_EXT", "IDB_OFFICE2007_STATUSBAR_BACK_EXT_EXTRA", "BARS/STATUSBAR"},
    {"BARS/STATUSBAR_EXTRA", "PANEBORDER", "IDB_OFFICE2007_STATUSBAR_PANEBORDER_EXTRA", "BARS/STATUSBAR"},
    {"BARS/STATUSBAR_EXTRA", "SIZEBOX", "IDB_OFFICE2007_STATUSBAR_SIZEBOX_EXTRA", "BARS/STATUSBAR"},
}};
// clang-format on

// The base row a light picture shares its form with.
constexpr const StyleImageElement& BaseImageOf(const DarkLightImage& image)
{
    const StyleImageElement* row = FindStyleImage(image.basePath, image.element);
    return row != nullptr ? *row : kStyleImageElements[0];
}

// The flat tile a light picture is drawn as; null for one of the base row's form.
constexpr const FlatBlueImage* FlatTileOf(const DarkLightImage& image)
{
    for (const FlatBlueImage& tile : kFlatBlueImages) {
        if (!image.flatTile.empty() && tile.identifier == image.flatTile)
            return &tile;
    }
    return nullptr;
}
