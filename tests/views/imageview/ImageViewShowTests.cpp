// Showing images in an image view: what an empty position, a new series and a hostile image do
// to the view, the settings a newly shown image takes over or not, the frames of a multi-frame
// object, and the return to the empty view.
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/StageId.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

namespace imageviewtest {

namespace {

// Runs a view made by MakeView through ShowObject or ShowObjectWithSettings, then reads the
// outcome from the view's getters and from the graph it built. Images come from imported files and
// copies, or from a multi-frame object added to the store and loaded. Tests of carried settings or
// subtraction first put the view, and where needed the image, in the wanted state, because the
// graph is checked for what that state made of it. Tables of cases either make a new view per case
// or reset the shared one, so that no result leaks from one case to the next.
ImageData::WindowLevelPreset UserWindow(double centre, double width)
{
    // Gamma is not set here and stays as the preset constructs it, so a test that depends on gamma
    // sets it itself.
    ImageData::WindowLevelPreset preset;
    preset.centre = centre;
    preset.width = width;
    preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

}

using ImageViewShow = ImageViewScene;

TEST_F(ImageViewShow, ShowsCtSmallWithAGraphOverItsSource)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());
    // Checked before the show, so that the later EXPECT_FALSE proves a change.
    EXPECT_TRUE(view->IsEmpty());
    view->ShowObject(At(image), 0, true, false);
    EXPECT_EQ(view->GetCurrentImage(), image);
    EXPECT_EQ(view->GetShownSeries(), image->GetSeries());
    // The shown object is the series, not the single image.
    EXPECT_EQ(view->GetShownObject(true), image->GetSeries());
    EXPECT_FALSE(view->IsEmpty());
    EXPECT_EQ(view->GetFrameCount(), 1u);
    EXPECT_EQ(view->GetFrameIndex(false), 0u);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(view->GetGraph(false), graph);
    const ImageData::FrameData frame = graph->GetOutputFrame();
    // Both checks must hold before the loop, which reads the pixels through the pointer as single
    // bytes.
    ASSERT_TRUE(frame.IsValid());
    ASSERT_EQ(graph->GetOutputBitsAllocated(), 8u);
    // The image's own window gives a picture of many grey levels, not a flat one.
    std::set<std::uint8_t> levels;
    for (std::uint32_t y = 0; y < graph->GetOutputHeight(); ++y) {
        // Rows start a stride apart, which need not equal the width, so only the first
        // GetOutputWidth() bytes of a row are counted as picture.
        const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::size_t(y) * graph->GetOutputRowStride();
        levels.insert(row, row + graph->GetOutputWidth());
    }
    // A flat picture would give one level, and 8 bits allow at most 256.
    EXPECT_GT(levels.size(), 50u);
    EXPECT_EQ(view->GetViewImageSelection().series, view->GetShownSeries());
}

TEST_F(ImageViewShow, AnEmptyPositionChangesNothing)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());

    // An empty view stays empty.
    view->ShowObject(At(nullptr), 0, true, false);
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_EQ(view->GetViewGraph(), nullptr);
    EXPECT_EQ(view->GetShownSeries(), nullptr);

    // A view showing an image keeps it, its graph and its frame.
    view->ShowObject(At(image, 0, 0), 0, true, false);
    // The pointer is kept to show below that the same graph is still in place, not an equal one
    // built anew.
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    // Switched on because showing another series switches it off; if it is still on at the end,
    // the empty position was not handled as a change of series.
    view->SetAutoCutLines(true);
    // Row 3 and column 4 differ from the shown 0 and 0, so a position taken over from the empty
    // request would be noticed.
    view->ShowObject(At(nullptr, 3, 4), 2, false, false);
    EXPECT_EQ(view->GetCurrentImage(), image);
    EXPECT_EQ(view->ShownPosition().row, 0);
    EXPECT_EQ(view->ShownPosition().column, 0);
    EXPECT_EQ(view->GetViewGraph(), graph);
    EXPECT_EQ(view->GetFrameIndex(false), 0u);
    EXPECT_TRUE(view->GetAutoCutLines());
}

