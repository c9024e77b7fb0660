// The system menu in the interface language, with "Size" for sizable dialogs.
#include "ui/dialogs/CSkinnedDialog.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowFunctions.h"
#include "ui/dialogs/SystemMenuTexts.h"

namespace {

int PositionOf(HMENU menu, WPARAM command)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (GetMenuItemID(menu, position) == static_cast<UINT>(command))
            return position;
    }
    return -1;
}

}

void CSkinnedDialog::PrepareSystemMenu(HWND window, HMENU menu)
{
    if (window == nullptr || menu == nullptr)
        return;
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME) != 0 && PositionOf(menu, SC_SIZE) < 0) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        item.wID = static_cast<UINT>(SC_SIZE);
        wchar_t text[] = L"Size";
        item.dwTypeData = text;
        const int move = PositionOf(menu, SC_MOVE);
        InsertMenuItemW(menu, static_cast<UINT>(move < 0 ? 0 : move + 1), TRUE, &item);
    }
    for (const SystemMenuText& entry : kSystemMenuTexts) {
        const int position = PositionOf(menu, entry.command);
        if (position >= 0)
            SetSystemMenuItemText(menu, position, entry.text);
    }
}

void CSkinnedDialog::OnInitMenuPopup(HMENU popup, UINT, BOOL systemMenu)
{
    Default();
    if (systemMenu)
        PrepareSystemMenu(m_hWnd, popup);
}
