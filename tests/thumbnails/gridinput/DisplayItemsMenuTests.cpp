// The display-items button's menu: it marks the grid's image mode among the commands of its
// nested menus, and a mode chosen is written to the settings and announced to every receiver.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "app/notify/NotificationCode.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/SettingsCache.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/MenuScript.h"
#include "tests/frames/NotificationRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace gridinputtest {
namespace {

// The checked state of every command of `menu` and its nested menus.
void CollectChecks(HMENU menu, std::map<UINT, bool>& checks)
{
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (const HMENU nested = ::GetSubMenu(menu, position); nested != nullptr) {
            CollectChecks(nested, checks);
            continue;
        }
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        if (::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) != FALSE)
            checks[info.wID] = (info.fState & MFS_CHECKED) != 0 && (info.fType & MFT_RADIOCHECK) != 0;
    }
}

class DisplayItemsMenu : public GridInputScene {
protected:
    DisplayItemsMenu() { Settings::ResetCache(); }
    ~DisplayItemsMenu() override
    {
        Profile::DeleteValue(L"Settings", L"ThumbnailsImageMode");
        Settings::ResetCache();
    }

    // The button's centre on the screen.
    POINT ButtonCentre() const
    {
        RECT button{};
        grid->GetDisplayItemsButtonRect(button);
        return OnScreen(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    }

    framestest::NotificationRecorder<NotificationCode::ThumbnailImageModeChanged> receiver;
};

TEST_F(DisplayItemsMenu, TheMenuMarksTheGridsModeAndAnotherChoiceIsWrittenAndAnnounced)
{
    // First, middle and last of seven: the button leads to the others.
    MakeGrid(gridtest::CountedItems(7), CThumbGrid::kImageModeFirstMiddleLast);
    RECT button{};
    ASSERT_FALSE(CRect(*grid->GetDisplayItemsButtonRect(button)).IsRectEmpty());

    std::map<UINT, bool> checks;
    {
        qvtest::MenuScript script({[&](HWND) {
                                       CMFCPopupMenu* shown = CMFCPopupMenu::GetActiveMenu();
                                       ASSERT_NE(shown, nullptr);
                                       CollectChecks(shown->GetHMenu(), checks);
                                       qvtest::InjectKey(VK_DOWN);
                                   },
                                   [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        Click(ButtonCentre());
        EXPECT_FALSE(script.UsedUp());
    }
    // Every command of the table is there, the nested ones too, and only the grid's mode marked.
    EXPECT_EQ(checks.size(), 14u);
    for (const auto& [command, checked] : checks)
        EXPECT_EQ(checked, command == ID_DISPLAYITEMS_FML) << command;
    // The first item is "First".
    EXPECT_EQ(Settings::GetThumbnailsImageMode(), CThumbGrid::kImageModeFirst);
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].first, 0u);
    EXPECT_EQ(static_cast<INT_PTR>(receiver.received[0].second), CThumbGrid::kImageModeFirst);
}

TEST_F(DisplayItemsMenu, TheGridsOwnModeChosenAgainChangesNothing)
{
    MakeGrid(gridtest::CountedItems(7), CThumbGrid::kImageModeFirst);
    {
        // "First" is the first item.
        qvtest::MenuScript script(
            {[](HWND) { qvtest::InjectKey(VK_DOWN); }, [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        Click(ButtonCentre());
    }
    EXPECT_TRUE(receiver.received.empty());
    EXPECT_EQ(Settings::GetThumbnailsImageMode(), CThumbGrid::kImageModeAll);
}

}
}
