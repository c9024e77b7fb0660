// What the print composer is handed: an entry per image with the image's display state, and a
// series dragged from the palette onto a film cell of the print composer frame, whose images
// reach the composer in image-list order before the palette's selection does.
#include "tests/objectmodel/TestImage.h"
#include "tests/studies/LoaderTestSupport.h"
#include "tests/thumbnails/paletteinput/PaletteInputScene.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "imagedata/ImageProcessingType.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "thumbnails/neighbours/PrintExport.h"
#include "views/base/ViewMouseHooks.h"
#include "views/image/DPView.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace printfetchtest {
namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// An entry copies the image's stored zoom and pan, its shown frame and its current preset: the
// subtracted one when the image shows itself subtracted.
TEST(PrintImageRecord, CopiesTheImagesDisplayState)
{
    for (const bool subtracted : {false, true}) {
        SCOPED_TRACE(subtracted ? "subtracted" : "plain");
        const utility::intrusive_ptr<qvtest::TestImage> image =
            qvtest::TestImage::Make(utility::intrusive_ptr<LocalStudies::IDicomObject>(new loadertest::StatusObject(
                "1.2.826.0.1.3680043.10.543.73.1", LocalStudies::OnDemandLoadStatus::Loaded)));
        if (subtracted) {
            ImageData::ImageProcessingType processing;
            processing.subtractionSet = true;
            processing.flags = ImageData::ImageProcessingType::kSubtractViewMasks;
            image->SetStoredProcessingType(processing);
        }
        // The subtracted preset is added in both passes, so the plain pass also shows that merely
        // holding such a preset does not make it the current one.
        ImageData::WindowLevelPreset preset;
        preset.kind = ImageData::WindowLevelPreset::kKindImageSubtracted;
        preset.width = 300;
        preset.centre = 30;
        image->AddWindowLevelPreset(preset);
        // The three numbers differ in size and sign, so swapped pan axes or a lost sign would
        // fail. Each is exact in binary, which lets the checks below compare doubles with plain
        // equality.
        image->SetZoomPan(2.0, 3.5, -4.25);
        image->SetRepresentativeFrame(2);

        const print::PrintImageRecord record(image);
        EXPECT_EQ(record.image, ImagePtr(image));
        EXPECT_EQ(record.windowLevel.width, subtracted ? 300 : image->GetCurrentWindowLevelPreset(false).width);
        // Compares the whole preset, not just its width: equal in the subtracted pass and
        // different in the plain one, so a plain preset that happened to match this one would fail
        // here.
        EXPECT_EQ(record.windowLevel == preset, subtracted);
        EXPECT_EQ(record.value, 0);
        EXPECT_EQ(record.zoom, 2.0);
        EXPECT_EQ(record.panX, 3.5);
        EXPECT_EQ(record.panY, -4.25);
        EXPECT_EQ(record.representativeFrame, image->GetRepresentativeFrame());
        EXPECT_TRUE(record.objects.empty());
    }
    // A record can be built from a null image; it then holds a null image and a zoom of 0.
    const print::PrintImageRecord none(nullptr);
    EXPECT_EQ(none.image, nullptr);
    EXPECT_EQ(none.zoom, 0.0);
}

// The composer's calls in order: the images of the entries added, then "selection".
class RecordingComposer final : public print::PrintComposerStandIn {
public:
    void AddImage(CGenericFrameWnd& frame, const print::PrintImageRecord& record) override
    {
        frames.push_back(&frame);
        images.push_back(record.image);
    }
    // Leaves a null marker instead of looking up the selection, so the marker's place in the list
    // shows when the call came relative to the images.
    void AddSelectedThumbnails(CGenericFrameWnd& frame) override
    {
        frames.push_back(&frame);
        images.push_back(nullptr);
    }
    // Both overrides append to both lists, so entries at the same index belong to the same call.
    std::vector<CGenericFrameWnd*> frames;
    std::vector<ImagePtr> images; // null: the selection was taken
};

class PrintComposerDrop : public paletteinputtest::PaletteInputScene {
protected:
    void SetUp() override
    {
        PaletteInputScene::SetUp();
        workspacetest::UseViewAnswers(viewServices);
        palette->m_frame = &frame;
        // Beside the palette's window, which lies at the screen's origin.
        host.window.MoveWindow(400, 0, 420, 320);
        films = host.MakePane(0, 1, 400, 300);
        ASSERT_NE(films, nullptr);
        films->SetOwnerFrame(&frame);
        // A screen point, taken only after the host window has moved and the 400 x 300 pane
        // exists; moving either later would leave it stale.
        filmCentre = uitest::ClientOnScreen(films->m_hWnd, POINT{200, 150});
        // Proves that the drop point hits an image view. A fatal failure here skips the test body,
        // but TearDown still runs.
        ASSERT_NE(dynamic_cast<DPView*>(FindViewAtPoint(filmCentre)), nullptr);

        const paletteblockstest::StudyPtr study = LoadedStudy("1");
        series = AddSeries(study, 1, 3);
        block = Blocks({study}).front();
        // Set before the layout, because the caption the test grabs is found in the laid out
        // block.
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        LayOut();
    }
    void TearDown() override
    {
        // The palette belongs to the base fixture and outlives the frame, a member of this class,
        // so it must not keep the pointer.
        palette->m_frame = nullptr;
        PaletteInputScene::TearDown();
        workspacetest::UseViewAnswers(nullptr);
    }

    workspacetest::KindFrame frame{frames::kDicomPrintFrameKind};
    const workspacetest::ThreadFrame threadFrame{&frame};
    workspacetest::PaneHost host;
    std::shared_ptr<views::ViewWorkspaceServices> viewServices = std::make_shared<views::ViewWorkspaceServices>();
    RecordingComposer composer;
    // Declared after the composer and so destroyed before it: the override never refers to a
    // composer that is gone.
    const app::ServiceOverride<print::PrintComposer> composerInUse = print::OverridePrintComposer(composer);
    CMultipleViewPane* films = nullptr;
    POINT filmCentre{};
    paletteblockstest::SeriesPtr series;
    CThmbStudyInfo* block = nullptr;
};

TEST_F(PrintComposerDrop, ADroppedSeriesAddsAnEntryPerImageInListOrderThenTheSelection)
{
    const CThmbStudyInfo::GridPtr grid = GridOf(*block, series);
    ASSERT_NE(grid, nullptr);
    const POINT caption = CaptionOf(*block, grid);
    mouse.Press(caption);
    mouse.Move(POINT{caption.x + 10, caption.y});
    // The pointer reaches the film while the button is still down, and the release follows at the
    // same point.
    mouse.Move(filmCentre);
    mouse.Release(filmCentre);

    std::vector<ImagePtr> expected;
    for (const ImagePtr& image : *series->GetImageList())
        expected.push_back(image);
    ASSERT_EQ(expected.size(), 3u);
    // The expected list is the three images and then the null marker, four entries. Comparing
    // whole lists catches a missing, repeated or reordered image as well as a selection taken too
    // early.
    expected.push_back(nullptr);
    EXPECT_EQ(composer.images, expected);
    // Each also accepts an empty list; the comparison above rules that out, since frames and
    // images grow together.
    EXPECT_THAT(composer.frames, ::testing::Each(&frame));
    EXPECT_EQ(Global_C::Instance().GetDragSeries(), nullptr) << "the payload is cleared";
}

}
}
