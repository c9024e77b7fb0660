// The cine page over real image views: its controls follow the active view's frames, speed and
// mode at the idle pass after a read of the view; the typed and spun speeds go to the view at
// once; the slider moves the view's frame; a playing cine starts over when the view's data
// changes; the panel makes it under both identifiers and the frames refresh it through the
// panel's services.
#include "tests/toolspanel/pages/CineTabScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/ui/controls/ControlPixels.h"
#include "toolspanel/ToolsPanelImplementation.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "tests/frames/fakes/FakeView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using cinetest::CineTabScene;
using cinetest::ShownView;
using P = CToolsCineTab;

// The tests put phantom images in views, make one active, build the page with MakePage and compare
// its texts, check marks and getters with the view's state. A change made straight on a view
// reaches the page only when something makes it read again, such as Refresh, a notification or the
// panel's service, so the order is change, read, compare. The view keeps a period in milliseconds
// and the page shows frames per second: 40 ms reads as 25.0, and a period of -1 reads as 0.0.
// Tests that run a table of cases destroy the page after each case, while the view lives on and
// carries its state into the next.
class CineTab : public CineTabScene {};

TEST_F(CineTab, AMultiFrameImageEnablesEveryControlWithTheFramesOnTheSlider)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    // 80 ms per frame: 12.5 frames per second.
    shown->view.SetCineSpeed(80);
    // The speed is set before the page exists, so the page's first read already finds it and no
    // Refresh is needed.
    Activate(shown);
    ASSERT_TRUE(MakePage());

    for (const int id : kControls) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsEnabled(id));
    }
    CSliderCtrl& slider = static_cast<CSliderCtrl&>(Control(P::kSliderId));
    EXPECT_EQ(slider.GetRangeMin(), 0);
    // Frames count from 0 on the slider and from 1 in the text: ten frames give the range 0 to 9,
    // and frame 0 reads 1/10.
    EXPECT_EQ(slider.GetRangeMax(), kFrames - 1);
    EXPECT_EQ(slider.GetPos(), 0);
    EXPECT_EQ(TextOf(P::kPositionTextId), L"1/10");
    EXPECT_EQ(TextOf(P::kSpeedEditId), L"12.5");
    EXPECT_TRUE(IsChecked(P::kLoopingId));
    EXPECT_FALSE(IsChecked(P::kSweepingId));
    std::wstring caption;
    m_page->GetWindowText(caption);
    EXPECT_EQ(caption, L"Cine");
    // RDW_UPDATENOW paints the host and its children before the call returns, so the saved picture
    // doesn't miss paints that are still pending.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "cine-page.png");
}

// The play and stop buttons draw in dark blue ink in the light looks and in light grey in the dark
// one, whose pictures are the strips after the light ones.
TEST_F(CineTab, ThePlayAndStopButtonsShowTheLooksPicturesAndFollowALookChange)
{
    const COLORREF lightInk = RGB(31, 61, 115);
    const COLORREF darkInk = RGB(217, 217, 217);
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    const int look = Settings::GetApplicationLook();
    // The first round expects the light ink, so the test must not start in the dark look.
    ASSERT_NE(look, frames::kDarkLook);
    const auto inkPixels = [this](int id, COLORREF ink) {
        return cinetest::InkPixels(m_host.GetSafeHwnd(), Control(id).GetSafeHwnd(), ink);
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark look" : "light look");
        // The same page stays open across both rounds: its buttons have to swap their pictures
        // when the look changes, not merely pick the right ones when made.
        if (dark)
            cinetest::ChooseDarkLook();
        for (const int id : {P::kForwardId, P::kBackwardId, P::kStopId}) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(IsEnabled(id)) << "a disabled button shows the grey copy of its picture";
            // Each look is checked both ways, its own ink present and the other's absent, so a
            // button that kept its old picture fails on both counts.
            EXPECT_GT(inkPixels(id, dark ? darkInk : lightInk), 0);
            EXPECT_EQ(inkPixels(id, dark ? lightInk : darkInk), 0);
        }
    }
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "cine-page-dark.png");
    // The look is a setting of the application and not of the page, so a dark look left behind
    // could reach tests that run later in the same process.
    Settings::SetApplicationLook(look);
}

