#pragma once
// The process's menus: the records behind menu handles, the window menus and system menus of
// top-level windows, and the look-up of items by position or command. Callers hold Lock() for
// every call.
#include "platform/base/Types.h"

#include <cstddef>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct MenuItemRecord {
    UINT flags = 0;            // MF_ bits the item keeps
    UINT id = 0;
    HMENU subMenu = nullptr;   // owned by the item
    std::wstring text;
    // The images shown in place of the check mark; the caller's, never destroyed here.
    HBITMAP checkedBitmap = nullptr;
    HBITMAP uncheckedBitmap = nullptr;
};

struct MenuRecord {
    static constexpr std::size_t kNoDefault = std::numeric_limits<std::size_t>::max();

    std::vector<MenuItemRecord> items;
    std::size_t defaultItem = kNoDefault;
    bool popup = true;

    // Keeps the default item on the same item after the item at `index` went.
    void ItemRemoved(std::size_t index);
    // Keeps the default item on the same item after an item was inserted at `index`.
    void ItemInserted(std::size_t index);
};

class MenuStore {
public:
    static MenuStore& Instance();

    std::mutex& Lock() { return m_lock; }

    HMENU Create(bool popup);
    // Destroys the menu and its submenus; false with ERROR_INVALID_MENU_HANDLE for no menu.
    bool Destroy(HMENU menu);
    MenuRecord* Find(HMENU menu);
    // As Find, setting ERROR_INVALID_MENU_HANDLE when there is no such menu.
    MenuRecord* FindOrFail(HMENU menu);
    // Whether `target` is a submenu of `menu` at any depth.
    bool Holds(HMENU menu, HMENU target);
    // The item `item` names: a position in `menu`, or the first item with that command searched
    // depth first through the submenus. False when there is none.
    bool FindItem(HMENU menu, UINT item, bool byPosition, MenuRecord*& holder, std::size_t& index);

    std::unordered_map<HWND, HMENU> windowMenus;
    std::unordered_map<HWND, HMENU> systemMenus;

private:
    bool FindCommand(MenuRecord& record, UINT id, int depth, MenuRecord*& holder, std::size_t& index);

    std::mutex m_lock;
    std::unordered_map<HMENU, MenuRecord> m_menus;
    ULONG_PTR m_next = 0x10000;
};

}
