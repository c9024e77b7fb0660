// The stack slider under the mouse on a real image view and segment of a 12-slice series: the
// knob's hover, press and release answers, the drag by whole image spacings through the segment
// and through a paused cine, the states that show no slider, a track too short to drag along, and
// the view's slider-drag flag with the capture and the cine hold.
#include "tests/views/drawers/slider/StackSliderScene.h"

#include "platform/window/InputFunctions.h"
#include "views/drawers/CMouseDrawer.h"

#include <functional>
#include <string>

namespace stackslidertest {
namespace {

using StackSlider = StackSliderScene;
using views::MOUSE_HANDLED;
using views::MOUSE_HOT;
using views::MOUSE_REDRAW;

// A point right of the knob, off its circle, on its centre line.
POINT Beside(POINT knob, int diameter)
{
    return POINT{knob.x + diameter, knob.y};
}

TEST_F(StackSlider, HoverPressAndReleaseAnswerWhatTheKnobUnderTheCursorGives)
{
    ASSERT_TRUE(ShowStack(kSlices, 4));
    const POINT knob = KnobCentre();
    const int diameter = slider->GetKnobDiameter();
    const POINT off = Beside(knob, diameter);
    const POINT rim{knob.x, knob.y - diameter / 2};
    enum class Event { Move, Down, Up, Leave, DoubleClick, Timer };
    const struct {
        const char* step;
        Event event;
        POINT point;
        UINT bits;
        bool tracking; // the view's flag afterwards
    } steps[] = {
        {"off the knob", Event::Move, off, 0, false},
        {"a press off the knob is the view's", Event::Down, off, 0, false},
        {"onto the knob", Event::Move, knob, MOUSE_HANDLED | MOUSE_REDRAW | MOUSE_HOT, false},
        {"on its rim", Event::Move, rim, MOUSE_HANDLED | MOUSE_HOT, false},
        {"a double click", Event::DoubleClick, knob, 0, false},
        {"a tick", Event::Timer, knob, 0, false},
        {"a press on the knob", Event::Down, knob, MOUSE_HANDLED | MOUSE_REDRAW, true},
        {"released over it", Event::Up, knob, MOUSE_HANDLED | MOUSE_HOT, false},
        {"a second release", Event::Up, knob, 0, false},
        {"pressed again", Event::Down, knob, MOUSE_HANDLED | MOUSE_REDRAW, true},
        {"dragged sideways, no spacing", Event::Move, off, 0, true},
        {"released off it", Event::Up, off, MOUSE_HANDLED | MOUSE_REDRAW, false},
        {"back onto it", Event::Move, knob, MOUSE_HANDLED | MOUSE_REDRAW | MOUSE_HOT, false},
        {"the mouse leaves", Event::Leave, knob, MOUSE_HANDLED | MOUSE_REDRAW, false},
        {"and leaves again", Event::Leave, knob, 0, false},
    };
    for (const auto& test : steps) {
        SCOPED_TRACE(test.step);
        UINT bits = 0;
        switch (test.event) {
        case Event::Move:
            bits = slider->OnMouseMove(0, test.point);
            break;
        case Event::Down:
            bits = slider->OnLButtonDown(MK_LBUTTON, test.point);
            break;
        case Event::Up:
            bits = slider->OnLButtonUp(0, test.point);
            break;
        case Event::Leave:
            bits = slider->OnMouseLeave();
            break;
        case Event::DoubleClick:
            bits = slider->OnLButtonDblClk(MK_LBUTTON, test.point);
            break;
        case Event::Timer:
            bits = slider->OnTimer(1);
            break;
        }
        EXPECT_EQ(bits, test.bits);
        EXPECT_EQ(a.view->IsSliderTracking(), test.tracking);
        EXPECT_EQ(drawertest::JsonOf(*slider)["sliderTracking"].asBool(), test.tracking);
        EXPECT_EQ(ShownRow(), 4) << "nothing here moves the stack";
    }
}

TEST_F(StackSlider, ADragStepsTheSegmentByTheRoundedImageSpacingsBetweenKnobAndCursor)
{
    // 55 % of the 400-pixel view: a track of 220 pixels, 20 to an image spacing, so that every
    // point below is a whole pixel and half a spacing is exactly half.
    const SliderSizeScope size(55);
    ASSERT_TRUE(ShowStack(kSlices));
    a.view->MoveWindow(0, 0, ClientWidth(), 400, FALSE);
    Paint();
    ASSERT_EQ(slider->GetEndY() - slider->GetStartY(), 220.0f);
    const POINT top = KnobCentre();
    Move(top);
    Press(top);
    ASSERT_TRUE(a.view->IsSliderTracking());
    ASSERT_EQ(::GetCapture(), a.view->GetSafeHwnd());
    // The step is taken from the row shown when the cursor moves: d = spacings - row before.
    const struct {
        double spacings; // below the track's top
        std::int32_t row;
    } moves[] = {
        {0.4, 0}, // d = 0.4: less than half, nothing
        {2.6, 3}, // d = 2.6: three forward
        {3.4, 3}, // d = 0.4
        {0.4, 0}, // d = -2.6: three back
        {1.5, 2}, // d = 1.5: half away from zero, two forward
        {0.5, 0}, // d = -1.5: two back
        {0.5, 1}, // d = 0.5: half is a whole step
        {0.0, 0}, // d = -1
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.spacings);
        Move(Below(top, move.spacings, kSlices), MK_LBUTTON);
        EXPECT_EQ(ShownRow(), move.row);
        EXPECT_EQ(a.view->GetShownObject().image, a.images[static_cast<std::size_t>(move.row)]);
    }
    Paint();
    EXPECT_EQ(drawertest::JsonOf(*slider)["text"].asString(), "1/12|-23.5 mm");
    Release(top);
    EXPECT_FALSE(a.view->IsSliderTracking());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(StackSlider, UnderPausedCineADragMovesTheCineFrameAndStopsAtTheLast)
{
    ASSERT_TRUE(ShowStack(kSlices));
    a.view->SetCineSpeed(100);
    a.view->PlayCineForward(false);
    a.view->SuspendCine(false);
    ASSERT_TRUE(a.view->IsCinePlaying());
    ASSERT_FALSE(a.view->IsCineRunning());
    const views::CMammoStackSliderDrawer::StackPosition start = slider->GetStackPosition();
    EXPECT_EQ(start.index, 0);
    EXPECT_EQ(start.count, kSlices);
    Paint();

    const POINT top = KnobCentre();
    ASSERT_EQ(slider->OnMouseMove(0, top), MOUSE_HANDLED | MOUSE_REDRAW | MOUSE_HOT);
    ASSERT_EQ(slider->OnLButtonDown(MK_LBUTTON, top), MOUSE_HANDLED | MOUSE_REDRAW);
    const struct {
        double spacings;
        std::int32_t frame;
    } moves[] = {{2.6, 3}, {0.3, 0}, {40.0, kSlices - 1}, {41.0, kSlices - 1}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.spacings);
        const UINT bits = slider->OnMouseMove(MK_LBUTTON, Below(top, move.spacings, kSlices));
        EXPECT_EQ(bits, MOUSE_HANDLED);
        EXPECT_EQ(a.view->GetCineFrame(), move.frame);
        EXPECT_EQ(slider->GetStackPosition().index, move.frame);
        EXPECT_EQ(a.view->GetShownObject().image, a.images[static_cast<std::size_t>(move.frame)]);
        EXPECT_TRUE(a.view->IsCinePlaying()) << "the drag keeps cine's state";
    }
    // Until the next paint the knob is where the press found it.
    EXPECT_EQ(slider->OnLButtonUp(0, top), MOUSE_HANDLED | MOUSE_HOT);
}

TEST_F(StackSlider, NoSliderWithoutAStackToShowAndNoAnswerToTheMouse)
{
    const auto cine = [this](std::uint32_t count, std::int32_t frame) {
        return [this, count, frame] {
            CImageView::CineState& state = a.view->GetCineState();
            const std::lock_guard lock(state.cineLock);
            state.state = CImageView::kCineForward;
            state.frameCount = count;
            state.currentFrame = frame;
        };
    };
    const struct {
        const char* name;
        int slices;
        std::function<void()> change;
    } cases[] = {
        {"a stack of one image", 1, nullptr},
        {"cine of no frame", kSlices, cine(0, 0)},
        {"cine of one frame", kSlices, cine(1, 0)},
        {"a cine frame beyond the last", kSlices, cine(kSlices, kSlices)},
        {"a cine frame before the first", kSlices, cine(kSlices, -1)},
        {"a hidden drawer", kSlices, [this] { slider->SetVisible(false); }},
        {"a view without segment", kSlices, [this] { a.pane->SetSegment(nullptr); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const RowScope row(*this);
        ASSERT_TRUE(ShowStack(test.slices));
        // The knob lit first where there is one, so that the press below meets a lit knob and
        // only the state of the stack can refuse it.
        const POINT knob = KnobCentre();
        const bool lit = test.slices > 1;
        EXPECT_EQ(slider->OnMouseMove(0, knob), lit ? MOUSE_HANDLED | MOUSE_REDRAW | MOUSE_HOT : 0U);
        EXPECT_EQ(slider->IsHot(), lit);
        if (test.change)
            test.change();
        PixelTarget target(ClientWidth(), ClientHeight());
        RECT size{1, 1, 1, 1};
        slider->GetSize(size, &target.dc);
        EXPECT_EQ(size.right - size.left, 0);
        EXPECT_EQ(size.bottom - size.top, 0);
        const Json::Value json = drawertest::JsonOf(*slider);
        EXPECT_FALSE(json["isVisible"].asBool());
        EXPECT_FALSE(json.isMember("sliderPosition"));
        EXPECT_FALSE(json.isMember("sliderTracking"));
        EXPECT_EQ(json["text"].asString().rfind('|', 0), 0U) << "no position text";
        EXPECT_EQ(slider->OnMouseMove(0, knob), 0U);
        EXPECT_EQ(slider->OnLButtonDown(MK_LBUTTON, knob), 0U);
        EXPECT_EQ(slider->OnLButtonUp(0, knob), 0U);
        EXPECT_EQ(slider->OnLButtonDblClk(MK_LBUTTON, knob), 0U);
        EXPECT_EQ(slider->OnTimer(1), 0U);
        EXPECT_FALSE(a.view->IsSliderTracking());
        // The light the hover left goes out when the mouse leaves: a repaint, and then nothing.
        EXPECT_EQ(slider->OnMouseLeave(), lit ? MOUSE_HANDLED | MOUSE_REDRAW : 0U);
        EXPECT_EQ(slider->OnMouseLeave(), 0U);
    }
}

TEST_F(StackSlider, AKnobLitBeforeTheDrawerWasHiddenTakesNoPress)
{
    ASSERT_TRUE(ShowStack(kSlices));
    const POINT knob = KnobCentre();
    ASSERT_EQ(slider->OnMouseMove(0, knob), MOUSE_HANDLED | MOUSE_REDRAW | MOUSE_HOT);
    slider->SetVisible(false);
    EXPECT_EQ(slider->OnLButtonDown(MK_LBUTTON, knob), 0U);
    EXPECT_FALSE(a.view->IsSliderTracking());
}

TEST_F(StackSlider, ATrackOfNoLengthDoesNotDrag)
{
    const SliderSizeScope smallest(10);
    ASSERT_TRUE(ShowStack(kSlices));
    a.view->MoveWindow(0, 0, 300, 9, FALSE);
    PixelTarget target(ClientWidth(), ClientHeight());
    PaintInto(target);
    ASSERT_EQ(slider->GetEndY(), slider->GetStartY());
    const POINT knob = KnobCentre();
    ASSERT_EQ(slider->OnMouseMove(0, knob), MOUSE_HANDLED | MOUSE_REDRAW | MOUSE_HOT);
    ASSERT_EQ(slider->OnLButtonDown(MK_LBUTTON, knob), MOUSE_HANDLED | MOUSE_REDRAW);
    for (const int dy : {1, 5, 100, -100}) {
        SCOPED_TRACE(dy);
        EXPECT_EQ(slider->OnMouseMove(MK_LBUTTON, POINT{knob.x, knob.y + dy}), 0U);
        EXPECT_EQ(ShownRow(), 0);
    }
    EXPECT_EQ(slider->OnLButtonUp(0, knob), MOUSE_HANDLED | MOUSE_HOT);
}

TEST_F(StackSlider, CineWaitsWhileTheKnobIsDraggedWithTheCaptureAndALostCaptureEndsTheDrag)
{
    ASSERT_TRUE(ShowStack(kSlices));
    EXPECT_FALSE(a.view->IsCineHeld());
    const POINT knob = KnobCentre();
    Move(knob);
    Press(knob);
    ASSERT_EQ(::GetCapture(), a.view->GetSafeHwnd());
    EXPECT_TRUE(a.view->IsSliderTracking());
    EXPECT_TRUE(a.view->IsCineHeld());

    // Another window takes the capture: the release will not come to the view.
    ::SetCapture(host->window.m_hWnd);
    EXPECT_FALSE(a.view->IsSliderTracking());
    EXPECT_FALSE(a.view->IsCineHeld());
    EXPECT_EQ(slider->OnMouseMove(MK_LBUTTON, Below(knob, 3, kSlices)), MOUSE_HANDLED | MOUSE_REDRAW)
        << "no drag goes on: the knob's light goes out";
    EXPECT_EQ(ShownRow(), 0);
    ::ReleaseCapture();

    // The flag alone, with no window holding the capture, holds nothing.
    a.view->SetSliderTracking(true);
    EXPECT_FALSE(a.view->IsCineHeld());
    a.view->SetSliderTracking(false);

    // A release ends the drag and lets the capture go.
    Move(knob);
    Press(knob);
    EXPECT_TRUE(a.view->IsCineHeld());
    Release(knob);
    EXPECT_FALSE(a.view->IsSliderTracking());
    EXPECT_FALSE(a.view->IsCineHeld());
    drawertest::SaveWhenAsked(a.view->GetSafeHwnd(), "stack-slider-view.png");
}

}
}