TEST_F(CineTab, ASingleFrameImageOrNoImageViewDisablesEveryControlAndEmptiesTheSpeed)
{
    ShownView* frames = ShowPhantom();
    ShownView* single = ShowCtSmall();
    ASSERT_TRUE(frames && single);
    framestest::FakeView notAnImageView;
    const struct {
        const char* what;
        IFrameView* active;
        // A single image still has a position, 1/1, while without an image view the text is empty.
        const wchar_t* position;
    } cases[] = {
        {"CT_small, one frame", &single->view, L"1/1"},
        {"no active view", nullptr, L""},
        {"a view that is no image view", &notAnImageView, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the multi-frame view with its controls enabled, so the disabled
        // state below comes from the change of view and not from how the page was made.
        Activate(frames);
        ASSERT_TRUE(MakePage());
        ASSERT_TRUE(IsEnabled(P::kForwardId));
        // The active view is set directly because two of the cases, null and the fake view, have
        // no ShownView to hand to Activate.
        m_frame->activeView = c.active;
        Refresh();
        for (const int id : kControls) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(IsEnabled(id));
        }
        EXPECT_EQ(TextOf(P::kSpeedEditId), L"");
        EXPECT_EQ(TextOf(P::kPositionTextId), c.position);
        m_page->DestroyWindow();
    }
}

TEST_F(CineTab, TheDefaultTimingShowsZeroAndTypingZeroGivesItBack)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    shown->view.SetCineSpeed(-1);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(TextOf(P::kSpeedEditId), L"0.0");

    shown->view.SetCineSpeed(100);
    Refresh();
    EXPECT_EQ(TextOf(P::kSpeedEditId), L"10.0");
    TypeSpeed(L"0");
    // A valid number stays as it was typed: "0" is not rewritten to "0.0", the form that a read of
    // the view gives.
    EXPECT_EQ(TextOf(P::kSpeedEditId), L"0");
    // Zero frames per second has no period, as 1000 / 0 is undefined, so it goes to the view as
    // -1.
    EXPECT_EQ(PeriodOf(shown->view), -1.0);
    EXPECT_EQ(m_page->GetSpeed(), 0.0);
}

TEST_F(CineTab, TypedSpeedsAreKeptWithinTheRangeAndMalformedTextsAreRewritten)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    Activate(shown);
    // A typed speed takes effect while it is being typed. For "75" the second digit passes the
    // limit of 50, so the text becomes "50.0" and the period 1000 / 50 = 20 ms. For "20x" the
    // number before the letter survives, giving 20.0 and 50 ms. A lone "." also leaves -1 but is
    // not rewritten, so that a fraction can still be typed after it.
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
        double period; // of the view afterwards, ms
    } cases[] = {
        {L"75", L"50.0", 20.0},                         // "7" plays at 7 frames per second, "75" at the most there is
        {L"12.5", L"12.5", 80.0}, {L"-", L"0.0", -1.0}, // the sign alone is no number: the view's own timing
        {L"abc", L"0.0", -1.0},   {L"20x", L"20.0", 50.0}, // a number with more after it
        {L".", L".", -1.0},                                // a number begun
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.typed, c.typed + std::wcslen(c.typed)));
        // 40 ms, shown as 25.0, is the result of no case in the table, so what is found afterwards
        // must come from the typing.
        shown->view.SetCineSpeed(40);
        ASSERT_TRUE(MakePage());
        ASSERT_EQ(TextOf(P::kSpeedEditId), L"25.0");
        TypeSpeed(c.typed);
        EXPECT_EQ(TextOf(P::kSpeedEditId), c.shown);
        EXPECT_EQ(PeriodOf(shown->view), c.period);
        m_page->DestroyWindow();
    }
}

