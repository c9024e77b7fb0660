// Resets and deferred updates of an image view: zoom and pan come back from the shown image, the
// display reset drops zoom, pan and inversion, and a loaded image handed over on the view's
// thread is shown.
#include "tests/views/processing/ProcessingScene.h"

#include "views/image/CImageSelection.h"

#include <gtest/gtest.h>

#include <memory>

namespace processingtest {
namespace {

using framestest::ShownScene;

TEST(ImageViewReset, ZoomAndPanComeBackAsTheImageStoresThem)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    scene.view.ResetZoomPan(); // no graph: nothing, and no fault
    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{})));
    ImageData::Graph* graph = scene.view.GetGraph(true);
    ASSERT_NE(graph, nullptr);
    scene.shown.image->SetZoomPan(3, 0.25, 0.5);
    scene.view.SetZoomAndPan(1.5, -0.125, 0);
    scene.view.ResetZoomPan();
    double panX = 0, panY = 0;
    graph->GetPan(panX, panY);
    EXPECT_EQ(graph->GetZoom(), 3);
    EXPECT_EQ(panX, 0.25);
    EXPECT_EQ(panY, 0.5);
}

TEST(ImageViewReset, TheDisplayResetDropsZoomPanAndInversion)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "four.dcm", framestest::PhantomSpec{})));
    ASSERT_NE(scene.view.GetGraph(true), nullptr);
    scene.view.SetInvert(true, false);
    scene.view.SetZoomAndPan(2, 0.25, 0.25);
    ASSERT_TRUE(scene.view.IsInverted());
    scene.view.ResetView(false);
    EXPECT_FALSE(scene.view.IsInverted());
    double zoom = 0, panX = 0, panY = 0;
    scene.view.GetZoomAndPan(zoom, panX, panY);
    EXPECT_EQ(zoom, 1);
    EXPECT_EQ(panX, 0);
    EXPECT_EQ(panY, 0);
    // The base view's reset slot is the view's own reset.
    scene.view.SetInvert(true, false);
    static_cast<CBaseView&>(scene.view).ResetView();
    EXPECT_FALSE(scene.view.IsInverted());
}

TEST(ImageViewReset, ALoadedImageHandedOverIsShown)
{
    ShownScene scene;
    ASSERT_TRUE(scene.created);
    EXPECT_FALSE(scene.view.ApplyDeferredUpdate(CBaseView::LoadedImageRequest{}));
    const framestest::PhantomImage loaded = framestest::EnterIntoSeries(
        scene.store, framestest::WritePhantom(scene.store, "loaded.dcm", framestest::PhantomSpec{}));
    ASSERT_TRUE(loaded.image);
    EXPECT_TRUE(scene.view.ApplyDeferredUpdate(CBaseView::LoadedImageRequest{loaded.image, loaded.series}));
    EXPECT_EQ(scene.view.GetCurrentImage(), loaded.image);
    EXPECT_FALSE(scene.view.CanTakeSelection(nullptr));
}

}
}
