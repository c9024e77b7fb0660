// The program's menu items: made by name (the class library copies sub-menu items by class),
// and opening the program's own popup menu.
#include "ui/menus/CQuenryCustomMenuButton.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace quenry_menu_button_tests {

TEST(CQuenryToolBarMenuButton, ItemClassesAreMadeByName)
{
    const struct {
        const char* name;
        const CRuntimeClass* runtimeClass;
    } cases[] = {
        {"CQuenryToolBarMenuButton", &CQuenryToolBarMenuButton::kRuntimeClass},
        {"CQuenryCustomMenuButton", &CQuenryCustomMenuButton::kRuntimeClass},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CRuntimeClass::FromName(test.name), test.runtimeClass);
        const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(test.name));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), test.runtimeClass);
        EXPECT_TRUE(made->IsKindOf(&CMFCToolBarMenuButton::kRuntimeClass));
    }
}

TEST(CQuenryToolBarMenuButton, OpensTheProgramsPopupMenu)
{
    CQuenryToolBarMenuButton item;
    CQuenryCustomMenuButton custom;
    for (CMFCToolBarMenuButton* button :
         {static_cast<CMFCToolBarMenuButton*>(&item), static_cast<CMFCToolBarMenuButton*>(&custom)}) {
        const std::unique_ptr<CMFCPopupMenu> popup(button->CreatePopupMenu());
        EXPECT_NE(dynamic_cast<CQuenryPopupMenu*>(popup.get()), nullptr);
    }
}

}
