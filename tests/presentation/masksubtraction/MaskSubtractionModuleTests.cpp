// The mask subtraction module read from presentation states of a ten-frame X-ray angiographic
// phantom, the masks it builds for an image of the phantom, and what applying it does to the
// image.
#include "tests/presentation/masksubtraction/MaskSubtractionFixture.h"

#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/WindowLevelPreset.h"
#include "studies/DatasetValues.h"
#include "tests/presentation/QueueRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace masksubtractiontest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Item = presentation::CPresentationStateDSA::MaskSubtractionItem;
using ImageData::SubtractionMask;

const std::string kGrayscale = UID_GrayscaleSoftcopyPresentationStateStorage;
const std::string kXaXrf = UID_XAXRFGrayscaleSoftcopyPresentationStateStorage;
// What dciodvfy says of a TID offset in an average subtraction item, and of mask frames in an
// item of another operation.
const std::string kOffsetOutOfPlace =
    "condition unsatisfied (which may not be present otherwise) Type 2C Conditional Element=<TIDOffset>";
const std::string kMaskFramesOutOfPlace =
    "condition unsatisfied (which may not be present otherwise) Type 1C Conditional Element=<MaskFrameNumbers>";

MaskItemSpec AverageOf(std::vector<Uint16> maskFrames, std::vector<Uint16> applicable = {})
{
    MaskItemSpec item;
    item.operation = "AVG_SUB";
    item.maskFrames = std::move(maskFrames);
    item.applicableFrames = std::move(applicable);
    return item;
}

MaskItemSpec Operation(std::optional<std::string> operation)
{
    MaskItemSpec item = AverageOf({1}, {2, 4});
    item.operation = std::move(operation);
    return item;
}

std::vector<std::int32_t> Frames(int first, int last)
{
    std::vector<std::int32_t> frames(static_cast<std::size_t>(last - first + 1));
    std::iota(frames.begin(), frames.end(), first);
    return frames;
}

// A state of the phantom and the module the study's container would make of it.
struct StateCase {
    const char* name;
    StateSpec spec;
    // The dciodvfy error lines the state is meant to add.
    std::vector<std::string> verifierErrors;
};

class MaskSubtractionModule : public MaskSubtractionScene {
protected:
    // The module of the case's state, with the class and 0-based frames the container gives it.
    ModulePtr ModuleOf(const StateCase& c)
    {
        const editedstates::EditedState state = files.Make(c.name, c.spec, c.verifierErrors);
        std::string sopClass = c.spec.sopClassUid.empty() ? kGrayscale : c.spec.sopClassUid;
        if (c.spec.xaXrf)
            sopClass = kXaXrf;
        std::vector<std::int32_t> frames;
        for (const std::string& value : DatasetValues::SplitValues(c.spec.referencedFrames))
            if (!value.empty())
                frames.push_back(std::stoi(value) - 1);
        return Module(state, sopClass, frames);
    }

    // The module of the case, read; null (and a failure) when it does not read.
    ModulePtr ReadModuleOf(const StateCase& c)
    {
        ModulePtr module = ModuleOf(c);
        if (module == nullptr)
            return nullptr;
        EXPECT_TRUE(module->Read());
        return module;
    }

    static std::vector<std::int32_t> LiveFrames(const ImageData::SubtractionMasksGroup& group)
    {
        std::vector<std::int32_t> frames;
        for (const auto& mask : group.masks)
            frames.push_back(mask->liveFrame);
        return frames;
    }
};

TEST_F(MaskSubtractionModule, ThePhantomIsASoundAngiographicImage)
{
    // Its first write lacked four conditional attributes of the acquisition and the series; the
    // phantom now carries them, so no edit of a state can hide an error of the image.
    EXPECT_THAT(files.phantomErrors, IsEmpty());
}