TEST_F(CineTab, TextTheUserDidNotTypeChangesNoSpeed)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    shown->view.SetCineSpeed(40);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    // The edit does not have the focus: the text is the program's, not a speed to apply.
    Control(P::kSliderId).SetFocus();
    Control(P::kSpeedEditId).SetWindowText(L"5");
    // Had the text been applied, the period would be 1000 / 5 = 200 ms.
    EXPECT_EQ(PeriodOf(shown->view), 40.0);
    EXPECT_EQ(m_page->GetSpeed(), 25.0);
}

TEST_F(CineTab, OneSpinClickMovesTheTypedSpeedToItsHalfThenOneHalfStep)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    Activate(shown);
    // The speed first goes to the nearest half, then moves by 0.5 and stays within 0 to 50. From
    // 12.3 the nearest half is 12.5, so up gives 13.0 and down gives 12.0. From 0.2 it is 0.0,
    // where a further step down is held, and the period becomes -1.
    const struct {
        const char* what;
        const wchar_t* typed;
        bool upper;
        const wchar_t* shown;
        double period;
    } cases[] = {
        {"up from 12.3", L"12.3", true, L"13.0", 1000.0 / 13.0},
        {"down from 12.3", L"12.3", false, L"12.0", 1000.0 / 12.0},
        {"down from 0.2 stays at 0", L"0.2", false, L"0.0", -1.0},
        {"up from 50 stays at 50", L"50", true, L"50.0", 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MakePage());
        TypeSpeed(c.typed);
        CRect spin;
        Control(P::kSpinId).GetWindowRect(&spin);
        // The upper arrow is hit just inside the top edge and the lower one just inside the bottom
        // edge. A rectangle's bottom lies one past its last row, hence the larger offset there.
        qvtest::ClickOnScreen(POINT{spin.CenterPoint().x, c.upper ? spin.top + 2 : spin.bottom - 3});
        EXPECT_EQ(TextOf(P::kSpeedEditId), c.shown);
        EXPECT_DOUBLE_EQ(PeriodOf(shown->view), c.period);
        m_page->DestroyWindow();
    }
}

TEST_F(CineTab, DraggingTheSliderShowsEachFrameInTheView)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    CWnd& slider = Control(P::kSliderId);
    CRect thumb;
    CRect channel;
    // Both rectangles come in the slider's client coordinates, so the points made from them go
    // through ClientToScreen before they are used as mouse input.
    slider.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    slider.SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    POINT press = thumb.CenterPoint();
    slider.ClientToScreen(&press);
    // The pixel is read before the drag, to be compared at the end with the same spot after the
    // view has drawn another frame.
    const COLORREF first = qvtest::ScreenPixel(shown->view.GetSafeHwnd(), POINT{48, 48});

    // Each mouse event is followed by a pump of the messages, so that the slider and the page have
    // handled it before the next check.
    const auto mouse = [](platform::InputKind kind, POINT at) {
        platform::InputRecord record;
        record.kind = kind;
        record.point = at;
        record.button = platform::MouseButton::Left;
        platform::DeliverInput(record);
        qvtest::PumpDialogInput();
    };
    mouse(platform::InputKind::ButtonDown, press);
    // Position 7 of 0 ... 9 along the channel, less the thumb's width at its ends.
    const int room = channel.Width() - thumb.Width();
    // The thumb's centre travels from half a thumb inside the left end to half a thumb inside the
    // right. With a channel 200 wide starting at 0 and a thumb of 20, room is 180 and position 7
    // lies at 10 + 140 = 150. The multiplication comes first because 7 / 9 in integers is 0.
    POINT seven{channel.left + thumb.Width() / 2 + room * 7 / 9, thumb.CenterPoint().y};
    slider.ClientToScreen(&seven);
    mouse(platform::InputKind::MouseMove, seven);
    // The view follows while the thumb is still held.
    EXPECT_EQ(static_cast<const CImageView&>(shown->view).GetCurrentFrame(), 7);
    mouse(platform::InputKind::ButtonUp, seven);
    EXPECT_EQ(static_cast<const CImageView&>(shown->view).GetCurrentFrame(), 7);
    // The position text is written at the idle pass, which the test calls by hand. Frame 7 then
    // reads 8/10.
    m_page->OnIdleUpdate();
    EXPECT_EQ(m_page->GetCurrentFrame(), 7);
    EXPECT_EQ(TextOf(P::kPositionTextId), L"8/10");
    // This paints the view at once if a repaint is pending, as the pixel would otherwise still be
    // the old frame's.
    shown->view.UpdateWindow();
    EXPECT_NE(qvtest::ScreenPixel(shown->view.GetSafeHwnd(), POINT{48, 48}), first) << "frame 7 on the screen";
}

