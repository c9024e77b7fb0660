// The on-screen host under Xvfb with a stand-in window manager that carries out every move,
// resize and restacking of a window it is asked for 300 ms after the request, later than SDL
// waits, as a busy desktop does; windows it maps at once. The program's own moves and sizes must
// never come back as the desktop's: the window never jumps back to a place or size it left. And
// the pointer over a window the server has not moved yet is where the server has it.
#include "platform/display/DisplaySdl.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kAnswerDelay = 300ms;

std::shared_ptr<platform::DisplaySdl> Host()
{
    return std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost());
}

class LateWindowManager {
public:
    LateWindowManager()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection) != 0)
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask));
        if (error != nullptr) {
            std::free(error);   // another manager runs
            return;
        }
        m_thread = std::thread([this] { Serve(); });
    }
    ~LateWindowManager()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        xcb_disconnect(m_connection);
    }
    LateWindowManager(const LateWindowManager&) = delete;
    LateWindowManager& operator=(const LateWindowManager&) = delete;

    bool Runs() const { return m_thread.joinable(); }

    // The rectangle the server has `title`'s X window at now.
    std::optional<RECT> ServerRect(std::uint32_t window)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (geometry == nullptr)
            return std::nullopt;
        const RECT rect{geometry->x, geometry->y, geometry->x + geometry->width, geometry->y + geometry->height};
        std::free(geometry);
        return rect;
    }

private:
    struct Due {
        std::chrono::steady_clock::time_point at;
        xcb_configure_request_event_t request;
    };

    void Serve()
    {
        std::deque<Due> due;
        while (!m_stop) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const int type = event->response_type & 0x7F;
                if (type == XCB_MAP_REQUEST)
                    xcb_map_window(m_connection, reinterpret_cast<xcb_map_request_event_t*>(event)->window);
                else if (type == XCB_CONFIGURE_REQUEST)
                    due.push_back(Due{std::chrono::steady_clock::now() + kAnswerDelay,
                                      *reinterpret_cast<xcb_configure_request_event_t*>(event)});
                std::free(event);
            }
            while (!due.empty() && due.front().at <= std::chrono::steady_clock::now()) {
                Apply(due.front().request);
                due.pop_front();
            }
            xcb_flush(m_connection);
            std::this_thread::sleep_for(5ms);   // a poll for the server's events, not a timing assumption
        }
    }

    void Apply(const xcb_configure_request_event_t& request)
    {
        std::vector<std::uint32_t> values;
        const std::uint16_t mask = request.value_mask;
        const auto add = [&](std::uint16_t bit, std::uint32_t value) {
            if ((mask & bit) != 0)
                values.push_back(value);
        };
        add(XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request.x));
        add(XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request.y));
        add(XCB_CONFIG_WINDOW_WIDTH, request.width);
        add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
        add(XCB_CONFIG_WINDOW_SIBLING, request.sibling);
        add(XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode);
        xcb_configure_window(m_connection, request.window, mask, values.data());
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

LateWindowManager* g_manager = nullptr;

