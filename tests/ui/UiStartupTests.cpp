#include "ui/UiStartup.h"

#include "app/core/DialogFramework.h"
#include "app/tables/ProcessMemoryEntry.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/resources/ResourceModule.h"
#include "ui/dialogs/CFlatFrameImpl.h"
#include "ui/menus/CImagePopupMenuButton.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/CWaitingPopupMenuButton.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/themes/CThemeInstaller.h"

#include <gtest/gtest.h>

#include <string>

// The program's entry makes the call once, but tests and a restarted interface thread may make it
// again: after a second call every registration answers as after the first.
TEST(UiStartup, ASecondCallLeavesEveryRegistrationAnsweringAsTheFirst)
{
    RegisterUserInterface();
    RegisterUserInterface();

    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::PopupMenu), &CQuenryPopupMenu::kRuntimeClass);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::ContextMenuPopup), &CQuenryPopupMenu::kRuntimeClass);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::FrameImplementation), &CFlatFrameImpl::kRuntimeClass);
    EXPECT_EQ(GetThemeInstaller(), &CThemeInstaller::Get());

    // The marker items, the pointer-choice marker still looked for first: a label of its own that
    // holds another marker still makes a pointer-choice item.
    const std::wstring pointer(CPointerChoicePopupMenuButton::kMarker);
    const std::wstring image(CImagePopupMenuButton::kMarker);
    const std::wstring waiting(CWaitingPopupMenuButton::kMarker);
    struct Case {
        std::wstring text;
        const CRuntimeClass* found;
    };
    const Case cases[] = {
        {image + L"#1#0", &CImagePopupMenuButton::kRuntimeClass},
        {waiting + L"3:WAITTING", &CWaitingPopupMenuButton::kRuntimeClass},
        {pointer + L"2:Label", &CPointerChoicePopupMenuButton::kRuntimeClass},
        {pointer + L"2:" + image + L"#1#0", &CPointerChoicePopupMenuButton::kRuntimeClass},
        {L"Plain item", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(FindMenuButtonClass(c.text), c.found);
    }

    // The process memory query is found by its module's name.
    const HMODULE module = LoadLibraryW(kProcessMemoryModuleName);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(reinterpret_cast<void (*)()>(GetProcAddress(module, kProcessMemoryExportName)),
              reinterpret_cast<void (*)()>(&platform::GetProcessMemoryInfo));
    FreeLibrary(module);
}
