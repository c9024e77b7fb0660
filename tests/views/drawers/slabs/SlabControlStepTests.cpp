// The slab control's buttons on a real segment of a 20-slice series 1 mm apart: a click steps the
// thickness by one slice, switching the slab on with the default mode and off below two slices;
// a held button repeats on the repeat timer's ticks (700 ms after the press, then every 300 ms)
// until the mouse leaves it.
#include "tests/views/drawers/slabs/SlabControlScene.h"

#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/MessageQueue.h"
#include "views/drawers/CMouseDrawer.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <vector>

namespace slabcontroltest {
namespace {

using SlabsDrawer = SlabControlScene;

Json::Value JsonOf(views::CSlabsDrawer& control)
{
    Json::Value json;
    EXPECT_TRUE(control.WriteJson(json));
    return json;
}

// The thread's next timer as `action` leaves it: the time left to it, and the tick counts before
// the action and after the time left was read. A timer set during the action with an interval of
// E is left with E minus some of the time between the two counts.
struct TimerReading {
    ULONGLONG before = 0;
    DWORD left = 0;
    ULONGLONG after = 0;

    // The timer may have been set with `interval` (the counts are whole milliseconds).
    bool CouldBeSetWith(DWORD interval) const { return left <= interval && left + (after - before) + 1 >= interval; }
};

template <typename Action>
TimerReading ReadTimerAround(Action action)
{
    TimerReading reading;
    reading.before = ::GetTickCount64();
    action();
    reading.left = platform::CurrentQueue().MillisecondsToNextTimer();
    reading.after = ::GetTickCount64();
    return reading;
}

TEST_F(SlabsDrawer, PlusSwitchesTheSlabOnWithTheDefaultModeAndMinusSwitchesItOffAgain)
{
    ASSERT_EQ(a.segment->GetMinSlabThickness(), kMinimum);
    ASSERT_EQ(a.segment->GetMaxSlabThickness(), kMaximum);
    ASSERT_EQ(Mode(), 0);
    Json::Value json = JsonOf(*control);
    EXPECT_EQ(json["thickness"].asString(), "Slab: off");
    EXPECT_EQ(json["mode"].asString(), "");
    EXPECT_FALSE(json["minusButton"]["enabled"].asBool());
    EXPECT_TRUE(json["plusButton"]["enabled"].asBool());
    EXPECT_FALSE(json.isMember("dropDownButton"));

    Click(CentreOf(control->GetPlusRect()));
    EXPECT_EQ(Mode(), a.segment->GetDefaultSlabMode());
    EXPECT_NE(Mode(), 0);
    EXPECT_DOUBLE_EQ(Thickness(), 2.0);
    Paint(*a.view);
    json = JsonOf(*control);
    EXPECT_EQ(json["thickness"].asString(), "Slab: 2.0 mm");
    EXPECT_EQ(json["mode"].asString(), "MIP");
    EXPECT_TRUE(json["minusButton"]["enabled"].asBool());
    EXPECT_TRUE(json["dropDownButton"]["enabled"].asBool());

    Click(CentreOf(control->GetMinusRect()));
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(Thickness(), -1.0);
    Paint(*a.view);
    json = JsonOf(*control);
    EXPECT_EQ(json["thickness"].asString(), "Slab: off");
    EXPECT_EQ(json["mode"].asString(), "");
    EXPECT_FALSE(json.isMember("dropDownButton"));
}

TEST_F(SlabsDrawer, AtTheMaximumThePlusButtonIsDisabledAndSwallowsTheClick)
{
    // One step below the maximum the plus button under the cursor is hot, in the full text
    // colour (white); at the maximum it stays tinted a quarter of the way to the black shadow.
    struct Case {
        double thickness;
        bool enabled;
        COLORREF corner;
    };
    const Case cases[] = {{kMaximum - 1.0, true, 0xFFFFFF}, {kMaximum, false, 0xC0C0C0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        a.segment->SetSlab(1, c.thickness, false);
        Paint(*a.view);
        PutCursor(CentreOf(control->GetPlusRect()));
        Paint(*a.view);
        EXPECT_EQ(control->IsPlusEnabled(), c.enabled);
        EXPECT_EQ(control->GetHotElement(), c.enabled ? '+' : 0);
        const RECT& origin = control->GetDrawerRect();
        const RECT& plus = control->GetPlusRect();
        EXPECT_EQ(PixelAt(POINT{origin.left + plus.left, origin.top + plus.top}), c.corner);
    }
    SaveWhenAsked("slab-control-at-the-maximum.png");

    ASSERT_FALSE(CRect(control->GetPlusRect()).IsRectEmpty());
    EXPECT_FALSE(control->IsPlusEnabled());
    EXPECT_TRUE(control->IsMinusEnabled());
    const POINT plus = CentreOf(control->GetPlusRect());
    PutCursor(plus);
    EXPECT_EQ(control->OnLButtonDown(MK_LBUTTON, plus), views::MOUSE_HANDLED);
    EXPECT_EQ(control->GetRepeatTimer(), 0u);
    EXPECT_EQ(control->OnLButtonUp(0, plus), 0u);
    EXPECT_DOUBLE_EQ(Thickness(), kMaximum);
    EXPECT_EQ(Mode(), 1);
}

TEST_F(SlabsDrawer, APressWithAnotherButtonHeldIsNotTheControls)
{
    const POINT plus = CentreOf(control->GetPlusRect());
    for (const UINT other : {MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1, MK_XBUTTON2}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(control->OnLButtonDown(MK_LBUTTON | other, plus), 0u);
        EXPECT_EQ(control->GetPressedElement(), 0);
        EXPECT_EQ(control->GetRepeatTimer(), 0u);
    }
}

TEST_F(SlabsDrawer, AHeldButtonStepsOnEachTickAndTheReleaseAddsNone)
{
    const POINT plus = CentreOf(control->GetPlusRect());
    // The thread timer is set for 700 ms at the press, then for 300 ms at each tick.
    const TimerReading pressed = ReadTimerAround([&] { Press(plus); });
    const UINT_PTR timer = control->GetRepeatTimer();
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(Mode(), 0) << "no step before the first tick";
    EXPECT_TRUE(pressed.CouldBeSetWith(700)) << pressed.left << " ms left";
    const std::vector<double> expected{2.0, 3.0, 4.0};
    for (const double thickness : expected) {
        const TimerReading ticked = ReadTimerAround([&] { Tick(); });
        EXPECT_TRUE(ticked.CouldBeSetWith(300)) << ticked.left << " ms left";
        EXPECT_DOUBLE_EQ(Thickness(), thickness);
        // The timer runs on under its id, and the cursor stays on the button.
        EXPECT_EQ(control->GetRepeatTimer(), timer);
        EXPECT_EQ(control->GetHotElement(), '+');
    }
    Release(CentreOf(control->GetPlusRect()));
    EXPECT_DOUBLE_EQ(Thickness(), 4.0);
    EXPECT_EQ(control->GetRepeatTimer(), 0u);
    EXPECT_EQ(control->GetPressedElement(), 0);
    // A tick of the killed timer changes nothing.
    CBaseView::DrawerRepeatTimerProc(nullptr, WM_TIMER, timer, 0);
    EXPECT_EQ(control->OnTimer(timer), 0u);
    EXPECT_DOUBLE_EQ(Thickness(), 4.0);
}

TEST_F(SlabsDrawer, MovingOffTheHeldButtonStopsItsStepsForGood)
{
    struct Case {
        const char* name;
        int ticksBeforeLeaving;
        double afterRelease; // thickness, -1 for off
    };
    const Case cases[] = {
        {"left and came back before the first tick: the release steps once", 0, 2.0},
        {"left after a step: the release adds none", 1, 2.0},
        {"left after two steps", 2, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.segment->SetSlab(0, -1.0, false);
        Paint(*a.view);
        const POINT plus = CentreOf(control->GetPlusRect());
        Press(plus);
        for (int tick = 0; tick < c.ticksBeforeLeaving; ++tick)
            Tick();
        const double before = Thickness();
        const UINT_PTR timer = control->GetRepeatTimer();
        Move(POINT{plus.x, plus.y + 60}, MK_LBUTTON);
        EXPECT_EQ(control->GetRepeatTimer(), 0u);
        EXPECT_EQ(control->GetHotElement(), 0);
        // The old timer's ticks reach the control no more.
        EXPECT_EQ(control->OnTimer(timer), 0u);
        const POINT back = CentreOf(control->GetPlusRect());
        Move(back, MK_LBUTTON);
        EXPECT_EQ(control->GetHotElement(), '+');
        EXPECT_EQ(control->GetRepeatTimer(), 0u) << "coming back does not restart the steps";
        EXPECT_DOUBLE_EQ(Thickness(), before);
        Release(back);
        EXPECT_DOUBLE_EQ(Thickness(), c.afterRelease);
    }
}

// Rebuilding the view's drawers deletes the control while its button is held: its thread timer
// goes with it, and a late tick of that id reaches nothing (the sanitizers would tell).
TEST_F(SlabsDrawer, AControlDeletedWhileItsButtonIsHeldTakesItsTimerAlong)
{
    const double before = Thickness();
    Press(CentreOf(control->GetPlusRect()));
    const UINT_PTR timer = control->GetRepeatTimer();
    ASSERT_NE(timer, 0u);
    a.view->OnRebuildDrawersNotification(0, 0);
    control = SlabControlOf(*a.view);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetRepeatTimer(), 0u);
    // No thread timer of that id is left to kill.
    EXPECT_EQ(::KillTimer(nullptr, timer), FALSE);
    a.view->SetCurrentView();
    CBaseView::DrawerRepeatTimerProc(nullptr, WM_TIMER, timer, 0);
    EXPECT_EQ(Mode(), 0);
    EXPECT_DOUBLE_EQ(Thickness(), before);
}

TEST_F(SlabsDrawer, TheMouseLeavingTheViewEndsThePressAndTheHotButton)
{
    const POINT plus = CentreOf(control->GetPlusRect());
    Press(plus);
    ASSERT_NE(control->GetRepeatTimer(), 0u);
    EXPECT_EQ(control->OnMouseLeave(), views::MOUSE_HANDLED | views::MOUSE_REDRAW);
    EXPECT_EQ(control->GetRepeatTimer(), 0u);
    EXPECT_EQ(control->GetPressedElement(), 0);
    EXPECT_FALSE(control->IsHot());
    EXPECT_EQ(control->OnMouseLeave(), 0u);
    Release(plus);
    EXPECT_EQ(Mode(), 0) << "a release without its press steps nothing";
}

TEST_F(SlabsDrawer, ADoubleClickOnAButtonStepsOnceAndHoldsNothing)
{
    const POINT plus = CentreOf(control->GetPlusRect());
    PutCursor(plus);
    // The double click is a press and a release in one: a short click.
    const UINT bits = control->OnLButtonDblClk(MK_LBUTTON, plus);
    EXPECT_NE(bits & views::MOUSE_HANDLED, 0u);
    EXPECT_DOUBLE_EQ(Thickness(), 2.0);
    EXPECT_EQ(control->GetRepeatTimer(), 0u);
}

TEST_F(SlabsDrawer, ANonFiniteThicknessShowsTheOffLine)
{
    a.segment->SetSlab(1, std::nan(""), false);
    ASSERT_TRUE(std::isnan(a.segment->GetSlabThickness()));
    const views::CSlabsDrawer::Texts texts = views::CSlabsDrawer::BuildTexts(a.view);
    EXPECT_EQ(texts.thickness, L"Slab: off");
    EXPECT_EQ(texts.mode, L"");
    Paint(*a.view);
    EXPECT_FALSE(control->IsMinusEnabled());
    EXPECT_TRUE(control->IsPlusEnabled());
}

TEST_F(SlabsDrawer, ViewsWithoutASlabToChangeShowNothing)
{
    EXPECT_TRUE(views::CSlabsDrawer::BuildTexts(nullptr).thickness.empty());
    views::CSlabsDrawer detached;
    RECT size{1, 1, 1, 1};
    detached.MeasureText(size, nullptr);
    EXPECT_TRUE(CRect(size).IsRectNull());
    EXPECT_EQ(detached.GetCacheKey(), L"");
    EXPECT_EQ(detached.DoAction('+', POINT{0, 0}), 0u);
    Json::Value json;
    EXPECT_TRUE(detached.WriteJson(json));
    EXPECT_EQ(json["thickness"].asString(), "");
}

// A second view shows the series through a segment of its own in the first segment's update
// group: each step of the control reaches it too.
TEST_F(SlabsDrawer, ASecondViewOfTheGroupFollowsEachStep)
{
    crossreferencetest::ShownSeries second;
    ASSERT_TRUE(ShowInPane(second, a.images, kPaneSize, 5));
    CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(
        manager->PinView(second.pane->GetView(0), PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment));
    CSegment* pinned = second.view->GetSegment();
    ASSERT_NE(pinned, nullptr);
    ASSERT_NE(pinned, a.segment);
    constexpr std::int32_t kGroup = 3;
    for (CSegment* member : {a.segment, pinned}) {
        member->SetGroupIndex(kGroup);
        member->SetGroupFlag(1);
    }
    views::CSlabsDrawer* follower = SlabControlOf(*second.view);
    ASSERT_NE(follower, nullptr);

    const std::vector<double> steps{2.0, 3.0, 4.0};
    for (const double thickness : steps) {
        SCOPED_TRACE(thickness);
        Click(CentreOf(control->GetPlusRect()));
        EXPECT_DOUBLE_EQ(pinned->GetSlabThickness(), thickness);
        EXPECT_EQ(pinned->GetSlabMode(), Mode());
        wchar_t expected[64];
        std::swprintf(expected, std::size(expected), L"Slab: %.1f mm", thickness);
        EXPECT_EQ(views::CSlabsDrawer::BuildTexts(second.view).thickness, expected);
    }
    Click(CentreOf(control->GetMinusRect()));
    EXPECT_DOUBLE_EQ(pinned->GetSlabThickness(), 3.0);
}

}
}
