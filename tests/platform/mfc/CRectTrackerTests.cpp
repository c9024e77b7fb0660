// The rubber band: a drag up and to the left, the calls a derived tracker sees, the ways it is
// cancelled and the pixels it leaves behind.
#include "platform/mfc/core/CRectTracker.h"

#include "platform/base/SystemInfo.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::InputKind;
using platform::MouseButton;

// What a tracker's virtuals saw.
struct DrawCall {
    CRect rect;
    BOOL erase;
    BOOL finalErase;
    COLORREF cornerAfter;   // the view's pixel at the band's top-left corner once drawn
};

class RecordingTracker : public CRectTracker {
public:
    RecordingTracker(platform::DisplayHeadless* host, bool drawNothing) : m_host(host), m_drawNothing(drawNothing) {}
    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* window) override
    {
        if (!m_drawNothing)
            CRectTracker::DrawTrackerRect(rect, clipTo, dc, window);
        const CRect band(std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                         std::max(rect->left, rect->right), std::max(rect->top, rect->bottom));
        COLORREF corner = CLR_INVALID;
        m_host->ReadWindowPixel(window->GetSafeHwnd(), POINT{band.left, band.top}, corner);
        draws.push_back({*rect, m_bErase, m_bFinalErase, corner});
    }
    void OnChangedRect(const CRect& rectOld) override { changes.push_back(rectOld); }
    std::vector<DrawCall> draws;
    std::vector<CRect> changes;

private:
    platform::DisplayHeadless* m_host;
    bool m_drawNothing;
};

// Input fed to the tracking loop one record at a time: the next one is delivered when the
// loop takes the one before from the queue, as a user's moves arrive (moves waiting together
// would be merged into one).
struct InputFeed {
    static inline std::vector<platform::InputRecord> pending;
    static inline HHOOK hook = nullptr;

    static LRESULT Retrieved(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (code >= 0 && wParam == PM_REMOVE && message != nullptr && message->message >= WM_MOUSEFIRST &&
            message->message <= WM_MOUSELAST)
            Next();
        return CallNextHookEx(hook, code, wParam, lParam);
    }
    static void Next()
    {
        if (pending.empty())
            return;
        const platform::InputRecord record = pending.front();
        pending.erase(pending.begin());
        platform::DeliverInput(record);
    }
    // Delivers the first record now and the others as the loop takes them.
    static void Start(std::vector<platform::InputRecord> records)
    {
        pending = std::move(records);
        hook = SetWindowsHookExW(WH_GETMESSAGE, &InputFeed::Retrieved, nullptr, GetCurrentThreadId());
        Next();
    }
    static void Stop()
    {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
        pending.clear();
    }
};

LRESULT ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A white view of 200 x 150 at (100, 100) on the screen.
class RubberBand : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        const LPCWSTR name = qvtest::WindowClassOnce(L"QvTrackerView", ViewProcedure, 0,
                                                     static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_view.CreateEx(0, name, L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr));
        m_view.UpdateWindow();
        m_view.SetFocus();
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }
    // Input at a point of the view (client coordinates).
    static platform::InputRecord At(InputKind kind, POINT client, MouseButton button = MouseButton::None)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = POINT{client.x + 100, client.y + 100};
        record.button = button;
        record.time = 100;
        return record;
    }
    static void Mouse(InputKind kind, POINT client, MouseButton button = MouseButton::None)
    {
        platform::DeliverInput(At(kind, client, button));
    }
    static void Key(UINT key)
    {
        platform::InputRecord record;
        record.kind = InputKind::KeyDown;
        record.virtualKey = key;
        record.time = 100;
        EXPECT_TRUE(platform::DeliverInput(record));
    }
    COLORREF Pixel(POINT client) const
    {
        COLORREF color = CLR_INVALID;
        m_host->ReadWindowPixel(m_view.GetSafeHwnd(), client, color);
        return color;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CWnd m_view;
};

