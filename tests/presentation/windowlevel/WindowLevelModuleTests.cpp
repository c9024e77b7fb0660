// The window/level module over presentation states made with dcmpsmk and edited with the DCMTK
// API: the windows and VOI LUTs of its item as the presets it offers (their order, names and
// tables, what it leaves out), how it acts on an image (which window/level the image keeps, what
// it queues, what it waits for) and the module the registered maker gives a study's container.
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/Slice_C.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "tests/presentation/windowlevel/WindowLevelFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace windowleveltest {
namespace {

using ImageData::WindowLevelPreset;
using LocalStudies::OnDemandLoadStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WindowLevelModule : public WindowLevelScene {};

// What a test expects of one preset.
struct Expected {
    std::string name;
    std::uint32_t shape = WindowLevelPreset::kShapeLinear;
    double width = 0;
    double centre = 0;
};

void ExpectPresets(const std::vector<WindowLevelPreset>& presets, const std::vector<Expected>& expected)
{
    ASSERT_EQ(presets.size(), expected.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE("preset " + std::to_string(i));
        const WindowLevelPreset& preset = presets[i];
        EXPECT_EQ(preset.name, expected[i].name);
        EXPECT_EQ(preset.shape, expected[i].shape);
        EXPECT_EQ(preset.width, expected[i].width);
        EXPECT_EQ(preset.centre, expected[i].centre);
        // What every preset of the module carries: a DICOM window/level in width and centre form.
        EXPECT_EQ(preset.kind, WindowLevelPreset::kKindImage);
        EXPECT_EQ(preset.valueForm, WindowLevelPreset::kFormWidthCentre);
        EXPECT_EQ(preset.gamma, 1.0);
        EXPECT_FALSE(preset.range.present);
        EXPECT_EQ(preset.voiLutData != nullptr, expected[i].shape == WindowLevelPreset::kShapeData);
        if (preset.voiLutData != nullptr) {
            EXPECT_EQ(preset.voiLutData->GetExplanation(), expected[i].name);
        }
    }
}

// The table of a LUT preset, loaded.
ImageDataLut::VoiLutTable TableOf(const WindowLevelPreset& preset)
{
    ImageDataLut::VoiLutTable table;
    EXPECT_NE(preset.voiLutData, nullptr);
    if (preset.voiLutData != nullptr) {
        EXPECT_TRUE(preset.voiLutData->GetTable(table));
    }
    return table;
}

// The table holds exactly the rising values the fixture wrote, `count` of them.
void ExpectRamp(const ImageDataLut::VoiLutTable& table, std::size_t count)
{
    ASSERT_EQ(table.entryCount, count);
    ASSERT_NE(table.entries16, nullptr);
    const std::vector<Uint16> written = Ramp(count);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), table.entries16));
}

