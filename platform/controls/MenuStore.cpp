#include "platform/controls/MenuStore.h"

#include "platform/base/LastError.h"
#include "platform/controls/MenuFunctions.h"

namespace {

// Deeper nesting than this is refused when loading, so searches never run deeper.
constexpr int kSearchDepth = 64;

}

void platform::MenuRecord::ItemRemoved(std::size_t index)
{
    if (defaultItem == kNoDefault)
        return;
    if (defaultItem == index)
        defaultItem = kNoDefault;
    else if (defaultItem > index)
        --defaultItem;
}

void platform::MenuRecord::ItemInserted(std::size_t index)
{
    if (defaultItem != kNoDefault && defaultItem >= index)
        ++defaultItem;
}

platform::MenuStore& platform::MenuStore::Instance()
{
    static MenuStore store;
    return store;
}

HMENU platform::MenuStore::Create(bool popup)
{
    // Handles are never given out twice, so a stale handle cannot reach a newer menu.
    const auto menu = reinterpret_cast<HMENU>(m_next);
    m_next += 4;
    m_menus[menu].popup = popup;
    return menu;
}

bool platform::MenuStore::Destroy(HMENU menu)
{
    const auto found = m_menus.find(menu);
    if (found == m_menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    std::vector<HMENU> pending;
    for (const MenuItemRecord& item : found->second.items) {
        if (item.subMenu != nullptr)
            pending.push_back(item.subMenu);
    }
    m_menus.erase(found);
    for (const HMENU subMenu : pending)
        Destroy(subMenu);
    for (auto* map : {&windowMenus, &systemMenus}) {
        std::erase_if(*map, [menu](const auto& entry) { return entry.second == menu; });
    }
    return true;
}

platform::MenuRecord* platform::MenuStore::Find(HMENU menu)
{
    const auto found = m_menus.find(menu);
    return found != m_menus.end() ? &found->second : nullptr;
}

platform::MenuRecord* platform::MenuStore::FindOrFail(HMENU menu)
{
    MenuRecord* record = Find(menu);
    if (record == nullptr)
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    return record;
}

bool platform::MenuStore::Holds(HMENU menu, HMENU target)
{
    std::vector<std::pair<HMENU, int>> pending{{menu, 0}};
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        const MenuRecord* record = Find(current);
        if (record == nullptr || depth > kSearchDepth)
            continue;
        for (const MenuItemRecord& item : record->items) {
            if (item.subMenu == target)
                return true;
            if (item.subMenu != nullptr)
                pending.emplace_back(item.subMenu, depth + 1);
        }
    }
    return false;
}

bool platform::MenuStore::FindCommand(MenuRecord& record, UINT id, int depth, MenuRecord*& holder, std::size_t& index)
{
    for (std::size_t position = 0; position < record.items.size(); ++position) {
        MenuItemRecord& item = record.items[position];
        if (item.subMenu != nullptr) {
            MenuRecord* sub = Find(item.subMenu);
            if (sub != nullptr && depth < kSearchDepth && FindCommand(*sub, id, depth + 1, holder, index))
                return true;
            continue;
        }
        if (item.id == id && (item.flags & MF_SEPARATOR) == 0) {
            holder = &record;
            index = position;
            return true;
        }
    }
    return false;
}

bool platform::MenuStore::FindItem(HMENU menu, UINT item, bool byPosition, MenuRecord*& holder, std::size_t& index)
{
    MenuRecord* record = FindOrFail(menu);
    if (record == nullptr)
        return false;
    if (byPosition) {
        if (item >= record->items.size())
            return false;
        holder = record;
        index = item;
        return true;
    }
    return FindCommand(*record, item, 0, holder, index);
}
