#pragma once
// Driving the class library's popup menus in tests: the thread's messages run with the active
// popup taking the keys first, as the thread's pre-translation gives them to it, the screen
// places of a popup's items for injected pointer input, and the items of an open popup read
// back as its bar shows them.
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/window/MessageFunctions.h"

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

inline void PumpWithPopups()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
        if (active != nullptr && active->PreTranslateMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Closes the thread's open popup chain, if there is one, and runs what its closing posted.
inline void CloseOpenPopups()
{
    if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
        active->CloseMenu(TRUE);
    PumpWithPopups();
}

// The screen rectangle of item `index` of the popup, as its bar laid it out.
inline CRect ItemRectOf(CMFCPopupMenu* popup, int index)
{
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    CRect rect = bar->GetButton(index)->Rect();
    bar->ClientToScreen(&rect);
    return rect;
}

// The screen centre of item `index` of the popup.
inline POINT ItemCentreOf(CMFCPopupMenu* popup, int index)
{
    const CRect rect = ItemRectOf(popup, index);
    return POINT{rect.CenterPoint().x, rect.CenterPoint().y};
}

// One item of a shown popup; a sub-menu's items in `items`.
struct ShownMenuItem {
    UINT id = 0;
    std::wstring text;
    bool separator = false;
    bool checked = false;
    bool radio = false;
    std::vector<ShownMenuItem> items;
};

inline std::vector<ShownMenuItem> ShownMenuItemsOf(const std::vector<std::unique_ptr<CMFCToolBarButton>>& buttons);

inline ShownMenuItem ShownMenuItemOf(const CMFCToolBarButton& button)
{
    ShownMenuItem item;
    item.separator = button.IsSeparator() != FALSE;
    if (item.separator)
        return item;
    item.id = button.m_nID;
    item.text = button.m_strText;
    item.checked = (button.GetStyle() & TBBS_CHECKED) != 0;
    if (const auto* menuButton = dynamic_cast<const CMFCToolBarMenuButton*>(&button)) {
        item.radio = menuButton->IsRadio() != FALSE;
        item.items = ShownMenuItemsOf(menuButton->GetCommands());
    }
    return item;
}

inline std::vector<ShownMenuItem> ShownMenuItemsOf(const std::vector<std::unique_ptr<CMFCToolBarButton>>& buttons)
{
    std::vector<ShownMenuItem> items;
    items.reserve(buttons.size());
    for (const auto& button : buttons)
        items.push_back(ShownMenuItemOf(*button));
    return items;
}

// The items of the open popup, as its bar shows them; none without a popup.
inline std::vector<ShownMenuItem> ShownMenuItems(CMFCPopupMenu* popup)
{
    std::vector<ShownMenuItem> items;
    if (popup == nullptr || popup->GetMenuBar() == nullptr)
        return items;
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    for (int i = 0; i < bar->GetCount(); ++i)
        items.push_back(ShownMenuItemOf(*bar->GetButton(i)));
    return items;
}

// "id text" of every item, "-" for a separator, a tab as "~", a sub-menu's items in brackets
// after its text, the checked item marked "*": a short picture that a failure shows whole.
inline std::string MenuPictureOf(const std::vector<ShownMenuItem>& items)
{
    std::string picture;
    for (const ShownMenuItem& item : items) {
        if (!picture.empty())
            picture += " | ";
        if (item.separator) {
            picture += "-";
            continue;
        }
        std::string text;
        for (const wchar_t c : item.text)
            text += c == L'\t' ? '~' : static_cast<char>(c);
        picture += (item.checked ? "*" : "") + std::to_string(item.id) + " " + text;
        if (!item.items.empty())
            picture += " [" + MenuPictureOf(item.items) + "]";
    }
    return picture;
}
}
