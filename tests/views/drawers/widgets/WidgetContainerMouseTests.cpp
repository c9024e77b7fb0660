// The hot and pushed widgets as a view passes its mouse messages on: a script of events over an
// enabled and a disabled widget, run with a plain owner window and with a view as owner, checking
// after each event the answer, the hot and pushed widgets, the cursor, the clicks, whether the
// owner was asked to repaint (never with its background erased) and, on a paint, the look.
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "tests/views/drawers/widgets/WidgetScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace widgettest {
namespace {

// Move to CaptureChanged call the container's handlers and Paint draws it. HideA to EnableA only
// change A's probe state without telling the container.
enum class Event { Move, Down, Up, DoubleClick, Leave, CaptureChanged, Paint, HideA, ShowA, DisableA, EnableA };
enum class Which { None, A, B };
// Raised and Sunken share the same face colour and differ only in the left edge; Plain leaves both
// probed pixels black.
enum class Look { Plain, Raised, Sunken };

// One event and the state expected right after it. `point` is read only by Move, Down, Up and
// DoubleClick.
struct Step {
    const char* what;
    Event event;
    POINT point;
    // False for Paint and the four state changes too, as they call no handler that answers.
    bool answer;
    Which hot;
    Which pushed;
    // Whether this event alone asked for a repaint; requests from earlier steps have already been
    // taken.
    bool repaint;
    // Running total of A's clicks since the start of the script, not the clicks of this step.
    int clicksA;
    Look lookA = Look::Plain; // checked on a paint only
    Look lookB = Look::Plain;
};

// A: an enabled button over (10, 10)-(50, 50); B: a disabled one over (60, 10)-(100, 50).
constexpr RECT kRectA{10, 10, 50, 50};
// Ten pixels right of A, so a point can lie on one widget at most.
constexpr RECT kRectB{60, 10, 100, 50};
constexpr POINT kInA{20, 20};
constexpr POINT kInB{70, 20};
constexpr POINT kOutside{5, 5};
// Placeholder for events that take no point.
constexpr POINT kNowhere{0, 0};

// The order matters: each step starts from the state the one before it left, so a step added or
// moved can change the expectations of those after it. While A is held only A can be hot: moving
// onto B gives hot None, pushed A. Visibility and enabling take effect at a Paint: after HideA, A
// stays hot until the next Paint, and after ShowA it is still missed until another one. Disabling
// A while held drops the push at the Paint but keeps A hot, so the later release is answered true
// without a click.
const Step kScript[] = {
    {"a move outside the widgets", Event::Move, kOutside, false, Which::None, Which::None, false, 0},
    {"a move onto A", Event::Move, kInA, false, Which::A, Which::None, true, 0},
    {"a move within A", Event::Move, {30, 30}, false, Which::A, Which::None, false, 0},
    {"A raised under the mouse", Event::Paint, kNowhere, false, Which::A, Which::None, false, 0, Look::Raised},
    {"a press on A", Event::Down, kInA, true, Which::A, Which::A, true, 0},
    {"A sunken while held", Event::Paint, kNowhere, false, Which::A, Which::A, false, 0, Look::Sunken},
    {"held, moved out onto B", Event::Move, kInB, true, Which::None, Which::A, true, 0},
    {"held, moved on outside A", Event::Move, {80, 30}, true, Which::None, Which::A, false, 0},
    {"A stays sunken while held outside", Event::Paint, kNowhere, false, Which::None, Which::A, false, 0, Look::Sunken},
    {"held, back onto A", Event::Move, kInA, true, Which::A, Which::A, true, 0},
    {"held, out again", Event::Move, kOutside, true, Which::None, Which::A, true, 0},
    {"released outside: no click", Event::Up, kOutside, false, Which::None, Which::None, true, 0},
    {"A plain once released", Event::Paint, kNowhere, false, Which::None, Which::None, false, 0, Look::Plain},
    {"a move onto disabled B", Event::Move, kInB, false, Which::B, Which::None, true, 0},
    {"disabled B: no bevel", Event::Paint, kNowhere, false, Which::B, Which::None, false, 0, Look::Plain, Look::Plain},
    {"a press on disabled B does nothing", Event::Down, kInB, false, Which::B, Which::None, false, 0},
    {"a release over B is the widgets'", Event::Up, kInB, true, Which::B, Which::None, false, 0},
    {"back onto A", Event::Move, kInA, false, Which::A, Which::None, true, 0},
    {"a press on A", Event::Down, kInA, true, Which::A, Which::A, true, 0},
    {"released on A: a click", Event::Up, kInA, true, Which::A, Which::None, true, 1},
    {"a double click on A: a click", Event::DoubleClick, kInA, true, Which::A, Which::None, true, 2},
    {"the mouse leaves", Event::Leave, kNowhere, false, Which::None, Which::None, true, 2},
    {"it leaves again: nothing to repaint", Event::Leave, kNowhere, false, Which::None, Which::None, false, 2},
    {"onto A", Event::Move, kInA, false, Which::A, Which::None, true, 2},
    {"a press on A", Event::Down, kInA, true, Which::A, Which::A, true, 2},
    {"the capture goes elsewhere", Event::CaptureChanged, kNowhere, false, Which::A, Which::None, true, 2},
    {"a release after it: no click", Event::Up, kInA, true, Which::A, Which::None, false, 2},
    {"A turns invisible while hot", Event::HideA, kNowhere, false, Which::A, Which::None, false, 2},
    {"after the paint A is not hot", Event::Paint, kNowhere, false, Which::None, Which::None, false, 2},
    {"nor hit", Event::Move, kInA, false, Which::None, Which::None, false, 2},
    {"A visible again", Event::ShowA, kNowhere, false, Which::None, Which::None, false, 2},
    {"still missed until the next paint", Event::Move, kInA, false, Which::None, Which::None, false, 2},
    {"the paint takes the state", Event::Paint, kNowhere, false, Which::None, Which::None, false, 2},
    {"onto A", Event::Move, {21, 21}, false, Which::A, Which::None, true, 2},
    {"a press on A", Event::Down, kInA, true, Which::A, Which::A, true, 2},
    {"A disabled while held", Event::DisableA, kNowhere, false, Which::A, Which::A, false, 2},
    {"after the paint A is not pushed", Event::Paint, kNowhere, false, Which::A, Which::None, false, 2, Look::Plain},
    {"A enabled again", Event::EnableA, kNowhere, false, Which::A, Which::None, false, 2},
    {"a release on A after it: no click", Event::Up, kInA, true, Which::A, Which::None, false, 2},
};

// The face colour in A's or B's middle and the colour of its left edge.
void ExpectLook(const drawertest::PixelTarget& target, const RECT& rect, Look look)
{
    // For A this probes the face at (30, 30) and the edge at (10, 30); for B at (80, 30) and (60,
    // 30).
    const int middleY = (rect.top + rect.bottom) / 2;
    const std::uint32_t face = target.At((rect.left + rect.right) / 2, middleY);
    const std::uint32_t edge = target.At(rect.left, middleY);
    switch (look) {
    case Look::Plain:
        EXPECT_EQ(face, 0u);
        EXPECT_EQ(edge, 0u);
        break;
    case Look::Raised:
        EXPECT_EQ(face, 0x808080u);
        // A light edge means raised, a dark one sunken; the face alone could not tell them apart.
        EXPECT_EQ(edge, 0xC6C6C6u);
        break;
    case Look::Sunken:
        EXPECT_EQ(face, 0x808080u);
        EXPECT_EQ(edge, 0x404040u);
        break;
    }
}

// A template because the two owners are windows of different types. A failed ASSERT leaves only
// this function, so the caller goes on to its next owner.
template <class Window>
void RunScript(ErasureCounting<Window>& owner, WidgetProbe& a, WidgetProbe& b, std::unique_ptr<views::CWidget> widgetA,
               std::unique_ptr<views::CWidget> widgetB)
{
    views::CWidgetContainer container(owner);
    // Taken before the moves below empty the unique_ptrs; used only to compare with the pointers
    // the container reports.
    views::CWidget* addedA = widgetA.get();
    views::CWidget* addedB = widgetB.get();
    ASSERT_TRUE(container.Add(std::move(widgetA)));
    ASSERT_TRUE(container.Add(std::move(widgetB)));
    const auto widgetOf = [&](Which which) -> views::CWidget* {
        return which == Which::A ? addedA : which == Which::B ? addedB : nullptr;
    };
    // A shared system cursor: loading it again gives the same handle, so handles can be compared,
    // and it must not be destroyed.
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    bool erase = false;
    // The erasure probe itself: a repaint that erases is seen as one.
    owner.InvalidateRect(nullptr, TRUE);
    // Also takes the pending repaint, so that the first step starts with none.
    ASSERT_TRUE(TakeRepaint(owner, erase));
    ASSERT_TRUE(erase);
    for (const Step& step : kScript) {
        SCOPED_TRACE(step.what);
        // Stays false for events that call no answering handler, as the script expects.
        bool answer = false;
        switch (step.event) {
        case Event::Move:
            answer = container.OnMouseMove(step.point);
            break;
        case Event::Down:
            answer = container.OnButtonDown(step.point);
            break;
        case Event::Up:
            answer = container.OnButtonUp(step.point);
            break;
        case Event::DoubleClick:
            answer = container.OnDoubleClick(step.point);
            break;
        case Event::Leave:
            answer = container.OnMouseLeave();
            break;
        case Event::CaptureChanged:
            answer = container.OnCaptureChanged();
            break;
        case Event::Paint: {
            // A new target for each paint, so no pixels remain from an earlier look; 120 by 60
            // holds both widgets.
            drawertest::PixelTarget target(120, 60);
            container.Draw(&target.dc);
            ExpectLook(target, kRectA, step.lookA);
            ExpectLook(target, kRectB, step.lookB);
            break;
        }
        case Event::HideA:
        case Event::ShowA:
            // Nothing is invalidated here, so these steps expect no repaint and unchanged hot and
            // pushed widgets.
            a.state.visible = step.event == Event::ShowA;
            break;
        case Event::DisableA:
        case Event::EnableA:
            a.state.enabled = step.event == Event::EnableA;
            break;
        }
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(container.GetHotWidget(), widgetOf(step.hot));
        EXPECT_EQ(container.GetPushedWidget(), widgetOf(step.pushed));
        // The arrow is expected over disabled B as well, and while A is held with the mouse
        // outside it (hot None, pushed A).
        const bool tracked = step.hot != Which::None || step.pushed != Which::None;
        EXPECT_EQ(container.GetCursor(), tracked ? arrow : nullptr);
        EXPECT_EQ(a.clicks, step.clicksA);
        // B is pressed and released in the script, but being disabled it must not count a click.
        EXPECT_EQ(b.clicks, 0);
        EXPECT_EQ(TakeRepaint(owner, erase), step.repaint);
        // Checked even when no repaint was due. `erase` is still true from the probe before the
        // loop when the first step runs, so this relies on TakeRepaint writing it on every call.
        EXPECT_FALSE(erase);
    }
}

TEST_F(WidgetScene, TheHotAndPushedWidgetsFollowTheMouseWithEitherOwner)
{
    // Each owner gets new probes and widgets: a run ends with two clicks counted on A, while the
    // script expects to start from zero.
    for (const bool viewOwner : {false, true}) {
        SCOPED_TRACE(viewOwner ? "view owner" : "plain owner");
        WidgetProbe& a = NewProbe();
        WidgetProbe& b = NewProbe();
        // Set before the script runs, which has no event that changes B.
        b.state.enabled = false;
        auto widgetA = MakeWidget("A", kRectA, a);
        auto widgetB = MakeWidget("B", kRectB, b);
        // An if rather than a conditional expression, since the owners' types differ and each call
        // instantiates its own RunScript.
        if (viewOwner)
            RunScript(view, a, b, std::move(widgetA), std::move(widgetB));
        else
            RunScript(plain, a, b, std::move(widgetA), std::move(widgetB));
    }
}

}
}