TEST_F(CineTab, AModeChangedByTheFrameShowsOnlyAtTheNextReadOfTheView)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    ASSERT_TRUE(IsChecked(P::kLoopingId));

    // Another page's command: the view sweeps, the page has not looked yet.
    m_frame->SendMessage(WM_COMMAND, ID_CINE_SWEEPING, 0);
    ASSERT_EQ(shown->view.GetCineMode(), 1);
    // The idle pass only carries what the page last read into the controls. It doesn't ask the
    // view, so the old mode stays checked until Refresh.
    m_page->OnIdleUpdate();
    EXPECT_TRUE(IsChecked(P::kLoopingId));
    EXPECT_FALSE(IsChecked(P::kSweepingId));

    Refresh();
    EXPECT_FALSE(IsChecked(P::kLoopingId));
    EXPECT_TRUE(IsChecked(P::kSweepingId));

    // The page's own button sends the command and reads the view after it.
    qvtest::ClickWindow(Control(P::kLoopingId).GetSafeHwnd());
    EXPECT_EQ(shown->view.GetCineMode(), 0);
    // No Refresh is needed here: the click has already made the page read the view, and the idle
    // pass just shows the result.
    m_page->OnIdleUpdate();
    EXPECT_TRUE(IsChecked(P::kLoopingId));
    EXPECT_FALSE(IsChecked(P::kSweepingId));
    EXPECT_EQ(::GetFocus(), shown->view.GetSafeHwnd()) << "the keys go back to the view";
}

TEST_F(CineTab, ChangedDataRestartsAPlayingRegisteredCineOnce)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    Activate(shown);
    enum class Cine { Playing, PlayingButHeld, Stopped };
    const struct {
        const char* what;
        Cine cine;
        int restarts;
    } cases[] = {
        {"playing and registered with the cine threads", Cine::Playing, 1},
        {"playing but waiting for its data", Cine::PlayingButHeld, 0},
        {"stopped", Cine::Stopped, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The view is shared by the cases, so each begins by stopping whatever the one before left
        // playing.
        shown->view.StopCine(false);
        if (c.cine != Cine::Stopped)
            shown->view.PlayCineForward(false);
        // The cine still counts as playing after this, so IsCinePlaying can't tell this case from
        // the first. Only the registration differs, and that decides whether a restart happens.
        if (c.cine == Cine::PlayingButHeld)
            shown->view.UnregisterFromCineThreads(false);
        ASSERT_EQ(shown->view.IsCinePlaying(), c.cine != Cine::Stopped);
        ASSERT_TRUE(MakePage());
        // The records are cleared after the page is made, so that only the effect of the
        // notification is counted.
        shown->view.suspended.clear();
        shown->view.resumed = 0;
        NotificationManagerHolder::Get().SendTo(*m_page,
                                                static_cast<std::uint32_t>(NotificationCode::SubtractionChanged));
        // One restart means a single suspend with the value true and a single resume. With zero
        // restarts the expected list is empty, so a suspend of either kind would fail.
        EXPECT_EQ(shown->view.suspended, std::vector<bool>(c.restarts, true)) << "suspended with its clock reset";
        EXPECT_EQ(shown->view.resumed, c.restarts);
        m_page->DestroyWindow();
    }
}

