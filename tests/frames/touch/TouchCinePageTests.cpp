// The touch panel's cine page on the headless screen: created from the English template as a
// child of a test window, driven by clicks, held buttons (their repeat timer sent, never waited
// for), the slider and notifications, over fake views and panes.
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/touch/CTouchModeCineTabDlg.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/WindowFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/touch/TouchPageFakes.h"
#include "tests/ui/controls/ControlPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace touch_cine_page_tests {

using namespace touchpagetest;

// The controls the page enables and disables as one group. The template test at the end also
// builds its dialog from this list, leaving out the slider.
constexpr int kCineControls[] = {
    CTouchModeCineTabDlg::kBackwardId,      CTouchModeCineTabDlg::kForwardId,  CTouchModeCineTabDlg::kStopId,
    CTouchModeCineTabDlg::kLoopingId,       CTouchModeCineTabDlg::kSweepingId, CTouchModeCineTabDlg::kFrameRateDownId,
    CTouchModeCineTabDlg::kFrameRateUpId,   CTouchModeCineTabDlg::kSliderId,   CTouchModeCineTabDlg::kFrameTextId,
    CTouchModeCineTabDlg::kFrameRateTextId,
};

// Puts the page on the parent window of the base fixture for each test. The tests then act on its
// real controls by messages and read the results from the controls and from the calls the fake
// views record.
class TouchCinePage : public TouchPageTest {
protected:
    void SetUp() override
    {
        TouchPageTest::SetUp();
        // A fatal assertion in the base's SetUp only returns from that function, so its failure
        // has to be checked here before its window is used.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(m_page.Create(IDD_TOUCH_MODE_CINE_DLG, &m_parent));
        m_page.LayoutControls();
    }
    void TearDown() override
    {
        // The page may never have been created if SetUp failed. It is destroyed before the base's
        // teardown, while the page object and the fakes it points to still exist.
        if (::IsWindow(m_page.GetSafeHwnd()) != FALSE)
            m_page.DestroyWindow();
        TouchPageTest::TearDown();
    }

    HWND Control(int id) const { return ::GetDlgItem(m_page.GetSafeHwnd(), id); }
    std::wstring Text(int id) const
    {
        // Holds up to 127 characters and the terminator. For an empty control the zeroed buffer
        // gives an empty string, which the tests of disabled controls compare with.
        wchar_t text[128] = {};
        ::GetWindowTextW(Control(id), text, 128);
        return text;
    }
    // Reports the control's own enabled state, whether or not the page is visible.
    bool Enabled(int id) const { return ::IsWindowEnabled(Control(id)) != FALSE; }
    bool Checked(int id) const { return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Sent, not posted: the button's press, release and click notification are done when the call
    // returns, so a test can check the result on the next line.
    void Click(int id) { ::SendMessageW(Control(id), BM_CLICK, 0, 0); }
    // Presses the button, sends its repeat timer `ticks` times and releases it.
    void Hold(int id, int ticks)
    {
        // The point 5, 5 lies inside the button for both press and release, so the release counts
        // as a click too. The tests rely on that click not adding a step after a hold.
        const HWND button = Control(id);
        ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(5, 5)));
        // With 0 ticks this is a single short press, which still steps once because the press
        // itself steps.
        for (int tick = 0; tick < ticks; ++tick)
            ::SendMessageW(button, WM_TIMER, kButtonRepeatTimer, 0);
        ::SendMessageW(button, WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(5, 5)));
    }
    // The view, alone in a pane of one cell, made active and followed by the page.
    void Follow(View& view)
    {
        // The view is placed and made active first, because the sync reads whatever view is active
        // at that moment. The page is told directly here; the notification that does the same has
        // its own test.
        Arrange(m_pane, 1, 1, {&view});
        Activate(view);
        m_page.SyncFromActiveView();
    }
    // Keeps only the speed changes, in order, so that other calls the view records do not disturb
    // the comparison.
    static std::vector<std::string> SpeedCalls(const View& view)
    {
        std::vector<std::string> speeds;
        for (const std::string& call : view.cineCalls) {
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            if (call.rfind("speed ", 0) == 0)
                speeds.push_back(call);
        }
        return speeds;
    }

    CTouchModeCineTabDlg m_page;
    FakePane m_pane;
};