TEST_F(MaskSubtractionModule, ReadsTheItemsItsClassGivesAndDropsThoseWithoutAnOperation)
{
    MaskItemSpec averagedOnce = AverageOf({1});
    averagedOnce.averaging = {1};
    struct Case {
        StateCase state;
        bool reads;
        // Applicable and mask frames of each item read.
        std::vector<std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> items;
    };
    const std::vector<Case> cases = {
        // Grayscale states: the first item once per referenced frame, on that frame alone.
        {{"grayscale-frames-3-5", {{AverageOf({1})}, false, "3\\5"}}, true, {{{3}, {1}}, {{5}, {1}}}},
        {{"grayscale-every-frame", {{AverageOf({1})}}}, false, {}},
        // The second item of a grayscale state is not its to read.
        {{"grayscale-two-items", {{AverageOf({1}), AverageOf({2})}, false, "4"}}, true, {{{4}, {1}}}},
        {{"grayscale-none",
          {{Operation("NONE")}, false, "3\\5"},
          {"Unrecognized enumerated value <NONE>", kMaskFramesOutOfPlace}},
         false,
         {}},
        // XA/XRF states: every item, on its Applicable Frame Range.
        {{"xa-range", {{AverageOf({1, 4}, {2, 6})}, true}}, true, {{{2, 6}, {1, 4}}}},
        {{"xa-skipped",
          {{Operation("NONE"), Operation(std::nullopt), AverageOf({7}, {8, 10})}, true},
          {"Unrecognized enumerated value <NONE>", "Missing attribute Type 1 Required Element=<MaskOperation>",
           kMaskFramesOutOfPlace}},
         true,
         {{{8, 10}, {7}}}},
        {{"xa-only-skipped",
          {{Operation("NONE"), Operation(std::nullopt)}, true},
          {"Unrecognized enumerated value <NONE>", "Missing attribute Type 1 Required Element=<MaskOperation>",
           kMaskFramesOutOfPlace}},
         false,
         {}},
        // Color states read as grayscale states do. (The verifier wants the averaging count of
        // an item of this class only when one is given, so this item carries one.)
        {{"color-frames-3-5",
          {{averagedOnce}, false, "3\\5", UID_ColorSoftcopyPresentationStateStorage},
          {"Element=<ICCProfile>"}},
         true,
         {{{3}, {1}}, {{5}, {1}}}},
        // The pseudo-color class carries no mask subtraction for the module, though its frames
        // would give items as the grayscale class's do.
        // (A pseudo-color state needs a palette, which this one lacks.)
        {{"pseudo-color",
          {{AverageOf({1})}, false, "3\\5", UID_PseudoColorSoftcopyPresentationStateStorage},
          {"PaletteColorLookupTable", "Element=<ICCProfile>"}},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.name);
        const ModulePtr module = ModuleOf(c.state);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->Read(), c.reads);
        if (!c.reads)
            continue;
        ASSERT_EQ(module->GetMaskItems().size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(module->GetMaskItems()[i].applicableFrames, c.items[i].first);
            EXPECT_EQ(module->GetMaskItems()[i].maskFrames, c.items[i].second);
        }
    }
}

TEST_F(MaskSubtractionModule, KeepsTheShiftColumnFirstAndTheItemsOtherValues)
{
    MaskItemSpec item = AverageOf({1, 2}, {3, 8});
    item.shift = {0.5f, -1.5f};
    item.tidOffset = -3;
    item.averaging = {4, 5};
    const ModulePtr module = ReadModuleOf({"values", {{item}, true}, {kOffsetOutOfPlace}});
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->GetMaskItems().size(), 1u);
    const Item& read = module->GetMaskItems().front();
    EXPECT_EQ(read.shift1, -1.5);
    EXPECT_EQ(read.shift2, 0.5);
    EXPECT_EQ(read.tidOffset, -3);
    EXPECT_THAT(read.contrastAveraging, ElementsAre(4, 5));
    EXPECT_EQ(read.operation, "AVG_SUB");

    // Without the elements the values are 0 and empty.
    const ModulePtr plain = ReadModuleOf({"plain-values", {{AverageOf({1}, {3, 8})}, true}});
    ASSERT_NE(plain, nullptr);
    const Item& bare = plain->GetMaskItems().front();
    EXPECT_EQ(bare.shift1, 0);
    EXPECT_EQ(bare.shift2, 0);
    EXPECT_EQ(bare.tidOffset, 0);
    EXPECT_THAT(bare.contrastAveraging, IsEmpty());
}