TEST_F(RubberBand, ADragUpAndLeftEndsWithTheNormalisedRectangle)
{
    RecordingTracker tracker(m_host.get(), false);
    InputFeed::Start({At(InputKind::ButtonDown, {150, 120}, MouseButton::Left), At(InputKind::MouseMove, {120, 100}),
                      At(InputKind::MouseMove, {90, 70}), At(InputKind::MouseMove, {60, 40}),
                      At(InputKind::ButtonUp, {60, 40}, MouseButton::Left)});
    const BOOL tracked = tracker.TrackRubberBand(&m_view, CPoint(150, 120));
    InputFeed::Stop();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracker.m_rect, CRect(60, 40, 150, 120));
    EXPECT_EQ(::GetCapture(), nullptr);

    // One change per move, each from the rectangle before it.
    ASSERT_EQ(tracker.changes.size(), 3u);
    EXPECT_EQ(tracker.changes[0], CRect(150, 120, 150, 120));
    EXPECT_EQ(tracker.changes[2], CRect(150, 120, 90, 70));
    // Draw, then erase and draw for each further move, then one final erase.
    ASSERT_EQ(tracker.draws.size(), 6u);
    int finals = 0;
    for (const DrawCall& call : tracker.draws)
        finals += call.finalErase ? 1 : 0;
    EXPECT_EQ(finals, 1);
    EXPECT_TRUE(tracker.draws.back().finalErase);
    EXPECT_TRUE(tracker.draws.back().erase);
    EXPECT_EQ(tracker.draws.back().rect, CRect(150, 120, 60, 40));
    // The default band inverts the white view while it shows, and the erase restores it.
    EXPECT_FALSE(tracker.draws[0].erase);
    EXPECT_EQ(tracker.draws[0].cornerAfter, kBlack);
    EXPECT_EQ(tracker.draws[1].cornerAfter, kWhite);
    EXPECT_EQ(tracker.draws.back().cornerAfter, kWhite);
    for (const POINT point : {POINT{60, 40}, POINT{149, 119}, POINT{100, 40}, POINT{60, 80}})
        EXPECT_EQ(Pixel(point), kWhite) << point.x << "," << point.y;
}

TEST_F(RubberBand, EscTheRightButtonAndAnEmptyBandEndWithFalse)
{
    struct Case {
        const char* name;
        void (*end)();
    };
    const Case cases[] = {
        {"Esc", [] { Key(VK_ESCAPE); }},
        {"right button", [] { Mouse(InputKind::ButtonDown, {80, 80}, MouseButton::Right); }},
        {"released where it started", [] {
             Mouse(InputKind::MouseMove, {150, 120});
             Mouse(InputKind::ButtonUp, {150, 120}, MouseButton::Left);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingTracker tracker(m_host.get(), false);
        tracker.m_rect = CRect(1, 2, 3, 4);
        Mouse(InputKind::ButtonDown, {150, 120}, MouseButton::Left);
        Mouse(InputKind::MouseMove, {100, 100});
        test.end();
        EXPECT_FALSE(tracker.TrackRubberBand(&m_view, CPoint(150, 120)));
        EXPECT_EQ(tracker.m_rect, CRect(1, 2, 3, 4));
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(Pixel(POINT{100, 100}), kWhite);
        platform::ResetInputState();
        m_view.SetFocus();
    }
}

TEST_F(RubberBand, ATrackerThatDrawsNothingLeavesTheViewUnchanged)
{
    RecordingTracker tracker(m_host.get(), true);
    InputFeed::Start({At(InputKind::ButtonDown, {20, 20}, MouseButton::Left), At(InputKind::MouseMove, {80, 60}),
                      At(InputKind::MouseMove, {120, 90}), At(InputKind::ButtonUp, {120, 90}, MouseButton::Left)});
    const BOOL tracked = tracker.TrackRubberBand(&m_view, CPoint(20, 20));
    InputFeed::Stop();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracker.changes.size(), 2u);
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 120, 90));
    ASSERT_FALSE(tracker.draws.empty());
    for (const DrawCall& call : tracker.draws)
        EXPECT_EQ(call.cornerAfter, kWhite);
    for (const POINT point : {POINT{20, 20}, POINT{119, 89}, POINT{80, 20}, POINT{20, 60}})
        EXPECT_EQ(Pixel(point), kWhite);
}

TEST_F(RubberBand, AWindowOfAnotherThreadFailsAtOnce)
{
    std::mutex lock;
    std::condition_variable changed;
    HWND other = nullptr;
    bool done = false;
    std::thread owner([&] {
        const HWND window = CreateWindowExW(0, L"QvTrackerView", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                            nullptr, nullptr);
        std::unique_lock guard(lock);
        other = window;
        changed.notify_all();
        changed.wait(guard, [&] { return done; });
        guard.unlock();
        DestroyWindow(window);
    });
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return other != nullptr; });
    }
    CWnd* foreign = CWnd::FromHandle(other);
    CRectTracker tracker;
    EXPECT_FALSE(tracker.TrackRubberBand(foreign, CPoint(5, 5)));
    EXPECT_EQ(::GetCapture(), nullptr);
    {
        std::lock_guard guard(lock);
        done = true;
    }
    changed.notify_all();
    owner.join();
    CWnd::DeleteTempMap();
}

}