TEST_F(TouchCinePage, AViewOfManyFramesShowsItsFrameAndFrameRate)
{
    View view;
    // Frame numbers count from 0 and the text from 1: number 3 shows as "Frame 4 of 10", while the
    // slider runs from 0 to 9 and stands at 3. The interval is in milliseconds, so 40 gives 1000 /
    // 40 = 25.0 frames a second.
    view.frameCount = 10;
    view.frameNumber = 3;
    view.cineInterval = 40;
    Follow(view);
    for (const int id : kCineControls)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameTextId), L"Frame 4 of 10");
    EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameRateTextId), L"fps: 25.0");
    EXPECT_EQ(::SendMessageW(Control(CTouchModeCineTabDlg::kSliderId), TBM_GETRANGEMAX, 0, 0), 9);
    EXPECT_EQ(::SendMessageW(Control(CTouchModeCineTabDlg::kSliderId), TBM_GETPOS, 0, 0), 3);
    EXPECT_EQ(m_page.GetCurrentView(), static_cast<IFrameImageView*>(&view));
    // Looping is the view's mode: its switch carries the mark.
    EXPECT_TRUE(Checked(CTouchModeCineTabDlg::kLoopingId));
    EXPECT_FALSE(Checked(CTouchModeCineTabDlg::kSweepingId));
}

TEST_F(TouchCinePage, OneFrameAFusionViewOrNothingShownDisablesEveryControlAndEmptiesTheTexts)
{
    struct Case {
        const char* what;
        int frames;
        std::uint32_t kind;
        bool empty;
        bool imageView;
    };
    // Each row after the first has ten frames, so there it is the kind, the empty view or the
    // missing image view that disables the page, not the frame count.
    const Case cases[] = {
        {"one frame", 1, 0, false, true},
        {"fusion on an image view", 10, 75, false, true},
        {"fusion on an MPR view", 10, 147, false, true},
        {"nothing shown", 10, 0, true, true},
        {"no image view", 10, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A playable view comes first in each row, so the controls are known to be enabled and the
        // texts filled before the second view has to clear them. Without it a page that never
        // enabled anything would pass.
        View playable;
        playable.cineInterval = 100;
        Follow(playable);
        ASSERT_TRUE(Enabled(CTouchModeCineTabDlg::kForwardId));
        View view;
        view.frameCount = c.frames;
        view.kind = c.kind;
        view.empty = c.empty;
        view.imageView = c.imageView;
        Follow(view);
        for (const int id : kCineControls)
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameTextId), L"");
        EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameRateTextId), L"");
        // With nothing to play the slider goes back to the range maximum 1 and position 0, not to
        // the last view's values.
        EXPECT_EQ(::SendMessageW(Control(CTouchModeCineTabDlg::kSliderId), TBM_GETRANGEMAX, 0, 0), 1);
        EXPECT_EQ(::SendMessageW(Control(CTouchModeCineTabDlg::kSliderId), TBM_GETPOS, 0, 0), 0);
    }
}

