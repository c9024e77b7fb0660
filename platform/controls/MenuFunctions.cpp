/*
 * Serves the menu calls from records in one shared MenuStore, which is read and changed under its
 * lock. Calls about one existing item mostly go through OnItem, which finds the item and runs a
 * small action on it, while new items are built by MakeItem and placed by InsertItem. A search by
 * command can end in a submenu, so the actions work on the menu that really holds the item and not
 * on the one the caller named. A menu's default item is kept as an index in its record, so each
 * insertion or removal in the item list is followed by a notice to that record. Pointers to
 * records and items are used only while the lock is held; callers get handles, numbers and copies.
 */
#include "platform/controls/MenuFunctions.h"

#include "platform/controls/MenuStore.h"
#include "platform/base/LastError.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using platform::MenuItemRecord;
using platform::MenuRecord;
using platform::MenuStore;

// The flags an item keeps; MF_BYPOSITION and MF_END only steer the call.
constexpr UINT kItemFlags =
    MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

// MF_POPUP decides how idOrPopup is read: as a submenu handle with it, as a command without it.
// The other member keeps its default, and a separator loses any text passed with it.
MenuItemRecord MakeItem(UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    MenuItemRecord item;
    item.flags = flags & kItemFlags;
    if ((flags & MF_POPUP) != 0)
        item.subMenu = reinterpret_cast<HMENU>(idOrPopup);
    else
        item.id = static_cast<UINT>(idOrPopup);
    if ((flags & MF_SEPARATOR) == 0 && text != nullptr)
        item.text = text;
    return item;
}

// Whether `item` may hold `subMenu`: the submenu must exist and must not hold `menu` itself,
// or the menu would contain itself.
bool AcceptsSubMenu(MenuStore& store, HMENU menu, HMENU subMenu)
{
    // Reads the store without locking, so the caller must already hold the lock. The error is set
    // here because Find is also used where a missing menu is no failure.
    if (store.Find(subMenu) == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    // If menu A holds B, putting A into B is refused, because the store finds B inside A. Without
    // this, a walk down the submenus would never end.
    if (subMenu == menu || store.Holds(subMenu, menu)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// Runs `action` on the item `item` names, under the store's lock; `failed` when there is none.
template <class Result, class Action>
Result OnItem(HMENU menu, UINT item, bool byPosition, Result failed, Action&& action)
{
    // The guard lives until the action returns, so finding the item and changing it are one step
    // for other threads. The action must not keep `holder` or `index`, which mean nothing once the
    // lock is gone.
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    MenuRecord* holder = nullptr;
    std::size_t index = 0;
    if (!store.FindItem(menu, item, byPosition, holder, index))
        return failed;
    return action(store, *holder, index);
}

// Puts `item` where the position names (past the last: appended) or before the item with that
// command, in one hold of the store's lock. A submenu item whose menu the store will not take
// (none, say) fails it.
BOOL InsertItem(HMENU menu, UINT position, bool byPosition, MenuItemRecord item)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    MenuRecord* record = store.FindOrFail(menu);
    if (record == nullptr)
        return FALSE;
    // Starts as the named menu itself. A search by command may move it to a submenu, and the new
    // item then goes in there.
    MenuRecord* holder = record;
    std::size_t index = record->items.size();
    if (byPosition) {
        // Position 10 in a menu of 3 items becomes 3, the end of the list. The largest UINT, as
        // AppendMenuW passes it, ends up there too.
        index = std::min<std::size_t>(position, record->items.size());
    } else if (!store.FindItem(menu, position, false, holder, index)) {
        return FALSE;
    }
    // Tested before the list is touched, so a refused submenu leaves the menu as it was.
    if ((item.flags & MF_POPUP) != 0 && !AcceptsSubMenu(store, menu, item.subMenu))
        return FALSE;
    holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    // The items from this index on have moved up by one, and the record must hear of it because
    // its default item is an index into the same list.
    holder->ItemInserted(index);
    return TRUE;
}

HMENU NewMenu(bool popup)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    return store.Create(popup);
}

}

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

