#pragma once
// A window's accessible description as an automation client reads it: the command-line client
// (`qvauto`, named relative to the test program) asked for the description of child 0 of the
// window's client object over the program's automation channel. The server serves the client's
// calls on the calling thread, so its messages are handled until the client has finished (or its
// patience ends the program). The
// caller runs the program's automation server meanwhile.
#include "app/automation/CompactJson.h"
#include "tests/CommandOutput.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <unistd.h>

#include <string>

namespace qvtest {

// The description's text; empty after a failure of the test when the client printed no JSON.
inline std::string DescriptionThroughTool(HWND window, const char* toolBesideThisProgram)
{
    const std::string handle = std::to_string(reinterpret_cast<UINT_PTR>(window));
    std::string text;
    std::string failure;
    ServeMessagesWhile([&] {
        const std::string output =
            CommandOutput("'" + BesideThisProgram(toolBesideThisProgram).string() + "' --pid " +
                          std::to_string(::getpid()) + " acc " + handle + " get_accDescription --child 0");
        Json::Value reply;
        if (!automation::ReadLenientJson(output, reply))
            failure = "qvauto printed no JSON: " + output;
        else
            text = reply["text"].asString();
    });
    EXPECT_TRUE(failure.empty()) << failure;
    return text;
}

}