TEST_F(CineTab, TheViewsChangedAndTheSegmentOfTheViewMakeThePageReadAgain)
{
    ShownView* shown = ShowPhantom();
    // Four frames instead of kFrames let the frame count tell which of the two views the page has
    // read.
    ShownView* other = ShowPhantom(4);
    ASSERT_TRUE(shown && other);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    ASSERT_EQ(m_page->GetFrameCount(), kFrames);

    Activate(other);
    // Another segment's images changed: nothing to read for this page's view.
    NotificationManagerHolder::Get().SendTo(*m_page, static_cast<std::uint32_t>(NotificationCode::SegmentImagesChanged),
                                            reinterpret_cast<UINT_PTR>(&other->segment));
    EXPECT_EQ(m_page->GetFrameCount(), kFrames);
    // Activating the other view did not reach the page by itself. This notification makes it take
    // up the new view, and from then on that view's segment is the one it listens for.
    NotificationManagerHolder::Get().SendTo(*m_page, static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
    EXPECT_EQ(m_page->GetFrameCount(), 4);
    EXPECT_EQ(m_page->GetView(), &other->view);

    other->view.GoToFrame(2);
    // The same message with the same segment as before now causes a read, because the page holds
    // the view of that segment.
    NotificationManagerHolder::Get().SendTo(*m_page, static_cast<std::uint32_t>(NotificationCode::SegmentImagesChanged),
                                            reinterpret_cast<UINT_PTR>(&other->segment));
    EXPECT_EQ(m_page->GetCurrentFrame(), 2);
}

TEST_F(CineTab, AViewThatIsNoLongerActiveIsLeftAlone)
{
    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    shown->view.SetCineSpeed(40);
    Activate(shown);
    ASSERT_TRUE(MakePage());
    // The page still holds the view, but the frame's active view has gone (the view may be gone
    // with it): the speed typed now reaches no view.
    m_frame->activeView = nullptr;
    TypeSpeed(L"5");
    EXPECT_EQ(PeriodOf(shown->view), 40.0);
}

TEST_F(CineTab, ThePanelMakesBothCineSubDialogsAndTheFramesRefreshThem)
{
    toolspanel::RegisterCineTab();
    for (const int identifier : {toolspanel::kCine1SubDialog, toolspanel::kCine2SubDialog}) {
        SCOPED_TRACE(identifier);
        const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(identifier);
        ASSERT_TRUE(maker);
        const std::unique_ptr<CToolsRollUpSubDialog> made = maker(identifier);
        ASSERT_NE(dynamic_cast<CToolsCineTab*>(made.get()), nullptr);
        EXPECT_EQ(made->GetIdentifier(), identifier);
        EXPECT_EQ(made->GetName(), identifier == toolspanel::kCine2SubDialog ? "Cine2" : "Cine1");
        // The maker is taken out again for each identifier, so the registration doesn't outlast
        // the loop.
        toolspanel::UnregisterSubDialogMaker(identifier);
    }

    ShownView* shown = ShowPhantom();
    ASSERT_TRUE(shown);
    shown->view.SetCineSpeed(40);
    Activate(shown);
    ASSERT_TRUE(MakePage(toolspanel::kCine2SubDialog));
    toolspanel::ToolsPanelImplementation panel;
    // The panel's service gives back the page itself for a cine page and null for another window,
    // here the host.
    ASSERT_EQ(panel.AsCineTab(*m_page), m_page.get());
    EXPECT_EQ(panel.AsCineTab(m_host), nullptr);

    shown->view.SetCineSpeed(200);
    panel.RefreshCineTab(*m_page);
    // The refresh reads the view at once, 1000 / 200 = 5.0, while the edit's text follows at the
    // idle pass.
    EXPECT_EQ(m_page->GetSpeed(), 5.0);
    m_page->OnIdleUpdate();
    EXPECT_EQ(TextOf(P::kSpeedEditId), L"5.0");
}

}
