// The automation dispatcher, driven as a client drives it: over the channel, with the program's
// own policy, against handler windows of an interface thread of the test.
#include "tests/app/automation/AutomationTestSupport.h"

#include "app/automation/AutomationChannel.h"
#include "app/automation/InvokeJSONDispatcher.h"
#include "platform/access/AutomationServer.h"

#include <unistd.h>

#include <chrono>
#include <memory>

using automationtest::CTestHandlerWnd;
using automationtest::Number;
using automationtest::OpenDispatcher;
using automationtest::RunExchange;
using automationtest::SendOk;

namespace {

// Gives each test four windows on the interface thread: an enabled frame, a window without a
// handler, a child that is no frame, and a disabled frame. They are made and destroyed inside
// RunVoid because a window belongs to the thread that created it.
class JsonAutomation : public automationtest::ChannelTest {
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        thread.RunVoid([this] {
            mainFrame.Make();
            plain.CreateEx(0, AfxRegisterWndClass(0), L"Plain", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr);
            child.Make(mainFrame.m_hWnd);
            disabledFrame.Make();
            disabledFrame.EnableWindow(FALSE);
        });
    }
    void TearDown() override
    {
        // The order matters. Ending the connection makes the channel close its dispatchers, the
        // wait lets their thread destroy them, and only then does the server stop. A dispatcher
        // left alive would count against the limit in the next test of this process.
        client.Disconnect();
        ASSERT_TRUE(AllDispatchersGone());
        server->Stop();
        thread.RunVoid([this] {
            // The child goes before its parent, since destroying the parent would take the child's
            // window with it.
            for (CWnd* window : {static_cast<CWnd*>(&child), static_cast<CWnd*>(&mainFrame), &plain,
                                 static_cast<CWnd*>(&disabledFrame)})
                window->DestroyWindow();
        });
    }

    // The channel closes the dispatchers of a connection that ended; their thread then
    // destroys them.
    bool AllDispatchersGone()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // The empty call returns only after the interface thread has handled it, so each pass
            // gives that thread a turn at its pending messages.
            thread.Run([] { return LRESULT{0}; });
            if (InvokeJSON::Dispatcher::AliveCount() == 0)
                return true;
            std::this_thread::yield();
        }
        return false;
    }

    std::string Hex(HWND window)
    {
        char text[32];
        // Only the low 32 bits are written, in lower case and without padding, as the replies show
        // a handle: 0x10000002A gives "0x2a".
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(Number(window) & 0xFFFFFFFFu));
        return text;
    }

    CTestHandlerWnd mainFrame;
    CWnd plain;   // no handler
    CTestHandlerWnd child{false};
    CTestHandlerWnd disabledFrame;
};

