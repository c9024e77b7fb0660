#include "ui/dialogs/SystemMenuTexts.h"

#include "app/core/LanguagePacks.h"
#include "platform/controls/MenuFunctions.h"

#include <string>

void SetSystemMenuItemText(HMENU menu, int position, UINT textId)
{
    std::wstring text = LoadResourceStringPart(textId, -1);
    if (text.empty())
        return;
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING;
    item.dwTypeData = text.data();
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
}