TEST_F(ImageViewShow, AnotherSeriesSwitchesCutLinesOffTheSameSeriesDoesNot)
{
    const std::vector<ImagePtr> ct = ImportCopies("CT_small.dcm", 2);
    ASSERT_EQ(ct.size(), 2u);
    const ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_TRUE(mr);
    // The cases rest on these two facts: the MR image lies in another series, and the two CT
    // copies share one.
    ASSERT_NE(mr->GetSeries(), ct[0]->GetSeries());
    ASSERT_EQ(ct[1]->GetSeries(), ct[0]->GetSeries());

    struct Case {
        const char* name;
        ImagePtr next;
        // Also decides the expected number of cut line sources: 1 when they stay, 0 when they go.
        bool cutLinesStay;
    };
    const Case cases[] = {
        {"another image of the same series", ct[1], true},
        {"the same image again", ct[0], true},
        {"an image of another series", mr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view per case, so that neither the switch nor the source list of the previous case
        // is still there.
        ASSERT_TRUE(MakeView());
        view->ShowObject(At(ct[0]), 0, true, false);
        view->SetAutoCutLines(true);
        // In the last case this source is the very series shown next, and it must still be
        // dropped.
        view->AddCutLineSource(utility::downcast<odm::SeriesBase_C>(mr->GetSeries()));
        view->ShowObject(At(c.next), 0, true, false);
        EXPECT_EQ(view->GetCurrentImage(), c.next);
        EXPECT_EQ(view->GetAutoCutLines(), c.cutLinesStay);
        EXPECT_EQ(view->GetCutLineSourceCount(), c.cutLinesStay ? 1u : 0u);
    }
}

TEST_F(ImageViewShow, AHostileImageNeverCrashesTheShowPath)
{
    struct Case {
        const char* name;
        std::function<void(DcmDataset&)> edit;
    };
    const Case cases[] = {
        {"frame count 0", [](DcmDataset& data) { data.putAndInsertString(DCM_NumberOfFrames, "0"); }},
        {"no plane geometry",
         [](DcmDataset& data) {
             // remove() detaches the element and hands it to the caller, who must delete it; for a
             // missing tag it gives null, which delete accepts.
             delete data.remove(DCM_ImagePositionPatient);
             delete data.remove(DCM_ImageOrientationPatient);
             delete data.remove(DCM_PixelSpacing);
         }},
        {"rescale slope 0", [](DcmDataset& data) { data.putAndInsertString(DCM_RescaleSlope, "0"); }},
        {"all three at once",
         [](DcmDataset& data) {
             data.putAndInsertString(DCM_NumberOfFrames, "0");
             delete data.remove(DCM_ImagePositionPatient);
             delete data.remove(DCM_ImageOrientationPatient);
             data.putAndInsertString(DCM_RescaleSlope, "0");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 1, c.edit);
        ASSERT_EQ(images.size(), 1u);
        ASSERT_TRUE(MakeView());
        // The first frame, one past it, a negative index and one far out of range, asked in turn
        // of the same view.
        for (const std::int32_t frame : {0, 1, -1, 1000}) {
            view->ShowObject(At(images[0]), frame, true, false);
            EXPECT_EQ(view->GetCurrentImage(), images[0]);
            // The max keeps a frame count of 0 from wrapping to the largest unsigned value, which
            // would let every index pass. Counts of 0 and 1 both demand index 0.
            EXPECT_LE(view->GetFrameIndex(false), std::max(1u, view->GetFrameCount()) - 1);
            EXPECT_LE(view->GetFrameIndex(true), std::max(1u, view->GetFrameCount()) - 1);
        }
        // A graph is not required for these images; if there is one, making its output only has to
        // return.
        if (ImageData::Graph* graph = view->GetGraph(true))
            graph->GetOutputFrame();
        // The values are not checked, since only the calls matter here.
        view->GetMinPixelValue();
        view->GetMaxPixelValue();
        view->ClearView(false);
        EXPECT_TRUE(view->IsEmpty());
    }
}

TEST_F(ImageViewShow, TheModifiedSettingsAreCarriedOnlyWhenAsked)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 2);
    ASSERT_EQ(images.size(), 2u);
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(images[0]), 0, true, false);
    ASSERT_NE(view->GetViewGraph(), nullptr);
    // Read from the first image but compared with the second, which works because both are copies
    // of one file.
    const ImageData::WindowLevelPreset own = view->GetViewGraph()->GetWindowLevelPreset(0);
    // If the image's own window were 123/456, or it were inverted already, a carried setting could
    // not be told from its own.
    ASSERT_FALSE(own.centre == 123 && own.width == 456);
    ASSERT_FALSE(view->GetViewGraph()->IsInverted());

    struct Case {
        const char* name;
        bool carry;
        // Bits of SettingsMark that say which of the view's fields count as modified.
        std::uint32_t marks;
        bool expectWindow;
        bool expectInverted;
    };
    const Case cases[] = {
        {"carried window and inversion", true, SettingsMark::WindowLevel | SettingsMark::Invert, true, true},
        {"carried window only", true, MarkBits(SettingsMark::WindowLevel), true, false},
        {"carried inversion only", true, MarkBits(SettingsMark::Invert), false, true},
        {"not carried", false, SettingsMark::WindowLevel | SettingsMark::Invert, false, false},
        {"nothing marked", true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is shared by the cases, so the marks of the previous one are cleared first. The
        // window and inversion fields then get the same values in every case, which leaves the
        // marks and the carry flag to decide the result.
        view->ClearModified(kEverySettingsMark);
        view->SetWindowLevelField(UserWindow(123, 456));
        view->SetInvertField(true);
        view->SetModifiedMarks(c.marks);
        // From the second case on this image is already shown, at first with window 123/456 and
        // inverted, so the later cases also check that a setting no longer carried gives way to
        // the image's own.
        view->ShowObject(At(images[1]), 0, c.carry, false);
        ImageData::Graph* graph = view->GetViewGraph();
        ASSERT_NE(graph, nullptr);
        const ImageData::WindowLevelPreset shown = graph->GetWindowLevelPreset(0);
        if (c.expectWindow) {
            EXPECT_DOUBLE_EQ(shown.centre, 123);
            EXPECT_DOUBLE_EQ(shown.width, 456);
        } else {
            EXPECT_DOUBLE_EQ(shown.centre, own.centre);
            EXPECT_DOUBLE_EQ(shown.width, own.width);
        }
        EXPECT_EQ(graph->IsInverted(), c.expectInverted);
    }
}

