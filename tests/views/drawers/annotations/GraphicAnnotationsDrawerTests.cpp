// The graphic annotations drawer over real image views showing CT_small (which views take it is
// the attach-masks table's): when the presentation states are asked to draw (the overlays switch, the layer filter, the
// view's loading status), which set they draw (the image's own or the one handed in) and that
// what they draw through the GDI+ graphics they are given lands on the view.
#include "objectmodel/Slice_C.h"
#include "settings/ViewKindSettings.h"
#include "tests/views/drawers/annotations/AnnotationAnswers.h"
#include "tests/views/drawers/annotations/OverlaysSwitch.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/sectiondrawers/SectionDrawerScene.h"
#include "ui/controls/drawing/CUseGDIPlus.h"
#include "tests/views/viewstate/ViewStateScene.h"
#include "views/drawers/CGraphicAnnotationsDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace annotationsdrawertest {
namespace {

using Status = OnDemandLoad::Queue::detail::Status;

constexpr COLORREF kLineColour = RGB(255, 0, 0);
// A pen 3 pixels wide centred on row 100 covers rows 99 to 101, which the probes of the painted
// view rely on.
constexpr int kLineY = 100;
constexpr int kLineLeft = 20;
constexpr int kLineRight = 200;

using RecordingAnnotations = annotationstest::RecordingAnnotations;
// The same red in two forms: 0xFFFF0000 is ARGB for GDI+, while kLineColour is a COLORREF with red
// in its low byte. Change both together, or the pixel probes fail.
constexpr RecordingAnnotations::Line kLine{0xFFFF0000u, kLineY, kLineLeft, kLineRight};

// A real image view whose load queue the test may replace.
class LoadingImageView final : public imageviewtest::ImageViewUnderTest {
public:
    void UseQueue(Status status)
    {
        m_loadingElement = std::make_unique<viewstatetest::FixedQueue>(status, OnDemandLoad::Queue::Progress{0, 0});
    }
};

using annotationstest::OverlaysSwitch;

// The recorder is in force from construction, so the shown view's own annotations drawer reports
// to it as well as the test's. A test that counts calls after showing CT_small therefore clears
// `answers.calls` first.
class AnnotationsScene : public drawtest::ImageViewDrawScene {
protected:
    AnnotationsScene() : m_override(views::OverridePresentationStateServices(answers)) {}
    // This body runs before the members are destroyed, so the views are gone while the recorder,
    // its override and m_gdiplus still stand.
    ~AnnotationsScene() override
    {
        if (m_loadingView && ::IsWindow(m_loadingView->GetSafeHwnd()) != FALSE)
            m_loadingView->DestroyWindow();
        m_loadingView.reset();
        DestroyFactoryView();
    }

    // The annotation set of the image the view shows.
    static const CImageGraphicAnnotations* ImageSetOf(CImageView& shown)
    {
        // Null when no image is shown or it is not a Slice_C. The set lies inside the slice, and
        // the tests compare it by address.
        auto* slice = dynamic_cast<Slice_C*>(shown.GetCurrentImage().get());
        return slice != nullptr ? &slice->GetGraphicAnnotations() : nullptr;
    }

    // A second view in the pane showing `image`, with a load queue the test sets.
    LoadingImageView* MakeLoadingView(const imageviewtest::ImagePtr& image)
    {
        m_loadingView = std::make_unique<LoadingImageView>();
        // The control id is one more than CImageView's usual one, to keep it apart from the first
        // view in the same pane. On failure the caller gets null; the fixture owns the object
        // either way.
        if (!m_loadingView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 128, 128}, pane,
                                   CImageView::kImageViewControlId + 1))
            return nullptr;
        m_loadingView->SetPane(pane);
        m_loadingView->ShowObject(At(image), 0, false, false);
        return m_loadingView.get();
    }

    // Declared before m_override, so that the override ends before the recorder it refers to.
    RecordingAnnotations answers{kLine};

private:
    app::ServiceOverride<views::PresentationStateServices> m_override;
    emf_utils::CUseGDIPlus m_gdiplus;
    std::unique_ptr<LoadingImageView> m_loadingView;
};