TEST_F(TouchCinePage, HoldingFasterFromTenStepsByTwoAndAHalfAndStopsAtFifty)
{
    View view;
    view.cineInterval = 100; // 10 frames a second
    Follow(view);
    Hold(CTouchModeCineTabDlg::kFrameRateUpId, 20);
    std::vector<std::string> expected;
    // Sixteen rates, from 1000 / 12.5 = 80 and 1000 / 15 = 67 (rounded from 66.7) down to 1000 /
    // 50 = 20. Steps of 2.5 are exact in a double, so the loop reaches 50.0 itself. With the extra
    // step at the limit that makes 17 calls: the press and 16 of the 20 ticks.
    for (double rate = 12.5; rate <= 50.0; rate += 2.5)
        expected.push_back("speed " + std::to_string(std::lround(1000.0 / rate)));
    // The press steps once, each tick once more, up to 50; the step past it stays at 50 and ends
    // the repeat, so the later ticks and the release's click add nothing.
    expected.emplace_back("speed 20");
    EXPECT_EQ(SpeedCalls(view), expected);
    EXPECT_EQ(m_page.GetFrameRate(), 50.0);
    EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameRateTextId), L"fps: 50.0");
}

TEST_F(TouchCinePage, HoldingSlowerStopsAtZeroWhereTheViewHasNoInterval)
{
    View view;
    view.cineInterval = 100;
    Follow(view);
    Hold(CTouchModeCineTabDlg::kFrameRateDownId, 10);
    // From 10 the rates are 7.5, 5, 2.5 and 0, giving 1000 / 7.5 = 133, 200, 400 and then -1, as
    // no interval fits a rate of 0. The step past 0 repeats the -1 and ends the repeat: the press
    // and four of the ten ticks.
    EXPECT_EQ(SpeedCalls(view),
              (std::vector<std::string>{"speed 133", "speed 200", "speed 400", "speed -1", "speed -1"}));
    EXPECT_EQ(view.cineInterval, -1);
    EXPECT_EQ(m_page.GetFrameRate(), 0.0);
    EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameRateTextId), L"fps: 0.0");
    // The other button took each value: faster steps on from 0.
    Hold(CTouchModeCineTabDlg::kFrameRateUpId, 0);
    // One step up from 0 is 2.5 frames a second, so 1000 / 2.5 = 400.
    EXPECT_EQ(SpeedCalls(view).back(), "speed 400");
}

TEST_F(TouchCinePage, AViewWithoutIntervalShowsZeroFramesASecond)
{
    View view;
    // -1 stands for no interval. It must not go through the division, which would show a rate of
    // -1000.
    view.cineInterval = -1;
    Follow(view);
    EXPECT_EQ(m_page.GetFrameRate(), 0.0);
    EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameRateTextId), L"fps: 0.0");
}