TEST_F(ImageViewShow, AMultiFrameObjectShowsTheAskedFrame)
{
    studytest::CopySpec spec;
    spec.frames = 4;
    // Differs from the UID in the subtraction test, so that the two objects stay distinct.
    spec.sopUid = "1.2.826.0.1.3680043.8.498.8.1";
    const auto object = store.Add(spec);
    ASSERT_TRUE(object);
    const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(MakeView());
    // Index 2 is the third of four frames, neither the first nor the last, so a default or a
    // clamped index would not match.
    view->ShowObject(At(images[0]), 2, true, false);
    EXPECT_EQ(view->GetFrameCount(), 4u);
    EXPECT_EQ(view->GetFrameIndex(false), 2u);
    EXPECT_EQ(view->GetCurrentFrame(false), 2u);
    // Cine is stopped and has no segment to play along: no frames and no rate.
    EXPECT_FALSE(view->IsCinePlaying());
    // The count is 0 although the object has four frames: it belongs to the cine segment, not to
    // the object.
    EXPECT_EQ(view->GetCineFrameCount(), 0u);
    EXPECT_EQ(view->GetCineFrame(), -1);
}

TEST_F(ImageViewShow, ClearViewReturnsToTheEmptyView)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeView());
    view->SetModifiedMarks(SettingsMark::Invert | SettingsMark::Zoom);
    // Shown at row 0 and column 0, so that the -1 expected after clearing is a real change.
    view->ShowObject(At(image, 0, 0), 0, true, false);
    // The graph and the image source must exist here, or their absence after ClearView would prove
    // nothing.
    ASSERT_NE(view->GetViewGraph(), nullptr);
    ASSERT_TRUE(view->HasImageSource());

    view->ClearView(false);
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_EQ(view->GetCurrentImage(), nullptr);
    EXPECT_EQ(view->GetShownSeries(), nullptr);
    EXPECT_EQ(view->GetShownObject(true), nullptr);
    // -1 stands for no position, since 0 is a valid row and column.
    EXPECT_EQ(view->ShownPosition().row, -1);
    EXPECT_EQ(view->ShownPosition().column, -1);
    EXPECT_EQ(view->GetViewGraph(), nullptr);
    EXPECT_FALSE(view->HasImageSource());
    EXPECT_EQ(view->GetFrameCount(), 0u);
    EXPECT_EQ(view->GetModifiedMarks(), 0u);
    EXPECT_FALSE(view->IsCinePlaying());
    EXPECT_EQ(view->GetViewImageSelection().series, nullptr);

    // The emptied view shows again.
    view->ShowObject(At(image), 0, true, false);
    EXPECT_EQ(view->GetCurrentImage(), image);
    EXPECT_NE(view->GetViewGraph(), nullptr);
}

}

