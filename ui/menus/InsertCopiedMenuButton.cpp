#include "ui/menus/InsertCopiedMenuButton.h"

#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/neighbours/Options.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The window/level preset items carry the preset's own text after the tab, not a shortcut.
bool IsWindowLevelPresetCommand(UINT command)
{
    return command >= ID_FUSION_SERIES_WLPRESET_FIRST && command <= ID_SERIES_WLPRESET_LAST;
}

// The class the copy is made of: the program's own item instead of the plain one, and a custom
// class when the item's text carries its marker.
const CRuntimeClass* CopiedButtonClass(const CMFCToolBarButton& source)
{
    const CRuntimeClass* chosen = source.GetRuntimeClass();
    if (chosen == &CMFCToolBarMenuButton::kRuntimeClass)
        chosen = &CQuenryToolBarMenuButton::kRuntimeClass;
    if (chosen == &CQuenryToolBarMenuButton::kRuntimeClass) {
        if (const CRuntimeClass* custom = FindMenuButtonClass(source.m_strText))
            chosen = custom;
    }
    return chosen;
}

// The text shows the user's current shortcut for the command, never the one the menu was
// written with.
void RewriteShortcutText(CMFCToolBarButton& button)
{
    std::wstring& text = button.m_strText;
    const std::size_t tab = text.find(L'\t');
    if (tab != std::wstring::npos && tab != 0)
        text.erase(tab);
    const std::wstring shortcut = GetShortcutText(button.m_nID);
    if (!shortcut.empty())
        text += L'\t' + shortcut;
}

}

int InsertCopiedMenuButton(CMFCToolBar& bar, const CMFCToolBarButton& source, INT_PTR index)
{
    std::unique_ptr<CMFCToolBarButton> copy =
        CreateObjectOrThrow<CMFCToolBarButton>(CopiedButtonClass(source), "menu button class");
    copy->CopyFrom(source);
    if (!IsWindowLevelPresetCommand(copy->m_nID))
        RewriteShortcutText(*copy);
    // The bar takes the button over, and deletes it itself when it refuses it.
    const int position = index < 0 ? -1 : static_cast<int>(std::min<INT_PTR>(index, INT_MAX));
    return bar.InsertButton(copy.release(), position);
}