// All cases go through one dispatcher in turn, so each reply must also fully replace the one
// before. The fixed failure texts have inner spaces and no line end, while replies written from a
// JSON value are compact, have sorted keys and end with a newline.
TEST_F(JsonAutomation, EveryOutcomeOfARequestArrivesByteForByte)
{
    const std::uint64_t dispatcher = OpenDispatcher(client, mainFrame.m_hWnd);
    ASSERT_NE(dispatcher, 0u);
    // Requests carry handles as decimal numbers; only the error replies show them in hexadecimal.
    const std::string frame = std::to_string(Number(mainFrame.m_hWnd));
    const std::string plainWindow = std::to_string(Number(plain.m_hWnd));
    const std::string disabled = std::to_string(Number(disabledFrame.m_hWnd));
    struct Case {
        const char* what;
        std::string request;
        std::int64_t result;
        std::string reply;
    };
    // The result is 1 only when a handler ran the command. A handle in quotes reads as 0, so the
    // error names 0x0 and not the window. A handle with a fraction is cut: 16.75 would reach
    // window 16. ECHO without arguments gives null back, and NOTHING leaves the whole result null,
    // yet both count as run.
    const Case cases[] = {
        {"empty request", "", 0, R"({ "status": "failed to parse" })"},
        {"cut object", "{", 0, R"({ "status": "failed to parse" })"},
        {"no hwnd", R"({"command":"ECHO"})", 0, R"({ "status": "missing 'hwnd'" })"},
        {"hwnd 0", R"({"hwnd":0,"command":"ECHO"})", 0, R"({ "status": "wrong 'hwnd' : 0x0"})"},
        {"no handler", R"({"hwnd":)" + plainWindow + R"(,"command":"ECHO"})", 0,
         R"({ "status": "wrong 'hwnd' : )" + Hex(plain.m_hWnd) + R"("})"},
        {"hwnd as a string", R"({"hwnd":")" + frame + R"(","command":"ECHO"})", 0,
         R"({ "status": "wrong 'hwnd' : 0x0"})"},
        {"no command", R"({"hwnd":)" + frame + "}", 0, R"({ "status": "missing 'command'" })"},
        {"disabled frame", R"({"hwnd":)" + disabled + R"(,"command":"ECHO"})", 0, R"({ "status": "disabled" })"},
        {"unknown command", R"({"hwnd":)" + frame + R"(,"command":"X"})", 0,
         "{\"status\":\"no handler for command : 'X'\"}\n"},
        {"known command", R"({"hwnd":)" + frame + R"(,"command":"ECHO","args":{"b":2,"a":[1,"x"]}})", 1,
         "{\"args\":{\"a\":[1,\"x\"],\"b\":2},\"status\":\"ok\"}\n"},
        {"patient name", R"({"hwnd":)" + frame + R"(,"command":"PATIENT"})", 1,
         "{\"name\":\"M\xC3\xBCller^J\xC3\xBCrgen\",\"status\":\"ok\"}\n"},
        {"nothing filled", R"({"hwnd":)" + frame + R"(,"command":"NOTHING"})", 1, "null\n"},
        {"no args", R"({"hwnd":)" + frame + R"(,"command":"ECHO"})", 1, "{\"args\":null,\"status\":\"ok\"}\n"},
        {"real hwnd", R"({"hwnd":)" + frame + R"(.75,"command":"NOTHING"})", 1, "null\n"},
        {"top-level number", "5", 0, R"({ "status": "missing 'hwnd'" })"},
        {"top-level array", "[1,2]", 0, R"({ "status": "missing 'hwnd'" })"},
        {"numeric command", R"({"hwnd":)" + frame + R"(,"command":7})", 0, R"({ "status": "missing 'command'" })"},
        {"child of an enabled frame", R"({"hwnd":)" + std::to_string(Number(child.m_hWnd)) + R"(,"command":"NOTHING"})",
         1, "null\n"},
    };
    for (const Case& c : cases) {
        const automationtest::Exchange exchange = RunExchange(client, dispatcher, c.request);
        EXPECT_EQ(exchange.result, c.result) << c.what;
        EXPECT_EQ(exchange.reply, c.reply) << c.what;
        // The length counts UTF-16 units, not bytes: the PATIENT reply has 39 units but 41 bytes
        // in UTF-8, because each of its two "ü" takes two bytes there.
        EXPECT_EQ(static_cast<std::size_t>(exchange.length), platform::Utf16FromUtf8(c.reply).size()) << c.what;
    }
}

TEST_F(JsonAutomation, CommentsOfARequestNeverReachTheReply)
{
    const std::uint64_t dispatcher = OpenDispatcher(client, mainFrame.m_hWnd);
    // One comment sits inside the arguments that ECHO gives back and one follows the object.
    // JsonCpp can keep comments with the values it parses and write them out again, so these would
    // show up in the reply if they were kept.
    const std::string request = R"({"hwnd":)" + std::to_string(Number(mainFrame.m_hWnd)) +
                                ",\"command\":\"ECHO\",\"args\":{/* c */\"a\":1} // tail\n}";
    const automationtest::Exchange exchange = RunExchange(client, dispatcher, request);
    EXPECT_EQ(exchange.result, 1);
    EXPECT_EQ(exchange.reply, "{\"args\":{\"a\":1},\"status\":\"ok\"}\n");
    Json::Value parsed;
    std::string error;
    EXPECT_TRUE(platform::ParseJsonObject(exchange.reply, parsed, error)) << error;
}

