/*
 * Builds the close-study button's drop-down from a menu resource and the open studies.
 * CreatePopupMenu appends one item per study to a temporary menu, then imports that menu into a
 * new popup. The snapshot in m_listed ties the two together, since it keeps the listed studies
 * alive after the popup is built.
 */
#include "frames/bars/CCloseStudyDropDownButton.h"

#include "app/state/Global_C.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/RibbonListPopup.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/Study_C.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/MarkerButtonNames.h"
#include "ui/menus/MenuButtonClassRegistry.h"

#include <string>

const CRuntimeClass CCloseStudyDropDownButton::kRuntimeClass =
    CreatableRuntimeClassFor<CCloseStudyDropDownButton, CToolBarDropDownMenuButton>("CCloseStudyDropDownButton");

namespace {

const bool g_closeStudyDropDownButtonRegistered = AfxClassInit(&CCloseStudyDropDownButton::kRuntimeClass);

constexpr UINT kStudyMenus = 406;
constexpr int kCloseStudySubMenu = 1;

}

CCloseStudyDropDownButton::CCloseStudyDropDownButton() = default;

CCloseStudyDropDownButton::~CCloseStudyDropDownButton() = default;

CMFCPopupMenu* CCloseStudyDropDownButton::CreatePopupMenu()
{
    CMenu menus;
    if (menus.LoadMenu(kStudyMenus) == FALSE)
        return nullptr;
    CMenu* list = menus.GetSubMenu(kCloseStudySubMenu);
    if (list == nullptr)
        return nullptr;

    Global_C* state = Global_C::Existing();
    // Replaces the last popup's snapshot; without a global state the popup shows the fixed items
    // alone.
    m_listed = state != nullptr ? state->GetOpenStudies().GetSortedStudies() : nullptr;
    if (m_listed) {
        for (const StudiesContainer_C::StudyPtr& study : *m_listed) {
            if (!study)
                continue;
            // Ampersands doubled: a label shows its own and underlines no key.
            const std::wstring label =
                RibbonListRow::ShownAsItStands(Study_C::FormatPatientDateTime(study.get(), L" (", L"  ", L")"));
            // The text is made from the label and a raw pointer, which holds no reference to the
            // study.
            const std::wstring text = FormatPointerChoiceButtonName(label, study.get());
            list->AppendMenu(MF_STRING, ID_CLOSE_PAT_STUDY, text.c_str());
        }
    }
    // Done before the import, so that the marker's class is known when the menu's items become
    // buttons.
    RegisterMenuButtonClass(CPointerChoicePopupMenuButton::kMarker, &CPointerChoicePopupMenuButton::kRuntimeClass);

    auto* popup = new CQuenryPopupMenu;
    popup->GetMenuBar()->ImportFromMenu(list->GetSafeHmenu(), FALSE);
    return popup;
}