TEST_F(TouchCinePage, ForwardOnFourCellsShowsOneAndStopBringsTheFourBack)
{
    View v1, v2, v3, v4;
    Arrange(m_pane, 2, 2, {&v1, &v2, &v3, &v4});
    Activate(v1);
    m_page.SyncFromActiveView();

    Click(CTouchModeCineTabDlg::kForwardId);
    // Starting the cine switches the pane to a single cell and lays it out once; the 2 by 2 grid
    // it had is kept in the page for Stop.
    EXPECT_EQ(m_pane.grids, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(m_pane.layouts, 1);
    EXPECT_TRUE(v1.cinePlaying);
    EXPECT_TRUE(v1.forward);
    EXPECT_EQ(m_page.GetSavedColumns(), 2);
    EXPECT_EQ(m_page.GetSavedRows(), 2);
    // Backward while forward plays turns it round and keeps the saved grid.
    Click(CTouchModeCineTabDlg::kBackwardId);
    EXPECT_FALSE(v1.forward);
    // The pane is at 1 by 1 by now, so saving the grid again on this click would lose the 2 by 2
    // that Stop has to restore.
    EXPECT_EQ(m_page.GetSavedColumns(), 2);

    Click(CTouchModeCineTabDlg::kStopId);
    EXPECT_FALSE(v1.cinePlaying);
    EXPECT_EQ(v1.cineCalls, (std::vector<std::string>{"forward", "backward", "stop 1"}));
    // The whole history of grids: one cell when the cine started, nothing for the change of
    // direction, and the saved grid on Stop.
    EXPECT_EQ(m_pane.grids, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
    EXPECT_EQ(m_pane.layouts, 2);
    // Stopping also has the frame synchronise the view that played, exactly once.
    EXPECT_EQ(m_frame.synchronised, (std::vector<View*>{&v1}));

    // Stop while nothing plays changes nothing.
    Click(CTouchModeCineTabDlg::kStopId);
    // Unchanged counts show that the second Stop neither set a grid, nor called the view, nor
    // synchronised again.
    EXPECT_EQ(m_pane.grids.size(), 2u);
    EXPECT_EQ(v1.cineCalls.size(), 3u);
    EXPECT_EQ(m_frame.synchronised.size(), 1u);
}

TEST_F(TouchCinePage, StopWithoutATouchFrameLetsGoOfTheView)
{
    View view;
    Follow(view);
    Click(CTouchModeCineTabDlg::kForwardId);
    ASSERT_TRUE(view.cinePlaying);
    // Takes away the main window, so the page finds no touch frame. StopCine is then called
    // directly, not through the button.
    m_application.m_pMainWnd = nullptr;
    m_page.StopCine();
    EXPECT_EQ(m_page.GetCurrentView(), nullptr);
    // The view is let go without being stopped, so it still plays and its record below holds only
    // the first "forward".
    EXPECT_TRUE(view.cinePlaying);
    // Without a view the buttons do nothing more.
    Click(CTouchModeCineTabDlg::kBackwardId);
    EXPECT_EQ(view.cineCalls, (std::vector<std::string>{"forward"}));
}

TEST_F(TouchCinePage, ForwardOnOneCellKeepsTheGrid)
{
    View view;
    Follow(view);
    Click(CTouchModeCineTabDlg::kForwardId);
    EXPECT_TRUE(view.cinePlaying);
    // A pane that already shows one cell needs neither a new grid nor a new layout.
    EXPECT_TRUE(m_pane.grids.empty());
    EXPECT_EQ(m_pane.layouts, 0);
}

TEST_F(TouchCinePage, LoopingAndSweepingMoveTheMarkAndReachTheOtherCellsImageViews)
{
    View v1, v2, v3, other;
    v1.cineInterval = 80;
    // The fourth cell holds no image view, so neither the mode nor the interval may reach it.
    other.imageView = false;
    Arrange(m_pane, 2, 2, {&v1, &v2, &v3, &other});
    Activate(v1);
    m_page.SyncFromActiveView();
    ASSERT_TRUE(Checked(CTouchModeCineTabDlg::kLoopingId));

    Click(CTouchModeCineTabDlg::kSweepingId);
    EXPECT_TRUE(Checked(CTouchModeCineTabDlg::kSweepingId));
    EXPECT_FALSE(Checked(CTouchModeCineTabDlg::kLoopingId));
    // Mode 1 is sweeping and mode 0 looping. The active view gets just the mode, since the
    // interval is its own already.
    EXPECT_EQ(v1.cineCalls, (std::vector<std::string>{"mode 1"}));
    // The other image cells take over both the new mode and the active view's interval of 80.
    for (View* cell : {&v2, &v3}) {
        EXPECT_EQ(cell->cineMode, 1);
        EXPECT_EQ(cell->cineInterval, 80);
    }
    EXPECT_TRUE(other.cineCalls.empty());

    Click(CTouchModeCineTabDlg::kLoopingId);
    EXPECT_TRUE(Checked(CTouchModeCineTabDlg::kLoopingId));
    EXPECT_FALSE(Checked(CTouchModeCineTabDlg::kSweepingId));
    EXPECT_EQ(v2.cineMode, 0);
    EXPECT_EQ(v3.cineMode, 0);
}

TEST_F(TouchCinePage, AViewThatSweepsMovesTheMarkToSweeping)
{
    View view;
    // The mark has to come from the view when the page follows it, with no click on the switch.
    view.cineMode = 1;
    Follow(view);
    EXPECT_TRUE(Checked(CTouchModeCineTabDlg::kSweepingId));
    EXPECT_FALSE(Checked(CTouchModeCineTabDlg::kLoopingId));
}

TEST_F(TouchCinePage, TheSliderMovesTheViewToItsFrame)
{
    View view;
    view.frameCount = 10;
    Follow(view);
    // Setting the position by message moves the thumb but does not notify the parent, so the
    // scroll message that a drag would send is sent by hand, with the slider's handle in its last
    // parameter. Position 6 is then frame number 6, both counted from 0.
    const HWND slider = Control(CTouchModeCineTabDlg::kSliderId);
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 6);
    ::SendMessageW(m_page.GetSafeHwnd(), WM_HSCROLL, static_cast<WPARAM>(MAKELONG(TB_THUMBTRACK, 6)),
                   reinterpret_cast<LPARAM>(slider));
    EXPECT_EQ(view.frameNumber, 6);
}

TEST_F(TouchCinePage, SubtractionResumesOnlyACineThatWasPlaying)
{
    struct Case {
        bool subtraction;
        bool playing;
        std::vector<std::string> calls;
    };
    // A playing cine is suspended and resumed; one that stood still is suspended but must not
    // start. Without subtraction the notification leaves the view alone even while it plays.
    const Case cases[] = {
        {true, true, {"suspend", "resume"}},
        {true, false, {"suspend"}},
        {false, true, {}},
    };
    for (const Case& c : cases) {
        View view;
        view.subtraction = c.subtraction;
        view.cinePlaying = c.playing;
        Follow(view);
        // The handler has run when this returns, so the view's calls can be compared at once.
        NotificationManagerHolder::Get().SendTo(m_page,
                                                static_cast<std::uint32_t>(NotificationCode::SubtractionChanged));
        EXPECT_EQ(view.cineCalls, c.calls) << c.subtraction << c.playing;
    }
}

TEST_F(TouchCinePage, TheActiveViewNotificationFollowsTheFrame)
{
    View view;
    view.frameNumber = 1;
    Arrange(m_pane, 1, 1, {&view});
    Activate(view);
    // There is no direct sync here, unlike in Follow: the notification alone must make the page
    // take the active view and fill its texts.
    NotificationManagerHolder::Get().SendTo(m_page, static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
    EXPECT_EQ(m_page.GetCurrentView(), static_cast<IFrameImageView*>(&view));
    EXPECT_EQ(Text(CTouchModeCineTabDlg::kFrameTextId), L"Frame 2 of 10");
}

TEST_F(TouchCinePage, TheControlsCarryTheirNamesTipsAndPictures)
{
    // FromHandlePermanent finds only window objects attached to a handle, so each of these
    // controls must have been attached by the page for its name to be read.
    for (const auto& [id, name] : {std::pair<int, const wchar_t*>{CTouchModeCineTabDlg::kBackwardId, L"IDC_BTN_REV"},
                                   {CTouchModeCineTabDlg::kFrameRateUpId, L"IDC_BTN_FPS_ADD"},
                                   {CTouchModeCineTabDlg::kSliderId, L"IDC_SLIDER_SLICES"},
                                   {CTouchModeCineTabDlg::kFrameRateTextId, L"IDC_STATIC_FPS"}})
        EXPECT_EQ(CWnd::FromHandlePermanent(Control(id))->GetControlName(), name);
    // The cast is unchecked and relies on the page attaching a CButtonEx to this control.
    auto* forward = static_cast<CButtonEx*>(CWnd::FromHandlePermanent(Control(CTouchModeCineTabDlg::kForwardId)));
    EXPECT_NE(forward->GetToolTip(), nullptr);
    // The slider's thumb is as long as nine tenths of its height.
    RECT client{};
    ::GetClientRect(Control(CTouchModeCineTabDlg::kSliderId), &client);
    // Without this style the slider control picks its thumb length itself and a length set by
    // message has no effect.
    EXPECT_NE(GetWindowLongPtrW(Control(CTouchModeCineTabDlg::kSliderId), GWL_STYLE) & TBS_FIXEDLENGTH, 0);
    // The product is cut to a whole number: a height of 25 gives 22, not 22.5.
    EXPECT_EQ(::SendMessageW(Control(CTouchModeCineTabDlg::kSliderId), TBM_GETTHUMBLENGTH, 0, 0),
              static_cast<LRESULT>(client.bottom * 0.9));
}

// Every picture the two pages load, for the light looks and for the dark look, is in the English
// pack.
TEST_F(TouchCinePage, TheEnglishPackHoldsThePagesPicturesForBothLooks)
{
    for (const int id : {438, 439, 435, 436, 440, 441, 680, 720, 681, 721, 679,
                         714, 678, 713, 674, 709, 675, 710, 676, 711, 677, 712}) {
        // A size of 0 by 0 without the default size flag loads the picture at its own size.
        auto* bitmap = static_cast<HBITMAP>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(id)),
                                                       IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        EXPECT_NE(bitmap, nullptr) << id;
        // Each loaded bitmap belongs to the caller, so it is freed before the next one is loaded.
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
}

// The placement, from control sizes and page sizes set in pixels and worked by hand.
TEST_F(TouchCinePage, PlacesTheControlsByTheSizesItIsGiven)
{
    struct Case {
        int width, height;
        SIZE button, check, slider, text;
        // backward, stop, forward, slider, frame text, looping, sweeping, slower, rate text, faster
        POINT expected[10];
    };
    // The rows not worked out below follow the same way. In the first case the slider is at 48 +
    // 40 + 48 = 136 and x = (240 - 200) / 2 = 20, its text 10 below it at 136 + 20 + 10 = 166, the
    // switches at 166 + 20 + 48 = 234. The rate text is centred on its buttons: 312 + (40 - 20) /
    // 2 = 322. In the second case the frame text's x is (201 - 50) / 2 = 75, cut from 75.5.
    const Case cases[] = {
        // m = (400 - 80 - 30 - 20 - 20 - 10) / 5 = 48; a = (240 - 180) / 4 = 15; b = (240 - 160) / 3 = 26;
        // c = (240 - 120 - 60) / 4 = 15; row 4 at 40 + 192 + 20 + 20 + 30 + 10 = 312.
        {240,
         400,
         {60, 40},
         {80, 30},
         {200, 20},
         {60, 20},
         {{15, 48},
          {90, 48},
          {165, 48},
          {20, 136},
          {90, 166},
          {26, 234},
          {132, 234},
          {15, 312},
          {90, 322},
          {165, 312}}},
        // m = (300 - 60 - 20 - 16 - 10 - 10) / 5 = 36 (truncated from 36.8); a = (201 - 150) / 4 = 12;
        // row 3 at 30 + 108 + 16 + 10 + 10 = 174 with b = (201 - 140) / 3 = 20; c = (201 - 100 - 50) / 4 = 12;
        // row 4 at 30 + 144 + 16 + 10 + 20 + 10 = 230.
        {201,
         300,
         {50, 30},
         {70, 20},
         {151, 16},
         {50, 10},
         {{12, 36},
          {74, 36},
          {136, 36},
          {25, 102},
          {75, 128},
          {20, 174},
          {110, 174},
          {12, 230},
          {74, 240},
          {136, 230}}},
    };
    // Must run in the same order as the expected points of a case, since both are read with the
    // same index.
    const int order[] = {CTouchModeCineTabDlg::kBackwardId,      CTouchModeCineTabDlg::kStopId,
                         CTouchModeCineTabDlg::kForwardId,       CTouchModeCineTabDlg::kSliderId,
                         CTouchModeCineTabDlg::kFrameTextId,     CTouchModeCineTabDlg::kLoopingId,
                         CTouchModeCineTabDlg::kSweepingId,      CTouchModeCineTabDlg::kFrameRateDownId,
                         CTouchModeCineTabDlg::kFrameRateTextId, CTouchModeCineTabDlg::kFrameRateUpId};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        m_page.MoveWindow(0, 0, c.width, c.height);
        // Each control goes to 0, 0 with its new size, so a correct position can come only from
        // the layout call that follows.
        const auto size = [&](int id, SIZE s) { ::MoveWindow(Control(id), 0, 0, s.cx, s.cy, FALSE); };
        for (const int id :
             {CTouchModeCineTabDlg::kBackwardId, CTouchModeCineTabDlg::kStopId, CTouchModeCineTabDlg::kForwardId,
              CTouchModeCineTabDlg::kFrameRateDownId, CTouchModeCineTabDlg::kFrameRateUpId})
            size(id, c.button);
        size(CTouchModeCineTabDlg::kLoopingId, c.check);
        size(CTouchModeCineTabDlg::kSweepingId, c.check);
        size(CTouchModeCineTabDlg::kSliderId, c.slider);
        size(CTouchModeCineTabDlg::kFrameTextId, c.text);
        size(CTouchModeCineTabDlg::kFrameRateTextId, c.text);
        // Called again because the controls got their sizes after the page was resized.
        m_page.LayoutControls();
        for (int k = 0; k < 10; ++k) {
            RECT rect{};
            ::GetWindowRect(Control(order[k]), &rect);
            // Window rectangles are in screen coordinates, while the expected points are relative
            // to the page.
            POINT corner{rect.left, rect.top};
            ::ScreenToClient(m_page.GetSafeHwnd(), &corner);
            EXPECT_EQ(corner.x, c.expected[k].x) << k;
            EXPECT_EQ(corner.y, c.expected[k].y) << k;
        }
    }
}

TEST_F(TouchCinePage, ATemplateWithoutTheSliderFailsThePage)
{
    using Builder = qvtest::DialogTemplateBuilder;
    // The template is otherwise complete, so the missing slider is the one thing that can make
    // creation fail for want of a control.
    Builder builder(DS_CONTROL | WS_CHILD, 0, 0, 150, 200, L"", 8, L"MS Shell Dlg");
    for (const int id : kCineControls) {
        if (id == CTouchModeCineTabDlg::kSliderId)
            continue;
        // The two texts become static controls (0x0082) and the rest buttons (0x0080), as the page
        // expects of each id.
        const bool text = id == CTouchModeCineTabDlg::kFrameTextId || id == CTouchModeCineTabDlg::kFrameRateTextId;
        builder.Add({Builder::ClassAtom(text ? 0x0082 : 0x0080), L"", static_cast<WORD>(id), 0, 5, 5, 40, 20});
    }
    // Kept as 32-bit words because a dialog template in memory has to be aligned to four bytes.
    const std::vector<std::uint32_t> bytes = builder.Build();
    CTouchModeCineTabDlg page;
    EXPECT_FALSE(page.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), &m_parent));
    // A failed creation must leave no window behind in the page object.
    EXPECT_EQ(page.GetSafeHwnd(), nullptr);
}