TEST_F(MaskSubtractionModule, BuildsOneMaskPerContrastFrameTheItemsName)
{
    MaskItemSpec tid;
    tid.operation = "TID";
    tid.tidOffset = 2;
    MaskItemSpec averaged = AverageOf({1, 2});
    averaged.averaging = {1, 2};
    MaskItemSpec otherOperation = Operation("REV_TID");
    struct Case {
        StateCase state;
        std::vector<std::int32_t> liveFrames;
        // The mask frames of every mask, or of each in turn.
        std::vector<std::vector<std::int32_t>> maskFrames;
        std::int32_t operation = SubtractionMask::kAverageSubtraction;
    };
    std::vector<std::vector<std::int32_t>> tidMasks;
    for (int live = 1; live <= kFrames; ++live)
        tidMasks.push_back({live - 2});
    const std::vector<Case> cases = {
        {{"build-grayscale-3-5", {{AverageOf({1})}, false, "3\\5"}}, {3, 5}, {{1}}},
        // The mask frames show no subtraction of their own.
        {{"build-range", {{AverageOf({1, 4}, {2, 6})}, true}}, {2, 3, 5, 6}, {{1, 4}}},
        {{"build-odd-range", {{AverageOf({1}, {2, 6, 9})}, true}}, {2, 3, 4, 5, 6, 9}, {{1}}},
        {{"build-reversed-pair", {{AverageOf({1}, {6, 2, 8})}, true}}, {8}, {{1}}},
        // Without a range: every frame, as many fewer as frames are averaged.
        {{"build-tid", {{tid}, true}}, Frames(1, 10), tidMasks, SubtractionMask::kTimeIntervalDifferencing},
        {{"build-averaged", {{averaged}, true}}, Frames(3, 8), {{1, 2}}},
        // A mask frame the phantom does not have is kept as the state gives it.
        {{"build-mask-11", {{AverageOf({11})}, true}, {}}, Frames(1, 10), {{11}}},
        // Another operation subtracts as average subtraction does, over its range only.
        {{"build-other-operation",
          {{otherOperation}, true},
          {"Unrecognized enumerated value <REV_TID>", kMaskFramesOutOfPlace,
           "Missing attribute Type 2C Conditional Element=<TIDOffset>"}},
         {2, 3, 4},
         {{1}}},
        {{"build-two-items", {{AverageOf({1}, {2, 3}), AverageOf({4}, {5, 6})}, true}},
         {2, 3, 5, 6},
         {{1}, {1}, {4}, {4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.name);
        const ModulePtr module = ReadModuleOf(c.state);
        ASSERT_NE(module, nullptr);
        const ImagePtr image = FreshImage();
        ASSERT_NE(image, nullptr);
        const std::unique_ptr<ImageData::SubtractionMasksGroup> group = module->BuildMasks(image);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(LiveFrames(*group), c.liveFrames);
        for (std::size_t i = 0; i < group->masks.size(); ++i) {
            const SubtractionMask& mask = *group->masks[i];
            SCOPED_TRACE("live frame " + std::to_string(mask.liveFrame));
            EXPECT_EQ(mask.maskFrames, c.maskFrames.size() == 1 ? c.maskFrames.front() : c.maskFrames.at(i));
            EXPECT_EQ(mask.operation, c.operation);
            EXPECT_EQ(mask.viewingMode, SubtractionMask::kViewingSubtracted);
        }
    }
}

// Each pair 1\65535 asks for 65534 masks: a group stops at 65535, the masks of the first pair
// and the first of the second.
TEST_F(MaskSubtractionModule, BuildsNoMoreMasksThanThereAreFrameNumbers)
{
    std::vector<Uint16> pairs;
    for (int i = 0; i < 40; ++i)
        pairs.insert(pairs.end(), {1, 65535});
    const ModulePtr module = ReadModuleOf({"build-long-range", {{AverageOf({1}, pairs)}, true}});
    ASSERT_NE(module, nullptr);
    const ImagePtr image = FreshImage();
    ASSERT_NE(image, nullptr);
    const std::unique_ptr<ImageData::SubtractionMasksGroup> group = module->BuildMasks(image);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMaskCount(), 65535u);
    EXPECT_EQ(group->masks[65533]->liveFrame, 65535);
    EXPECT_EQ(group->masks[65534]->liveFrame, 2);
}

TEST_F(MaskSubtractionModule, GivesEachMaskTheItemsShiftAveragingAndOffset)
{
    MaskItemSpec average = AverageOf({1}, {2, 2});
    average.shift = {0.5f, -1.5f};
    average.averaging = {2, 3};
    average.tidOffset = 4;
    MaskItemSpec tid;
    tid.operation = "TID";
    tid.applicableFrames = {5, 5};
    tid.tidOffset = 2;
    // A mask list and averaging frames are not the time interval difference's.
    tid.maskFrames = {9};
    tid.averaging = {6};
    tid.shift = {2.0f, 3.0f};
    const ModulePtr module =
        ReadModuleOf({"mask-values", {{average, tid}, true}, {kOffsetOutOfPlace, kMaskFramesOutOfPlace}});
    ASSERT_NE(module, nullptr);
    const std::unique_ptr<ImageData::SubtractionMasksGroup> group = module->BuildMasks(FreshImage());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMaskCount(), 2u);
    const SubtractionMask& first = *group->masks[0];
    // The stored pair is the row shift, then the column shift.
    EXPECT_EQ(first.columnShift, -1.5);
    EXPECT_EQ(first.rowShift, 0.5);
    EXPECT_THAT(first.averagingFrames, ElementsAre(2, 3));
    EXPECT_EQ(first.tidOffset, 4);
    EXPECT_THAT(first.maskFrames, ElementsAre(1));
    const SubtractionMask& second = *group->masks[1];
    EXPECT_EQ(second.operation, SubtractionMask::kTimeIntervalDifferencing);
    EXPECT_EQ(second.liveFrame, 5);
    EXPECT_THAT(second.maskFrames, ElementsAre(3));
    EXPECT_THAT(second.averagingFrames, IsEmpty());
    EXPECT_EQ(second.columnShift, 3.0);
    EXPECT_EQ(second.rowShift, 2.0);
}