// For a loaded image the set is asked to draw when overlays are on or a layer filter is set; a
// handed set changes which set is drawn, not whether. With overlays off, `handed` alone gives no
// call, and `handed` with LAYER1 gives one.
TEST_F(AnnotationsScene, TheOverlaysSwitchAndTheLayerFilterDecideWhetherTheSetIsAskedToDraw)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& shown = *factoryView;
    const CImageGraphicAnnotations* imageSet = ImageSetOf(shown);
    ASSERT_NE(imageSet, nullptr);
    CImageGraphicAnnotations handed;

    struct Case {
        const char* name;
        bool overlays;
        std::string filter;
        bool handSet;
        bool asked;
    };
    const Case cases[] = {
        {"overlays on", true, "", false, true},
        {"overlays off", false, "", false, false},
        {"overlays off, one layer asked for", false, "LAYER1", false, true},
        {"overlays on, one layer asked for", true, "LAYER1", false, true},
        {"overlays off, a handed set", false, "", true, false},
        {"overlays on, a handed set", true, "", true, true},
        {"overlays off, a handed set and one layer", false, "LAYER1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.calls.clear();
        const OverlaysSwitch overlays(shown.GetFrame(), Settings::TouchMode::OwnKeys, c.overlays);
        // A new drawer for each case, because a handed set stays with its drawer for later paints.
        views::CGraphicAnnotationsDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&shown));
        drawer.SetLayerFilter(c.filter);
        if (c.handSet)
            drawer.SetGraphicAnnotations(&handed);
        // Large enough for the line, which ends at x 200 on row 100; the tests that look only at
        // the calls make do with 32 x 32.
        drawertest::PixelTarget target(256, 256);
        drawer.Draw(&target.dc);
        // Fatal, because calls[0] is read below.
        ASSERT_EQ(answers.calls.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(target.At(100, kLineY), c.asked ? drawertest::PixelOf(kLineColour) : 0u);
        if (c.asked) {
            EXPECT_EQ(answers.calls[0].annotations, c.handSet ? &handed : imageSet);
            EXPECT_EQ(answers.calls[0].view, &shown);
            EXPECT_EQ(answers.calls[0].filter, c.filter);
        }
        EXPECT_TRUE(drawer.Detach());
    }
}

TEST_F(AnnotationsScene, AHandedSetIsDrawnForTheFollowingPaintsUntilAnotherIsHanded)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& shown = *factoryView;
    const OverlaysSwitch overlays(shown.GetFrame(), Settings::TouchMode::OwnKeys, true);
    // The view's own drawer painted the image's set when it was shown.
    answers.calls.clear();
    // Both sets are empty: the recorder keeps their addresses, and that is all that tells them
    // apart.
    CImageGraphicAnnotations first;
    CImageGraphicAnnotations second;
    views::CGraphicAnnotationsDrawer drawer;
    ASSERT_TRUE(drawer.Attach(&shown));
    drawertest::PixelTarget target(32, 32);
    drawer.SetGraphicAnnotations(&first);
    drawer.Draw(&target.dc);
    drawer.Draw(&target.dc);
    drawer.SetGraphicAnnotations(&second);
    drawer.Draw(&target.dc);
    // Null gives the image's own set back.
    drawer.SetGraphicAnnotations(nullptr);
    drawer.Draw(&target.dc);
    ASSERT_EQ(answers.calls.size(), 4u);
    EXPECT_EQ(answers.calls[0].annotations, &first);
    EXPECT_EQ(answers.calls[1].annotations, &first);
    EXPECT_EQ(answers.calls[2].annotations, &second);
    EXPECT_EQ(answers.calls[3].annotations, ImageSetOf(shown));
    EXPECT_TRUE(drawer.Detach());
}