// Frame 7 of 24 shown: the slider's thumb stands 7/23 of the way along its channel, the label
// shows its text centred, and of the two mode switches the looping one, the view's mode, is drawn
// pressed until the sweeping one is chosen.
TEST_F(TouchCinePage, ThePageShowsTheFrameAndThePressedModeOnScreen)
{
    View view;
    view.frameCount = 24;
    view.frameNumber = 7;
    view.cineInterval = 40;
    Follow(view);
    m_page.ShowWindow(SW_SHOW);
    const HWND top = m_parent.GetSafeHwnd();
    // Paints the whole parent and then runs what is still queued; pixels read before this could
    // show an earlier state.
    const auto repaint = [top] {
        uitest::PaintWhole(top);
        qvtest::DrainQueue();
    };
    repaint();

    const HWND slider = Control(CTouchModeCineTabDlg::kSliderId);
    RECT channel{};
    ::SendMessageW(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // More than one pixel for each of the 23 steps between 24 frames, so the thumb's place can be
    // told from its neighbours'.
    ASSERT_GT(channel.right - channel.left, 23);
    // Multiplied before dividing, as 7 / 23 alone would be 0 in whole numbers. A channel 230 wide
    // puts the thumb 70 from its left end.
    const int thumbX = channel.left + (channel.right - channel.left) * 7 / 23;
    const int thumbY = (channel.top + channel.bottom) / 2;
    const COLORREF thumb = uitest::ClientPixel(top, slider, POINT{thumbX, thumbY});
    // Blue has to exceed red by more than 80 on the thumb, while the channel's ends must stay
    // below a difference of 40, so a faint tint passes as neither.
    EXPECT_GT(GetBValue(thumb), GetRValue(thumb) + 80) << std::hex << thumb << " is no blue thumb";
    // Where the thumb of frame 1 or of the last frame would be, the channel shows.
    for (const int x : {channel.left + 2, channel.right - 3}) {
        const COLORREF there = uitest::ClientPixel(top, slider, POINT{x, thumbY});
        EXPECT_LT(GetBValue(there), GetRValue(there) + 40) << x;
    }

    // The label's ink: centred in it, as wide as its text in its font.
    const HWND label = Control(CTouchModeCineTabDlg::kFrameTextId);
    ASSERT_EQ(Text(CTouchModeCineTabDlg::kFrameTextId), L"Frame 8 of 24");
    RECT labelRect{};
    ::GetClientRect(label, &labelRect);
    // The corner pixel lies outside the centred text and so gives the background colour; each
    // pixel that differs counts as ink.
    const COLORREF ground = uitest::ClientPixel(top, label, POINT{0, 0});
    // Started the wrong way round, so that a label without ink leaves right below left and fails
    // the check after the scan instead of giving a width.
    int left = labelRect.right;
    int right = -1;
    for (int y = 0; y < labelRect.bottom; ++y)
        for (int x = 0; x < labelRect.right; ++x)
            if (uitest::ClientPixel(top, label, POINT{x, y}) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "the label shows no text";
    const HDC dc = ::GetDC(label);
    // The text is measured in the label's own font; the font the context had is put back before
    // the context is released.
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, L"Frame 8 of 24", 13, &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    // The ink may differ from the measured extent by up to 2 pixels, because the extent includes
    // the blank edges of the first and last characters.
    EXPECT_NEAR(right - left + 1, extent.cx, 2);
    // Compares the blank margin on the left with the one on the right, labelRect.right - 1 being
    // the last column.
    EXPECT_NEAR(left, labelRect.right - 1 - right, 2) << "centred";

    // A point of each switch's face beside its glyph.
    const auto face = [&](int id) {
        RECT rect{};
        ::GetClientRect(Control(id), &rect);
        // Four pixels from the left at half height, read from the painted parent.
        return uitest::ClientPixel(top, Control(id), POINT{4, rect.bottom / 2});
    };
    const COLORREF pressed = face(CTouchModeCineTabDlg::kLoopingId);
    const COLORREF released = face(CTouchModeCineTabDlg::kSweepingId);
    // The two faces must differ, or finding the colours swapped below would prove nothing.
    EXPECT_NE(pressed, released);
    Click(CTouchModeCineTabDlg::kSweepingId);
    repaint();
    ASSERT_TRUE(Checked(CTouchModeCineTabDlg::kSweepingId));
    // After the click the colours change places exactly: sweeping shows what looping showed
    // before, and the other way round.
    EXPECT_EQ(face(CTouchModeCineTabDlg::kSweepingId), pressed);
    EXPECT_EQ(face(CTouchModeCineTabDlg::kLoopingId), released);

    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("touch-cine-page.png"), error)) << error;
}

}