TEST_F(JsonAutomation, TheReplyIsEmptyBeforeTheFirstRequestAndReadsTheSameTwice)
{
    const std::uint64_t dispatcher = OpenDispatcher(client, mainFrame.m_hWnd);
    // A new dispatcher has no reply yet, and asking for its length gives 0, not an error.
    EXPECT_EQ(SendOk(client, dispatcher, "WM_GETTEXTLENGTH")["result"].asInt64(), 0);
    const auto exchange = RunExchange(client, dispatcher, R"({"hwnd":)" + std::to_string(Number(mainFrame.m_hWnd)) +
                                                              R"(,"command":"PATIENT"})");
    // Reading does not use the reply up: a second WM_GETTEXT, with a buffer far larger than
    // needed, returns the same text.
    const std::u16string again = automationtest::ReadReply(client, dispatcher, 1000);
    EXPECT_EQ(platform::Utf8FromUtf16(again), exchange.reply);
}

TEST_F(JsonAutomation, AShortBufferGetsItsSizeLessOneUnits)
{
    const std::uint64_t dispatcher = OpenDispatcher(client, mainFrame.m_hWnd);
    const auto exchange =
        RunExchange(client, dispatcher, R"({"hwnd":)" + std::to_string(Number(mainFrame.m_hWnd)) + R"(,"command":"FACE"})");
    ASSERT_EQ(exchange.reply, "{\"face\":\"\xF0\x9F\x98\x80\"}\n");
    // The reply is 14 UTF-16 units: 9 before the face, a surrogate pair of 2, and 3 after it.
    const std::u16string whole = platform::Utf16FromUtf8(exchange.reply);
    // Over the channel: UTF-16 units, so a size ending inside the pair cuts it.
    struct Case {
        std::uint64_t size;
        std::u16string expected;
    };
    // A size of n yields at most n - 1 units, and sizes 0 and 1 both yield nothing. Size 10 stops
    // before the pair, 11 keeps only its first half, and 12 holds it whole.
    for (const Case& c : {Case{0, u""}, Case{1, u""}, Case{10, whole.substr(0, 9)}, Case{11, whole.substr(0, 10)},
                          Case{12, whole.substr(0, 11)}, Case{100, whole}})
        EXPECT_EQ(automationtest::ReadReply(client, dispatcher, c.size), c.expected) << c.size;
    // In process: characters, terminated.
    thread.RunVoid([&] {
        // The number the client uses for a dispatcher is its window handle, so the same window can
        // be asked directly on its own thread.
        const HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(dispatcher));
        wchar_t buffer[16];
        // The filler makes a missing terminator visible: without one, the string built from the
        // buffer would run on into the '#' characters.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        // Here the face is one wchar_t, so the length is 9 + 1 + 3 = 13 where the channel counts
        // 14. A buffer of 11 takes 10 characters and the terminator, which ends just after the
        // face.
        EXPECT_EQ(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0), 13);
        EXPECT_EQ(SendMessageW(window, WM_GETTEXT, 11, reinterpret_cast<LPARAM>(buffer)), 10);
        EXPECT_EQ(std::wstring(buffer), L"{\"face\":\"\U0001F600");
        // With size 0 not even a terminator may be written, so the buffer still starts with the
        // text of the call before.
        EXPECT_EQ(SendMessageW(window, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
        EXPECT_EQ(buffer[0], L'{');
    });
}

