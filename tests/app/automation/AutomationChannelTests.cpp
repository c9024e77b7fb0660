// The program's automation channel across the application's life: started with the program,
// gone with its end.
#include "tests/app/FreshUserFolders.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/app/core/ChildProcess.h"

#include "app/automation/AutomationChannel.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Run() ends the process, so the whole life happens in a child, and the parent learns the socket's
// path through a file.
TEST(AutomationChannelLife, TheSocketIsGoneOnceTheApplicationExits)
{
    const fs::path folder = apptest::UseFreshUserFolders("channel");
    ASSERT_FALSE(folder.empty());
    const fs::path told = folder / "socket";
    const apptest::ChildEnd end = apptest::RunInChild([&] {
        std::string error;
        if (!automation::StartAutomationChannel(error))
            return;
        const std::string socket = automation::AutomationChannelSocket();
        // The path is written only while the socket exists. If it never did, the file stays
        // missing and the parent's check for a non-empty path fails, so the last check cannot pass
        // by accident.
        if (fs::exists(socket))
            std::ofstream(told) << socket;
        // Without a main window the loop would end at once; started for automation it waits for a
        // quit, here the one already posted with code 0.
        StartupSwitches automation;
        automation.automation = true;
        apptest::TheApplication().SetStartupSwitches(automation);
        PostQuitMessage(0);
        apptest::TheApplication().Run();
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << end.errorOutput;
    std::string socket;
    std::ifstream(told) >> socket;
    ASSERT_FALSE(socket.empty());
    EXPECT_FALSE(fs::exists(socket));
    fs::remove_all(folder);
}

}