namespace imageviewtest {

namespace {

// Records the images whose presentation state the view asked to apply.
class RecordingLinks final : public viewstest::ViewNeighbours {
public:
    explicit RecordingLinks(std::vector<ImagePtr>& applied) : m_applied(applied) {}
    void ApplyPresentationState(odm::Series& series, odm::Image& image) override
    {
        // Compares addresses: the series handed over must be the image's own object.
        EXPECT_EQ(image.GetSeries().get(), &series);
        m_applied.emplace_back(&image);
    }

private:
    // Held by reference, so the list must outlive this object; the test declares it outside the
    // block that holds the links.
    std::vector<ImagePtr>& m_applied;
};

}

TEST_F(ImageViewShow, TheShownImageTakesItsPresentationStateOnce)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 2);
    ASSERT_EQ(images.size(), 2u);
    ASSERT_TRUE(MakeView());
    std::vector<ImagePtr> applied;
    {
        RecordingLinks links(applied);
        // Declared after the links, so it is destroyed before them and never refers to a dead
        // object.
        const viewstest::ViewNeighboursScope neighbours(links);
        // The empty position must add no entry to the list.
        view->ShowObject(At(nullptr), 0, true, false);
        view->ShowObject(At(images[0]), 0, true, false);
        // Shown without carrying settings, unlike the first image, yet its presentation state is
        // still asked for.
        view->ShowObject(At(images[1]), 0, false, false);
    }
    // Comparing whole lists checks the order as well as the number of requests.
    EXPECT_EQ(applied, (std::vector<ImagePtr>{images[0], images[1]}));
}

}