// The limit counts live dispatchers of the whole process, so this relies on none being left from
// an earlier test.
TEST_F(JsonAutomation, TenDispatchersAtMostAndAClosedOneMakesRoom)
{
    std::vector<std::uint64_t> open;
    for (int i = 0; i < InvokeJSON::Dispatcher::kMaxAlive; ++i)
        open.push_back(OpenDispatcher(client, mainFrame.m_hWnd));
    EXPECT_EQ(std::count(open.begin(), open.end(), 0u), 0);
    // A refusal is no failed call: the message is delivered and answered, and only its result is
    // 0.
    EXPECT_EQ(OpenDispatcher(client, mainFrame.m_hWnd), 0u);
    SendOk(client, open.front(), "WM_CLOSE");
    // Closing one frees exactly one place: the next opening succeeds and the one after it is
    // refused again.
    EXPECT_NE(OpenDispatcher(client, mainFrame.m_hWnd), 0u);
    EXPECT_EQ(OpenDispatcher(client, mainFrame.m_hWnd), 0u);
}

TEST_F(JsonAutomation, AnEndedConnectionFreesItsDispatchers)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(OpenDispatcher(client, mainFrame.m_hWnd), 0u);
    // The three are still alive here, so the later count of 0 is the work of the disconnect.
    EXPECT_EQ(InvokeJSON::Dispatcher::AliveCount(), 3);
    client.Disconnect();
    EXPECT_TRUE(AllDispatchersGone());
    std::string error;
    // The same client object can connect again after a disconnect, and its new connection can open
    // dispatchers.
    ASSERT_TRUE(client.Connect(::getpid(), error)) << error;
    EXPECT_NE(OpenDispatcher(client, mainFrame.m_hWnd), 0u);
}

// A dispatcher lives on the thread of the frame that opened it and accepts only windows of that
// thread. The same request therefore fails through the main frame's dispatcher, although the
// window exists, and succeeds through the second frame's own.
TEST_F(JsonAutomation, AFrameOfAnotherThreadIsReachedOnlyThroughItsOwnDispatcher)
{
    automationtest::WindowThread second;
    CTestHandlerWnd secondFrame;
    second.RunVoid([&] { secondFrame.Make(); });
    const std::string request = R"({"hwnd":)" + std::to_string(Number(secondFrame.m_hWnd)) + R"(,"command":"NOTHING"})";
    const auto throughMain = RunExchange(client, OpenDispatcher(client, mainFrame.m_hWnd), request);
    EXPECT_EQ(throughMain.result, 0);
    EXPECT_EQ(throughMain.reply, R"({ "status": "wrong 'hwnd' : )" + Hex(secondFrame.m_hWnd) + R"("})");
    const auto throughOwn = RunExchange(client, OpenDispatcher(client, secondFrame.m_hWnd), request);
    EXPECT_EQ(throughOwn.result, 1);
    EXPECT_EQ(throughOwn.reply, "null\n");
    // The disconnect cannot be left to TearDown, which gives turns only to the fixture's thread
    // and runs after the second thread has ended.
    client.Disconnect();
    // The second thread's dispatcher goes on its own thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (InvokeJSON::Dispatcher::AliveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        second.Run([] { return LRESULT{0}; });
        thread.Run([] { return LRESULT{0}; });
    }
    // The window is destroyed on its own thread, while that thread still runs and before the
    // window object leaves scope.
    second.RunVoid([&] { secondFrame.DestroyWindow(); });
}

TEST_F(JsonAutomation, TheProgramsPolicyHoldsExactlyTheTwoMessages)
{
    Json::Value hello;
    ASSERT_EQ(client.Hello(hello), platform::AutomationCallStatus::Ok);
    // The text is compared as a whole, so another message, a changed kind or a different order
    // fails the test.
    EXPECT_EQ(platform::WriteJson(hello["policy"]),
              R"([{"kind":"opens-window","name":"WM_QUENRY_AUTOMATION"},{"kind":"fills-buffer","name":"WM_GETCONTROLNAME"}])");
    Json::Value reply;
    // WM_SETTEXT is accepted for a dispatcher but not for a frame. The call itself still counts as
    // Ok; the refusal stands in the reply's "error".
    ASSERT_EQ(client.Send(Number(mainFrame.m_hWnd), "WM_SETTEXT", Json::Value(Json::objectValue), reply),
              platform::AutomationCallStatus::Ok);
    EXPECT_EQ(reply["error"].asString(), "not-allowed");
}

}
