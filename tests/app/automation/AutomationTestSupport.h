#pragma once
// What the automation tests share: an interface thread of their own that pumps messages, handler
// windows that answer the automation message as the frames do, and a client that runs the
// request, length and reply exchange over the channel.
#include "app/automation/AutomationChannel.h"
#include "app/automation/InvokeJSONDispatcher.h"
#include "app/automation/InvokeJSONHandler.h"
#include "app/tables/RegisteredMessageNames.h"
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/AutomationServer.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SendWithDeadline.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <future>
#include <string>
#include <thread>

namespace automationtest {

// A thread with a message loop; its anchor window carries the calls that run there.
class WindowThread {
public:
    WindowThread()
    {
        std::promise<std::pair<DWORD, HWND>> started;
        auto ready = started.get_future();
        m_thread = std::thread([&started] {
            auto* anchor = new CWnd;
            anchor->CreateEx(0, AfxRegisterWndClass(0), L"Anchor", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr);
            started.set_value({GetCurrentThreadId(), anchor->m_hWnd});
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            anchor->DestroyWindow();
            delete anchor;
        });
        std::tie(m_threadId, m_anchor) = ready.get();
    }
    ~WindowThread()
    {
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    // Runs `action` on the thread and waits for it.
    LRESULT Run(std::function<LRESULT()> action)
    {
        const auto answer = platform::SendWithDeadline(m_anchor, std::move(action), 10000);
        EXPECT_EQ(answer.status, platform::DeadlineSendStatus::Done);
        return answer.result;
    }
    void RunVoid(std::function<void()> action)
    {
        Run([&action] {
            action();
            return LRESULT{0};
        });
    }

private:
    DWORD m_threadId = 0;
    HWND m_anchor = nullptr;
    std::thread m_thread;
};

// A window that runs a few commands: "ECHO" gives its arguments back, "PATIENT" a name with
// letters beyond ASCII, "FACE" a character beyond the basic plane, "NOTHING" fills nothing;
// every other command is unknown. As a frame it answers the automation message with a new
// dispatcher, as the program's frames do.
class CTestHandlerWnd : public CWnd, public InvokeJSON::Handler {
    QV_DECLARE_MESSAGE_MAP()
public:
    explicit CTestHandlerWnd(bool frame = true) : m_frame(frame) {}

    BOOL IsFrameWnd() const override { return m_frame ? TRUE : FALSE; }

    int Execute(const std::wstring& command, const Json::Value& args, Json::Value& result) override
    {
        if (command == L"ECHO") {
            result["args"] = args;
            result["status"] = "ok";
        } else if (command == L"PATIENT") {
            result["status"] = "ok";
            result["name"] = "M\xC3\xBCller^J\xC3\xBCrgen";
        } else if (command == L"FACE") {
            result["face"] = "\xF0\x9F\x98\x80";
        } else if (command != L"NOTHING") {
            return 0;
        }
        return 1;
    }

    LRESULT OnAutomation(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(InvokeJSON::Dispatcher::Create()); }

    static const UINT s_automationMessage;

    // A visible pop-up (or a child of `parent`) made on the calling thread.
    HWND Make(HWND parent = nullptr)
    {
        const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
        CreateEx(0, AfxRegisterWndClass(0), L"Handler", style, 0, 0, 50, 50, parent, nullptr, nullptr);
        return m_hWnd;
    }

private:
    bool m_frame;
};

inline const UINT CTestHandlerWnd::s_automationMessage = RegisterWindowMessageW(kAutomationMessageName);

inline const MessageMap* CTestHandlerWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        RegisteredMessageEntry<&CTestHandlerWnd::OnAutomation>(s_automationMessage),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

inline std::uint64_t Number(HWND window)
{
    return reinterpret_cast<UINT_PTR>(window);
}

// One exchange of a client with a dispatcher over the channel.
struct Exchange {
    std::int64_t result = -1;   // WM_SETTEXT's
    std::int64_t length = -1;   // WM_GETTEXTLENGTH's, in UTF-16 units
    std::string reply;          // the whole reply as UTF-8
};

inline Json::Value SendOk(platform::AutomationClient& client, std::uint64_t window, const std::string& message,
                          Json::Value args = Json::Value(Json::objectValue))
{
    Json::Value reply;
    EXPECT_EQ(client.Send(window, message, std::move(args), reply), platform::AutomationCallStatus::Ok);
    EXPECT_TRUE(reply["ok"].asBool()) << platform::WriteJson(reply);
    return reply;
}

// The dispatcher the frame `frame` opens for the client; 0 when it opened none.
inline std::uint64_t OpenDispatcher(platform::AutomationClient& client, HWND frame)
{
    return SendOk(client, Number(frame), "WM_QUENRY_AUTOMATION")["result"].asUInt64();
}

// WM_GETTEXT with a buffer of `size` units: the UTF-16 units the client receives.
inline std::u16string ReadReply(platform::AutomationClient& client, std::uint64_t dispatcher, std::uint64_t size)
{
    Json::Value args(Json::objectValue);
    args["size"] = Json::UInt64(size);
    const Json::Value reply = SendOk(client, dispatcher, "WM_GETTEXT", args);
    return platform::Utf16FromHex(reply["utf16le"].asString()).value_or(u"?");
}

inline Exchange RunExchange(platform::AutomationClient& client, std::uint64_t dispatcher, const std::string& request)
{
    Exchange exchange;
    Json::Value args(Json::objectValue);
    args["utf16le"] = platform::HexFromUtf16(platform::Utf16FromUtf8(request));
    exchange.result = SendOk(client, dispatcher, "WM_SETTEXT", args)["result"].asInt64();
    exchange.length = SendOk(client, dispatcher, "WM_GETTEXTLENGTH")["result"].asInt64();
    exchange.reply = platform::Utf8FromUtf16(ReadReply(client, dispatcher, static_cast<std::uint64_t>(exchange.length) + 1));
    return exchange;
}

// A channel with the program's policy, a client connected to it and an interface thread of the
// test's windows.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<platform::AutomationServer>(automation::ProgramChannelOptions());
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        ASSERT_TRUE(client.Connect(::getpid(), error)) << error;
    }

    WindowThread thread;
    std::unique_ptr<platform::AutomationServer> server;
    platform::AutomationClient client;
};

}
