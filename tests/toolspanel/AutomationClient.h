#pragma once
// The automation channel's command-line client as an outside program asks the tools panel's
// windows: its replies to a list of questions (its command words), asked in one session of it.
#include "app/automation/AutomationChannel.h"
#include "app/automation/CompactJson.h"
#include "platform/access/AutomationServer.h"
#include "tests/AutomationToolSession.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace toolstest {

// Each reply carries the client's exit status as "status". The channel is served on this
// thread, so its messages are handled until the client has finished.
inline std::vector<Json::Value> AskTheClient(const std::vector<std::string>& questions)
{
    platform::AutomationServer server(automation::ProgramChannelOptions());
    std::string error;
    EXPECT_TRUE(server.Start(error)) << error;
    std::vector<Json::Value> replies;
    qvtest::ServeMessagesWhile([&] {
        qvtest::AutomationToolSession session;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        for (const std::string& question : questions) {
            Json::Value reply;
            int status = 3;
            if (const auto request = qvtest::AutomationToolSession::RequestOf(question)) {
                const std::string line = session.Ask(qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string(),
                                                     runtime != nullptr ? runtime : "", ::getpid(), *request, status);
                automation::ReadLenientJson(line, reply);
            }
            reply["status"] = status;
            replies.push_back(reply);
        }
        session.Stop();
    });
    server.Stop();
    return replies;
}

}
