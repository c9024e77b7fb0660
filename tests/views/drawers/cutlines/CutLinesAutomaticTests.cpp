// Automatic cut lines: A's view follows the frame's active view. Once B's view is activated (its
// pane's cell selected, which announces the change of the active view), A's view holds B's
// series and the plane of B's shown image; the line of that image is drawn over all others in
// the "selected" colour and without labels.
#include "tests/views/drawers/cutlines/CutLinesScene.h"
#include "views/bitmap/BitmapViewPlanes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cutlinestest {
namespace {

using crossreferencetest::SlicePlacement;

class AutomaticCutLines : protected FrameWorkingArea, public CutLinesScene {
protected:
    // A and B shown (B's image `shownOfB` current), both panes in the frame's working area, the
    // drawer on A's view in automatic mode; `registered`: B is carried into A's frame of
    // reference. False when a step failed.
    [[nodiscard]] bool ShowWithAutomaticA(std::size_t shownOfB, bool registered = true,
                                          const std::function<SlicePlacement(int)>& placeOfB = &SagittalSlice,
                                          int countOfB = 10)
    {
        if (!ShowInPane(a, WriteSeries(20, 101, &AxialSlice), 0) ||
            !ShowInPane(b, WriteSeries(countOfB, seriesOfB, placeOfB), kPaneSize, shownOfB))
            return false;
        area.panes = {a.pane, b.pane};
        if (registered)
            RegisterIdentity(b.series, a.series);
        a.view->SetAutoCutLines(true);
        return drawer.Attach(a.view);
    }

    // B's view becomes the active view.
    void ActivateB() { ASSERT_TRUE(b.pane->SelectView(0)); }

    // B's view shows its image `k`, which it announces as the active view's change.
    void ShowInB(std::size_t k)
    {
        b.segment->SetImageSelection(ImageSelection(b.series), true, b.images[k], {0, 0}, nullptr, false, 0, -1.0,
                                     false);
        ASSERT_EQ(b.view->GetShownObject().image, b.images[k]);
    }

    void PaintA()
    {
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        drawer.Paint(target.dc);
    }

    bool AnyLabelIn(COLORREF colour) const
    {
        return std::any_of(drawer.labels.begin(), drawer.labels.end(),
                           [&](const auto& label) { return label.colour == colour; });
    }