TEST_F(MaskSubtractionModule, BuildsNothingWhenNoFrameQualifies)
{
    MaskItemSpec unlisted;
    unlisted.operation = "AVG_SUB";
    MaskItemSpec other = Operation("REV_TID");
    other.applicableFrames.clear();
    // Averaging more frames than the image has leaves no frame to show.
    MaskItemSpec overAveraged = AverageOf({1});
    overAveraged.averaging = std::vector<Uint16>(kFrames, 1);
    const StateCase cases[] = {
        {"none-without-mask-frames",
         {{unlisted}, true},
         {"Missing attribute Type 1C Conditional Element=<MaskFrameNumbers>"}},
        {"none-other-operation",
         {{other}, true},
         {"Unrecognized enumerated value <REV_TID>", kMaskFramesOutOfPlace,
          "Missing attribute Type 1C Conditional Element=<ApplicableFrameRange>",
          "Missing attribute Type 2C Conditional Element=<TIDOffset>"}},
        {"none-over-averaged", {{overAveraged}, true}},
        // Only its own mask frame in range.
        {"none-mask-only", {{AverageOf({4}, {4, 4})}, true}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ModulePtr module = ReadModuleOf(c);
        ASSERT_NE(module, nullptr);
        const ImagePtr image = FreshImage();
        image->SetSubtractionMaskIndex(7);
        EXPECT_EQ(module->BuildMasks(image), nullptr);
        EXPECT_EQ(image->GetSubtractionMaskIndex(), 7) << "the index is left as it was";
    }
}

TEST_F(MaskSubtractionModule, AMaskIndexBeyondTheNewMasksStartsAgainAtTheFirst)
{
    const ModulePtr module = ReadModuleOf({"index-3-5", {{AverageOf({1})}, false, "3\\5"}});
    ASSERT_NE(module, nullptr);
    const struct {
        std::int32_t before;
        std::int32_t after;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {9, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const ImagePtr image = FreshImage();
        image->SetSubtractionMaskIndex(c.before);
        ASSERT_NE(module->BuildMasks(image), nullptr);
        EXPECT_EQ(image->GetSubtractionMaskIndex(), c.after);
    }
}

// The image's own masks of frames `first` to 10 make its index stand for the entry that shows
// its stored frame; the state's masks of frames 3 and 5 pick the index again from the stored
// frame. Stored frame 7 is in no new entry: the stored index 6 lies beyond them and starts again
// at 0, though the index the building saw (entry 1 of the own masks) did not.
TEST_F(MaskSubtractionModule, ApplyingStartsAnIndexBeyondTheNewMasksAgainAtTheFirst)
{
    const struct {
        std::int32_t ownFirst;
        std::int32_t stored;
        std::int32_t after;
    } cases[] = {{6, 6, 0}, {4, 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A module builds masks for the first image it is applied to only: one per case.
        const std::string name = "apply-index-3-5-from-" + std::to_string(c.stored);
        const ModulePtr module = ReadModuleOf({name.c_str(), {{AverageOf({1})}, false, "3\\5"}});
        ASSERT_NE(module, nullptr);
        const ImagePtr image = FreshImage();
        ASSERT_NE(image, nullptr);
        image->SetSubtractionMaskIndex(c.stored);
        auto own = std::make_unique<ImageData::SubtractionMasksGroup>(kFrames);
        own->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, c.ownFirst, kFrames);
        image->SetSubtractionMasks(std::move(own));
        ASSERT_EQ(image->GetSubtractionMaskIndex(), 1) << "the own masks' entry for the stored frame";

        EXPECT_TRUE(module->ApplyToImage(image, nullptr));
        ASSERT_NE(image->GetSubtractionMasks(), nullptr);
        ASSERT_EQ(LiveFrames(*image->GetSubtractionMasks()), (std::vector<std::int32_t>{3, 5}));
        EXPECT_EQ(image->GetSubtractionMaskIndex(), c.after);
    }
}

TEST_F(MaskSubtractionModule, ApplyingGivesTheImageTheMasksSubtractionAndItsPresetOnce)
{
    const ModulePtr module = ReadModuleOf({"apply-range", {{AverageOf({1, 4}, {2, 6})}, true}});
    ASSERT_NE(module, nullptr);
    const ImagePtr image = FreshImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetAssignedSubtractionMasks(), nullptr);
    image->SetCachedGraph(utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph()), 7);
    presentationtest::QueueRecorder queue;

    EXPECT_TRUE(module->ApplyToImage(image, &queue));
    EXPECT_TRUE(module->IsApplied());
    EXPECT_TRUE(module->IsAppliedTo(image));
    const ImageData::SubtractionMasksGroup* masks = image->GetAssignedSubtractionMasks();
    ASSERT_NE(masks, nullptr);
    EXPECT_EQ(LiveFrames(*masks), (std::vector<std::int32_t>{2, 3, 5, 6}));
    ImageData::ImageProcessingType processing;
    image->GetProcessingType(processing);
    EXPECT_TRUE(processing.IsSubtracted());
    EXPECT_EQ(image->GetCurrentWindowLevelPreset(true).kind, ImageData::WindowLevelPreset::kKindAutomaticSubtracted);
    EXPECT_TRUE(image->IsCachedGraphStale(7)) << "the kept display is built again";
    EXPECT_THAT(queue.queued, IsEmpty());

    // A second image is recorded and told it changed, but gets no masks of its own; the first
    // keeps its group.
    const ImagePtr second = FreshImage();
    EXPECT_TRUE(module->ApplyToImage(second, &queue));
    EXPECT_TRUE(module->IsAppliedTo(second));
    EXPECT_EQ(second->GetAssignedSubtractionMasks(), nullptr);
    EXPECT_EQ(image->GetAssignedSubtractionMasks(), masks);
    EXPECT_THAT(queue.queued, IsEmpty());
}