namespace imageviewtest {

// A bag of fusion window/level settings (relative width and centre against a reference preset)
// gives the newly shown image the window those relative values make of the reference, with the
// gamma of the preset they start from: the given one, or, when the reference cannot be applied,
// the image's own, which is then the reference too.
TEST_F(ImageViewShow, FusionSettingsGiveTheRelativeWindowOfTheirReference)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 2);
    ASSERT_EQ(images.size(), 2u);
    // Taken from the second image, the one whose window is checked at the end.
    const ImageData::WindowLevelPreset own = images[1]->GetDefaultWindowLevelPreset(false);
    ASSERT_GT(own.width, 0);

    ImageData::WindowLevelPreset table = UserWindow(10, 20);
    // This shape is what keeps the reference from being applied; its centre 10 and width 20 must
    // not show up in the result.
    table.shape = ImageData::WindowLevelPreset::kShapeData;
    struct Case {
        const char* name;
        ImageData::WindowLevelPreset reference;
        // The reference the relative values apply to.
        double baseCentre;
        double baseWidth;
        double gamma;
    };
    const Case cases[] = {
        {"a user reference", UserWindow(40, 400), 40, 400, 1.5},
        {"a table reference that cannot be applied", table, own.centre, own.width, own.gamma},
    };
    // A relative width of 0.5 halves the base width: 400 becomes 200.
    constexpr double kRelativeWidth = 0.5;
    constexpr double kRelativeCentre = 0.2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeView());
        view->ShowObject(At(images[0]), 0, false, false);
        // Centre 0 and width 1 are placeholders that the relative values replace; only the gamma
        // of 1.5 is expected to survive, and only with the user reference.
        ImageData::WindowLevelPreset given = UserWindow(0, 1);
        given.gamma = 1.5;
        ImageData::ViewSettings::Fusion fusion;
        fusion.first = kRelativeWidth;
        fusion.second = kRelativeCentre;
        // Slot 0 holds the reference and slot 1 the preset the result starts from.
        fusion.presets[0] = c.reference;
        fusion.presets[1] = given;
        ImageData::ViewSettings bag;
        bag.SetFusionSettings(fusion);
        view->ShowObjectWithSettings(At(images[1]), 0, &bag, false);

        ImageData::Graph* graph = view->GetViewGraph();
        ASSERT_NE(graph, nullptr);
        const ImageData::WindowLevelPreset shown = graph->GetWindowLevelPreset(0);
        // A negative sign mirrors the shift of the centre. For base 40/400 the lower edge is 40 -
        // 200 = -160; k = 1.2 puts the centre at -160 + 240 = 80, and k = 0.8 at -160 + 160 = 0.
        const double k = view->GetWindowLevelSign() < 0 ? 1 - kRelativeCentre : 1 + kRelativeCentre;
        EXPECT_DOUBLE_EQ(shown.width, (1 - kRelativeWidth) * c.baseWidth);
        EXPECT_DOUBLE_EQ(shown.centre, c.baseCentre - c.baseWidth / 2 + k * c.baseWidth / 2);
        EXPECT_DOUBLE_EQ(shown.gamma, c.gamma);
    }
}

}

namespace imageviewtest {

// With subtraction on, the frames of the view are the subtraction entries: none without a
// graph, the entries of the graph's mask group once the graph subtracts; the mapped frame index
// is the live frame of the entry.
TEST_F(ImageViewShow, WithSubtractionTheFramesAreTheSubtractionEntries)
{
    studytest::CopySpec spec;
    spec.frames = 4;
    spec.sopUid = "1.2.826.0.1.3680043.8.498.8.2";
    const auto object = store.Add(spec);
    ASSERT_TRUE(object);
    const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(images[0]), 0, true, false);
    // Without subtraction the count is that of the object's own frames, which sets the 3 below
    // apart from it.
    ASSERT_EQ(view->GetFrameCount(), 4u);

    // Frame number 1 (frame index 0) is the mask of frame numbers 2 to 4: three entries.
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(4);
    group->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, 1, 4);
    ASSERT_EQ(group->GetMaskCount(), 3u);
    // The image takes ownership and group is null from here on, so its mask count is checked
    // before.
    images[0]->SetSubtractionMasks(std::move(group));
    view->SetSubtraction(ImageData::ImageProcessingType::kSubtractImageMasks, nullptr, false);
    // Drops the graph built before subtraction was on; with no graph there are no entries, so the
    // count falls to 0.
    view->ReleaseGraph();
    EXPECT_EQ(view->GetFrameCount(), 0u);
    // Passing true has the view build a graph again, now with the subtraction stage checked below.
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetStage(ImageData::kSubtractionStage), nullptr);
    // The output is made once before the entries are counted.
    graph->GetOutputFrame();
    EXPECT_EQ(view->GetFrameCount(), 3u);
    // Entry 1 shows frame number 3, frame index 2.
    view->SetFrameIndex(1, false, false);
    // With false the index counts entries, with true it is the live frame: entries 0, 1 and 2 map
    // to frame indices 1, 2 and 3.
    EXPECT_EQ(view->GetFrameIndex(false), 1u);
    EXPECT_EQ(view->GetFrameIndex(true), 2u);
}

}
