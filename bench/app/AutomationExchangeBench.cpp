// Automation over the channel: 1,000 exchanges of a command window (the request, the reply's
// length, the reply) of a command that answers at once, beside 3,000 single requests that a
// window answers at once (the reply's length alone), over the same channel in the same run. The
// ratio of the two shows what the command window adds beyond three plain requests.
#include "app/automation/AutomationChannel.h"
#include "app/automation/InvokeJSONDispatcher.h"
#include "app/automation/InvokeJSONHandler.h"
#include "app/tables/RegisteredMessageNames.h"
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationJson.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <future>
#include <memory>
#include <thread>

namespace {

constexpr int kExchanges = 1000;
constexpr int kSingleRequests = 3000;

// A frame whose one command answers at once.
class CBenchFrame final : public CWnd, public InvokeJSON::Handler {
    QV_DECLARE_MESSAGE_MAP()
public:
    BOOL IsFrameWnd() const override { return TRUE; }
    int Execute(const std::wstring&, const Json::Value&, Json::Value& result) override
    {
        result["status"] = "ok";
        return 1;
    }
    LRESULT OnAutomation(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(InvokeJSON::Dispatcher::Create()); }
    static inline const UINT s_message = RegisterWindowMessageW(kAutomationMessageName);
};

}

const MessageMap* CBenchFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        RegisteredMessageEntry<&CBenchFrame::OnAutomation>(s_message),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The channel, an interface thread with the frame, and a client with a command window of it.
class BenchChannel {
public:
    BenchChannel()
    {
        std::promise<std::pair<DWORD, HWND>> made;
        m_thread = std::thread([this, &made] {
            m_frame.CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr);
            made.set_value({GetCurrentThreadId(), m_frame.m_hWnd});
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            m_frame.DestroyWindow();
        });
        std::tie(m_threadId, m_frameHandle) = made.get_future().get();
        std::string error;
        ok = automation::StartAutomationChannel(error) && client.Connect(::getpid(), error);
        Json::Value reply;
        ok = ok && client.Send(Number(m_frameHandle), "WM_QUENRY_AUTOMATION", Json::Value(Json::objectValue), reply) ==
                       platform::AutomationCallStatus::Ok;
        dispatcher = reply["result"].asUInt64();
        ok = ok && dispatcher != 0;
        request = R"({"hwnd":)" + std::to_string(Number(m_frameHandle)) + R"(,"command":"PING"})";
        requestHex = platform::HexFromUtf16(platform::Utf16FromUtf8(request));
    }
    ~BenchChannel()
    {
        client.Disconnect();
        automation::StopAutomationChannel();
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

    static std::uint64_t Number(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

    Json::Value Send(const char* message, Json::Value args = Json::Value(Json::objectValue))
    {
        Json::Value reply;
        client.Send(dispatcher, message, std::move(args), reply);
        return reply;
    }

    bool ok = false;
    platform::AutomationClient client;
    std::uint64_t dispatcher = 0;
    std::string request;
    std::string requestHex;

private:
    CBenchFrame m_frame;
    std::thread m_thread;
    DWORD m_threadId = 0;
    HWND m_frameHandle = nullptr;
};

BenchChannel& Channel()
{
    static BenchChannel channel;
    return channel;
}

void CommandExchanges(benchmark::State& state)
{
    BenchChannel& channel = Channel();
    if (!channel.ok) {
        state.SkipWithError("no channel");
        return;
    }
    Json::Value text(Json::objectValue);
    text["utf16le"] = channel.requestHex;
    for (auto _ : state) {
        for (int i = 0; i < kExchanges; ++i) {
            channel.Send("WM_SETTEXT", text);
            Json::Value size(Json::objectValue);
            size["size"] = Json::UInt64(channel.Send("WM_GETTEXTLENGTH")["result"].asUInt64() + 1);
            benchmark::DoNotOptimize(channel.Send("WM_GETTEXT", size));
        }
    }
    state.SetItemsProcessed(state.iterations() * kExchanges);
}
BENCHMARK(CommandExchanges)->Unit(benchmark::kMillisecond)->UseRealTime();

void SingleRequests(benchmark::State& state)
{
    BenchChannel& channel = Channel();
    if (!channel.ok) {
        state.SkipWithError("no channel");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kSingleRequests; ++i)
            benchmark::DoNotOptimize(channel.Send("WM_GETTEXTLENGTH"));
    }
    state.SetItemsProcessed(state.iterations() * kSingleRequests);
}
BENCHMARK(SingleRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

}
