/*
 * Takes one sub-menu out of a loaded resource menu and hands it to the button in a heap CMenu,
 * each failing step returning early before the button gets a menu.
 */
#include "frames/bars/COpenStudyDropDownButton.h"

#include "platform/mfc/core/CMenu.h"

#include <memory>

const CRuntimeClass COpenStudyDropDownButton::kRuntimeClass =
    CreatableRuntimeClassFor<COpenStudyDropDownButton, CToolBarDropDownMenuButton>("COpenStudyDropDownButton");

namespace {

const bool g_openStudyDropDownButtonRegistered = AfxClassInit(&COpenStudyDropDownButton::kRuntimeClass);

constexpr UINT kStudyMenus = 406;

}

COpenStudyDropDownButton::COpenStudyDropDownButton()
{
    CMenu menus;
    if (menus.LoadMenu(kStudyMenus) == FALSE)
        return;
    const CMenu* first = menus.GetSubMenu(0);
    if (first == nullptr)
        return;
    // The handle is read before the removal, since afterwards position 0 would name the next
    // sub-menu or none.
    const HMENU handle = first->GetSafeHmenu();
    // Removed from the loaded menu, the sub-menu outlives it.
    if (menus.RemoveMenu(0, MF_BYPOSITION) == FALSE)
        return;
    auto owned = std::make_unique<CMenu>();
    if (owned->Attach(handle) == FALSE)
        return;
    SetMenu(owned.release());
}

COpenStudyDropDownButton::~COpenStudyDropDownButton() = default;
