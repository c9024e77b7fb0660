/*
 * Runs an automation server inside the test process and talks to it over its local socket, through
 * the client class, through raw frames and through the command-line tool. The windows it acts on
 * live on GUI threads that pump messages, so a request travels from the client to the server, on
 * to the window's thread and back. A shared, locked journal of received messages shows what really
 * reached a window. Tests at the end fork children to cover killed servers, other users and
 * namespaces, and these need a runtime folder chosen before anything else asks for it.
 */
#include "AccessTestSupport.h"
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationConnection.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/AutomationServer.h"
#include "platform/access/AutomationEndpoint.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SendWithDeadline.h"
#include "platform/window/WindowFunctions.h"
#include "platform/base/SystemInfo.h"
#include "tests/OwnRuntimeFolder.h"
#include "tests/WindowClassOnce.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <sys/un.h>
#include <unistd.h>
#include <grp.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::AutomationCallStatus;
using platform::AutomationClient;

namespace {

// The first three names are entered in the fixture's policy. The fourth is left out on purpose, so
// that a registered message beyond the policy can be tried.
constexpr wchar_t kOpen[] = L"QvTestOpenWindow";
constexpr wchar_t kName[] = L"QvTestControlName";
constexpr wchar_t kThrow[] = L"QvTestThrow";
constexpr wchar_t kOutside[] = L"QvTestOutsidePolicy";

// Guards the journal, which the GUI threads append to while the test thread searches it.
std::mutex g_journalLock;
std::vector<std::pair<HWND, UINT>> g_journal;

// Looks for the exact pair of window and message. The journal is not emptied between tests, so the
// window handle is what ties an entry to the current one.
bool Received(HWND window, UINT message)
{
    std::lock_guard guard(g_journalLock);
    return std::find(g_journal.begin(), g_journal.end(), std::make_pair(window, message)) != g_journal.end();
}

// Declared ahead because the procedure creates windows of the class that is itself registered with
// the procedure.
LPCWSTR TestClass();

LRESULT TestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    {
        // The block ends the lock before the message is handled. CreateWindowExW below sends
        // messages to this same procedure on the same thread, which would deadlock on a mutex
        // still held.
        std::lock_guard guard(g_journalLock);
        g_journal.emplace_back(window, message);
    }
    // The new window belongs to the thread running this procedure, and its handle travels back as
    // the message result.
    if (message == RegisterWindowMessageW(kOpen))
        return reinterpret_cast<LRESULT>(CreateWindowExW(0, TestClass(), L"Opened", WS_POPUP, 0, 0, 10, 10, nullptr,
                                                         nullptr, nullptr, nullptr));
    if (message == RegisterWindowMessageW(kThrow))
        throw std::runtime_error("the procedure fails");
    if (message == RegisterWindowMessageW(kName)) {
        // "ThumbnailsPalette" in UTF-16LE: 34 bytes.
        static const std::u16string name = u"ThumbnailsPalette";
        const std::size_t bytes = name.size() * 2;
        // wParam is the buffer size in bytes. No more than that is copied, yet the full length is
        // returned: with a size of 4 the buffer gets "Th" and the result is 34.
        std::memcpy(reinterpret_cast<void*>(lParam), name.data(), std::min<std::size_t>(wParam, bytes));
        return static_cast<LRESULT>(bytes);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LPCWSTR TestClass()
{
    return qvtest::WindowClassOnce(L"QvAutomationTest", TestProcedure);
}

// A thread that pumps messages for the windows made on it; its first window carries the calls
// that make the others there.
class GuiThread {
public:
    GuiThread()
    {
        // Lives on the constructor's stack, which works because the constructor waits for the
        // value before it returns.
        std::promise<std::pair<DWORD, HWND>> started;
        auto ready = started.get_future();
        m_thread = std::thread([&started] {
            const HWND anchor = CreateWindowExW(0, TestClass(), L"Anchor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                                nullptr, nullptr);
            // Sent only after the anchor exists, so whoever gets a constructed GuiThread can send
            // to it straight away.
            started.set_value({GetCurrentThreadId(), anchor});
            MSG message;
            // GetMessageW gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on
            // both.
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            // A window can be destroyed only by the thread that created it, so this has to happen
            // here and not in the destructor.
            DestroyWindow(anchor);
        });
        std::tie(threadId, anchor) = ready.get();
    }
    ~GuiThread()
    {
        // WM_QUIT ends the message loop, and the join then waits for the anchor to be destroyed. A
        // thread still held inside a call reaches the quit message only after that call returns.
        PostThreadMessageW(threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

    // Runs `action` on the thread and waits for it.
    LRESULT Run(std::function<LRESULT()> action)
    {
        // Ten seconds is a bound against hanging. When it passes, the expectation fails but the
        // test carries on with whatever result came back.
        const auto answer = platform::SendWithDeadline(anchor, std::move(action), 10000);
        EXPECT_EQ(answer.status, platform::DeadlineSendStatus::Done);
        return answer.result;
    }

    // Creates the window on this object's thread, whichever thread calls, so that its messages are
    // handled there. The handle is carried back as an LRESULT.
    HWND Make(HWND parent, LPCWSTR text, DWORD style, RECT rect = {0, 0, 10, 10})
    {
        return reinterpret_cast<HWND>(Run([=] {
            return reinterpret_cast<LRESULT>(CreateWindowExW(0, TestClass(), text, style, rect.left, rect.top,
                                                             rect.right - rect.left, rect.bottom - rect.top, parent,
                                                             nullptr, nullptr, nullptr));
        }));
    }

    // Both are written by the constructor once the new thread has reported them.
    DWORD threadId = 0;
    HWND anchor = nullptr;

private:
    std::thread m_thread;
};

// Keeps a GUI thread inside a call until released (or destroyed).
class ThreadHold {
public:
    // Returns only when the GUI thread is inside the waiting call. A separate holder thread does
    // the sending, since the sender is blocked for as long as the call lasts.
    explicit ThreadHold(GuiThread& thread)
    {
        auto inside = m_entered.get_future();
        // Copied through two nested lambdas, which a move-only std::future would not allow.
        std::shared_future<void> released = m_release.get_future().share();
        m_holder = std::thread([this, &thread, released] {
            // The sender gives up after 30 seconds at the latest, so a test must finish its work
            // on the held thread's silence well before that.
            platform::SendWithDeadline(thread.anchor, [this, released] {
                m_entered.set_value();
                released.wait();
                return LRESULT{0};
            }, 30000);
        });
        inside.wait();
    }
    ~ThreadHold() { Release(); }
    ThreadHold(const ThreadHold&) = delete;
    ThreadHold& operator=(const ThreadHold&) = delete;

    // May be called more than once: after the join the thread is no longer joinable and the call
    // returns early. Setting the promise a second time would throw.
    void Release()
    {
        if (!m_holder.joinable())
            return;
        m_release.set_value();
        m_holder.join();
    }

private:
    std::promise<void> m_entered;
    std::promise<void> m_release;
    std::thread m_holder;
};

// The protocol carries window handles as plain unsigned numbers.
std::uint64_t Number(HWND window)
{
    return reinterpret_cast<UINT_PTR>(window);
}

// Gives each test a running server, two GUI threads and a visible frame window on the first of
// them. The frame is made by the test and not through a connection, which is why the server
// refuses to close it or touch its text.
class AutomationChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::AutomationServerOptions options;
        options.program = "test";
        // The order matters: the hello reply lists the policy in this order and a test reads
        // entries 0 and 1.
        options.policy = {{kOpen, platform::AutomationMessageKind::OpensWindow},
                          {kName, platform::AutomationMessageKind::FillsBuffer},
                          {kThrow, platform::AutomationMessageKind::OpensWindow}};
        // Kept short so that the tests with an unfinished frame or an unread reply end quickly.
        options.frameDeadlineMs = 200;
        options.replyDeadlineMs = 200;
        server = std::make_unique<platform::AutomationServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        frame = first.Make(nullptr, L"Frame", WS_POPUP | WS_VISIBLE);
    }
    // Stops the server while both GUI threads still pump, because the members are destroyed only
    // afterwards.
    void TearDown() override { server->Stop(); }

    // The server runs in this same process, hence the own process id. A failed connection is
    // reported, but the unconnected client is returned all the same.
    AutomationClient Connected()
    {
        AutomationClient client;
        std::string error;
        EXPECT_TRUE(client.Connect(::getpid(), error)) << error;
        return client;
    }

    static Json::Value Args(std::initializer_list<std::pair<const char*, Json::Value>> members)
    {
        Json::Value value(Json::objectValue);
        for (const auto& [name, member] : members)
            value[name] = member;
        return value;
    }

    // Two results are checked: the call status says that a reply came back, and the reply's "ok"
    // says that the server carried out the request.
    static Json::Value SendOk(AutomationClient& client, HWND window, const std::string& message, Json::Value args = {})
    {
        Json::Value reply;
        EXPECT_EQ(client.Send(Number(window), message, std::move(args), reply), AutomationCallStatus::Ok);
        EXPECT_TRUE(reply["ok"].asBool()) << platform::WriteJson(reply);
        return reply;
    }

    // A refusal is still a delivered reply, so the call status must be Ok here too. If the request
    // succeeded there is no error member, and the empty string returned fails the caller's
    // comparison.
    static std::string ErrorOf(AutomationClient& client, HWND window, const std::string& message, Json::Value args = {})
    {
        Json::Value reply;
        EXPECT_EQ(client.Send(Number(window), message, std::move(args), reply), AutomationCallStatus::Ok);
        return reply["error"].asString();
    }

    // Waits, at most a few seconds, until `window` is gone; its thread is given the chance to
    // run what was posted to it.
    static bool GoneSoon(GuiThread& thread, HWND window)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // A round trip through the thread makes it work through its queue, where the closing
            // of the window may still be waiting.
            thread.Run([] { return LRESULT{0}; });
            if (!IsWindow(window))
                return true;
            std::this_thread::yield();
        }
        return false;
    }

    GuiThread first;
    GuiThread second;
    std::unique_ptr<platform::AutomationServer> server;
    HWND frame = nullptr;
};

// A raw connection for frames no client would send.
class RawConnection {
public:
    // Only records whether the connection succeeded; the caller has to check it before writing.
    // The copy takes one byte more than the path's length for its terminator.
    explicit RawConnection(const std::string& path)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        connected = ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(m_socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Write(const std::string& bytes) { EXPECT_TRUE(platform::WriteAll(m_socket, bytes, 1000)); }
    // The next reply's body; empty when the connection closed (or nothing came in 5 s).
    std::string Next()
    {
        std::string body;
        std::uint32_t length = 0;
        // Any outcome but a whole frame becomes an empty string, so a closed connection and a
        // silent one look alike to the caller.
        if (platform::ReadFrame(m_socket, platform::kMaxReplyBytes, 5000, -1, body, length, 5000) !=
            platform::FrameReadStatus::Ok)
            return {};
        return body;
    }

    bool connected = false;

private:
    int m_socket = -1;
};

}

TEST_F(AutomationChannel, LivesBetweenStartAndStop)
{
    struct stat status {};
    ASSERT_EQ(::stat(server->SocketPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // Reading and writing for the owner alone; no other user may connect.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const auto live = AutomationClient::ListServers();
    EXPECT_NE(std::find(live.begin(), live.end(), ::getpid()), live.end());

    AutomationClient client = Connected();
    Json::Value reply;
    ASSERT_EQ(client.Hello(reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["protocol"].asInt(), 1);
    EXPECT_EQ(reply["pid"].asInt(), ::getpid());
    EXPECT_EQ(reply["policy"][0]["name"].asString(), "QvTestOpenWindow");
    EXPECT_EQ(reply["policy"][0]["kind"].asString(), "opens-window");
    EXPECT_EQ(reply["policy"][1]["kind"].asString(), "fills-buffer");

    // TearDown calls Stop once more, so this test also relies on a second call doing no harm.
    // SocketPath still names the old path afterwards, which the next line needs.
    server->Stop();
    EXPECT_NE(::stat(server->SocketPath().c_str(), &status), 0);
    const auto after = AutomationClient::ListServers();
    EXPECT_EQ(std::find(after.begin(), after.end(), ::getpid()), after.end());
    EXPECT_NE(client.Hello(reply), AutomationCallStatus::Ok) << "the connection ended with the server";
}

TEST_F(AutomationChannel, AnOpenedWindowTakesTextInUtf16Units)
{
    AutomationClient client = Connected();
    const Json::Value opened = SendOk(client, frame, "QvTestOpenWindow");
    // The reply carries the window procedure's result, here the handle of the window just created.
    const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(opened["result"].asUInt64()));
    ASSERT_TRUE(IsWindow(window));

    // U+1F600 as a pair, then a lone high surrogate.
    SendOk(client, window, "WM_SETTEXT", Args({{"utf16le", "3dd800de00d8"}}));
    wchar_t text[8] = {};
    // Reads the text on the window's own thread.
    first.Run([&] { return GetWindowTextW(window, text, 8); });
    // The bytes 3dd8 00de read D83D DE00, the pair for U+1F600, and 00d8 reads D800. A wchar_t
    // holds a whole code point here, so the pair becomes one character and the lone surrogate
    // becomes U+FFFD.
    EXPECT_EQ(std::wstring(text), std::wstring(L"\U0001F600\uFFFD"));

    // Lengths are counted in UTF-16 units: two for the pair and one for U+FFFD, although the
    // window text has two characters.
    EXPECT_EQ(SendOk(client, window, "WM_GETTEXTLENGTH")["result"].asUInt64(), 3u);
    // The size includes the terminator, so 2 leaves space for one unit and cuts the pair in half.
    const Json::Value two = SendOk(client, window, "WM_GETTEXT", Args({{"size", 2}}));
    EXPECT_EQ(two["result"].asUInt64(), 1u);
    EXPECT_EQ(two["utf16le"].asString(), "3dd8") << "the pair's first half";
    const Json::Value none = SendOk(client, window, "WM_GETTEXT", Args({{"size", 0}}));
    EXPECT_EQ(none["result"].asUInt64(), 0u);
    EXPECT_EQ(none["utf16le"].asString(), "");

    SendOk(client, window, "WM_CLOSE");
    // Holds at once, without waiting, because the reply comes after the window has handled the
    // message.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(ErrorOf(client, window, "WM_GETTEXTLENGTH"), "no-such-window");
}

TEST_F(AutomationChannel, OnlyTheOpeningConnectionSendsTextAndNothingElseCrosses)
{
    AutomationClient owner = Connected();
    AutomationClient other = Connected();
    const auto window =
        reinterpret_cast<HWND>(static_cast<UINT_PTR>(SendOk(owner, frame, "QvTestOpenWindow")["result"].asUInt64()));
    // Each message is tried twice: by the owner on a window no connection opened, and by another
    // connection on the owner's window. The arguments cover every message in the list, so a
    // refusal cannot come from a missing one.
    for (const char* message : {"WM_SETTEXT", "WM_GETTEXTLENGTH", "WM_GETTEXT", "WM_CLOSE"}) {
        EXPECT_EQ(ErrorOf(owner, frame, message, Args({{"size", 4}, {"utf16le", "4100"}})), "not-allowed") << message;
        EXPECT_EQ(ErrorOf(other, window, message, Args({{"size", 4}, {"utf16le", "4100"}})), "not-allowed") << message;
    }
    // "1025" is WM_USER+1 written as a number, so neither the name nor the bare value gets past
    // the policy.
    for (const char* message : {"WM_USER+1", "WM_USER+38", "WM_DESTROY", "QvTestOutsidePolicy", "1025"})
        EXPECT_EQ(ErrorOf(owner, window, message), "not-allowed") << message;
    EXPECT_FALSE(Received(window, WM_USER + 1));
    EXPECT_FALSE(Received(window, WM_USER + 38));
    // Has to be checked before the owner disconnects, because closing the window then sends it
    // WM_DESTROY for real.
    EXPECT_FALSE(Received(window, WM_DESTROY));
    EXPECT_FALSE(Received(window, RegisterWindowMessageW(kOutside)));
    EXPECT_EQ(ErrorOf(owner, reinterpret_cast<HWND>(0x7FFFFFF0), "WM_CLOSE"), "no-such-window");

    // The disconnect returns before the window is closed, so its end is waited for.
    owner.Disconnect();
    EXPECT_TRUE(GoneSoon(first, window)) << "a connection's windows close with it";
}

TEST_F(AutomationChannel, ControlNamesFillABufferOfTheGivenSize)
{
    AutomationClient client = Connected();
    const HWND named = first.Make(frame, L"", WS_CHILD);
    // The buffer is smaller than the name: the result still tells the 34 bytes needed, while the
    // reply holds only the four that fitted, "54006800" for "Th".
    const Json::Value four = SendOk(client, named, "QvTestControlName", Args({{"size", 4}}));
    EXPECT_EQ(four["result"].asInt(), 34);
    EXPECT_EQ(four["bytes"].asString(), "54006800");
    const Json::Value hundred = SendOk(client, named, "QvTestControlName", Args({{"size", 100}}));
    EXPECT_EQ(hundred["result"].asInt(), 34);
    // Only the 34 bytes written come back, as 68 hex digits, and not the whole buffer of 100.
    EXPECT_EQ(hundred["bytes"].asString().size(), 68u);
    // An excessive size gets an error instead of a result.
    EXPECT_EQ(ErrorOf(client, named, "QvTestControlName", Args({{"size", Json::UInt64(1ull << 31)}})), "too-large");
}

TEST_F(AutomationChannel, AThrowingProcedureFailsItsRequestOnly)
{
    AutomationClient client = Connected();
    // The exception turns into an error reply and does not unwind the window's message loop, as
    // the next request to the same thread shows.
    EXPECT_EQ(ErrorOf(client, frame, "QvTestThrow"), "failed");
    EXPECT_NE(SendOk(client, frame, "QvTestOpenWindow")["result"].asUInt64(), 0u) << "the thread still pumps";
}

TEST_F(AutomationChannel, ABusyThreadCostsItsRequestsTheirTimeOutOnly)
{
    // Made before the hold on the other thread, so that a window remains whose thread can answer.
    const HWND other = second.Make(nullptr, L"Other", WS_POPUP);
    ThreadHold hold(first);
    // Connecting works while the first thread is held, so it cannot depend on that thread.
    AutomationClient client = Connected();
    // The held thread cannot run the request, so the reply comes from the 100 ms limit given with
    // it.
    EXPECT_EQ(ErrorOf(client, frame, "QvTestOpenWindow", Args({{"timeoutMs", 100}})), "timeout");
    Json::Value reply;
    ASSERT_EQ(client.Accessible(Number(other), 0, "get_accName", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["text"].asString(), "Other") << "the other thread's windows are answered meanwhile";
    hold.Release();
}

TEST_F(AutomationChannel, AccessibilityQueriesNameObjectsByWindowAndId)
{
    // The rectangle gives edges, so the window is 200 wide and 150 high, which is what accLocation
    // must report below.
    const HWND parent = first.Make(nullptr, L"Parent", WS_POPUP | WS_VISIBLE, {100, 100, 300, 250});
    const HWND child = first.Make(parent, L"Child", WS_CHILD | WS_VISIBLE, {10, 10, 50, 40});
    AutomationClient client = Connected();
    Json::Value reply;
    // Object id 0 is the window itself and -4 its client area, the standard OBJID_WINDOW and
    // OBJID_CLIENT. Role 9 is ROLE_SYSTEM_WINDOW.
    ASSERT_EQ(client.Accessible(Number(parent), 0, "get_accRole", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["hr"].asInt(), 0);
    EXPECT_EQ(reply["variant"]["vt"].asString(), "I4");
    EXPECT_EQ(reply["variant"]["value"].asInt(), 9);
    // Children are counted from 1. The reply names the child by window and object id instead of
    // handing over an object.
    ASSERT_EQ(client.Accessible(Number(parent), -4, "get_accChild", Args({{"child", 1}}), reply),
              AutomationCallStatus::Ok);
    EXPECT_EQ(reply["variant"]["hwnd"].asUInt64(), Number(child));
    EXPECT_EQ(reply["variant"]["objid"].asInt(), 0);
    ASSERT_EQ(client.Accessible(Number(parent), -4, "accLocation", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(platform::WriteJson(reply["location"]), "[100,100,200,150]");
    // The point (5, 5) lies outside the parent, which starts at (100, 100). The answer is S_FALSE
    // with an empty variant, which is not an error.
    ASSERT_EQ(client.Accessible(Number(parent), 0, "accHitTest", Args({{"x", 5}, {"y", 5}}), reply),
              AutomationCallStatus::Ok);
    EXPECT_EQ(reply["hr"].asInt(), 1);
    EXPECT_EQ(reply["variant"]["vt"].asString(), "EMPTY");
    // An empty variant is no valid child id. The request itself succeeds and the failure is
    // reported as the call's HRESULT, with no text.
    ASSERT_EQ(client.Accessible(Number(parent), -4, "get_accName", Args({{"child", Args({{"vt", "EMPTY"}})}}), reply),
              AutomationCallStatus::Ok);
    EXPECT_EQ(reply["hr"].asInt(), static_cast<int>(E_INVALIDARG));
    EXPECT_TRUE(reply["text"].isNull());
    ASSERT_EQ(client.Accessible(Number(parent), -4, "put_accName", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["error"].asString(), "bad-request");

    // Made only now, because a second child would change the answers above. It lacks WS_VISIBLE,
    // which adds the invisible flag to its state.
    const HWND hidden = first.Make(parent, L"Hidden", WS_CHILD, {60, 10, 90, 40});
    ASSERT_EQ(client.Accessible(Number(hidden), 0, "get_accState", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["variant"]["value"].asInt(), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE);
    // Navigation follows the stacking order. A new child goes on top, so Child, the older one, is
    // the last.
    ASSERT_EQ(client.Accessible(Number(parent), -4, "accNavigate", Args({{"direction", NAVDIR_LASTCHILD}}), reply),
              AutomationCallStatus::Ok);
    EXPECT_EQ(reply["variant"]["hwnd"].asUInt64(), Number(child)) << "the first made is the lowest";
    // Hidden lies just above Child and is reached although it is not visible.
    ASSERT_EQ(client.Accessible(Number(child), 0, "accNavigate", Args({{"direction", NAVDIR_PREVIOUS}}), reply),
              AutomationCallStatus::Ok);
    EXPECT_EQ(reply["variant"]["hwnd"].asUInt64(), Number(hidden));
    ASSERT_EQ(client.Accessible(Number(child), 0, "get_accParent", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["variant"]["hwnd"].asUInt64(), Number(parent));
    EXPECT_EQ(reply["variant"]["objid"].asInt(), OBJID_CLIENT);
    // The count includes the hidden child.
    ASSERT_EQ(client.Accessible(Number(parent), -4, "get_accChildCount", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["count"].asInt(), 2);
    ASSERT_EQ(client.Accessible(0x7FFFFFF0u, 0, "get_accName", {}, reply), AutomationCallStatus::Ok);
    EXPECT_EQ(reply["error"].asString(), "no-such-window");
}

TEST_F(AutomationChannel, HostileFramesGetTheirErrorAndTheChannelGoesOn)
{
    // Each case gives the bytes sent, the exact reply and whether the connection ends. A bad
    // length closes it, since the start of the next frame can no longer be known. A bad body
    // leaves it open, because the frame was read to its end. The reply carries id 0 when no usable
    // id was read, as with the repeated one, and otherwise the request's own, such as 6 for the
    // unknown operation.
    const struct {
        std::string bytes;
        std::string reply;   // empty: closed without a reply
        bool closes;
    } cases[] = {
        {accesstest::FrameHeader(0), R"({"error":"bad-frame","id":0,"ok":false})", true},
        {accesstest::FrameHeader((1u << 20) + 1), R"({"error":"too-large","id":0,"ok":false})", true},
        {accesstest::FrameHeader(0xFFFFFFFFu), R"({"error":"too-large","id":0,"ok":false})", true},
        {accesstest::FrameHeader(10).substr(0, 3), "", true},   // then silence past the frame deadline
        {platform::EncodeFrame("{"), R"({"error":"bad-request","id":0,"ok":false})", false},
        {platform::EncodeFrame("[1]"), R"({"error":"bad-request","id":0,"ok":false})", false},
        {platform::EncodeFrame(R"({"id":4,"id":5,"op":"hello"})"), R"({"error":"bad-request","id":0,"ok":false})",
         false},
        {platform::EncodeFrame(R"({"id":6,"op":"dance"})"), R"({"error":"unknown-op","id":6,"ok":false})", false},
        {platform::EncodeFrame(R"({"id":7,"op":"children","hwnd":"x"})"),
         R"({"error":"bad-request","id":7,"ok":false})", false},
        {platform::EncodeFrame(std::string(10000, '[') + std::string(10000, ']')),
         R"({"error":"bad-request","id":0,"ok":false})", false},
    };
    for (const auto& c : cases) {
        // A connection for each case, so one that is closed does not affect the next.
        RawConnection raw(server->SocketPath());
        ASSERT_TRUE(raw.connected);
        raw.Write(c.bytes);
        // For the three-byte header the reply is empty: the server waits for the fourth byte until
        // the frame deadline of 200 ms and then closes.
        EXPECT_EQ(raw.Next(), c.reply) << c.bytes.substr(0, 30);
        if (c.closes) {
            EXPECT_EQ(raw.Next(), "") << "closed";
        } else {
            // A valid request on the same connection shows that the server is still in step with
            // the frame boundaries.
            raw.Write(platform::EncodeFrame(R"({"id":9,"op":"hello"})"));
            EXPECT_NE(raw.Next().find(R"("ok":true)"), std::string::npos) << "the connection stays open";
        }
        // Whatever became of the raw connection, the server has to accept and serve a new one.
        AutomationClient fresh = Connected();
        Json::Value reply;
        EXPECT_EQ(fresh.Hello(reply), AutomationCallStatus::Ok);
    }
}

TEST_F(AutomationChannel, ANinthConnectionIsTurnedAway)
{
    std::vector<AutomationClient> clients(8);
    for (AutomationClient& client : clients) {
        client = Connected();
        Json::Value reply;
        // A connect can succeed before the server has accepted the connection. The answered hello
        // proves that each of the eight really takes a place.
        ASSERT_EQ(client.Hello(reply), AutomationCallStatus::Ok);
    }
    {
        // Writes nothing: the server sends the busy reply unasked, with id 0 because there is no
        // request to refer to.
        RawConnection ninth(server->SocketPath());
        EXPECT_EQ(ninth.Next(), R"({"error":"busy","id":0,"ok":false})");
    }
    // Destroys the last client, which closes its connection and gives up its place.
    clients.pop_back();
    // The freed place is taken once the server has seen the connection end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool served = false;
    while (!served && std::chrono::steady_clock::now() < deadline) {
        AutomationClient again = Connected();
        Json::Value reply;
        // Connecting proves nothing, because a connection that is turned away also connects first.
        // Only a hello answered with "ok" shows that the place was free.
        served = again.Hello(reply) == AutomationCallStatus::Ok && reply["ok"].asBool();
    }
    EXPECT_TRUE(served);
}

TEST_F(AutomationChannel, StopDoesNotWaitForABusyWindow)
{
    // With the first thread held, the request below cannot finish by itself.
    ThreadHold hold(first);
    AutomationClient client = Connected();
    // The result is ignored on purpose, as it depends on whether Stop comes before or after the
    // request arrives.
    std::thread asking([&client, this] {
        Json::Value reply;
        client.Send(Number(frame), "QvTestOpenWindow", Args({{"timeoutMs", 60000}}), reply);
    });
    // The request is queued for the held thread once the window's thread has an item from it;
    // Stop must return while the thread is still held.
    auto stopped = std::async(std::launch::async, [this] { server->Stop(); });
    // The limit of 20 seconds lies below the request's 60, so a Stop that waited for the request
    // would miss it.
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // Let go before the joins, so that even a Stop waiting for the window can finish and the test
    // fails instead of hanging.
    hold.Release();
    asking.join();
    stopped.wait();
    first.Run([] { return LRESULT{0}; });   // the late item ran (and dropped its result) or never came
}

namespace {

// What the command-line client prints, and its exit code.
std::pair<std::string, int> RunTool(const std::string& arguments)
{
    // The program path is quoted, but the arguments reach the shell as they are, so callers have
    // to quote their own JSON.
    const std::string command = "'" + qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string() + "' " + arguments;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {"", -1};
    std::string output;
    char buffer[4096];
    // Reads until the tool closes its output, before pclose waits for it to exit.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = ::pclose(pipe);
    // -1 stands for a tool that did not start or did not exit normally, which no expected exit
    // code equals.
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}

TEST_F(AutomationChannel, TheCommandLineClientSpeaksJsonAndTellsItsOutcome)
{
    // Selects this process's server, since other servers of the same user may be running.
    const std::string pid = "--pid " + std::to_string(::getpid()) + " ";
    const auto [windows, windowsCode] = RunTool(pid + "windows");
    EXPECT_EQ(windowsCode, 0);
    Json::Value parsed;
    std::string error;
    // The whole output has to be one JSON object.
    ASSERT_TRUE(platform::ParseJsonObject(windows, parsed, error)) << windows;
    EXPECT_TRUE(parsed["windows"].isArray());

    // The test frame's window keeps the request as its text and gives it back: the reply.
    const auto [reply, replyCode] = RunTool(pid + "json " + std::to_string(Number(frame)) + " '{\"x\":\"\xC3\xA9\"}'");
    EXPECT_EQ(replyCode, 0);
    // The two bytes of the accented letter come back unescaped, followed by a single line end.
    EXPECT_EQ(reply, "{\"x\":\"\xC3\xA9\"}\n");

    // The frame was not opened through the tool's connection, so the server refuses and the tool
    // exits with 1.
    EXPECT_EQ(RunTool(pid + "send " + std::to_string(Number(frame)) + " WM_CLOSE").second, 1) << "refused";
    EXPECT_EQ(RunTool(pid + "send").second, 2) << "usage";
    EXPECT_EQ(RunTool("--pid 1 windows 2>/dev/null").second, 3) << "no server";
    // The refused WM_CLOSE above must not have reached the frame.
    EXPECT_TRUE(IsWindow(frame));
}

TEST_F(AutomationChannel, EightClientsOnWindowsOfBothThreadsGetTheirOwnReplies)
{
    // One window on each thread with different texts, so that a reply delivered to the wrong
    // client shows in its content.
    const HWND windows[] = {first.Make(nullptr, L"One", WS_POPUP), second.Make(nullptr, L"Two", WS_POPUP)};
    std::vector<std::thread> clients;
    // Counted by all client threads at once, hence atomic.
    std::atomic<int> answered{0};
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([&, c] {
            AutomationClient client;
            std::string error;
            // A client that cannot connect leaves its 200 answers uncounted, which the total at
            // the end catches.
            if (!client.Connect(::getpid(), error))
                return;
            for (int r = 0; r < 200; ++r) {
                // Alternates between the windows, with clients of odd and even number starting on
                // opposite ones, so both threads are asked at the same time.
                const HWND window = windows[(c + r) % 2];
                Json::Value reply;
                // The client checks that each reply carries its request's id.
                if (client.Accessible(Number(window), 0, "get_accName", {}, reply) == AutomationCallStatus::Ok &&
                    reply["text"].asString() == (window == windows[0] ? "One" : "Two"))
                    ++answered;
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    // 1600 right answers; a lost or swapped reply lowers the count.
    EXPECT_EQ(answered.load(), 8 * 200);
}

TEST_F(AutomationChannel, AClientThatReadsNothingIsClosedWhileOthersAreServed)
{
    // A bare socket, because the client class would read its replies and never fill the buffers.
    const int flooder = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, server->SocketPath().c_str(), server->SocketPath().size() + 1);
    ASSERT_EQ(::connect(flooder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string request = platform::EncodeFrame(R"({"id":1,"op":"windows"})");
    for (int i = 0; i < 1000; ++i) {
        // Does not block: when the server stops reading and the buffers are full, the send fails
        // or is cut short and the loop ends. MSG_NOSIGNAL keeps a connection closed meanwhile from
        // raising SIGPIPE.
        if (::send(flooder, request.data(), request.size(), MSG_DONTWAIT | MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size()))
            break;
    }
    // Connects while the flooded connection is still open and its replies are unread.
    AutomationClient other = Connected();
    Json::Value reply;
    EXPECT_EQ(other.Hello(reply), AutomationCallStatus::Ok);
    // The server gives up on the replies it cannot write and closes its end.
    pollfd hangUp{flooder, POLLRDHUP, 0};
    // Waits for the other end to close without reading anything, since reading would make space
    // for more replies.
    EXPECT_EQ(::poll(&hangUp, 1, 10000), 1);
    EXPECT_NE(hangUp.revents & (POLLRDHUP | POLLHUP), 0);
    ::close(flooder);
    EXPECT_EQ(other.Hello(reply), AutomationCallStatus::Ok);
}

using qvtest::OwnRuntimeFolder;

TEST(AutomationLife, AKilledServerLeavesAPairThatTheNextStartRemoves)
{
    // Any server starting in the runtime folder every test process of the user shares (another
    // test program running beside this one) would sweep the killed server's pair before this test
    // looks at it.
    const OwnRuntimeFolder own;
    // Must come after the line above: the first call settles the folder for the whole process.
    const platform::RuntimeFolder& folder = platform::RuntimeFolder::OfThisProcess();
    ASSERT_EQ(folder.Path(), own.path + "/quenryvada") << "the shared runtime folder was chosen already";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child starts its own server and never returns from this block, so it cannot run the
        // rest of the tests a second time.
        platform::AutomationServer server(platform::AutomationServerOptions{});
        std::string error;
        if (!server.Start(error))
            ::_exit(1);
        for (;;)
            ::pause();
    }
    const std::string socketPath = folder.Path() + "/" + platform::AutomationSocketName(child);
    const std::string lockPath = folder.Path() + "/" + platform::AutomationLockName(child);
    // Tells whether the child is listed, which depends on its lock being held and not on its
    // files.
    const auto isLive = [child] {
        const auto live = AutomationClient::ListServers();
        return std::find(live.begin(), live.end(), child) != live.end();
    };
    // Killed once it listens (its lock is taken before its socket is in place).
    struct stat info {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for both signs. The lock comes first, so a kill on that sign alone could leave no
    // socket for the sweep to remove.
    while (!(isLive() && ::stat(socketPath.c_str(), &info) == 0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(isLive());
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped its descriptors are closed, so its lock is surely free before the
    // checks below.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    EXPECT_EQ(::stat(lockPath.c_str(), &info), 0) << "the pair outlives its process";
    EXPECT_FALSE(isLive()) << "but nobody holds its lock";
    platform::AutomationServer next(platform::AutomationServerOptions{});
    std::string error;
    // Starting a server in the same folder is what sweeps the dead pair; nothing else here removes
    // it.
    ASSERT_TRUE(next.Start(error)) << error;
    EXPECT_NE(::stat(lockPath.c_str(), &info), 0);
    EXPECT_NE(::stat(socketPath.c_str(), &info), 0);
    next.Stop();
}

namespace {

// In a child process: connects to `path`, asks hello and tells by its exit code what came back:
// 0 a reply, 1 closed without a reply, 2 no connection.
// What a forked child sends to ask a server for hello, made before the fork: the child of a
// process with running threads may find the allocator's lock held by a thread that no longer
// exists there, so the child itself allocates nothing.
struct HelloRequest {
    // Filled before the fork together with the frame, so the child only has to read both.
    sockaddr_un address{};
    std::string frame;
};

HelloRequest MakeHelloRequest(const std::string& path)
{
    HelloRequest request;
    request.address.sun_family = AF_UNIX;
    std::memcpy(request.address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof request.address.sun_path));
    request.frame = platform::EncodeFrame(R"({"id":1,"op":"hello"})");
    return request;
}

// In the child: 0 when the server answered anything within five seconds, 1 when it closed or
// stayed silent, 2 when the connection failed. System calls only.
int AskHelloInChild(const HelloRequest& request)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Everything that keeps the connection from being made gives 2, so a caller can tell refusal
    // by file permissions from closure after connecting.
    if (socket < 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&request.address), sizeof request.address) != 0)
        return 2;
    ::send(socket, request.frame.data(), request.frame.size(), MSG_NOSIGNAL);
    // A closed connection also counts as readable, so the poll wakes for that as well as for a
    // reply.
    pollfd ready{socket, POLLIN, 0};
    if (::poll(&ready, 1, 5000) <= 0)
        return 1;
    char reply[4];
    // One byte is enough to count as an answer. Zero means closed and a negative result an error,
    // and both give 1.
    return ::recv(socket, reply, sizeof reply, 0) > 0 ? 0 : 1;
}

// Waits for the child. -1 covers a failed wait and a death by signal, and lies outside the codes
// the children use.
int ExitCodeOf(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}

// Opening the files to other users would open the runtime folder every other test process of
// this user shares, and make it unusable for them meanwhile; so this process gets a runtime
// folder of its own first (it runs alone, and nothing has chosen the folder yet).
TEST(AutomationPeers, AnotherUserIsClosedAtAcceptEvenWhenTheFilesLetItIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to start a process of another user";
    const OwnRuntimeFolder own;
    platform::AutomationServerOptions options;
    options.program = "test";
    platform::AutomationServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    const std::string socketPath = server.SocketPath();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // path begins with the test's own folder. It has to pass before any permission is loosened.
    ASSERT_EQ(socketPath.rfind(own.path + "/", 0), 0u) << "the shared runtime folder was chosen already";
    const std::string folder = socketPath.substr(0, socketPath.rfind('/'));
    // Others may now pass through both folders and write to the socket, which connecting requires.
    // What still turns the child away must then be the server itself.
    ASSERT_EQ(::chmod(own.path.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(socketPath.c_str(), 0666), 0);
    const HelloRequest hello = MakeHelloRequest(socketPath);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The groups are dropped before the user id, because after setuid the process may no
        // longer change them. Exit code 3 keeps a failure here apart from the outcomes of the
        // hello.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(AskHelloInChild(hello));
    }
    const int outcome = ExitCodeOf(child);
    // 2 would mean that the file permissions stopped the connection, and the server's own check
    // would not have been tried.
    EXPECT_EQ(outcome, 1) << "closed with no reply";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The count is raised on the server's side, possibly after the child has already seen the
    // connection close, so it is polled.
    while (server.RefusedPeers() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(server.RefusedPeers(), 1);
    server.Stop();
}

TEST_F(AutomationChannel, AProcessInANewUserNamespaceIsStillTheSameUser)
{
    const HelloRequest hello = MakeHelloRequest(server->SocketPath());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Done before connecting, so that the socket is opened from inside the new namespace. Code
        // 77 marks a system that does not permit it, and the test is then skipped.
        if (::unshare(CLONE_NEWUSER) != 0)
            ::_exit(77);
        ::_exit(AskHelloInChild(hello));
    }
    const int outcome = ExitCodeOf(child);
    if (outcome == 77)
        GTEST_SKIP() << "user namespaces are not available here";
    EXPECT_EQ(outcome, 0) << "served";
    // A served child alone could hide a refusal counted by mistake; the counter must stay at zero.
    EXPECT_EQ(server->RefusedPeers(), 0);
}

TEST_F(AutomationChannel, ASecondServerOfTheProcessFailsAndLeavesTheFirstAlone)
{
    // Hides the fixture's GUI thread of the same name. Lock and socket names come from the process
    // id, so this server wants the very files the first one holds.
    platform::AutomationServer second(platform::AutomationServerOptions{});
    std::string error;
    EXPECT_FALSE(second.Start(error));
    EXPECT_FALSE(error.empty());
    AutomationClient client = Connected();
    Json::Value reply;
    EXPECT_EQ(client.Hello(reply), AutomationCallStatus::Ok) << "the first server's socket and lock are kept";
    // The failed start must not have released the first server's lock or removed its pair as dead.
    const auto live = AutomationClient::ListServers();
    EXPECT_NE(std::find(live.begin(), live.end(), ::getpid()), live.end());
}

// Another user made the fixed name of the user's folder in the shared-memory file system first,
// open to everyone: the channel lives in a private folder all the same, and the user's client
// finds it.
TEST(AutomationSharedFolder, ANameTakenFirstByAnotherUserLeavesTheChannelWorkingAndListed)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    // The name is built from the user id and lies in a folder that every user may write to.
    const std::string squatted = "/dev/shm/quenryvada-" + std::to_string(::getuid());
    // A folder of that name left by an earlier version is opened for the test and closed again.
    struct stat before {};
    // Tells a folder created here from one that was there already, because the clean-up differs:
    // the first is removed, the second gets its mode back.
    const bool made = ::mkdir(squatted.c_str(), 0700) == 0;
    // lstat does not follow a symbolic link, so a link under this name does not count as a folder
    // found.
    const bool found = !made && ::lstat(squatted.c_str(), &before) == 0 && S_ISDIR(before.st_mode);
    ::chmod(squatted.c_str(), 0777);
    // Only root can give the folder to another user. Without root it stays the user's own, but
    // open to everyone.
    if (made && ::getuid() == 0) {
        ASSERT_EQ(::chown(squatted.c_str(), 65534, 65534), 0);
    }
    platform::AutomationServerOptions options;
    options.program = "test";
    platform::AutomationServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    // The server started, but in some other folder than the one open to all.
    EXPECT_NE(platform::RuntimeFolder::OfThisProcess().Path(), squatted);

    // The tool is a separate process that has to arrive at the same private folder by itself in
    // order to list this server.
    const auto [listed, code] = RunTool("list");
    EXPECT_EQ(code, 0);
    EXPECT_NE(listed.find(std::to_string(::getpid())), std::string::npos) << listed;
    server.Stop();
    if (made)
        ::rmdir(squatted.c_str());
    // Restores the permission bits alone; the mask leaves out the file type that st_mode also
    // holds.
    if (found)
        ::chmod(squatted.c_str(), before.st_mode & 07777);
}
