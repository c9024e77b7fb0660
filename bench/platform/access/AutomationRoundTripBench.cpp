// Requests over the automation channel that a window answers at once (its accessible name),
// beside a plain Unix-socket echo of frames of the same size in the same run: what the channel's
// JSON, threads and window-thread hand-over cost on top of the socket.
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/AutomationServer.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace {

constexpr int kRequests = 1000;

void ChannelRequests(benchmark::State& state)
{
    // Carries the thread id and window handle out of the window's thread. It is captured by
    // reference, which holds because the thread is joined before this function returns.
    std::promise<std::pair<DWORD, HWND>> made;
    std::thread gui([&made] {
        // The title is the name the requests ask for, and the same text stands in the echo
        // benchmark's reply frame, so changing one alone would make the sizes differ.
        const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvBenchAutomation", DefWindowProcW),
                                            L"Bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        made.set_value({GetCurrentThreadId(), window});
        MSG message;
        // GetMessageW answers 0 for WM_QUIT and -1 on an error, and the comparison ends the loop
        // on both.
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        // A window can only be destroyed by the thread that created it, so this happens here and
        // not in the teardown below.
        DestroyWindow(window);
    });
    const auto [threadId, window] = made.get_future().get();
    platform::AutomationServer server(platform::AutomationServerOptions{});
    std::string error;
    platform::AutomationClient client;
    // The server has to be listening before the client connects to this same process; if it fails
    // to start, the connection isn't tried.
    if (!server.Start(error) || !client.Connect(::getpid(), error)) {
        state.SkipWithError(error.c_str());
    } else {
        for (auto _ : state) {
            for (int i = 0; i < kRequests; ++i) {
                Json::Value reply;
                client.Accessible(reinterpret_cast<UINT_PTR>(window), 0, "get_accName", {}, reply);
                benchmark::DoNotOptimize(reply);
            }
        }
    }
    // This teardown also runs after a failed start, since the window's thread must be joined
    // either way. Client and server are shut down first, while that thread still pumps messages;
    // only then does WM_QUIT end its loop.
    client.Disconnect();
    server.Stop();
    PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    gui.join();
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(ChannelRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same sizes of request and reply frame, echoed by a thread over a socket pair.
void PlainSocketEcho(benchmark::State& state)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        state.SkipWithError("socketpair");
        return;
    }
    // Both frames are encoded once, ahead of the timed loop, so building JSON isn't part of the
    // baseline.
    const std::string request = platform::EncodeFrame(R"({"hwnd":1,"id":1,"method":"get_accName","objid":0,"op":"acc"})");
    const std::string reply = platform::EncodeFrame(R"({"hr":0,"id":1,"ok":true,"text":"Bench"})");
    std::thread echo([&] {
        std::string body;
        std::uint32_t length = 0;
        // The thread answers each whole request with the prepared reply, not with the bytes it
        // read, and leaves when reading stops giving Ok.
        while (platform::ReadFrame(ends[1], platform::kMaxRequestBytes, 5000, -1, body, length) ==
               platform::FrameReadStatus::Ok) {
            if (!platform::WriteAll(ends[1], reply, 5000))
                break;
        }
    });
    for (auto _ : state) {
        // Each request waits for its reply before the next is sent, so at most one is in flight.
        for (int i = 0; i < kRequests; ++i) {
            platform::WriteAll(ends[0], request, 5000);
            std::string body;
            std::uint32_t length = 0;
            platform::ReadFrame(ends[0], platform::kMaxReplyBytes, 5000, -1, body, length);
            benchmark::DoNotOptimize(body);
        }
    }
    ::shutdown(ends[0], SHUT_RDWR);
    // The shutdown above ends the echo thread's blocked read, without which this join would wait
    // on it. The descriptors are closed only afterwards, when that thread no longer uses them.
    echo.join();
    ::close(ends[0]);
    ::close(ends[1]);
    // One item is one round trip, as in ChannelRequests, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(PlainSocketEcho)->Unit(benchmark::kMillisecond)->UseRealTime();

}
