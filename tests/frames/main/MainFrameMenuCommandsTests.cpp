// The main frame's menu (frame resource 128 of the English pack) against its message maps: every
// command the menu offers reaches a command handler of the frame, so no item stays dead.
#include "frames/main/CMainFrame.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The commands of the menu and of its popups; separators and the popups themselves left out.
void CollectMenuCommands(HMENU menu, std::vector<UINT>& commands)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (HMENU popup = GetSubMenu(menu, position)) {
            CollectMenuCommands(popup, commands);
            continue;
        }
        const UINT id = GetMenuItemID(menu, position);
        if (id != 0 && id != static_cast<UINT>(-1))
            commands.push_back(id);
    }
}

class MainFrameMenu : public framestest::MainFrameTest {};

TEST_F(MainFrameMenu, EveryCommandOfTheMenuReachesACommandHandler)
{
    HMENU menu = LoadMenuW(m_texts, MAKEINTRESOURCEW(128));
    ASSERT_NE(menu, nullptr) << "the English pack holds frame resource 128's menu";
    std::vector<UINT> commands;
    CollectMenuCommands(menu, commands);
    DestroyMenu(menu);
    ASSERT_FALSE(commands.empty());

    // The handlers are found without running them: a frame without a window is enough.
    CMainFrame frame;
    for (UINT id : commands) {
        AFX_CMDHANDLERINFO handler{};
        EXPECT_TRUE(frame.OnCmdMsg(id, static_cast<int>(CN_COMMAND), nullptr, &handler) && handler.pEntry != nullptr)
            << "menu command " << id << " has no command handler";
    }
}

}
