#pragma once
// Menu objects: pop-up menus and their items, built in code or loaded from a pack, the window
// menus of top-level windows and their system menus.
//
// A menu handle names a menu of the process; any thread may change a menu, but a menu is meant
// to be used by the thread that shows it. Items are named by position (MF_BYPOSITION) or by
// command (MF_BYCOMMAND, searched depth first through the submenus). A handle that names no
// menu fails with ERROR_INVALID_MENU_HANDLE; an item that does not exist fails with FALSE.
#include "platform/base/Types.h"
#include "platform/resources/MenuTemplate.h"

#include <string>
#include <vector>

inline constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;

// Item flags beyond those of the menu templates.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_DEFAULT = 0x1000;

// MENUITEMINFOW masks, types and states.
inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_CHECKMARKS = 0x0008;   // hbmpChecked and hbmpUnchecked
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_FTYPE = 0x0100;

inline constexpr UINT MFT_STRING = MF_STRING;
inline constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
// A radio item: shown checked with a round bullet instead of the tick.
inline constexpr UINT MFT_RADIOCHECK = 0x0200;
inline constexpr UINT MFT_RIGHTJUSTIFY = 0x4000;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_DISABLED = MFS_GRAYED;
inline constexpr UINT MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MFS_HILITE = MF_HILITE;
inline constexpr UINT MFS_ENABLED = MF_ENABLED;
inline constexpr UINT MFS_DEFAULT = MF_DEFAULT;

struct MENUITEMINFOW {
    UINT cbSize;          // sizeof(MENUITEMINFOW)
    UINT fMask;           // MIIM_ bits: which members are read or written
    UINT fType;           // MFT_ bits
    UINT fState;          // MFS_ bits
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;    // the text: read when setting; filled up to cch units when getting
    UINT cch;             // getting: the buffer's size in, the text's length out
    HBITMAP hbmpItem;
};

// The window commands of system menus.
inline constexpr UINT SC_KEYMENU = 0xF100;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and every submenu it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// A menu template by number from `module`'s pack (null: the program's). A template whose items
// run past its end, or that nests deeper than menus may, answers null with ERROR_INVALID_DATA
// and builds nothing.
HMENU LoadMenuW(HINSTANCE module, LPCWSTR name);
// The same from the bytes of a template (the MenuTemplate.h layout).
HMENU LoadMenuIndirectW(const void* bytes, DWORD size);

// With MF_POPUP, `idOrPopup` is the submenu, which the menu then owns.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
// Before the item `position` names (past the last position: appended).
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
// Takes the item out; a submenu it opened stays alive for the caller.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Takes the item out and destroys the submenu it opened.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);

// The images an item shows in place of the check mark when checked and when not (null: the
// check mark, and nothing). The bitmaps stay the caller's and must outlive the menu's use.
BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);

// The previous check state (MF_CHECKED or MF_UNCHECKED); -1 when the item does not exist.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Checks the item `check` and unchecks the other items from `first` to `last`, giving each of
// them the radio type (MFT_RADIOCHECK). By position the three are positions in `menu`; by
// command they are commands, and the items are those of the menu that holds `check` whose
// commands lie in [first, last]. FALSE when `check` names no item.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// The previous MF_GRAYED/MF_DISABLED bits; -1 when the item does not exist.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu); // -1 for a handle that names no menu
// The command of the item at `position`; -1 for a submenu item or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's MF_ flags (for a submenu item, the item count in the high byte); -1 for no item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The item's text; the length copied, 0 for no item. A null buffer answers the length.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int maxCount, UINT flags);
// One default item per menu; -1 (UINT) clears it.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// The default item's command (or position); -1 when there is none.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);

// A top-level window's menu: kept with the window and never drawn here (the program shows its
// menus in its own menu bar). The menu the window holds when it is destroyed goes with it; one
// taken off it first (SetMenu with another or none) stays the caller's to destroy.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// The system menu of a window with WS_SYSMENU: the window commands restore, move, size,
// minimise, maximise and close, made on first use. `revert` makes it anew. Null for windows
// without WS_SYSMENU.
HMENU GetSystemMenu(HWND window, BOOL revert);

inline HMENU LoadMenu(HINSTANCE module, LPCWSTR name) { return LoadMenuW(module, name); }
inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    return AppendMenuW(menu, flags, idOrPopup, text);
}
inline BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    return InsertMenuW(menu, position, flags, idOrPopup, text);
}
inline BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    return ModifyMenuW(menu, position, flags, idOrPopup, text);
}

namespace platform {

// One item as the pop-up windows and their painters read it.
struct MenuItemView {
    // MF_ bits (MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_DEFAULT) and
    // MFT_RADIOCHECK.
    UINT flags = 0;
    UINT id = 0;
    HMENU subMenu = nullptr;
    std::wstring text;     // with its & mnemonics and a tab before the shortcut text
};
// A copy of a menu's items; false for a handle that names no menu.
bool SnapshotMenu(HMENU menu, std::vector<MenuItemView>& items);
// Whether `menu` is some window's system menu.
bool IsSystemMenu(HMENU menu);

}
