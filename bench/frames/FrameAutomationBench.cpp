// The frames' automation commands over the channel: 1,000 "DO_ACTION" requests of a command
// whose handler returns at once beside 1,000 "LOADED_STUDIES_COUNT" requests in the same run.
// Both pay the same exchange (request, reply length, reply); the ratio shows what the symbol
// look-up, the temporary menu, the update probe and the routed command add.
#include "app/automation/AutomationChannel.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationJson.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <future>
#include <string>
#include <thread>

namespace {

// One benchmark iteration makes this many exchanges, so a reported time of 50 ms means 50
// microseconds per exchange.
constexpr int kRequestsPerRun = 1000;

// A frame with nothing in it and one command that returns at once.
class AutomationBenchFrame final : public CGenericFrameWnd {
    QV_DECLARE_MESSAGE_MAP()
public:
    AutomationBenchFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    int CreateFrameContent(CREATESTRUCTW*) override { return 0; }
    void OnQuickCommand() { ++commands; }
    int commands = 0;
};

}

const MessageMap* AutomationBenchFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<ID_CLEAR_ALL_VIEWS, &AutomationBenchFrame::OnQuickCommand>(),
    };
    // Links to the generic frame's own map, so messages without an entry here can still find its
    // handlers. Both tables are static because the returned pointer outlives the call.
    static constexpr MessageMap map{&CGenericFrameWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The channel, an interface thread with the frame, and a client with a command window of it.
class AutomationBenchChannel {
public:
    AutomationBenchChannel()
    {
        // Set up before the thread makes its window. As this static is complete before the
        // channel's constructor ends, it is destroyed after the channel, whose destructor still
        // posts window messages.
        static const auto host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        std::promise<HWND> made;
        // The window is created on the thread that runs the loop, because a window's messages are
        // delivered only to the thread that made it.
        m_thread = std::thread([this, &made] {
            m_threadId = GetCurrentThreadId();
            m_frame = new AutomationBenchFrame();
            if (!m_frame->CreateEx(0, nullptr, L"bench frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr)) {
                delete m_frame;
                m_frame = nullptr;
            }
            // Null is handed over on failure too, otherwise the constructor would wait forever.
            // The loop below runs in either case, until the destructor's WM_QUIT.
            made.set_value(m_frame != nullptr ? m_frame->GetSafeHwnd() : nullptr);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
        });
        // Waits for the frame. Passing the handle through the promise also makes the thread's
        // earlier writes to m_threadId and m_frame visible here.
        m_frameHandle = made.get_future().get();
        std::string error;
        // Each step runs only if the one before it succeeded. The client connects to this same
        // process.
        ok = m_frameHandle != nullptr && automation::StartAutomationChannel(error) && client.Connect(::getpid(), error);
        Json::Value reply;
        ok = ok && client.Send(Number(m_frameHandle), "WM_QUENRY_AUTOMATION", Json::Value(Json::objectValue), reply) ==
                       platform::AutomationCallStatus::Ok;
        // If an earlier step failed, the reply is still a null JSON value, which reads as 0, and
        // the check below keeps ok false.
        dispatcher = reply["result"].asUInt64();
        ok = ok && dispatcher != 0;
    }
    ~AutomationBenchChannel()
    {
        client.Disconnect();
        automation::StopAutomationChannel();
        if (m_frameHandle != nullptr)
            PostMessageW(m_frameHandle, WM_CLOSE, 0, 0);
        // Posted after WM_CLOSE, so the loop handles the close first. It is also what ends the
        // thread when no frame was made, and without it the join would not return.
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

    static std::uint64_t Number(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

    // The hexadecimal request text of `command` with `args` (JSON text).
    std::string Request(const std::string& command, const std::string& args) const
    {
        // Both strings are spliced in unescaped, so args must already be valid JSON. For window
        // 42, LOADED_STUDIES_COUNT with {} gives
        // {"hwnd":42,"command":"LOADED_STUDIES_COUNT","args":{}}.
        const std::string request = R"({"hwnd":)" + std::to_string(Number(m_frameHandle)) + R"(,"command":")" +
                                    command + R"(","args":)" + args + "}";
        return platform::HexFromUtf16(platform::Utf16FromUtf8(request));
    }

    // One exchange: the request, the reply's length and the reply.
    Json::Value Exchange(const std::string& requestHex)
    {
        Json::Value text(Json::objectValue);
        text["utf16le"] = requestHex;
        Json::Value reply;
        client.Send(dispatcher, "WM_SETTEXT", text, reply);
        client.Send(dispatcher, "WM_GETTEXTLENGTH", Json::Value(Json::objectValue), reply);
        Json::Value size(Json::objectValue);
        // WM_GETTEXTLENGTH leaves out the terminating null but WM_GETTEXT's size counts it: a
        // length of 11 asks for 12, and without the extra one the last character would be cut off.
        size["size"] = Json::UInt64(reply["result"].asUInt64() + 1);
        client.Send(dispatcher, "WM_GETTEXT", size, reply);
        return reply;
    }

    bool ok = false;
    platform::AutomationClient client;
    std::uint64_t dispatcher = 0;

private:
    AutomationBenchFrame* m_frame = nullptr; // deleted with its window
    std::thread m_thread;
    DWORD m_threadId = 0;
    HWND m_frameHandle = nullptr;
};

AutomationBenchChannel& TheAutomationBenchChannel()
{
    // Built on first use and shared by both benchmarks, so they talk to the same frame and
    // dispatcher.
    static AutomationBenchChannel channel;
    return channel;
}

void RunRequests(benchmark::State& state, const std::string& command, const std::string& args)
{
    AutomationBenchChannel& channel = TheAutomationBenchChannel();
    if (!channel.ok) {
        state.SkipWithError("no channel");
        return;
    }
    // Channel setup and request encoding happen before the loop, so only the exchanges are timed.
    const std::string request = channel.Request(command, args);
    for (auto _ : state) {
        for (int i = 0; i < kRequestsPerRun; ++i)
            benchmark::DoNotOptimize(channel.Exchange(request));
    }
    // Counts exchanges rather than iterations: 7 iterations give 7,000 items.
    state.SetItemsProcessed(state.iterations() * kRequestsPerRun);
}

void DoActionRequests(benchmark::State& state)
{
    // The id travels as the symbol's name and has to match the command in the bench frame's
    // message map for OnQuickCommand to run.
    RunRequests(state, "DO_ACTION", R"({"id":"ID_CLEAR_ALL_VIEWS"})");
}
// Wall-clock time is used because the command runs on the frame's thread, and the calling thread's
// CPU time would leave that work and the waiting out.
BENCHMARK(DoActionRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadedStudiesCountRequests(benchmark::State& state)
{
    RunRequests(state, "LOADED_STUDIES_COUNT", "{}");
}
BENCHMARK(LoadedStudiesCountRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

}