TEST_F(MaskSubtractionModule, AnImageWithoutQualifyingFramesKeepsItsMasks)
{
    MaskItemSpec unlisted;
    unlisted.operation = "AVG_SUB";
    const ModulePtr module = ReadModuleOf(
        {"apply-nothing", {{unlisted}, true}, {"Missing attribute Type 1C Conditional Element=<MaskFrameNumbers>"}});
    ASSERT_NE(module, nullptr);
    const ImagePtr image = FreshImage();
    auto own = std::make_unique<ImageData::SubtractionMasksGroup>(kFrames);
    own->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, 1, kFrames);
    const ImageData::SubtractionMasksGroup expected(*own);
    image->SetSubtractionMasks(std::move(own));
    const std::int32_t presetKind = image->GetCurrentWindowLevelPreset(true).kind;

    EXPECT_FALSE(module->ApplyToImage(image, nullptr));
    EXPECT_FALSE(module->IsApplied());
    ASSERT_NE(image->GetAssignedSubtractionMasks(), nullptr);
    EXPECT_TRUE(*image->GetAssignedSubtractionMasks() == expected);
    EXPECT_EQ(image->GetCurrentWindowLevelPreset(true).kind, presetKind);
}

TEST_F(MaskSubtractionModule, AnObjectStillToComeChangesNothingUntilItIsLoaded)
{
    const ModulePtr module = ReadModuleOf({"apply-later", {{AverageOf({1}, {2, 4})}, true}});
    ASSERT_NE(module, nullptr);
    const ImagePtr image = FreshImage();
    presentationtest::QueueRecorder queue;
    module->GetObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
    EXPECT_FALSE(module->ApplyToImage(image, &queue));
    EXPECT_FALSE(module->IsAppliedTo(image));
    EXPECT_EQ(image->GetAssignedSubtractionMasks(), nullptr);
    EXPECT_THAT(queue.queued, IsEmpty());

    module->GetObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
    EXPECT_TRUE(module->ApplyToImage(image, &queue));
    ASSERT_NE(image->GetAssignedSubtractionMasks(), nullptr);
    EXPECT_EQ(LiveFrames(*image->GetAssignedSubtractionMasks()), (std::vector<std::int32_t>{2, 3, 4}));
}

}
}
