// The mask subtraction module through the program's own paths: the ten-frame angiographic
// phantom and an XA/XRF presentation state of it imported into the local store with the
// registered presentation services, shown in an image view made by the panes' factory at one
// view pixel per image pixel; the values the view's graph computes before window/level are
// worked from the phantom's (the subtraction's zero level plus mask minus live).
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/StageId.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/WindowLevelPreset.h"
#include "tests/TestProgramPaths.h"
#include "tests/presentation/PresentationImageViewScene.h"
#include "tests/presentation/masksubtraction/MaskSubtractionFixture.h"
#include "tests/views/processing/ProcessingScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace masksubtractionviewtest {
namespace {

using imageviewtest::ImagePtr;
using masksubtractiontest::kColumns;
using masksubtractiontest::kFrames;
using masksubtractiontest::kRows;
using masksubtractiontest::kZeroLevel;
using masksubtractiontest::MaskItemSpec;
using masksubtractiontest::PhantomValue;

class MaskSubtractionImageView : public presentationviewtest::PresentationImageViewScene {
protected:
    // The phantom and the state imported together; the phantom's image, or null.
    ImagePtr ImportWith(const editedstates::EditedState& state)
    {
        EXPECT_EQ(state.problem, "");
        return state.problem.empty() ? LoadWithState(files.phantomPath, state.path, state.sopInstanceUid) : nullptr;
    }

    // The phantom shown in a factory-made view at one view pixel per image pixel; its graph.
    ImageData::Graph* Show(const ImagePtr& image)
    {
        ShowAtUnitZoom(image);
        return factoryView != nullptr ? factoryView->GetViewGraph() : nullptr;
    }

    // The subtraction entry `entry` shown; true when every pixel before window/level is what
    // `expected` gives (the first that is not reported).
    ::testing::AssertionResult ShowsEntry(std::int32_t entry, const std::function<int(int x, int y)>& expected)
    {
        factoryView->SetFrameIndex(entry, false, false);
        Paint(*factoryView);
        ImageData::Graph* graph = factoryView->GetViewGraph();
        if (graph == nullptr)
            return ::testing::AssertionFailure() << "no graph";
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                const std::optional<std::uint16_t> value =
                    processingtest::PreWindowLevelValue(*graph, std::uint32_t(x), std::uint32_t(y));
                if (!value)
                    return ::testing::AssertionFailure() << "no value at " << x << "," << y;
                if (int{*value} != expected(x, y))
                    return ::testing::AssertionFailure()
                           << "at " << x << "," << y << ": " << *value << ", not " << expected(x, y);
            }
        return ::testing::AssertionSuccess();
    }

    // Live frame `live` with the mask frame `mask` subtracted, as the stage computes it with the
    // anatomic background (the phantom's masks are brighter than its live frames, so without it
    // the values are the same).
    static std::function<int(int, int)> Subtracted(int live, int mask)
    {
        return [=](int x, int y) { return kZeroLevel + PhantomValue(mask, x, y) - PhantomValue(live, x, y); };
    }
    static int Black(int, int) { return 0; }

    masksubtractiontest::MaskSubtractionFiles& files = masksubtractiontest::MaskSubtractionFiles::Get();
};

MaskItemSpec TimeIntervalOf(Sint16 offset)
{
    MaskItemSpec item;
    item.operation = "TID";
    item.tidOffset = offset;
    return item;
}

TEST_F(MaskSubtractionImageView, FrameFiveShownWithItsTimeIntervalMaskIsFrameFiveMinusFrameThree)
{
    ASSERT_EQ(files.error, "");
    const ImagePtr image = ImportWith(files.Make("view-tid-2", {{TimeIntervalOf(2)}, true}));
    ASSERT_NE(image, nullptr);
    // The view applies the image's states as it shows it.
    ImageData::Graph* graph = Show(image);
    ASSERT_NE(graph, nullptr);
    const ImageData::SubtractionMasksGroup* masks = image->GetAssignedSubtractionMasks();
    ASSERT_NE(masks, nullptr);
    ASSERT_EQ(masks->GetMaskCount(), std::size_t(kFrames));
    EXPECT_EQ(image->GetCurrentWindowLevelPreset(true).kind, ImageData::WindowLevelPreset::kKindAutomaticSubtracted);
    ImageData::ImageProcessingType processing;
    image->GetProcessingType(processing);
    ASSERT_TRUE(processing.IsSubtracted());
    ASSERT_NE(graph->GetStage(ImageData::kSubtractionStage), nullptr);
    const RECT place = BitmapRectOf(*graph);
    EXPECT_EQ(place.right - place.left, kColumns);
    EXPECT_EQ(place.bottom - place.top, kRows);

    // Entry n shows live frame n + 1.
    EXPECT_TRUE(ShowsEntry(4, Subtracted(5, 3)));
    const std::filesystem::path file = qvtest::BesideThisProgram("presentation-mask-subtraction-frame-5.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
    EXPECT_TRUE(ShowsEntry(9, Subtracted(10, 8)));
    // Frames 1 and 2 would subtract frames -1 and 0, which the phantom does not have: they show
    // the stage's frame for an unusable mask, not frame 1 subtracted.
    EXPECT_TRUE(ShowsEntry(0, Black));
    EXPECT_TRUE(ShowsEntry(1, Black));
}

TEST_F(MaskSubtractionImageView, AMaskFrameBeyondTheImageShowsNoSubtractionOfFrameOne)
{
    ASSERT_EQ(files.error, "");
    MaskItemSpec beyond;
    beyond.operation = "AVG_SUB";
    beyond.maskFrames = {11};
    beyond.averaging = {1};
    const ImagePtr image = ImportWith(files.Make("view-mask-11", {{beyond}, true}));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(Show(image), nullptr);
    const ImageData::SubtractionMasksGroup* masks = image->GetAssignedSubtractionMasks();
    ASSERT_NE(masks, nullptr);
    // One averaged frame leaves frames 1 to 9.
    ASSERT_EQ(masks->GetMaskCount(), std::size_t(kFrames - 1));
    for (const std::int32_t entry : {0, 4, 8}) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(ShowsEntry(entry, Black));
    }
}

}
}