std::mutex g_lock;
std::vector<RECT> g_placed;   // the window's rectangle at each WM_WINDOWPOSCHANGED
std::vector<POINT> g_moves;   // the client points of WM_MOUSEMOVE

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGED) {
        RECT rect{};
        GetWindowRect(window, &rect);
        std::lock_guard guard(g_lock);
        g_placed.push_back(rect);
    } else if (message == WM_MOUSEMOVE) {
        std::lock_guard guard(g_lock);
        g_moves.push_back(POINT{static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                                static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)))});
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Waits within the patience while serving the window's messages (the desktop's places reach the
// window manager as messages sent to this thread).
bool ServeUntil(const std::function<bool()>& done)
{
    return qvtest::WaitUntil([&] {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        return done();
    });
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(SdlLateAnswers, TheProgramsOwnMovesAndSizesAnsweredLateAreNotTheDesktops)
{
    ASSERT_NE(g_manager, nullptr);
    const RECT start{100, 100, 300, 250};
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlLate", Procedure), L"Late answers", WS_POPUP,
                                        start.left, start.top, start.right - start.left, start.bottom - start.top,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(Host()->Flush());
    const std::string found = qvtest::XWindowOf("Late answers");
    ASSERT_FALSE(found.empty());
    const auto x11Window = static_cast<std::uint32_t>(std::stoul(found));
    ASSERT_TRUE(ServeUntil([&] {
        const auto rect = g_manager->ServerRect(x11Window);
        return rect && Same(*rect, start);
    }));
    {
        std::lock_guard guard(g_lock);
        g_placed.clear();
    }
    // A size, then a move, each answered 300 ms later: the move's answer still carries the old
    // size, and a second move follows before the first is answered.
    const RECT sized{100, 100, 420, 340};
    const RECT moved{300, 200, 620, 440};
    const RECT last{340, 220, 660, 460};
    SetWindowPos(window, nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Host()->Flush());
    SetWindowPos(window, nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Host()->Flush());
    SetWindowPos(window, nullptr, last.left, last.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Host()->Flush());
    EXPECT_TRUE(ServeUntil([&] {
        const auto rect = g_manager->ServerRect(x11Window);
        return rect && Same(*rect, last);
    })) << "the server never had the window where the program put it last";
    // Every answer has been read and handled.
    ASSERT_TRUE(ServeUntil([&] { return Host()->Flush(); }));
    ASSERT_TRUE(ServeUntil([&] { return Host()->Flush(); }));
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_TRUE(Same(now, last)) << now.left << "," << now.top << " " << now.right - now.left << "x" << now.bottom - now.top;
    std::lock_guard guard(g_lock);
    const std::vector<RECT> expected{sized, moved, last};
    ASSERT_EQ(g_placed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Same(g_placed[i], expected[i])) << "place " << i << ": " << g_placed[i].left << "," << g_placed[i].top
                                                    << " " << g_placed[i].right - g_placed[i].left << "x"
                                                    << g_placed[i].bottom - g_placed[i].top;
    DestroyWindow(window);
}

// The pointer moved over a window that the program moved a moment before, where the server has
// not moved it yet: the pointer's place on the screen is the server's, whatever the window's
// rectangle says.
TEST(SdlLateAnswers, AMotionIsPlacedWhereTheServerHadThePointer)
{
    ASSERT_NE(g_manager, nullptr);
    const RECT before{340, 220, 660, 460};
    const POINT after{360, 240};
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlLate", Procedure), L"Late motion", WS_POPUP,
                                        before.left, before.top, before.right - before.left, before.bottom - before.top,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(Host()->Flush());
    const std::string found = qvtest::XWindowOf("Late motion");
    ASSERT_FALSE(found.empty());
    const auto x11Window = static_cast<std::uint32_t>(std::stoul(found));
    ASSERT_TRUE(ServeUntil([&] {
        const auto rect = g_manager->ServerRect(x11Window);
        return rect && Same(*rect, before);
    }));
    qvtest::XDo("mousemove --sync 455 305");
    ASSERT_TRUE(ServeUntil([&] {
        std::lock_guard guard(g_lock);
        return !g_moves.empty() && g_moves.back().x == 455 - before.left && g_moves.back().y == 305 - before.top;
    }));
    SetWindowPos(window, nullptr, after.x, after.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Host()->Flush());
    // Within the manager's delay: the server still has the window at its place before.
    qvtest::XDo("mousemove --sync 450 300");
    POINT last{};
    EXPECT_TRUE(ServeUntil([&] {
        std::lock_guard guard(g_lock);
        last = g_moves.back();
        return last.x != 455 - before.left || last.y != 305 - before.top;
    }));
    EXPECT_EQ(last.x, 450 - after.x);
    EXPECT_EQ(last.y, 300 - after.y);
    DestroyWindow(window);
}

}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qvtest::WaitForXServer())
        std::fprintf(stderr, "the X server of DISPLAY accepts no connection\n");
    LateWindowManager manager;
    if (!manager.Runs()) {
        std::fprintf(stderr, "the stand-in window manager could not start\n");
        return 1;
    }
    g_manager = &manager;
    return qvtest::RunTestsOnSdlHost();
}