    int seriesOfB = 102;
};

TEST_F(AutomaticCutLines, TheActiveViewsImageIsDrawnLastInTheSelectedColourWithoutLabels)
{
    ASSERT_TRUE(ShowWithAutomaticA(4));
    ActivateB();
    EXPECT_EQ(a.view->GetHeldCutLineSeries(), b.series);

    // B's image follows as B's view moves through its series; 0 and 9 are also "first" and
    // "last".
    for (const std::size_t k : {std::size_t{4}, std::size_t{0}, std::size_t{9}}) {
        SCOPED_TRACE(k);
        if (k != 4)
            ShowInB(k);
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        drawer.Paint(target.dc);
        ASSERT_EQ(drawer.lines.size(), 11u);
        const auto x = CutXInA(102, static_cast<int>(k));
        ASSERT_TRUE(x);
        // B's own lines in their kinds, then the highlighted one over them.
        EXPECT_EQ(drawer.lines[0].colour, kLast);
        EXPECT_EQ(drawer.lines[1].colour, kFirst);
        for (std::size_t i = 2; i < 10; ++i)
            EXPECT_EQ(drawer.lines[i].colour, kOrdinary) << i;
        const RecordingDrawer::Line& highlighted = drawer.lines.back();
        EXPECT_EQ(highlighted.colour, kSelected);
        EXPECT_NEAR(highlighted.a.x, *x, 1.0);
        EXPECT_NEAR(highlighted.b.x, *x, 1.0);
        EXPECT_TRUE(ColourNear(target, *x, kPaneSize / 2, kSelected));
        // No label of the highlighted line: the labels are those of the ten lines alone.
        EXPECT_FALSE(AnyLabelIn(kSelected));
        const std::size_t labels = drawer.labels.size();
        a.view->SetCutLinePlane(views::FarPlane());
        PaintA();
        EXPECT_EQ(drawer.labels.size(), labels);
        EXPECT_EQ(drawer.lines.size(), 10u);
    }
}

TEST_F(AutomaticCutLines, AViewThatHoldsNoSourceDrawsNothing)
{
    struct Case {
        const char* name;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"no view active", [] {}},
        {"B active, but no registration carries it into A's frame", [this] { ActivateB(); }},
        {"A's own view active", [this] { ASSERT_TRUE(a.pane->SelectView(0)); }},
    };
    ASSERT_TRUE(ShowWithAutomaticA(4, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        EXPECT_EQ(a.view->GetHeldCutLineSeries(), nullptr);
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        drawer.Paint(target.dc);
        EXPECT_TRUE(drawer.lines.empty());
        EXPECT_TRUE(drawer.labels.empty());
        EXPECT_EQ(target.CountOf(0), kPaneSize * kPaneSize);
    }
    // With the registration B's activation draws: the cases above drew nothing for their reason.
    RegisterIdentity(b.series, a.series);
    ActivateB();
    PaintA();
    EXPECT_EQ(drawer.lines.size(), 11u);
}

TEST_F(AutomaticCutLines, AHighlightPlaneHighlightsOnlyTheImageOfThatPlane)
{
    ASSERT_TRUE(ShowWithAutomaticA(4));
    ActivateB();
    const ImagePlaneGeometry* geometry = b.images[4]->GetPlaneGeometry();
    ASSERT_NE(geometry, nullptr);
    const zolib::Plane shown = geometry->GetPlane();
    struct Case {
        const char* name;
        zolib::Plane plane;
        bool highlighted;
    };
    const Case cases[] = {
        {"the shown image's plane", shown, true},
        {"the same plane facing the other way", zolib::Plane(-shown.A(), -shown.B(), -shown.C(), -shown.D()), true},
        {"a plane between two images", zolib::Plane(shown.A(), shown.B(), shown.C(), shown.D() + 2.5), false},
        {"the plane that matches no image", views::FarPlane(), false},
    };
    const auto x = CutXInA(102, 4);
    ASSERT_TRUE(x);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.view->SetCutLinePlane(c.plane);
        PaintA();
        const auto selected = std::count_if(drawer.lines.begin(), drawer.lines.end(),
                                            [](const auto& line) { return line.colour == kSelected; });
        EXPECT_EQ(selected, c.highlighted ? 1 : 0);
        EXPECT_EQ(drawer.lines.size(), c.highlighted ? 11u : 10u);
        if (c.highlighted) {
            EXPECT_NEAR(drawer.lines.back().a.x, *x, 1.0);
        }
    }
}

// Dense sagittal slices 0.5 mm apart: about 1.5 pixels in the 400-pixel views.
SlicePlacement CloseSagittalSlice(int k)
{
    return {{-140.0 + 0.5 * k, -179.035797, -30.0}, {0, 1, 0}, {0, 0, -1}};
}

TEST_F(AutomaticCutLines, TheHighlightedLineIsDrawnWhereThinningLeftItsLineOut)
{
    // Image 1 lies 1.5 pixels from image 0, the "first" line drawn before it: it is thinned.
    seriesOfB = 104;
    ASSERT_TRUE(ShowWithAutomaticA(1, true, &CloseSagittalSlice, 16));
    ActivateB();
    PaintA();
    const std::vector<RecordingDrawer::Line> highlighted = drawer.lines;
    a.view->SetCutLinePlane(views::FarPlane());
    PaintA();
    const std::vector<RecordingDrawer::Line> plain = drawer.lines;
    ASSERT_LT(plain.size(), 16u);
    ASSERT_EQ(highlighted.size(), plain.size() + 1);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(highlighted[i].a.x, plain[i].a.x) << i;
        EXPECT_EQ(highlighted[i].colour, plain[i].colour) << i;
    }
    const auto x = CutXInA(104, 1);
    ASSERT_TRUE(x);
    EXPECT_EQ(highlighted.back().colour, kSelected);
    EXPECT_NEAR(highlighted.back().a.x, *x, 1.0);
}

}
}
