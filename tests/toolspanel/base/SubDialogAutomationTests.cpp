// A docked sub-dialog as an automation client outside the program reads it: its name and its
// description through the automation channel's command-line client.
#include "app/automation/AutomationChannel.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/AutomationServer.h"
#include "platform/window/MessageFunctions.h"
#include "tests/AutomationToolSession.h"
#include "tests/TestProgramPaths.h"
#include "tests/toolspanel/ToolsTestScene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The client's questions block until they are answered, so they are asked on a second thread while
// the test thread keeps handling messages.
class SubDialogAutomationTest : public toolstest::ToolsTestScene {
protected:
    // The texts the client reads for each of its command words, asked in one client session. The
    // channel serves the client's calls on this thread, so its messages are handled until the
    // client has finished.
    static std::vector<std::string> TextsThroughChannel(const std::vector<std::string>& words)
    {
        // Taken before the client thread starts, since the same call inside its lambda would give
        // that thread's own identifier.
        const DWORD self = ::GetCurrentThreadId();
        constexpr UINT kClientFinished = WM_APP + 79;
        // Sized up front so that each answer lands at the index of its question; a failed question
        // leaves an empty text there.
        std::vector<std::string> texts(words.size());
        // Only the client thread writes here until it is joined; the test thread reports the
        // entries afterwards.
        std::vector<std::string> failures;
        std::thread client([&] {
            qvtest::AutomationToolSession session;
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            for (std::size_t index = 0; index < words.size(); ++index) {
                const auto request = qvtest::AutomationToolSession::RequestOf(words[index]);
                if (!request) {
                    failures.push_back("not a request: " + words[index]);
                    continue;
                }
                // Starts as a failure, so a status that is never set does not count as success.
                int status = 3;
                const std::string reply = session.Ask(qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string(),
                                                      runtime != nullptr ? runtime : "", ::getpid(), *request, status);
                Json::Value parsed;
                std::string error;
                if (status != 0 || !platform::ParseJsonObject(reply, parsed, error))
                    failures.push_back(words[index] + ": " + reply);
                else
                    texts[index] = parsed["text"].asString();
            }
            session.Stop();
            ::PostThreadMessageW(self, kClientFinished, 0, 0);
        });
        MSG message;
        // A posted thread message has no window, so a window's message with the same number does
        // not end the loop. WM_QUIT or an error does, as GetMessageW then gives 0 or -1.
        while (::GetMessageW(&message, nullptr, 0, 0) > 0 &&
               !(message.hwnd == nullptr && message.message == kClientFinished))
            ::DispatchMessageW(&message);
        client.join();
        for (const std::string& failure : failures)
            ADD_FAILURE() << failure;
        return texts;
    }
};

TEST_F(SubDialogAutomationTest, TheClientReadsADockedSubDialogsNameAndDescription)
{
    CToolsRollupCtrl* page = AddPage(0, L"Tools");
    ASSERT_NE(page, nullptr);
    // The shape's defaults leave it dockable and collapsible, and its place in the page makes it
    // docked, hence the three true values expected below.
    toolstest::TestSubDialog* subDialog = AddSubDialog(*page, {.identifier = 0x10001, .name = "WL"});
    ASSERT_NE(subDialog, nullptr);
    platform::AutomationServer server(automation::ProgramChannelOptions());
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    const std::string handle = std::to_string(reinterpret_cast<UINT_PTR>(subDialog->GetSafeHwnd()));
    const std::vector<std::string> texts = TextsThroughChannel({
        "acc " + handle + " get_accName --child 0",
        "acc " + handle + " get_accDescription --child 0",
    });
    server.Stop();
    EXPECT_EQ(texts[0], "Tools.WL");
    // The description is itself JSON text with a closing newline, unescaped when the reply around
    // it was parsed.
    EXPECT_EQ(texts[1], "{\"collapsible\":true,\"dockable\":true,\"docked\":true}\n");
}

}
