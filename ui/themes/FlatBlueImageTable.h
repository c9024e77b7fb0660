#pragma once
// The flat tiles the blue theme puts over the blue style's pictures: the element of the style
// each replaces (a row of StyleImageTable.h), the identifier of its picture after the prefix
// "FLAT_BLUE_", and the form the build draws it in. Every tile has one-pixel corners.
#include "platform/mfc/looks/StyleImageTable.h"

#include <array>
#include <string_view>

struct FlatBlueImage {
    std::string_view path;
    std::string_view element;
    std::string_view identifier;
    int cx, cy; // one state image
    int states;
};

// clang-format off
inline constexpr std::array<FlatBlueImage, 25> kFlatBlueImages{{
    {"MENU", "ItemBack", "IDB_MENU_ITEM_BACK", 3, 3, 2},
    {"MENU", "Highlighted", "IDB_MENU_BTN", 3, 3, 1},
    {"MENU", "HighlightedDisabled", "IDB_MENU_BTN_DISABLED", 3, 3, 1},
    {"MENU", "ButtonBorder", "IDB_MENU_BTN_VERT_SEPARATOR", 2, 19, 1},
    {"BARS/MENUBAR", "BUTTON", "IDB_MENUBAR_BTN", 3, 3, 2},
    {"BARS/POPUPBAR", "BORDER", "IDB_POPUPMENU_BORDER", 3, 3, 1},
    {"BARS/STATUSBAR", "BACK", "IDB_STATUSBAR_BACK", 9, 6, 2},
    {"BARS/STATUSBAR", "BACK_EXT", "IDB_STATUSBAR_BACK_EXT", 6, 6, 2},
    {"BARS/STATUSBAR", "PANEBORDER", "IDB_STATUSBAR_PANEBORDER", 2, 20, 1},
    {"BARS/TOOLBAR", "BUTTON", "IDB_TOOLBAR_BTN", 3, 3, 5},
    {"OUTLOOK/PAGEBUTTON", "BACK", "IDB_OUTLOOK_BTN_PAGE", 3, 3, 4},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_F", "IDB_RIBBON_BTN_GROUP_F", 3, 3, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_M", "IDB_RIBBON_BTN_GROUP_M", 3, 3, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_L", "IDB_RIBBON_BTN_GROUP_L", 3, 3, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_S", "IDB_RIBBON_BTN_GROUP_S", 3, 3, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_F_C", "IDB_RIBBON_BTN_GROUPMENU_F_C", 3, 3, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_F_M", "IDB_RIBBON_BTN_GROUPMENU_F_M", 3, 3, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_M_C", "IDB_RIBBON_BTN_GROUPMENU_M_C", 3, 3, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_M_M", "IDB_RIBBON_BTN_GROUPMENU_M_M", 3, 3, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_L_C", "IDB_RIBBON_BTN_GROUPMENU_L_C", 3, 3, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_L_M", "IDB_RIBBON_BTN_GROUPMENU_L_M", 3, 3, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_NORMAL_S", "IDB_RIBBON_BTN_NORMAL_S", 3, 3, 4},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_NORMAL_B", "IDB_RIBBON_BTN_NORMAL_B", 3, 3, 5},
    {"RIBBON/PANEL/EDIT/BUTTON", "IMAGE", "IDB_COMBOBOX_BTN", 3, 3, 6},
    {"RIBBON/BORDERS", "FLOATY", "IDB_RIBBON_BORDER_FLOATY", 5, 5, 1},
}};
// clang-format on

// The style row a tile replaces.
constexpr const StyleImageElement& ReplacedImageOf(const FlatBlueImage& image)
{
    const StyleImageElement* row = FindStyleImage(image.path, image.element);
    return row != nullptr ? *row : kStyleImageElements[0];
}
