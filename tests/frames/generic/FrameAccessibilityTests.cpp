// The frame's accessible object as an automation client sees it over the channel's accessibility
// queries: the frame's own description of its view modes, its children handed to the child
// windows, and the identifiers it refuses.
#include "app/automation/AutomationChannel.h"
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/AutomationServer.h"
#include "tests/MessageQueue.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace frameaccessibility_tests {

// Sends accessibility queries through a real automation client and server, both in this process,
// and checks the JSON that comes back. The frame's window belongs to the test's thread, so that
// thread has to dispatch messages while a second thread makes the blocking call; Acc pairs the
// two, and AccOf builds the arguments on top of it. The replies are compared with the frame's own
// state or with what the menu bar answers for itself. SetUp loads the frame before it starts the
// server and connects the client; TearDown disconnects and stops those before the base fixture
// ends.
class FrameAccessibility : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame = LoadTestFrame();
        // A fatal failure in SetUp makes the test library skip the case's body, so the cases use
        // the frame without a null check.
        ASSERT_NE(frame, nullptr);
        server = std::make_unique<platform::AutomationServer>(automation::ProgramChannelOptions());
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        ASSERT_TRUE(client.Connect(::getpid(), error)) << error;
    }
    void TearDown() override
    {
        client.Disconnect();
        server->Stop();
        FrameTest::TearDown();
    }

    // One accessibility query of the window's client object, made by a client thread while this
    // thread, the frame's, serves it.
    Json::Value Acc(HWND window, const std::string& method, Json::Value args = Json::Value(Json::objectValue))
    {
        Json::Value reply;
        platform::AutomationCallStatus status = platform::AutomationCallStatus::NotConnected;
        // Taken outside the lambda: inside it the call would name the client thread, and the
        // closing message would go to the wrong queue.
        const DWORD self = GetCurrentThreadId();
        constexpr UINT kQueryAnswered = WM_APP + 73;
        std::thread asking([&] {
            status = client.Accessible(reinterpret_cast<UINT_PTR>(window), OBJID_CLIENT, method, args, reply);
            // Posted after the answer has been written, so the loop below can't end on it while
            // the query is still running.
            PostThreadMessageW(self, kQueryAnswered, 0, 0);
        });
        MSG message;
        // A message posted to a thread has a null window handle, which tells it from a window's
        // message of the same number. All others are dispatched, since the query itself waits for
        // this thread to serve it.
        while (GetMessageW(&message, nullptr, 0, 0) > 0 &&
               !(message.hwnd == nullptr && message.message == kQueryAnswered))
            DispatchMessageW(&message);
        // The join comes before the first read of status and reply, which the other thread writes
        // by reference.
        asking.join();
        qvtest::DrainQueue();
        EXPECT_EQ(status, platform::AutomationCallStatus::Ok);
        // This tells that the query was carried out; what the accessible object answered is in
        // "hr", so a refused identifier passes here too.
        EXPECT_TRUE(reply["ok"].asBool()) << platform::WriteJson(reply);
        return reply;
    }
    Json::Value AccOf(HWND window, const std::string& method, Json::Value child)
    {
        Json::Value args(Json::objectValue);
        args["child"] = std::move(child);
        // Of the methods the cases use, this one gets a second argument besides the child.
        if (method == "accSelect")
            args["flags"] = SELFLAG_TAKEFOCUS;
        return Acc(window, method, args);
    }
    HWND Frame() const { return frame->GetSafeHwnd(); }
    // An identifier of string type has to be spelled out with its variant type; the cases pass
    // numbers as they are.
    static Json::Value TextChild(const char* text)
    {
        Json::Value child(Json::objectValue);
        child["vt"] = "BSTR";
        child["text"] = text;
        return child;
    }

    framestest::TestFrame* frame = nullptr;
    std::unique_ptr<platform::AutomationServer> server;
    platform::AutomationClient client;
};

// A frame just loaded reports all three modes as unknown. With 8 set and kept as the last mode, 86
// becomes the active one while the effective one stays VM_ZOOM. The whole text is compared, so the
// order of the fields and the closing newline count.
TEST_F(FrameAccessibility, TheFrameDescribesItsViewModesAsOneLineOfJson)
{
    Json::Value reply = AccOf(Frame(), "get_accDescription", 0);
    EXPECT_EQ(reply["hr"].asInt(), S_OK);
    EXPECT_EQ(reply["text"].asString(), "{\"activeViewMode\":\"VM_UNKNOWN\",\"effectiveViewMode\":\"VM_UNKNOWN\","
                                        "\"lastActiveViewMode\":\"VM_UNKNOWN\"}\n");

    // A temporary button action keeps showing the tool chosen before it.
    frame->SetFrameViewMode(8);
    frame->SetLastViewMode(8);
    frame->SetFrameViewMode(86);
    // Without this check a refused switch to 86 would show up only as a puzzling text below.
    ASSERT_EQ(frame->GetViewMode(), 86);
    reply = AccOf(Frame(), "get_accDescription", 0);
    EXPECT_EQ(reply["text"].asString(), "{\"activeViewMode\":\"VM_BUTTON\",\"effectiveViewMode\":\"VM_ZOOM\","
                                        "\"lastActiveViewMode\":\"VM_ZOOM\"}\n");
}

