// The MIP guide's hidden window, OpenGL context and frame buffer objects: a making that fails at
// any step leaves nothing behind however often the view paints, and the next paint makes them
// again; the primary monitor's change makes them anew; the guide's end lets everything go.
#include "platform/gl/GlState.h"
#include "platform/gl/PixelFormat.h"
#include "tests/GlWindowContext.h"
#include "tests/views/drawers/guideric/GuidericScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace guiderictest {
namespace {

// A guide whose making fails at one step, before or after that step made its part.
class FailingGuide final : public views::CMIPGuidericDrawer {
public:
    using Step = ResourceStep;

    std::optional<Step> failing;
    bool failAfterMaking = false;

protected:
    bool MakeResource(ResourceStep step) override
    {
        if (!failing || step != *failing)
            return CMIPGuidericDrawer::MakeResource(step);
        if (failAfterMaking)
            static_cast<void>(CMIPGuidericDrawer::MakeResource(step));
        return false;
    }
};

// What exists of windows, drawables and contexts, and whether a context is current.
struct Resources {
    int windows = CountTopLevelWindows();
    std::size_t drawables = platform::gl::CountWindowDrawables();
    std::size_t contexts = CountContexts();
    bool current = ::wglGetCurrentContext() != nullptr;
};

void ExpectResources(const Resources& now, const Resources& expected)
{
    EXPECT_EQ(now.windows, expected.windows);
    EXPECT_EQ(now.drawables, expected.drawables);
    EXPECT_EQ(now.contexts, expected.contexts);
    EXPECT_FALSE(now.current);
}

// What one guide of its own keeps: a window, its drawable and its context.
Resources WithOneGuide(Resources resources)
{
    ++resources.windows;
    ++resources.drawables;
    ++resources.contexts;
    return resources;
}

using GuidericResources = GuidericScene;

TEST_F(GuidericResources, AFailedMakingLeavesNothingBehindAndTheNextPaintMakesItAgain)
{
    ASSERT_TRUE(Show(kAxialFrame));
    const Resources before;
    ASSERT_FALSE(before.current);

    using Step = FailingGuide::Step;
    const struct {
        const char* name;
        Step step;
    } steps[] = {
        {"window", Step::Window},   {"device context", Step::DeviceContext},     {"pixel format", Step::PixelFormat},
        {"context", Step::Context}, {"extension loader", Step::ExtensionLoader},
    };
    for (const auto& step : steps) {
        for (const bool afterMaking : {false, true}) {
            SCOPED_TRACE(std::string(step.name) + (afterMaking ? ", after making its part" : ", before"));
            {
                FailingGuide guide;
                ASSERT_TRUE(guide.Attach(view));
                guide.failing = step.step;
                guide.failAfterMaking = afterMaking;
                figure.figureDraws = 0;
                drawertest::PixelTarget target(100, 100);
                for (int paint = 0; paint < 100; ++paint)
                    guide.DrawAt(&target.dc, RECT{0, 0, 100, 100});
                EXPECT_EQ(figure.figureDraws, 0);
                EXPECT_EQ(figure.fboRecord.live, 0);
                ExpectResources(Resources{}, before);

                // The step works again: the next paint makes everything and shows the figure.
                guide.failing.reset();
                EXPECT_GT(PaintGuide(guide, 100)->CountOf(Ulmaro()), 0);
                ExpectResources(Resources{}, WithOneGuide(before));
                EXPECT_EQ(figure.fboRecord.live, 1);
            }
            ExpectResources(Resources{}, before);
            EXPECT_EQ(figure.fboRecord.live, 0);
            EXPECT_EQ(figure.fboRecord.destroyedOutsideTheirContext, 0);
        }
    }
}

TEST_F(GuidericResources, AnotherPrimaryMonitorMakesThemAnewInPlaceOfTheOldOnes)
{
    ASSERT_TRUE(Show(kAxialFrame));
    const Resources before;
    views::CMIPGuidericDrawer guide;
    ASSERT_TRUE(guide.Attach(view));
    ASSERT_GT(PaintGuide(guide, 100)->CountOf(Ulmaro()), 0);
    ASSERT_EQ(figure.fboRecord.made, 2);
    // Painting again keeps what was made.
    ASSERT_GT(PaintGuide(guide, 100)->CountOf(Ulmaro()), 0);
    EXPECT_EQ(figure.fboRecord.made, 2);

    ASSERT_TRUE(Screen().SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true}}));
    EXPECT_GT(PaintGuide(guide, 100)->CountOf(Ulmaro()), 0);
    // A trial and a kept frame buffer object again, and the old ones gone with their context.
    EXPECT_EQ(figure.fboRecord.made, 4);
    EXPECT_EQ(figure.fboRecord.live, 1);
    EXPECT_EQ(figure.fboRecord.destroyedOutsideTheirContext, 0);
    ExpectResources(Resources{}, WithOneGuide(before));
}

TEST_F(GuidericResources, TheCallersContextIsCurrentAgainAfterTheGuide)
{
    ASSERT_TRUE(Show(kAxialFrame));
    // A context of the caller's own, current on its own hidden window while the guide paints.
    const qvtest::GlWindowContext callers(64, 64, BYTE{0});
    ASSERT_TRUE(callers.IsMade());
    {
        views::CMIPGuidericDrawer guide;
        ASSERT_TRUE(guide.Attach(view));
        // The first paint makes the guide's context, the second only renders with it.
        for (const char* paint : {"first paint", "second paint"}) {
            SCOPED_TRACE(paint);
            EXPECT_GT(PaintGuide(guide, 100)->CountOf(Ulmaro()), 0);
            EXPECT_TRUE(callers.IsCurrent());
        }
        // The display changed: the guide's resources go and are made again.
        ASSERT_TRUE(Screen().SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true}}));
        EXPECT_GT(PaintGuide(guide, 100)->CountOf(Ulmaro()), 0);
        EXPECT_TRUE(callers.IsCurrent());
    }
    EXPECT_TRUE(callers.IsCurrent()) << "after the guide let its resources go";
    EXPECT_EQ(figure.fboRecord.live, 0);
    EXPECT_EQ(figure.fboRecord.destroyedOutsideTheirContext, 0);

    // A making that fails once its own context is current.
    const struct {
        const char* name;
        FailingGuide::Step step;
    } failures[] = {{"context", FailingGuide::Step::Context},
                    {"extension loader", FailingGuide::Step::ExtensionLoader}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        FailingGuide guide;
        ASSERT_TRUE(guide.Attach(view));
        guide.failing = failure.step;
        guide.failAfterMaking = true;
        EXPECT_EQ(PaintGuide(guide, 100)->CountOf(Ulmaro()), 0);
        EXPECT_TRUE(callers.IsCurrent());
    }
}
}
}
