// The slab control's buttons on a real segment of a 20-slice series 1 mm apart: a click steps the
// thickness by one slice, switching the slab on with the default mode and off below two slices;
// a held button repeats on the repeat timer's ticks until the mouse leaves it.
#include "tests/views/drawers/slabs/SlabControlScene.h"

#include "views/drawers/CMouseDrawer.h"

#include <cmath>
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
    a.segment->SetSlab(1, kMaximum, false);
    Paint(*a.view);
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
    Press(plus);
    const UINT_PTR timer = control->GetRepeatTimer();
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(Mode(), 0) << "no step before the first tick";
    const std::vector<double> expected{2.0, 3.0, 4.0};
    for (const double thickness : expected) {
        Tick();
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

}
}
