#pragma once
// Every image a look's style names: where its element stands in the style text, the identifier
// of its picture and whether it is a 9-grid image or a list of equally sized images. The picture
// of an element is the "PNG" resource named image prefix + identifier (for example
// "BLUE_IDB_OFFICE2007_MENU_ITEM_BACK") in the style's resource module.
//
// This table is the one list of these identifiers: the style loader reads through it, the tests
// check against it and the artwork generator draws one picture for each row.
//
// An image element holds SIZE (one state image; for a list, one image), CORNERS (the 9-grid
// margins), optionally SIDES (border widths of a frame image) and TRANSPARENT (a colour key).
// The two rows whose element is "IconSize" are the caption-button glyph lists: that pair element
// itself is the size of one glyph, and the list holds `states` glyphs in the order close,
// maximise, minimise, restore.
//
// `states` is the number of state images the look draws from the strip, side by side (or, for a
// picture one image wide, downwards), in the order the comment of each group gives.
#include <array>
#include <string_view>

enum class StyleImageKind {
    Grid,   // a control renderer: state images cut into a 9-grid
    List,   // a CMFCToolBarImages strip of images
};

struct StyleImageElement {
    std::string_view path;         // sections from STYLE down, separated by '/'
    std::string_view element;      // the image element inside the last section
    std::string_view identifier;   // the picture's name after the image prefix
    StyleImageKind kind;
    int states;
};

namespace style_image {
constexpr StyleImageKind kGrid = StyleImageKind::Grid;
constexpr StyleImageKind kList = StyleImageKind::List;
}