TEST_F(FrameAccessibility, TheChildrenAreTheFramesAccessibleChildWindowsAndAnswerAsThoseWindows)
{
    const int count = frame->GetAccessibleChildCount();
    // The rest of the case asks about child 1, so there has to be one.
    ASSERT_GE(count, 1);
    EXPECT_EQ(Acc(Frame(), "get_accChildCount")["count"].asInt(), count);

    // Child 1 is the menu bar: each question about it is the menu bar's own answer.
    const HWND menuBar = frame->GetMenuBar().GetSafeHwnd();
    // Identifiers count from 1 and GetAccessibleChild from 0: identifier 1 is index 0.
    ASSERT_EQ(frame->GetAccessibleChild(0), &frame->GetMenuBar());
    for (const char* method : {"get_accName", "get_accRole", "get_accState", "accLocation"}) {
        SCOPED_TRACE(method);
        Json::Value throughFrame = AccOf(Frame(), method, 1);
        Json::Value own = AccOf(menuBar, method, 0);
        EXPECT_EQ(throughFrame["hr"].asInt(), S_OK);
        // The id is taken out of both replies so that everything else can be compared as text.
        throughFrame.removeMember("id");
        own.removeMember("id");
        EXPECT_EQ(platform::WriteJson(throughFrame), platform::WriteJson(own));
    }
    // Two empty names would also have been equal above.
    EXPECT_FALSE(AccOf(Frame(), "get_accName", 1)["text"].asString().empty());

    const Json::Value child = AccOf(Frame(), "get_accChild", 1);
    EXPECT_EQ(child["hr"].asInt(), S_OK);
    EXPECT_EQ(child["variant"]["hwnd"].asUInt64(), reinterpret_cast<UINT_PTR>(menuBar));
}

TEST_F(FrameAccessibility, IdentifiersOutsideTheChildrenOrNotNumbersAreRefused)
{
    const int count = frame->GetAccessibleChildCount();
    const char* const methods[] = {"get_accName",  "get_accValue", "get_accDescription",      "get_accRole",
                                   "get_accState", "get_accHelp",  "get_accKeyboardShortcut", "get_accDefaultAction",
                                   "accSelect",    "accLocation",  "accDoDefaultAction",      "get_accHelpTopic",
                                   "get_accChild"};
    for (const char* method : methods) {
        SCOPED_TRACE(method);
        EXPECT_EQ(AccOf(Frame(), method, TextChild("menu"))["hr"].asInt(), E_INVALIDARG) << "a text identifier";
        // Past the last child: only the child question says there is none there.
        const HRESULT past = std::string(method) == "get_accChild" ? S_FALSE : E_INVALIDARG;
        EXPECT_EQ(AccOf(Frame(), method, count + 1)["hr"].asInt(), past) << "identifier n + 1";
    }
    // Identifier 0 is the frame itself, which other queries accept; as a child to fetch it is
    // refused.
    EXPECT_EQ(AccOf(Frame(), "get_accChild", 0)["hr"].asInt(), E_INVALIDARG);
    EXPECT_EQ(AccOf(Frame(), "get_accChild", -1)["hr"].asInt(), E_INVALIDARG);
    EXPECT_EQ(AccOf(Frame(), "get_accName", -1)["hr"].asInt(), E_INVALIDARG);
    // The role of a negative identifier is left to the class library, which knows no such child.
    EXPECT_EQ(AccOf(Frame(), "get_accRole", -1)["hr"].asInt(), E_INVALIDARG);
}

TEST_F(FrameAccessibility, TheFrameItselfAnswersAsTheLibrarysWindow)
{
    // Its role is a client's, its parent an object, its location the window's client area.
    EXPECT_EQ(AccOf(Frame(), "get_accRole", 0)["variant"]["value"].asInt(), ROLE_SYSTEM_CLIENT);
    const Json::Value parent = Acc(Frame(), "get_accParent");
    EXPECT_EQ(parent["hr"].asInt(), S_OK);
    EXPECT_EQ(parent["variant"]["vt"].asString(), "DISPATCH");
    const Json::Value location = AccOf(Frame(), "accLocation", 0);
    EXPECT_EQ(location["hr"].asInt(), S_OK);
    CRect client;
    frame->GetClientRect(&client);
    // Entries 2 and 3 are width and height. The screen position in the first two is not compared.
    EXPECT_EQ(location["location"][2].asInt(), client.Width());
    EXPECT_EQ(location["location"][3].asInt(), client.Height());
}

}