BOOL DestroyMenu(HMENU menu)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    return store.Destroy(menu) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu)
{
    // Uses Find and not FindOrFail: a handle that names no menu is an ordinary answer here, not an
    // error.
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    return store.Find(menu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    // A position past the last item appends.
    return InsertItem(menu, std::numeric_limits<UINT>::max(), true, MakeItem(flags, idOrPopup, text));
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    // MF_BYPOSITION only chooses how `position` is read. MakeItem strips it, so it never reaches
    // the stored flags.
    return InsertItem(menu, position, (flags & MF_BYPOSITION) != 0, MakeItem(flags, idOrPopup, text));
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    // The item is rebuilt from the arguments and not merged with the old one: a call without
    // MF_CHECKED clears the check, and one without text clears the text.
    return OnItem(menu, position, (flags & MF_BYPOSITION) != 0, FALSE,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        MenuItemRecord& item = holder.items[index];
        if ((flags & MF_POPUP) != 0) {
            const auto subMenu = reinterpret_cast<HMENU>(idOrPopup);
            // An item given the submenu it already has skips the test, and below that submenu is
            // not destroyed either.
            if (subMenu != item.subMenu && !AcceptsSubMenu(store, menu, subMenu))
                return FALSE;
        }
        // A submenu replaced by something else goes with the item it belonged to.
        const HMENU previous = item.subMenu;
        // The check images are set apart from the item's kind and text and stay.
        MenuItemRecord changed = MakeItem(flags, idOrPopup, text);
        changed.checkedBitmap = item.checkedBitmap;
        changed.uncheckedBitmap = item.uncheckedBitmap;
        // The item is overwritten before its old submenu is destroyed, so it never names a menu
        // that is gone.
        item = std::move(changed);
        if (previous != nullptr && previous != item.subMenu)
            store.Destroy(previous);
        return TRUE;
    });
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return OnItem(menu, position, (flags & MF_BYPOSITION) != 0, FALSE,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        // The erased item's submenu is left in the store, where its handle still works. The caller
        // must destroy it or put it in another menu.
        holder.items.erase(holder.items.begin() + static_cast<std::ptrdiff_t>(index));
        holder.ItemRemoved(index);
        return TRUE;
    });
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return OnItem(menu, position, (flags & MF_BYPOSITION) != 0, FALSE,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        // Copied out first, since the erase below destroys the item that holds the handle.
        const HMENU subMenu = holder.items[index].subMenu;
        holder.items.erase(holder.items.begin() + static_cast<std::ptrdiff_t>(index));
        holder.ItemRemoved(index);
        // Destroying comes last, when no item of this menu names the submenu any more and `holder`
        // is not needed again.
        if (subMenu != nullptr)
            store.Destroy(subMenu);
        return TRUE;
    });
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    // The size check turns away a structure of another layout before its members are read. The
    // store is not touched.
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Turns the structure into the flags and idOrPopup that MakeItem takes. Each member counts
    // only when its mask bit is set, so a caller may leave the others unfilled.
    UINT flags = MF_STRING | (byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    UINT_PTR idOrPopup = (info->fMask & MIIM_ID) != 0 ? info->wID : 0;
    const bool radio = (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) != 0 && (info->fType & MFT_RADIOCHECK) != 0;
    if ((info->fMask & (MIIM_FTYPE | MIIM_TYPE)) != 0)
        flags |= info->fType & MF_SEPARATOR;
    // MFS_GRAYED is both the grey and the disabled bit, so an item greyed through fState gets the
    // two together. The default state is no item flag and is handled after the insertion.
    if ((info->fMask & MIIM_STATE) != 0)
        flags |= info->fState & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
    // A null submenu with MIIM_SUBMENU set makes a plain item, not a failure.
    if ((info->fMask & MIIM_SUBMENU) != 0 && info->hSubMenu != nullptr) {
        flags |= MF_POPUP;
        idOrPopup = reinterpret_cast<UINT_PTR>(info->hSubMenu);
    }
    // MIIM_TYPE stands for type and text together, so either it or MIIM_STRING brings the text in.
    const LPCWSTR text = (info->fMask & (MIIM_STRING | MIIM_TYPE)) != 0 ? info->dwTypeData : nullptr;
    MenuItemRecord record = MakeItem(flags, idOrPopup, text);
    // A submenu item may carry a command too.
    if ((info->fMask & MIIM_ID) != 0 && (flags & MF_POPUP) != 0)
        record.id = info->wID;
    // The radio type comes only with the item information, never with the flags of AppendMenu.
    if (radio)
        record.flags |= MFT_RADIOCHECK;
    if ((info->fMask & MIIM_CHECKMARKS) != 0) {
        record.checkedBitmap = info->hbmpChecked;
        record.uncheckedBitmap = info->hbmpUnchecked;
    }
    if (!InsertItem(menu, item, byPosition != FALSE, std::move(record)))
        return FALSE;
    // The item must be in the menu before it can be made the default. InsertItem has let go of the
    // lock by then, so this is a second, separate step. When inserting by command, `item` names
    // the neighbour it went before, so the new item is found by its own wID.
    if ((info->fMask & MIIM_STATE) != 0 && (info->fState & MFS_DEFAULT) != 0) {
        if (byPosition)
            SetMenuDefaultItem(menu, item, TRUE);
        else if ((info->fMask & MIIM_ID) != 0)
            SetMenuDefaultItem(menu, info->wID, FALSE);
    }
    return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info)
{
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return OnItem(menu, item, byPosition != FALSE, FALSE,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        // Only members whose mask bit is set are written; the rest of the caller's structure stays
        // as it was.
        const MenuItemRecord& found = holder.items[index];
        if ((info->fMask & MIIM_ID) != 0)
            info->wID = found.id;
        if ((info->fMask & MIIM_SUBMENU) != 0)
            info->hSubMenu = found.subMenu;
        if ((info->fMask & MIIM_CHECKMARKS) != 0) {
            info->hbmpChecked = found.checkedBitmap;
            info->hbmpUnchecked = found.uncheckedBitmap;
        }
        // A grey item reports the full MFS_GRAYED, which includes the disabled bit even when only
        // MF_GRAYED is stored. An item that is disabled but not grey reports MF_DISABLED alone.
        // The default bit comes from the menu's index.
        if ((info->fMask & MIIM_STATE) != 0)
            info->fState = (found.flags & MF_CHECKED) | (holder.defaultItem == index ? MFS_DEFAULT : 0) |
                           ((found.flags & MF_GRAYED) != 0 ? MFS_GRAYED : (found.flags & MF_DISABLED));
        if ((info->fMask & (MIIM_FTYPE | MIIM_TYPE)) != 0)
            info->fType = found.flags & (MF_SEPARATOR | MFT_RADIOCHECK);
        if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) != 0) {
            // cch counts the closing null on the way in: a buffer of 5 for a text of 7 takes 4
            // characters and the null.
            if (info->dwTypeData != nullptr && info->cch > 0) {
                const std::size_t count = std::min<std::size_t>(found.text.size(), info->cch - 1);
                std::copy_n(found.text.data(), count, info->dwTypeData);
                info->dwTypeData[count] = L'\0';
            }
            // The full length goes out even when the text was cut or no buffer was given. A caller
            // can ask with a null buffer first and then allocate that length plus one.
            info->cch = static_cast<UINT>(found.text.size());
        }
        return TRUE;
    });
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return OnItem(menu, item, byPosition != FALSE, FALSE,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        MenuItemRecord& found = holder.items[index];
        // Comes first because it is the only change that can be refused; a call that fails here
        // has altered nothing.
        if ((info->fMask & MIIM_SUBMENU) != 0 && info->hSubMenu != found.subMenu) {
            if (info->hSubMenu != nullptr && !AcceptsSubMenu(store, menu, info->hSubMenu))
                return FALSE;
            // The item gives up its submenu to the caller, as RemoveMenu does.
            found.subMenu = info->hSubMenu;
            // MF_POPUP is kept in step with the handle, so the flag and subMenu agree about what
            // the item is.
            found.flags = info->hSubMenu != nullptr ? (found.flags | MF_POPUP) : (found.flags & ~MF_POPUP);
        }
        if ((info->fMask & MIIM_ID) != 0)
            found.id = info->wID;
        if ((info->fMask & MIIM_CHECKMARKS) != 0) {
            found.checkedBitmap = info->hbmpChecked;
            found.uncheckedBitmap = info->hbmpUnchecked;
        }
        // Replaces only the separator and radio bits. It must come before the text, because the
        // test there looks at the new type.
        if ((info->fMask & (MIIM_FTYPE | MIIM_TYPE)) != 0)
            found.flags =
                (found.flags & ~(MF_SEPARATOR | MFT_RADIOCHECK)) | (info->fType & (MF_SEPARATOR | MFT_RADIOCHECK));
        // A separator ignores the text passed and keeps what it had, while an item turned back
        // from a separator in this call takes the new one. A null text clears it.
        if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) != 0 && (found.flags & MF_SEPARATOR) == 0)
            found.text = info->dwTypeData != nullptr ? info->dwTypeData : L"";
        // A state without MFS_DEFAULT takes the default away from this item only if it had it;
        // another item's default is left alone.
        if ((info->fMask & MIIM_STATE) != 0) {
            found.flags = (found.flags & ~(MF_CHECKED | MF_GRAYED | MF_DISABLED)) |
                          (info->fState & (MF_CHECKED | MF_GRAYED | MF_DISABLED));
            if ((info->fState & MFS_DEFAULT) != 0)
                holder.defaultItem = index;
            else if (holder.defaultItem == index)
                holder.defaultItem = MenuRecord::kNoDefault;
        }
        return TRUE;
    });
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    // The images come in as unchecked, then checked, the reverse of the order in MENUITEMINFOW.
    // Null for either clears that image.
    return OnItem(menu, position, (flags & MF_BYPOSITION) != 0, FALSE,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        holder.items[index].checkedBitmap = checked;
        holder.items[index].uncheckedBitmap = unchecked;
        return TRUE;
    });
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    return OnItem(menu, item, (flags & MF_BYPOSITION) != 0, static_cast<DWORD>(-1),
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        UINT& itemFlags = holder.items[index].flags;
        // The old state is read before the bit is replaced. MF_UNCHECKED is 0, so flags without
        // MF_CHECKED clear the check.
        const DWORD previous = itemFlags & MF_CHECKED;
        itemFlags = (itemFlags & ~MF_CHECKED) | (flags & MF_CHECKED);
        return previous;
    });
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    // The search is for `check` alone, and the menu that holds it sets the group: items of the
    // same range in other menus are not touched.
    return OnItem(menu, check, byPosition, FALSE,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t checked) {
                      for (std::size_t index = 0; index < holder.items.size(); ++index) {
                          MenuItemRecord& item = holder.items[index];
                          const UINT key = byPosition ? static_cast<UINT>(index) : item.id;
                          // With commands 10 to 12 and `check` 11, items 10 and 12 lose their
                          // check and 11 gains it. Separators are passed over, and by command
                          // submenu items are too, as their id is not what the range is about.
                          const bool inGroup = key >= first && key <= last && (item.flags & MF_SEPARATOR) == 0 &&
                                               (byPosition || item.subMenu == nullptr);
                          // Tested before the range, so the chosen item is checked even when it
                          // lies outside first to last.
                          if (index == checked)
                              item.flags |= MFT_RADIOCHECK | MF_CHECKED;
                          else if (inGroup)
                              item.flags = (item.flags | MFT_RADIOCHECK) & ~MF_CHECKED;
                      }
                      return TRUE;
                  });
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    return OnItem(menu, item, (flags & MF_BYPOSITION) != 0, -1,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        UINT& itemFlags = holder.items[index].flags;
        // Both bits are returned and replaced as a pair. MF_ENABLED is 0, so flags with neither
        // bit enable the item again, and a previous state of 0 means it was enabled.
        const BOOL previous = static_cast<BOOL>(itemFlags & (MF_GRAYED | MF_DISABLED));
        itemFlags = (itemFlags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
        return previous;
    });
}