// clang-format off
inline constexpr std::array<StyleImageElement, 95> kStyleImageElements{{
    // Frame borders: active, inactive.
    {"MAINWND/CAPTION", "BORDER", "IDB_OFFICE2007_MAINBORDER_CAPTION", style_image::kGrid, 2},
    {"MAINWND", "BORDER", "IDB_OFFICE2007_MAINBORDER", style_image::kGrid, 2},
    {"MAINWND", "BORDER_MDICHILD", "IDB_OFFICE2007_MDICHILDBORDER", style_image::kGrid, 2},
    // Caption-button glyphs: close, maximise, minimise, restore.
    {"MAINWND/CAPTION/BUTTONS/NORMAL", "IconSize", "IDB_OFFICE2007_SYS_BTN_NORMAL", style_image::kList, 4},
    {"MAINWND/CAPTION/BUTTONS/SMALL", "IconSize", "IDB_OFFICE2007_SYS_BTN_SMALL", style_image::kList, 4},

    // Menus. Check and radio backs, marks: normal, disabled. Scroll buttons: normal, highlighted.
    {"MENU", "ItemBack", "IDB_OFFICE2007_MENU_ITEM_BACK", style_image::kGrid, 2},
    {"MENU", "ItemCheck", "IDB_OFFICE2007_MENU_ITEM_MARKER_C", style_image::kList, 2},
    {"MENU", "ItemRadio", "IDB_OFFICE2007_MENU_ITEM_MARKER_R", style_image::kList, 2},
    {"MENU", "ItemShowAll", "IDB_OFFICE2007_MENU_ITEM_SHOWALL", style_image::kGrid, 1},
    {"MENU", "Highlighted", "IDB_OFFICE2007_MENU_BTN", style_image::kGrid, 1},
    {"MENU", "HighlightedDisabled", "IDB_OFFICE2007_MENU_BTN_DISABLED", style_image::kGrid, 1},
    {"MENU", "ButtonBorder", "IDB_OFFICE2007_MENU_BTN_VERT_SEPARATOR", style_image::kGrid, 1},
    {"MENU", "ScrollBtn_T", "IDB_OFFICE2007_MENU_BTN_SCROLL_T", style_image::kGrid, 2},
    {"MENU", "ScrollBtn_B", "IDB_OFFICE2007_MENU_BTN_SCROLL_B", style_image::kGrid, 2},

    // Toolbars. Gripper: horizontal bar, vertical bar. Tear-off: normal, highlighted. Button:
    // highlighted, pressed, checked, checked and highlighted, disabled checked.
    {"BARS/TOOLBAR", "GRIPPER", "IDB_OFFICE2007_GRIPPER", style_image::kList, 2},
    {"BARS/TOOLBAR", "TEAR", "IDB_OFFICE2007_TEAR", style_image::kList, 2},
    {"BARS/TOOLBAR", "BUTTON", "IDB_OFFICE2007_TOOLBAR_BTN", style_image::kGrid, 5},
    {"BARS/TOOLBAR", "BORDER", "IDB_OFFICE2007_TOOLBAR_BORDER", style_image::kGrid, 1},
    // Menu-bar button: highlighted, pressed.
    {"BARS/MENUBAR", "BUTTON", "IDB_OFFICE2007_MENUBAR_BTN", style_image::kGrid, 2},
    {"BARS/POPUPBAR", "BORDER", "IDB_OFFICE2007_POPUPMENU_BORDER", style_image::kGrid, 1},
    {"BARS/POPUPBAR/RESIZEBAR", "BACK", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR", style_image::kGrid, 1},
    {"BARS/POPUPBAR/RESIZEBAR", "ICON_HV", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR_ICON_HV", style_image::kList, 1},
    {"BARS/POPUPBAR/RESIZEBAR", "ICON_HVT", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR_ICON_HVT", style_image::kList, 1},
    {"BARS/POPUPBAR/RESIZEBAR", "ICON_V", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR_ICON_V", style_image::kList, 1},
    // Status bar backs: active frame, inactive frame. Pane border and size box: one image each.
    {"BARS/STATUSBAR", "BACK", "IDB_OFFICE2007_STATUSBAR_BACK", style_image::kGrid, 2},
    {"BARS/STATUSBAR", "BACK_EXT", "IDB_OFFICE2007_STATUSBAR_BACK_EXT", style_image::kGrid, 2},
    {"BARS/STATUSBAR", "PANEBORDER", "IDB_OFFICE2007_STATUSBAR_PANEBORDER", style_image::kList, 1},
    {"BARS/STATUSBAR", "SIZEBOX", "IDB_OFFICE2007_STATUSBAR_SIZEBOX", style_image::kList, 1},

    // Combo drop button: normal, highlighted, pressed, disabled.
    {"COMBO/BUTTON", "IMAGE", "IDB_OFFICE2007_COMBOBOX_BTN", style_image::kGrid, 4},
    // Task pane scroll button: normal, highlighted.
    {"TASK", "SCROLL_BUTTON", "IDB_OFFICE2007_TASKPANE_SCROLL_BTN", style_image::kGrid, 2},
    // Tab buttons: normal, highlighted, active.
    {"TABS/3D", "BUTTON", "IDB_OFFICE2007_TAB_3D", style_image::kGrid, 3},
    {"TABS/FLAT", "BUTTON", "IDB_OFFICE2007_TAB_FLAT", style_image::kGrid, 3},
    // Outlook page button: normal, highlighted, pressed, highlighted and pressed.
    {"OUTLOOK/PAGEBUTTON", "BACK", "IDB_OFFICE2007_OUTLOOK_BTN_PAGE", style_image::kGrid, 4},
    {"OUTLOOK/BAR", "BACK", "IDB_OFFICE2007_OUTLOOK_BAR_BACK", style_image::kGrid, 1},

    // Ribbon categories: tab button normal, highlighted, active, active highlighted; page
    // scroll buttons normal, highlighted, pressed.
    {"RIBBON/CATEGORY", "BACK", "IDB_OFFICE2007_RIBBON_CATEGORY_BACK", style_image::kGrid, 1},
    {"RIBBON/CATEGORY/TAB", "BUTTON", "IDB_OFFICE2007_RIBBON_CATEGORY_TAB", style_image::kGrid, 4},
    {"RIBBON/CATEGORY", "TAB_SEPARATOR", "IDB_OFFICE2007_RIBBON_CATEGORY_TAB_SEP", style_image::kGrid, 1},
    {"RIBBON/CATEGORY", "BUTTON_PAGE_L", "IDB_OFFICE2007_RIBBON_BTN_PAGE_L", style_image::kGrid, 3},
    {"RIBBON/CATEGORY", "BUTTON_PAGE_R", "IDB_OFFICE2007_RIBBON_BTN_PAGE_R", style_image::kGrid, 3},
    // Ribbon panels: backs normal, highlighted; launch button normal, highlighted, pressed.
    {"RIBBON/PANEL/BACK", "TOP", "IDB_OFFICE2007_RIBBON_PANEL_BACK_T", style_image::kGrid, 2},
    {"RIBBON/PANEL/BACK", "BOTTOM", "IDB_OFFICE2007_RIBBON_PANEL_BACK_B", style_image::kGrid, 2},
    {"RIBBON/PANEL/CAPTION", "LAUNCH_BTN", "IDB_OFFICE2007_RIBBON_BTN_LAUNCH", style_image::kGrid, 3},
    {"RIBBON/PANEL/CAPTION", "LAUNCH_ICON", "IDB_OFFICE2007_RIBBON_BTN_LAUNCH_ICON", style_image::kList, 2},
    {"RIBBON/PANEL", "SEPARATOR", "IDB_OFFICE2007_RIBBON_PANEL_SEPARATOR", style_image::kList, 1},
    {"RIBBON/PANEL", "QAT", "IDB_OFFICE2007_RIBBON_PANEL_QAT", style_image::kGrid, 1},
    // Ribbon group buttons (first, middle, last, single): highlighted, pressed, checked, checked
    // and highlighted, disabled.
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_F", "IDB_OFFICE2007_RIBBON_BTN_GROUP_F", style_image::kGrid, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_M", "IDB_OFFICE2007_RIBBON_BTN_GROUP_M", style_image::kGrid, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_L", "IDB_OFFICE2007_RIBBON_BTN_GROUP_L", style_image::kGrid, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_S", "IDB_OFFICE2007_RIBBON_BTN_GROUP_S", style_image::kGrid, 5},
    // Group menu buttons (command and menu parts): the five above, then menu highlighted and
    // menu pressed.
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_F_C", "IDB_OFFICE2007_RIBBON_BTN_GROUPMENU_F_C", style_image::kGrid, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_F_M", "IDB_OFFICE2007_RIBBON_BTN_GROUPMENU_F_M", style_image::kGrid, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_M_C", "IDB_OFFICE2007_RIBBON_BTN_GROUPMENU_M_C", style_image::kGrid, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_M_M", "IDB_OFFICE2007_RIBBON_BTN_GROUPMENU_M_M", style_image::kGrid, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_L_C", "IDB_OFFICE2007_RIBBON_BTN_GROUPMENU_L_C", style_image::kGrid, 7},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_GROUPMENU_L_M", "IDB_OFFICE2007_RIBBON_BTN_GROUPMENU_L_M", style_image::kGrid, 7},
    // Plain ribbon buttons, small and big: highlighted, pressed, checked, checked and
    // highlighted, disabled.
    {"RIBBON/PANEL/BUTTONS", "BUTTON_NORMAL_S", "IDB_OFFICE2007_RIBBON_BTN_NORMAL_S", style_image::kGrid, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_NORMAL_B", "IDB_OFFICE2007_RIBBON_BTN_NORMAL_B", style_image::kGrid, 5},
    // A collapsed panel's button: normal, highlighted, pressed.
    {"RIBBON/PANEL/BUTTONS", "BUTTON_DEFAULT", "IDB_OFFICE2007_RIBBON_BTN_DEFAULT", style_image::kGrid, 3},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_DEFAULT_ICON", "IDB_OFFICE2007_RIBBON_BTN_DEFAULT_ICON", style_image::kGrid, 1},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_DEFAULT_IMAGE", "IDB_OFFICE2007_RIBBON_BTN_DEFAULT_IMAGE", style_image::kList, 1},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_DEFAULT_QAT", "IDB_OFFICE2007_RIBBON_BTN_DEFAULT_QAT", style_image::kGrid, 3},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_DEFAULT_QAT_ICON", "IDB_OFFICE2007_RIBBON_BTN_DEFAULT_QAT_ICON", style_image::kList, 1},
    // Split buttons (horizontal, vertical; command and menu parts): highlighted, pressed,
    // checked, checked and highlighted, disabled.
    {"RIBBON/PANEL/BUTTONS", "BUTTON_MENU_H_C", "IDB_OFFICE2007_RIBBON_BTN_MENU_H_C", style_image::kGrid, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_MENU_H_M", "IDB_OFFICE2007_RIBBON_BTN_MENU_H_M", style_image::kGrid, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_MENU_V_C", "IDB_OFFICE2007_RIBBON_BTN_MENU_V_C", style_image::kGrid, 5},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_MENU_V_M", "IDB_OFFICE2007_RIBBON_BTN_MENU_V_M", style_image::kGrid, 5},
    // Check box marks: unchecked, checked, indeterminate.
    {"RIBBON/PANEL/BUTTONS", "BUTTON_CHECK", "IDB_OFFICE2007_RIBBON_BTN_CHECK", style_image::kList, 3},
    // Palette scroll buttons (top, middle, bottom): normal, highlighted, pressed, disabled.
    {"RIBBON/PANEL/BUTTONS", "BUTTON_PNL_T", "IDB_OFFICE2007_RIBBON_BTN_PALETTE_T", style_image::kGrid, 4},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_PNL_M", "IDB_OFFICE2007_RIBBON_BTN_PALETTE_M", style_image::kGrid, 4},
    {"RIBBON/PANEL/BUTTONS", "BUTTON_PNL_B", "IDB_OFFICE2007_RIBBON_BTN_PALETTE_B", style_image::kGrid, 4},
    // Ribbon edit's drop button: normal, highlighted, pressed, disabled, highlighted in a
    // highlighted edit, pressed in a highlighted edit.
    {"RIBBON/PANEL/EDIT/BUTTON", "IMAGE", "IDB_OFFICE2007_RIBBON_COMBOBOX_BTN", style_image::kGrid, 6},
    // Context categories.
    {"RIBBON/CONTEXT/CATEGORY", "BACK", "IDB_OFFICE2007_RIBBON_CONTEXT_BACK", style_image::kGrid, 1},
    {"RIBBON/CONTEXT/CATEGORY/TAB", "BUTTON", "IDB_OFFICE2007_RIBBON_CONTEXT_TAB", style_image::kGrid, 4},
    {"RIBBON/CONTEXT/CATEGORY/CAPTION", "BACK", "IDB_OFFICE2007_RIBBON_CONTEXT_CAPTION_BACK", style_image::kGrid, 1},
    {"RIBBON/CONTEXT/CATEGORY", "BUTTON_DEFAULT", "IDB_OFFICE2007_RIBBON_CONTEXT_BTN_DEFAULT", style_image::kGrid, 3},
    {"RIBBON/CONTEXT/PANEL/BACK", "TOP", "IDB_OFFICE2007_RIBBON_CONTEXT_PANEL_BACK_T", style_image::kGrid, 2},
    {"RIBBON/CONTEXT/PANEL/BACK", "BOTTOM", "IDB_OFFICE2007_RIBBON_CONTEXT_PANEL_BACK_B", style_image::kGrid, 2},
    {"RIBBON/CONTEXT", "SEPARATOR", "IDB_OFFICE2007_RIBBON_CONTEXT_SEPARATOR", style_image::kList, 1},
    // The application button: normal, highlighted, pressed. Its menu: back, border, buttons
    // (normal, highlighted, pressed).
    {"RIBBON", "MAIN_BUTTON", "IDB_OFFICE2007_RIBBON_BTN_MAIN", style_image::kGrid, 3},
    {"RIBBON/MAIN", "BACK", "IDB_OFFICE2007_RIBBON_MAIN_BACK", style_image::kGrid, 1},
    {"RIBBON/MAIN", "BORDER", "IDB_OFFICE2007_RIBBON_MAIN_BORDER", style_image::kGrid, 1},
    {"RIBBON/MAIN", "BUTTON", "IDB_OFFICE2007_RIBBON_MAIN_BTN", style_image::kGrid, 3},
    // Quick access bar in the caption: active, inactive.
    {"RIBBON/CAPTION", "QA", "IDB_OFFICE2007_RIBBON_CAPTION_QA", style_image::kGrid, 2},
    {"RIBBON/CAPTION", "QA_GLASS", "IDB_OFFICE2007_RIBBON_CAPTION_QA_GLASS", style_image::kGrid, 2},
    // Ribbon status bar: pane button highlighted, pressed, checked, checked and highlighted,
    // disabled; slider thumb and its buttons normal, highlighted, pressed, disabled.
    {"RIBBON/STATUS", "PANE_BUTTON", "IDB_OFFICE2007_RIBBON_BTN_STATUS_PANE", style_image::kGrid, 5},
    {"RIBBON/STATUS/SLIDER", "THUMB", "IDB_OFFICE2007_RIBBON_SLIDER_THUMB", style_image::kGrid, 4},
    {"RIBBON/STATUS/SLIDER", "PLUS", "IDB_OFFICE2007_RIBBON_SLIDER_BTN_PLUS", style_image::kGrid, 4},
    {"RIBBON/STATUS/SLIDER", "MINUS", "IDB_OFFICE2007_RIBBON_SLIDER_BTN_MINUS", style_image::kGrid, 4},
    // Progress bar: back, filled part, filled part on the extended status bar, endless
    // progress.
    {"RIBBON/STATUS/PROGRESS", "BACK", "IDB_OFFICE2007_RIBBON_PROGRESS_BACK", style_image::kGrid, 1},
    {"RIBBON/STATUS/PROGRESS", "NORMAL", "IDB_OFFICE2007_RIBBON_PROGRESS_NORMAL", style_image::kGrid, 1},
    {"RIBBON/STATUS/PROGRESS", "NORMAL_EXT", "IDB_OFFICE2007_RIBBON_PROGRESS_NORMAL_EXT", style_image::kGrid, 1},
    {"RIBBON/STATUS/PROGRESS", "INFINITY", "IDB_OFFICE2007_RIBBON_PROGRESS_INFINITY", style_image::kGrid, 1},
    // Borders of the quick access bar and of the floating mini toolbar.
    {"RIBBON/BORDERS", "QAT", "IDB_OFFICE2007_RIBBON_BORDER_QAT", style_image::kGrid, 1},
    {"RIBBON/BORDERS", "FLOATY", "IDB_OFFICE2007_RIBBON_BORDER_FLOATY", style_image::kGrid, 1},
    {"RIBBON/KEYTIP", "BACK", "IDB_OFFICE2007_RIBBON_KEYTIP_BACK", style_image::kGrid, 1},
}};
// clang-format on

// The row of `path` and `element`; null when the table has none.
constexpr const StyleImageElement* FindStyleImage(std::string_view path, std::string_view element)
{
    for (const StyleImageElement& row : kStyleImageElements) {
        if (row.path == path && row.element == element)
            return &row;
    }
    return nullptr;
}
