// The export view with its real graphic annotations drawer over a copy of the CT_small view: the
// set RenderWithAnnotations hands is the one drawn, for the renders that follow too, and
// RenderGraphicLayer draws one layer by name and then every layer again.
#include "tests/views/exportview/ExportViewScene.h"

#include "objectmodel/Slice_C.h"
#include "settings/ViewKindSettings.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/annotations/AnnotationAnswers.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace exportlayertest {
namespace {

using Option = CExportedImageView::Option;

constexpr int kLineY = 40;

using RecordingAnnotations = annotationstest::RecordingAnnotations;

class ExportLayerScene : public exportviewtest::ExportViewScene {
protected:
    ExportLayerScene() : m_override(views::OverridePresentationStateServices(answers)) {}
    ~ExportLayerScene() override
    {
        if (realView && ::IsWindow(realView->GetSafeHwnd()) != FALSE)
            realView->DestroyWindow();
        realView.reset();
    }

    // An export view with the program's own drawers for the annotations option alone, showing a
    // copy of the CT_small view; false when a step failed.
    [[nodiscard]] bool MakeRealExportView(int side)
    {
        if (ShowCtSmall() == nullptr)
            return false;
        realView =
            std::make_unique<CExportedImageView>(exportviewtest::OptionsWith({Option::kGraphicAnnotationsOption}));
        if (realView->Create(nullptr, L"", WS_CHILD, RECT{0, 0, side, side}, &host.window,
                             CImageView::kImageViewControlId) == FALSE)
            return false;
        realView->CopyFromView(*factoryView);
        // Export views show the annotations whatever the screen's switch says only when asked
        // for a layer; for the rest of the test they show.
        m_overlaysBefore = Settings::GetOverlaysVisibile(realView->GetFrame(), Settings::TouchMode::OwnKeys);
        Settings::SetOverlaysVisibile(true, realView->GetFrame(), Settings::TouchMode::OwnKeys);
        m_restoreOverlays = true;
        answers.calls.clear();
        return true;
    }

    void TearDown() override
    {
        if (m_restoreOverlays)
            Settings::SetOverlaysVisibile(m_overlaysBefore, realView->GetFrame(), Settings::TouchMode::OwnKeys);
    }

    // A green line across row kLineY.
    RecordingAnnotations answers{{0xFF00FF00u, kLineY, 10, 110}};
    std::unique_ptr<CExportedImageView> realView;

private:
    app::ServiceOverride<views::PresentationStateServices> m_override;
    emf_utils::CUseGDIPlus m_gdiplus;
    bool m_overlaysBefore = true;
    bool m_restoreOverlays = false;
};

TEST_F(ExportLayerScene, TheHandedSetIsDrawnAndStaysForTheNextRendersUntilAnotherIsHanded)
{
    constexpr int kSide = 128;
    ASSERT_TRUE(MakeRealExportView(kSide));
    CImageGraphicAnnotations report;
    CImageGraphicAnnotations nextReport;
    drawertest::PixelTarget target(kSide, kSide);

    ASSERT_EQ(realView->RenderWithAnnotations(&target.dc, &report), S_OK);
    ASSERT_EQ(answers.calls.size(), 1u);
    EXPECT_EQ(answers.calls[0].annotations, &report);
    EXPECT_EQ(answers.calls[0].view, realView.get());
    EXPECT_EQ(answers.calls[0].filter, "");
    // The line drawn through the graphics lies over the rendered image.
    EXPECT_EQ(target.At(60, kLineY), 0x00FF00u);
    EXPECT_NE(target.At(60, kLineY + 10), 0x00FF00u);
    drawertest::SaveWhenAsked(target, "export-annotations-line.png");

    // A render of its own draws the same set.
    ASSERT_EQ(realView->DrawContent(&target.dc, realView->GetDrawState()), S_OK);
    ASSERT_EQ(answers.calls.size(), 2u);
    EXPECT_EQ(answers.calls[1].annotations, &report);

    ASSERT_EQ(realView->RenderWithAnnotations(&target.dc, &nextReport), S_OK);
    ASSERT_EQ(answers.calls.size(), 3u);
    EXPECT_EQ(answers.calls[2].annotations, &nextReport);

    // Null hands the image's own set back.
    ASSERT_EQ(realView->RenderWithAnnotations(&target.dc, nullptr), S_OK);
    ASSERT_EQ(answers.calls.size(), 4u);
    auto* slice = dynamic_cast<Slice_C*>(realView->GetCurrentImage().get());
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(answers.calls[3].annotations, &slice->GetGraphicAnnotations());
}

TEST_F(ExportLayerScene, ALayerRenderDrawsThatLayerEvenWithOverlaysOffAndThenEveryLayerAgain)
{
    constexpr int kSide = 128;
    ASSERT_TRUE(MakeRealExportView(kSide));
    CImageGraphicAnnotations report;
    drawertest::PixelTarget target(kSide, kSide);
    ASSERT_EQ(realView->RenderWithAnnotations(&target.dc, &report), S_OK);

    ASSERT_EQ(realView->RenderGraphicLayer(&target.dc, "LAYER1"), S_OK);
    ASSERT_EQ(answers.calls.size(), 2u);
    EXPECT_EQ(answers.calls[1].filter, "LAYER1");
    EXPECT_EQ(answers.calls[1].annotations, &report);
    EXPECT_EQ(answers.calls[1].view, realView.get());
    ASSERT_EQ(realView->DrawContent(&target.dc, realView->GetDrawState()), S_OK);
    ASSERT_EQ(answers.calls.size(), 3u);
    EXPECT_EQ(answers.calls[2].filter, "");

    // With the overlays switched off only a named layer is drawn.
    Settings::SetOverlaysVisibile(false, realView->GetFrame(), Settings::TouchMode::OwnKeys);
    ASSERT_EQ(realView->RenderGraphicLayer(&target.dc, "LAYER2"), S_OK);
    ASSERT_EQ(answers.calls.size(), 4u);
    EXPECT_EQ(answers.calls[3].filter, "LAYER2");
    ASSERT_EQ(realView->DrawContent(&target.dc, realView->GetDrawState()), S_OK);
    EXPECT_EQ(answers.calls.size(), 4u);
}

TEST_F(ExportLayerScene, WithoutAnAnnotationsDrawerALayerRenderIsAPlainRender)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    realView = std::make_unique<CExportedImageView>(CExportedImageView::Options{});
    ASSERT_NE(
        realView->Create(nullptr, L"", WS_CHILD, RECT{0, 0, 64, 64}, &host.window, CImageView::kImageViewControlId),
        FALSE);
    drawertest::PixelTarget target(64, 64);
    // The screen view drew its image's set when it was shown.
    answers.calls.clear();
    EXPECT_EQ(realView->RenderGraphicLayer(&target.dc, "LAYER1"), E_FAIL);
    realView->CopyFromView(*factoryView);
    EXPECT_EQ(realView->RenderGraphicLayer(&target.dc, "LAYER1"), S_OK);
    EXPECT_TRUE(answers.calls.empty());
}

}
}
