// The layered rubber band over a white view: where the band window goes for a drag up and to the
// left, what the screen shows of it, that the view's own pixels stay white, and that a click on
// the band reaches the view beneath.
#include "ui/dialogs/CLayeredTracker.h"

#include "platform/base/SystemInfo.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/TrackerInputFeed.h"
#include "tests/platform/mfc/TrackerViewFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::InputKind;
using platform::MouseButton;

constexpr COLORREF kWhite = RGB(255, 255, 255);

int g_viewPresses = 0;

LRESULT LayeredTrackerViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        ++g_viewPresses;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A tracker that looks at the screen after each placement of its band.
class ProbedTracker : public CLayeredTracker {
public:
    using CLayeredTracker::CLayeredTracker;
    void OnChangedRect(const CRect& rectOld) override
    {
        CLayeredTracker::OnChangedRect(rectOld);
        GetBandWindow().UpdateWindow();
        if (probe)
            probe();
    }
    std::function<void()> probe;
};

// The white view, whose presses are counted.
class LayeredTracker : public mfctest::TrackerViewTest {
protected:
    void SetUp() override
    {
        MakeView(L"QvLayeredTrackerView", LayeredTrackerViewProcedure);
        g_viewPresses = 0;
    }
    // A drag from (150, 120) up and to the left to (60, 40).
    BOOL DragUpAndLeft(CLayeredTracker& tracker)
    {
        mfctest::InputFeed::Start({At(InputKind::ButtonDown, {150, 120}, MouseButton::Left),
                                   At(InputKind::MouseMove, {120, 100}), At(InputKind::MouseMove, {60, 40}),
                                   At(InputKind::ButtonUp, {60, 40}, MouseButton::Left)});
        const BOOL tracked = tracker.TrackRubberBand(&m_view, CPoint(150, 120));
        mfctest::InputFeed::Stop();
        return tracked;
    }
    COLORREF Screen(POINT point) const
    {
        COLORREF color = CLR_INVALID;
        m_host->ReadScreenPixel(point, color);
        return color;
    }
    static CRect WindowRect(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(LayeredTracker, TheBandWindowIsALayeredClickThroughPopupWithTheColourKey)
{
    CLayeredTracker tracker(&m_view);
    CWnd& band = tracker.GetBandWindow();
    ASSERT_NE(band.GetSafeHwnd(), nullptr);
    EXPECT_EQ(band.GetExStyle() & 0x000800A8u, 0x000800A8u);
    EXPECT_EQ(band.GetStyle() & 0x96000000u, 0x96000000u);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(band.GetSafeHwnd(), &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(192, 0, 192));
    EXPECT_EQ(flags & LWA_COLORKEY, LWA_COLORKEY);
    EXPECT_EQ(tracker.m_nStyle, static_cast<UINT>(CRectTracker::hatchedBorder));
}

TEST_F(LayeredTracker, TheBandWindowGoesWithItsTracker)
{
    HWND window = nullptr;
    {
        CLayeredTracker tracker(&m_view);
        window = tracker.GetBandWindow().GetSafeHwnd();
        EXPECT_TRUE(IsWindow(window));
    }
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(LayeredTracker, ADragUpAndLeftPlacesTheBandOverTheOrderedRectangle)
{
    ProbedTracker tracker(&m_view);
    std::vector<CRect> placed;
    std::vector<COLORREF> edges;
    std::vector<COLORREF> insides;
    tracker.probe = [&] {
        const CRect rect = WindowRect(tracker.GetBandWindow());
        placed.push_back(rect);
        edges.push_back(Screen(rect.TopLeft()));
        insides.push_back(Screen(rect.CenterPoint()));
    };
    ASSERT_TRUE(DragUpAndLeft(tracker));
    EXPECT_EQ(tracker.m_rect, CRect(60, 40, 150, 120));
    // The rectangle in screen coordinates, grown by the hatched border (handle size 8, less one).
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.back(), CRect(153, 133, 257, 227));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(edges[i], kWhite);   // the band shows
        EXPECT_EQ(insides[i], kWhite); // its inside is the key: the view shows through
    }
    // The final erase leaves the band showing nothing; the view's own pixels were never touched.
    EXPECT_EQ(Screen(placed.back().TopLeft()), kWhite);
    for (const POINT point : {POINT{60, 40}, POINT{53, 33}, POINT{149, 119}, POINT{100, 40}, POINT{60, 80}})
        EXPECT_EQ(ViewPixel(point), kWhite) << point.x << "," << point.y;
}

TEST_F(LayeredTracker, WithoutTheHatchedBorderTheBandIsOnePixel)
{
    ProbedTracker tracker(&m_view);
    tracker.m_nStyle = CRectTracker::solidLine;
    EXPECT_EQ(tracker.GetBorderSize(), CSize(1, 1));
    // The band is checkered: of two neighbouring pixels of its edge one is dark.
    std::vector<bool> outerShows;
    std::vector<bool> secondShows;
    tracker.probe = [&] {
        const CRect rect = WindowRect(tracker.GetBandWindow());
        outerShows.push_back(Screen(POINT{rect.left, rect.top + 5}) != kWhite ||
                             Screen(POINT{rect.left, rect.top + 6}) != kWhite);
        secondShows.push_back(Screen(POINT{rect.left + 1, rect.top + 5}) != kWhite ||
                              Screen(POINT{rect.left + 1, rect.top + 6}) != kWhite);
    };
    ASSERT_TRUE(DragUpAndLeft(tracker));
    EXPECT_EQ(WindowRect(tracker.GetBandWindow()), CRect(160, 140, 250, 220));
    ASSERT_FALSE(outerShows.empty());
    EXPECT_TRUE(outerShows.back());
    EXPECT_FALSE(secondShows.back());
}

TEST_F(LayeredTracker, AClickOnTheBandReachesTheViewBeneath)
{
    ProbedTracker tracker(&m_view);
    ASSERT_TRUE(DragUpAndLeft(tracker));
    // The band stays where the drag left it until the tracker goes.
    const CRect band = WindowRect(tracker.GetBandWindow());
    ASSERT_TRUE(IsWindowVisible(tracker.GetBandWindow().GetSafeHwnd()));
    g_viewPresses = 0;
    for (const POINT point : {band.TopLeft(), band.CenterPoint()}) {
        platform::InputRecord press;
        press.kind = InputKind::ButtonDown;
        press.point = point;
        press.button = MouseButton::Left;
        press.time = 200;
        EXPECT_TRUE(m_host->Inject(press));
        platform::InputRecord release = press;
        release.kind = InputKind::ButtonUp;
        EXPECT_TRUE(m_host->Inject(release));
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(g_viewPresses, 2);
}

}