int GetMenuItemCount(HMENU menu)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    const MenuRecord* record = store.FindOrFail(menu);
    return record != nullptr ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    const MenuRecord* record = store.FindOrFail(menu);
    if (record == nullptr || position < 0 || static_cast<std::size_t>(position) >= record->items.size())
        return static_cast<UINT>(-1);
    const MenuItemRecord& item = record->items[static_cast<std::size_t>(position)];
    // A submenu item answers -1 even when it carries a command; GetMenuItemInfoW with MIIM_ID
    // gives that command.
    return item.subMenu != nullptr ? static_cast<UINT>(-1) : item.id;
}

// Null means either no such item or an item without a submenu. The handle returned still belongs
// to the item.
HMENU GetSubMenu(HMENU menu, int position)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    const MenuRecord* record = store.FindOrFail(menu);
    if (record == nullptr || position < 0 || static_cast<std::size_t>(position) >= record->items.size())
        return nullptr;
    return record->items[static_cast<std::size_t>(position)].subMenu;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    return OnItem(menu, item, (flags & MF_BYPOSITION) != 0, static_cast<UINT>(-1),
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        const MenuItemRecord& found = holder.items[index];
        // MF_POPUP is dropped here and set again below only if the item really has a submenu.
        UINT state = found.flags & ~MF_POPUP;
        if (holder.defaultItem == index)
            state |= MF_DEFAULT;
        if (found.subMenu != nullptr) {
            const MenuRecord* sub = store.Find(found.subMenu);
            // Capped at 255 to fit the one byte it is reported in. A submenu the store no longer
            // knows counts as empty.
            const std::size_t count = sub != nullptr ? std::min<std::size_t>(sub->items.size(), 0xFF) : 0;
            // Only the low byte of the flags survives, to make room for the count: a checked item
            // whose submenu has 3 items gives 0x08 | 0x10 | 0x300 = 0x318. The default and radio
            // bits lie above that byte and are not reported for submenu items.
            state = (state & 0xFF) | MF_POPUP | static_cast<UINT>(count << 8);
        }
        return state;
    });
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int maxCount, UINT flags)
{
    return OnItem(menu, item, (flags & MF_BYPOSITION) != 0, 0,
                  [&]([[maybe_unused]] MenuStore& store, MenuRecord& holder, std::size_t index) {
        const std::wstring& found = holder.items[index].text;
        // Answers the length without the closing null, so a buffer needs one more than this.
        if (text == nullptr || maxCount <= 0)
            return static_cast<int>(found.size());
        // One place is kept for the null: maxCount 5 and a text of 7 copies 4 characters and
        // returns 4.
        const std::size_t count = std::min<std::size_t>(found.size(), static_cast<std::size_t>(maxCount) - 1);
        std::copy_n(found.data(), count, text);
        text[count] = L'\0';
        return static_cast<int>(count);
    });
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    MenuRecord* record = store.FindOrFail(menu);
    if (record == nullptr)
        return FALSE;
    // Tested before the lookups, so -1 clears the default whether the call is by position or by
    // command.
    if (item == static_cast<UINT>(-1)) {
        record->defaultItem = MenuRecord::kNoDefault;
        return TRUE;
    }
    if (byPosition != 0) {
        if (item >= record->items.size())
            return FALSE;
        record->defaultItem = item;
        return TRUE;
    }
    // By command: an item of this menu itself, not of its submenus.
    for (std::size_t index = 0; index < record->items.size(); ++index) {
        // Separators and submenu items are passed over, so a command of 0 does not land on a
        // separator that merely has no id. The first match wins; with no match the old default
        // stays.
        if (record->items[index].subMenu == nullptr && record->items[index].id == item &&
            (record->items[index].flags & MF_SEPARATOR) == 0) {
            record->defaultItem = index;
            return TRUE;
        }
    }
    return FALSE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT /*flags*/)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    const MenuRecord* record = store.FindOrFail(menu);
    // One range test covers a menu without a default too, which relies on kNoDefault being larger
    // than any index.
    if (record == nullptr || record->defaultItem >= record->items.size())
        return static_cast<UINT>(-1);
    return byPosition != 0 ? static_cast<UINT>(record->defaultItem) : record->items[record->defaultItem].id;
}

// Copies everything, the texts included, under the lock, so the pop-up windows can measure and
// paint from it while another thread changes the menu. The copy does not follow later changes.
bool platform::SnapshotMenu(HMENU menu, std::vector<MenuItemView>& items)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    const MenuRecord* record = store.FindOrFail(menu);
    if (record == nullptr)
        return false;
    // Cleared only after the menu is found, so a failed call leaves the caller's list as it was.
    items.clear();
    items.reserve(record->items.size());
    for (std::size_t index = 0; index < record->items.size(); ++index) {
        const MenuItemRecord& item = record->items[index];
        // The stored flags do not hold the default, which is an index in the menu's record, so
        // MF_DEFAULT is added to the copy of that one item.
        items.push_back({item.flags | (record->defaultItem == index ? MF_DEFAULT : 0), item.id, item.subMenu, item.text});
    }
    return true;
}
