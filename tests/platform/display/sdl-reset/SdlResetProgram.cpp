// The on-screen host on an X server that resets when its last client leaves, as a plain Xvfb or
// a kiosk's server does while nothing else is connected; such a server refuses connections for
// a moment after the reset. CTest starts the program through xvfb-run without -noreset, so the
// host is the server's only client.
//
// Whether a start meets the refusal depends on how quickly the server notices the last client
// leave, so a failed start shows up only now and then. The reset itself is certain: it forgets
// every atom the clients interned. An atom interned while the host was open and still known at
// the end shows that the server never reset meanwhile.
#include "platform/display/DisplayHost.h"
#include "platform/display/DisplaySdl.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {

constexpr int kRounds = 20;
constexpr const char* kMarkName = "QV_HOST_START_MARK";

// A connection of the test's own on which it asks the server for the atom of kMarkName.
class MarkConnection {
public:
    // Connects, trying again within the patience: the server may be starting over when the
    // program begins, from a client that has just left it.
    MarkConnection()
    {
        // A failed connect still returns a connection, in its error state: the last one is kept.
        qvtest::WaitUntil([&] {
            if (m_connection != nullptr)
                xcb_disconnect(m_connection);
            m_connection = xcb_connect(nullptr, nullptr);
            return xcb_connection_has_error(m_connection) == 0;
        });
    }
    ~MarkConnection() { xcb_disconnect(m_connection); }
    MarkConnection(const MarkConnection&) = delete;
    MarkConnection& operator=(const MarkConnection&) = delete;

    // The atom, interned unless `onlyIfKnown`; XCB_ATOM_NONE when the server does not know it,
    // `error` set when the connection or the request failed.
    xcb_atom_t Atom(bool onlyIfKnown, std::string& error)
    {
        if (xcb_connection_has_error(m_connection) != 0) {
            error = "the test could not connect to the X server";
            return XCB_ATOM_NONE;
        }
        const auto cookie = xcb_intern_atom(m_connection, onlyIfKnown ? 1 : 0,
                                            static_cast<std::uint16_t>(std::strlen(kMarkName)), kMarkName);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        if (reply == nullptr) {
            error = "the X server did not answer the atom's request";
            return XCB_ATOM_NONE;
        }
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

private:
    xcb_connection_t* m_connection = nullptr;
};

// Shows a window, which starts the display thread, and sees the thread take it; what went wrong,
// or empty.
std::string ShowAWindow(platform::DisplaySdl& host)
{
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlReset", DefWindowProcW), L"reset",
                                        WS_POPUP, 10, 10, 64, 48, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr)
        return "no window";
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    std::string failure;
    if (!host.Flush())
        failure = "the display thread did not run";
    for (const std::string& error : host.TakeErrors())
        failure += (failure.empty() ? "" : "; ") + error;
    DestroyWindow(window);
    // The display thread ends with the last window; the next window starts it again.
    if (!qvtest::WaitUntil([&] { return !host.IsDisplayThreadRunning(); }))
        failure += std::string(failure.empty() ? "" : "; ") + "the display thread did not end with its last window";
    return failure;
}

}

// Each round opens a host, starts its display thread twice, and shuts it down. The last round's
// host is held until the next one is open, as a program that starts finds a server that nobody
// has just left: the host's own steps are what must not leave the server without a client.
TEST(SdlHostOnAResettingServer, EveryStartSucceedsAndTheServerNeverResets)
{
    // The mark is made on a connection that stays until the first host is open, so the test
    // itself never leaves the server without a client: from then on only the hosts hold it.
    auto mark = std::make_unique<MarkConnection>();
    std::string markError;
    ASSERT_NE(mark->Atom(false, markError), static_cast<xcb_atom_t>(XCB_ATOM_NONE)) << markError;
    std::string error;
    std::shared_ptr<platform::DisplaySdl> previous = platform::DisplaySdl::Open("x11", error);
    ASSERT_TRUE(previous) << error;
    mark.reset();

    std::vector<std::string> failures;
    for (int round = 0; round < kRounds; ++round) {
        auto host = platform::DisplaySdl::Open("x11", error);
        if (!host) {
            failures.push_back("round " + std::to_string(round) + ", open: " + error);
            continue;
        }
        platform::InstallDisplayHost(host);
        for (int start = 0; start < 2; ++start) {
            const std::string failure = ShowAWindow(*host);
            if (!failure.empty())
                failures.push_back("round " + std::to_string(round) + ", start " + std::to_string(start) + ": " + failure);
        }
        host->Shutdown();
        previous = std::move(host);
    }
    std::string all;
    for (const std::string& failure : failures)
        all += failure + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed starts:\n" << all;
    markError.clear();
    EXPECT_NE(MarkConnection{}.Atom(true, markError), static_cast<xcb_atom_t>(XCB_ATOM_NONE))
        << (markError.empty() ? "the server forgot the atom: it reset while a host was open" : markError);
}

// A program started right after the server's last client left finds the server starting over:
// its very first connection may be refused for a moment. Each round leaves the server without a
// client and opens a host at once; every host must open and show a window.
TEST(SdlHostOnAResettingServer, AHostOpenedRightAfterTheLastClientLeftStarts)
{
    // No host of an earlier test holds the server.
    platform::InstallDisplayHost(nullptr);
    int resets = 0;
    std::vector<std::string> failures;
    for (int round = 0; round < kRounds; ++round) {
        std::string error;
        {
            // The round's mark, left with the server's last client.
            MarkConnection mark;
            ASSERT_NE(mark.Atom(false, error), static_cast<xcb_atom_t>(XCB_ATOM_NONE)) << error;
        }
        auto host = platform::DisplaySdl::Open("x11", error);
        if (!host) {
            failures.push_back("round " + std::to_string(round) + ", open: " + error);
            continue;
        }
        // The host's own connection, which keeps the server from resetting under its later
        // starts, was had even so; the log says how.
        const std::string report = host->ConnectionReport();
        if (report.find("accepted") == std::string::npos)
            failures.push_back("round " + std::to_string(round) + ", the host's own connection: " + report);
        std::string markError;
        if (MarkConnection{}.Atom(true, markError) == XCB_ATOM_NONE && markError.empty())
            ++resets;
        platform::InstallDisplayHost(host);
        if (const std::string failure = ShowAWindow(*host); !failure.empty())
            failures.push_back("round " + std::to_string(round) + ": " + failure);
        host->Shutdown();
        platform::InstallDisplayHost(nullptr);
    }
    std::string all;
    for (const std::string& failure : failures)
        all += failure + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed starts:\n" << all;
    // Otherwise the rounds never met a server that was starting over.
    EXPECT_GT(resets, 0);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qvtest::WaitForXServer()) {
        std::fprintf(stderr, "the X server of DISPLAY accepts no connection\n");
        return 1;
    }
    // The screen is there: from here on a failure is the program's own.
    qvtest::MarkSmokeStarted();
    return RUN_ALL_TESTS();
}
