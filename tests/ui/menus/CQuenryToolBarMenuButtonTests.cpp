// The program's menu items, its popup menu and its popup bar: made by name (the class library
// copies sub-menu items by class), and the items open the program's own popup menu.
#include "ui/menus/CImagePopupMenuButton.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CQuenryCustomMenuButton.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"
#include "ui/menus/CWaitingPopupMenuButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace quenry_menu_button_tests {

// Looks the program's menu classes up by their name strings, creates an object of each through the
// run-time class table, and checks its class and its base. The second test asks two kinds of item
// for their popup, through the base class pointer the library would use, and checks which class
// comes back. No window is needed for either.
TEST(CQuenryToolBarMenuButton, ItemClassesAreMadeByName)
{
    const struct {
        const char* name;
        const CRuntimeClass* runtimeClass;
        // The class the made object must derive from. For the three marker items it is
        // CQuenryCustomMenuButton rather than a class of the library.
        const CRuntimeClass* libraryClass;
    } cases[] = {
        {"CQuenryToolBarMenuButton", &CQuenryToolBarMenuButton::kRuntimeClass, &CMFCToolBarMenuButton::kRuntimeClass},
        {"CQuenryCustomMenuButton", &CQuenryCustomMenuButton::kRuntimeClass, &CMFCToolBarMenuButton::kRuntimeClass},
        {"CPointerChoicePopupMenuButton", &CPointerChoicePopupMenuButton::kRuntimeClass,
         &CQuenryCustomMenuButton::kRuntimeClass},
        {"CWaitingPopupMenuButton", &CWaitingPopupMenuButton::kRuntimeClass, &CQuenryCustomMenuButton::kRuntimeClass},
        {"CImagePopupMenuButton", &CImagePopupMenuButton::kRuntimeClass, &CQuenryCustomMenuButton::kRuntimeClass},
        {"CQuenryPopupMenu", &CQuenryPopupMenu::kRuntimeClass, &CMFCPopupMenu::kRuntimeClass},
        {"CQuenryPopupMenuBar", &CQuenryPopupMenuBar::kRuntimeClass, &CMFCPopupMenuBar::kRuntimeClass},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CRuntimeClass::FromName(test.name), test.runtimeClass);
        const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(test.name));
        // Stops the test here on null, since the next two lines dereference the object.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), test.runtimeClass);
        EXPECT_TRUE(made->IsKindOf(test.libraryClass));
    }
}

TEST(CQuenryToolBarMenuButton, OpensTheProgramsPopupMenu)
{
    CQuenryToolBarMenuButton item;
    CQuenryCustomMenuButton custom;
    for (CMFCToolBarMenuButton* button :
         {static_cast<CMFCToolBarMenuButton*>(&item), static_cast<CMFCToolBarMenuButton*>(&custom)}) {
        // The popup gets no window here, so nothing else would delete it and the unique_ptr has
        // to.
        const std::unique_ptr<CMFCPopupMenu> popup(button->CreatePopupMenu());
        EXPECT_NE(dynamic_cast<CQuenryPopupMenu*>(popup.get()), nullptr);
    }
}

}