TEST_F(AnnotationsScene, NothingIsAskedWhileTheViewsDataLoadsEvenForALayer)
{
    const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    LoadingImageView* loading = MakeLoadingView(image);
    ASSERT_NE(loading, nullptr);
    // Without a current image the silence below would prove nothing about the load status.
    ASSERT_TRUE(loading->GetCurrentImage());
    const OverlaysSwitch overlays(loading->GetFrame(), Settings::TouchMode::OwnKeys, true);
    views::CGraphicAnnotationsDrawer drawer;
    ASSERT_TRUE(drawer.Attach(loading));
    drawertest::PixelTarget target(32, 32);
    for (const Status status : {Status::NotLoaded, Status::Failed, Status::Void}) {
        SCOPED_TRACE(static_cast<int>(status));
        loading->UseQueue(status);
        // Clears the LAYER1 left by the round before, so that each status is tried without and
        // with a filter.
        drawer.SetLayerFilter({});
        drawer.Draw(&target.dc);
        drawer.SetLayerFilter("LAYER1");
        drawer.Draw(&target.dc);
        // The calls were not cleared after the view was made, so a request from its own drawer
        // would fail the test here too.
        EXPECT_TRUE(answers.calls.empty());
    }
    // Only the status changes: the filter is still LAYER1 from the last round, so the single call
    // shows that the load status was what held the drawer back.
    loading->UseQueue(Status::Loaded);
    drawer.Draw(&target.dc);
    ASSERT_EQ(answers.calls.size(), 1u);
    EXPECT_EQ(answers.calls[0].view, loading);
    EXPECT_EQ(answers.calls[0].filter, "LAYER1");
    EXPECT_TRUE(drawer.Detach());
}

TEST_F(AnnotationsScene, TheLineDrawnThroughTheGivenGraphicsAppearsOverTheViewsImage)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& shown = *factoryView;
    const OverlaysSwitch overlays(shown.GetFrame(), Settings::TouchMode::OwnKeys, true);
    answers.calls.clear();
    Paint(shown);
    // The view's own drawer list holds the annotations drawer: one paint, one call.
    ASSERT_EQ(answers.calls.size(), 1u);
    EXPECT_EQ(answers.calls[0].view, &shown);
    EXPECT_EQ(answers.calls[0].annotations, ImageSetOf(shown));
    // Probes x 22, 100 and 198 on rows 99 to 101: the full width of the pen, 2 pixels inside each
    // end of the line.
    for (int x : {kLineLeft + 2, 100, kLineRight - 2})
        for (int y : {kLineY - 1, kLineY, kLineY + 1})
            EXPECT_EQ(drawertest::ScreenPixel(shown.m_hWnd, POINT{x, y}), kLineColour) << x << ", " << y;
    // The image shows beside the line.
    EXPECT_NE(drawertest::ScreenPixel(shown.m_hWnd, POINT{100, kLineY + 20}), kLineColour);
    EXPECT_NE(drawertest::ScreenPixel(shown.m_hWnd, POINT{kLineRight + 20, kLineY}), kLineColour);
    drawertest::SaveWhenAsked(shown.m_hWnd, "annotations-line-over-ct.png");

    // Switched off, the next paint leaves the image alone.
    const OverlaysSwitch off(shown.GetFrame(), Settings::TouchMode::OwnKeys, false);
    Paint(shown);
    // The calls were not cleared before this paint: the 1 comes from the first paint, and a new
    // request would make it 2.
    EXPECT_EQ(answers.calls.size(), 1u);
    EXPECT_NE(drawertest::ScreenPixel(shown.m_hWnd, POINT{100, kLineY}), kLineColour);
}

using sectiondrawerstest::TypedView;

// Attach accepts this view, so it is at the draw that nothing may be asked. LAYER1 is set because
// a filter gets a loaded image view's set asked for even with overlays off.
TEST(GraphicAnnotationsDrawerAttach, AViewOfTheImageTypeThatIsNoImageViewAsksNothing)
{
    const drawertest::HeadlessScreenScope screen;
    RecordingAnnotations answers{kLine};
    // Declared after `answers` and before the view, so it outlasts the view and ends before the
    // recorder.
    const auto scope = views::OverridePresentationStateServices(answers);
    TypedView view(0xb);
    ASSERT_TRUE(view.Make(32, 32));
    views::CGraphicAnnotationsDrawer drawer;
    ASSERT_TRUE(drawer.Attach(&view));
    drawer.SetLayerFilter("LAYER1");
    drawertest::PixelTarget target(32, 32);
    drawer.Draw(&target.dc);
    EXPECT_TRUE(answers.calls.empty());
    EXPECT_TRUE(drawer.Detach());
}

}
}