TEST_F(WindowLevelModule, WindowsPairWidthsWithCentresAndTakeTheExplanationsInTurn)
{
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    struct Case {
        std::string state;
        std::vector<Expected> presets;
    };
    const std::vector<Case> cases{
        {"MR_small.dcm", {{"", WindowLevelPreset::kShapeLinear, 1600, 600}}},
        {"brain-lung",
         {{"BRAIN", WindowLevelPreset::kShapeLinear, 400, 40}, {"LUNG", WindowLevelPreset::kShapeLinear, 1500, -600}}},
        {"two-widths-one-centre", {{"", WindowLevelPreset::kShapeLinear, 400, 40}}},
        {"one-explanation",
         {{"BRAIN", WindowLevelPreset::kShapeLinear, 400, 40}, {"", WindowLevelPreset::kShapeLinear, 1500, -600}}},
        // A width of 0, a negative one and one too large for a double make no window, nor do a
        // centre too large for a double and one that is not a number; the names stay with their
        // windows.
        {"bad-windows", {{"GOOD", WindowLevelPreset::kShapeLinear, 400, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const ModulePtr module = ReadModule(c.state);
        ASSERT_TRUE(module);
        ExpectPresets(PresetsOf(*module, image), c.presets);
        WindowLevelPreset beyond;
        beyond.name = "untouched";
        EXPECT_FALSE(module->GetPreset(image, static_cast<std::uint32_t>(c.presets.size()), beyond));
        EXPECT_EQ(beyond.name, "untouched");
    }
}

TEST_F(WindowLevelModule, LutPresetsComeFirstTheLastItemFirstAndUnusableDescriptorsAreLeftOut)
{
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    struct Case {
        std::string state;
        std::vector<Expected> presets;
    };
    const std::vector<Case> cases{
        {"luts-and-window",
         {{"L1", WindowLevelPreset::kShapeData},
          {"L0", WindowLevelPreset::kShapeData},
          {"W", WindowLevelPreset::kShapeLinear, 1600, 600}}},
        {"descriptors", {{"GOOD", WindowLevelPreset::kShapeData}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const ModulePtr module = ReadModule(c.state);
        ASSERT_TRUE(module);
        const std::vector<WindowLevelPreset> presets = PresetsOf(*module, image);
        ExpectPresets(presets, c.presets);
    }
    // Each LUT preset has its own item's table.
    const ModulePtr module = ReadModule("luts-and-window");
    ASSERT_TRUE(module);
    const std::vector<WindowLevelPreset> presets = PresetsOf(*module, image);
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(TableOf(presets[0]).entryCount, 512u);
    EXPECT_EQ(TableOf(presets[1]).entryCount, 256u);
}

TEST_F(WindowLevelModule, ASignedDescriptorIsReadWithItsNegativeFirstMappedValue)
{
    // CT_small's values reach below 0 (intercept -1024), so the first mapped value is signed.
    const ImagePtr image = FreshImage(kCtSmall);
    ASSERT_TRUE(image);
    const ModulePtr module = ReadModule("signed-descriptor", kCtSmall);
    ASSERT_TRUE(module);
    const std::vector<WindowLevelPreset> presets = PresetsOf(*module, image);
    ExpectPresets(presets, {{"SIGNED", WindowLevelPreset::kShapeData}});
    ASSERT_EQ(presets.size(), 1u);
    const ImageDataLut::VoiLutTable table = TableOf(presets[0]);
    EXPECT_EQ(presets[0].voiLutData->GetFirstMapped(), -1000);
    EXPECT_EQ(table.entryCount, 256u);
    // Stored values: modality value -1000 is stored 24, the last entry 255 further.
    EXPECT_EQ(table.lo, 24);
    EXPECT_EQ(table.hi, 279);
}

TEST_F(WindowLevelModule, ALutShorterThanItsDescriptorGivesATableOfTheEntriesItHas)
{
    // The descriptor claims 256 entries, the data holds 100: the table is built from the 100
    // and reads nothing behind them (the sanitizer build would stop at such a read).
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    const ModulePtr module = ReadModule("short-lut");
    ASSERT_TRUE(module);
    const std::vector<WindowLevelPreset> presets = PresetsOf(*module, image);
    ExpectPresets(presets, {{"SHORT", WindowLevelPreset::kShapeData}});
    ASSERT_EQ(presets.size(), 1u);
    const ImageDataLut::VoiLutTable table = TableOf(presets[0]);
    ExpectRamp(table, 100);
    EXPECT_EQ(table.lo, 0);
    EXPECT_EQ(table.hi, 99);
}

TEST_F(WindowLevelModule, TheLutValuesOutliveTheObjectReadingItsDataSetAgain)
{
    // The values the data set holds are taken when the first image asks, after the read: the
    // object reading its data set again meanwhile must not take them away.
    const ModulePtr module = ReadModule("short-lut");
    ASSERT_TRUE(module);
    ASSERT_TRUE(module->GetObject()->LoadDataset(true));
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    const std::vector<WindowLevelPreset> presets = PresetsOf(*module, image);
    ASSERT_EQ(presets.size(), 1u);
    const ImageDataLut::VoiLutTable table = TableOf(presets[0]);
    ExpectRamp(table, 100);
}

TEST_F(WindowLevelModule, ALutTheStoreLeftInTheFileIsReadThroughTheObject)
{
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    const ModulePtr module = ReadModule("long-lut");
    ASSERT_TRUE(module);
    const std::vector<WindowLevelPreset> presets = PresetsOf(*module, image);
    ExpectPresets(presets, {{"LONG", WindowLevelPreset::kShapeData}});
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_FALSE(presets[0].voiLutData->GetDataRanges().empty()) << "the values lie in the file";
    const ImageDataLut::VoiLutTable table = TableOf(presets[0]);
    ExpectRamp(table, 4096);
}

TEST_F(WindowLevelModule, ReadingNeedsTheItemOfTheModule)
{
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    const ObjectPtr state = StoreState("MR_small.dcm");
    ASSERT_TRUE(state);
    struct Case {
        const char* what;
        ModulePtr module;
        bool read;
    };
    const std::string uid = files.imageUids.at(kMrSmall);
    const std::string sopClass = UID_GrayscaleSoftcopyPresentationStateStorage;
    using Module = presentation::CPresentationStateWL;
    const Case cases[] = {
        {"item 0", ModulePtr(new Module(state, uid, "", sopClass, {}, 0)), true},
        {"no item 1", ModulePtr(new Module(state, uid, "", sopClass, {}, 1)), false},
        {"no referenced image", ModulePtr(new Module(state, "", "", sopClass, {}, 0)), false},
        {"no object", ModulePtr(new Module(nullptr, uid, "", sopClass, {}, 0)), false},
        {"a state without the sequence", ModulePtr(new Module(StoreState("CT_small.dcm"), uid, "", sopClass, {}, 0)),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.module->Read(), c.read);
        EXPECT_EQ(c.module->GetPresetCount(image), c.read ? 1u : 0u);
    }
}

TEST_F(WindowLevelModule, PresetsAreBuiltOnceByTheFirstImageWithPixels)
{
    const ModulePtr module = ReadModule("brain-lung");
    ASSERT_TRUE(module);
    // An image without pixel data builds nothing and leaves the module to the next image.
    const ObjectPtr object = ImageObject(kMrSmall);
    ASSERT_TRUE(object);
    const ImagePtr withoutPixels(Slice_C::Create(object, nullptr));
    EXPECT_EQ(module->GetPresetCount(withoutPixels), 0u);
    EXPECT_EQ(module->GetPresetCount(nullptr), 0u);
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    EXPECT_EQ(module->GetPresetCount(image), 2u);
    // Once built, the list stays, whichever image asks.
    EXPECT_EQ(module->GetPresetCount(withoutPixels), 2u);
    EXPECT_EQ(module->GetPresetCount(nullptr), 2u);
}

TEST_F(WindowLevelModule, ActingSwitchesAnImageOnlyFromADicomWindowOrNone)
{
    struct Case {
        const char* what;
        std::function<void(Slice_C&)> before;
        bool subtracted;
        // The kind of the window/level the image shows before, and what it shows afterwards.
        std::int32_t from;
        std::int32_t kind;
        double width;
        double centre;
        std::string name;
    };
    const auto chosen = [](std::int32_t kind, double width, double centre) {
        return [=](Slice_C& image) {
            WindowLevelPreset preset;
            preset.kind = kind;
            preset.width = width;
            preset.centre = centre;
            preset.shape = WindowLevelPreset::kShapeLinear;
            image.SetCurrentWindowLevelPreset(preset);
        };
    };
    const auto subtraction = [](Slice_C& image) {
        ImageData::ImageProcessingType processing = image.GetStoredProcessingType();
        processing.flags |= ImageData::ImageProcessingType::kSubtractViewMasks;
        image.SetStoredProcessingType(processing);
    };
    const Case cases[] = {
        {"none chosen yet", [](Slice_C& image) { image.SetCurrentWindowLevelPreset(WindowLevelPreset()); }, false,
         WindowLevelPreset::kKindNone, WindowLevelPreset::kKindImage, 400, 40, "BRAIN"},
        {"the image's own DICOM window", nullptr, false, WindowLevelPreset::kKindImage, WindowLevelPreset::kKindImage,
         400, 40, "BRAIN"},
        {"a window of the list", chosen(WindowLevelPreset::kKindList, 123, 45), false, WindowLevelPreset::kKindList,
         WindowLevelPreset::kKindList, 123, 45, ""},
        {"a subtracted window of the list",
         [&](Slice_C& image) {
             subtraction(image);
             chosen(WindowLevelPreset::kKindListSubtracted, 77, 11)(image);
         },
         true, WindowLevelPreset::kKindListSubtracted, WindowLevelPreset::kKindListSubtracted, 77, 11, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImagePtr image = FreshImage(kMrSmall);
        ASSERT_TRUE(image);
        auto& slice = static_cast<Slice_C&>(*image);
        if (c.before)
            c.before(slice);
        EXPECT_EQ(image->GetCurrentWindowLevelPreset(c.subtracted).kind, c.from);
        const utility::intrusive_ptr<ImageData::Graph> graph(new ImageData::Graph());
        image->SetCachedGraph(graph, 7);
        const ModulePtr module = ReadModule("brain-lung");
        ASSERT_TRUE(module);

        QueueRecorder cache;
        EXPECT_TRUE(slice.ApplyPresentationStateModule(module, &cache));
        const WindowLevelPreset shown = image->GetCurrentWindowLevelPreset(c.subtracted);
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.width, c.width);
        EXPECT_EQ(shown.centre, c.centre);
        EXPECT_EQ(shown.name, c.name);
        // The module's presets are offered first either way.
        WindowLevelPreset first;
        ASSERT_TRUE(slice.GetWindowLevelPreset(0, first));
        EXPECT_EQ(first.name, "BRAIN");
        EXPECT_THAT(cache.queued, ElementsAre(std::make_pair(3, image.get())));
        EXPECT_TRUE(image->IsCachedGraphStale(7)) << "the kept display is built again";
        EXPECT_TRUE(module->IsAppliedTo(image));
    }
}

TEST_F(WindowLevelModule, WhileTheImageOrTheObjectIsUnavailableActingOnlyQueuesTheImage)
{
    struct Case {
        const char* what;
        // The object still to come: the image's or the presentation state's.
        std::function<ObjectPtr(const ModulePtr&)> waiting;
        // Whether the image's own load status then says it waits.
        bool imageWaits;
    };
    const Case cases[] = {
        {"the image", [&](const ModulePtr&) { return ImageObject(kMrSmall); }, true},
        {"the presentation state", [](const ModulePtr& module) { return module->GetObject(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImagePtr image = FreshImage(kMrSmall);
        ASSERT_TRUE(image);
        auto& slice = static_cast<Slice_C&>(*image);
        const ModulePtr module = ReadModule("brain-lung");
        ASSERT_TRUE(module);
        image->SetCachedGraph(utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph()), 7);
        const WindowLevelPreset before = image->GetCurrentWindowLevelPreset(false);
        const ObjectPtr object = c.waiting(module);
        ASSERT_TRUE(object);

        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        EXPECT_EQ(image->GetOnDemandLoadStatus() != 0, c.imageWaits);
        QueueRecorder waiting;
        EXPECT_FALSE(slice.ApplyPresentationStateModule(module, &waiting));
        EXPECT_THAT(waiting.queued, ElementsAre(std::make_pair(3, image.get())));
        const WindowLevelPreset after = image->GetCurrentWindowLevelPreset(false);
        EXPECT_EQ(after.kind, before.kind);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.centre, before.centre);
        EXPECT_FALSE(image->IsCachedGraphStale(7));
        EXPECT_FALSE(module->IsAppliedTo(image)) << "tried again on a later pass";

        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
        QueueRecorder loaded;
        EXPECT_TRUE(slice.ApplyPresentationStateModule(module, &loaded));
        EXPECT_EQ(image->GetCurrentWindowLevelPreset(false).name, "BRAIN");
        EXPECT_TRUE(module->IsAppliedTo(image));
    }
}

TEST_F(WindowLevelModule, TwoImagesOfOneModuleAskingAtOnceGetTheSamePresetsBuiltOnce)
{
    // One module serves every image it covers, as it does the frames of a multi-frame object:
    // two images of one object ask on two threads, each under its own image's lock.
    const ModulePtr module = ReadModule("luts-and-window");
    ASSERT_TRUE(module);
    const ImagePtr images[] = {FreshImage(kMrSmall), FreshImage(kMrSmall)};
    // Filed with both while the state's object is still to come, so that neither apply builds
    // the presets: the two threads below do.
    module->GetObject()->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    for (const ImagePtr& image : images) {
        ASSERT_TRUE(image);
        EXPECT_FALSE(static_cast<Slice_C&>(*image).ApplyPresentationStateModule(module, nullptr));
    }
    module->GetObject()->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);

    std::vector<WindowLevelPreset> seen[2];
    std::latch start(2);
    std::vector<std::thread> threads;
    threads.reserve(2);
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&, i] {
            auto& slice = static_cast<Slice_C&>(*images[i]);
            start.arrive_and_wait();
            const std::uint32_t count = slice.GetWindowLevelPresetCount();
            for (std::uint32_t n = 0; n < count; ++n) {
                WindowLevelPreset preset;
                if (slice.GetWindowLevelPreset(n, preset))
                    seen[i].push_back(std::move(preset));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // The module's presets first, then the image's own.
    ASSERT_GT(seen[0].size(), 3u);
    ExpectPresets({seen[0].begin(), seen[0].begin() + 3}, {{"L1", WindowLevelPreset::kShapeData},
                                                           {"L0", WindowLevelPreset::kShapeData},
                                                           {"W", WindowLevelPreset::kShapeLinear, 1600, 600}});
    ASSERT_EQ(seen[1].size(), seen[0].size());
    for (std::size_t n = 0; n < seen[0].size(); ++n) {
        SCOPED_TRACE("preset " + std::to_string(n));
        EXPECT_EQ(seen[1][n].name, seen[0][n].name);
        // One build: both images have the same tables.
        EXPECT_EQ(seen[1][n].voiLutData, seen[0][n].voiLutData);
    }
}

TEST_F(WindowLevelModule, AnItemWithoutWindowsOrLutsReadsAndChangesNothing)
{
    const ImagePtr image = FreshImage(kMrSmall);
    ASSERT_TRUE(image);
    auto& slice = static_cast<Slice_C&>(*image);
    const WindowLevelPreset before = image->GetCurrentWindowLevelPreset(false);
    image->SetCachedGraph(utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph()), 7);
    const ModulePtr module = ReadModule("empty-item");
    ASSERT_TRUE(module);
    QueueRecorder cache;
    EXPECT_TRUE(slice.ApplyPresentationStateModule(module, &cache));
    EXPECT_THAT(cache.queued, IsEmpty());
    const WindowLevelPreset after = image->GetCurrentWindowLevelPreset(false);
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.centre, before.centre);
    EXPECT_FALSE(image->IsCachedGraphStale(7));
    EXPECT_TRUE(module->IsAppliedTo(image));
}

// The maker the registration installs reads the real module for a study's container, which
// then brings the image to the state's window.
TEST_F(WindowLevelModule, TheRegisteredMakerGivesTheContainerTheModule)
{
    presentation::RegisterWindowLevelModule();
    const ImagePtr image = Image(kMrSmall);
    const ObjectPtr state = StoreState("window-300-800");
    ASSERT_TRUE(image && state);
    {
        PresentationStatesContainer_C container;
        EXPECT_TRUE(container.AddPresentationState(state));
        container.UpdateImage(image);
    }
    PresentationStatesContainer_C::ClearModuleMakers();
    auto& slice = static_cast<Slice_C&>(*image);
    const auto module = slice.GetPresentationStateModule(PresentationState_C::kKindWindowLevel);
    ASSERT_NE(dynamic_cast<presentation::CPresentationStateWL*>(module.get()), nullptr);
    const WindowLevelPreset shown = image->GetCurrentWindowLevelPreset(false);
    EXPECT_EQ(shown.width, 800);
    EXPECT_EQ(shown.centre, 300);
}

}
}
