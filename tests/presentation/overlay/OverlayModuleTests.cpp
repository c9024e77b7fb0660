// The overlay module over presentation states of MR_small made with dcmpsmk and given overlay
// planes with the DCMTK API: which states give an image overlays when the study's container
// imports them, what acting on an image puts into the image's overlay modules and queues, and a
// bitmap shutter taking its plane out of the displayed overlays.
#include "objectmodel/CShutter.h"
#include "objectmodel/CShutterBase.h"
#include "objectmodel/OverlayTile.h"
#include "objectmodel/OverlayTileContainer.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/states/CPresentationStateOverlay.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "tests/objectmodel/PlainShutterFactory.h"
#include "tests/presentation/QueueRecorder.h"
#include "tests/presentation/StateModuleScene.h"
#include "tests/presentation/overlay/OverlayStates.h"

#include <gmock/gmock.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace statemoduletest {
namespace {

using LocalStudies::OnDemandLoadStatus;
using overlaytest::PlaneSpec;
using presentation::CPresentationStateOverlay;
using presentationtest::QueueRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using OverlayPtr = utility::intrusive_ptr<CPresentationStateOverlay>;
using Pixel = std::pair<int, int>; // image row, column (0-based)

// The pixels a container's tiles set, in image rows and columns.
std::set<Pixel> SetPixels(const odm::OverlayTileContainer& container)
{
    std::set<Pixel> pixels;
    constexpr int kTile = odm::OverlayTile::kSize;
    for (std::size_t index = 0; index < container.GetTileCount(); ++index) {
        const odm::OverlayTile& tile = container.GetTile(index);
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                if (tile.pixels[std::size_t(y * kTile + x)] != 0)
                    pixels.emplace(tile.y + y, tile.x + x);
    }
    return pixels;
}

// The pixels `set` marks in a plane of the given size at the image's top-left corner.
std::set<Pixel> Marked(int rows, int columns, const std::function<bool(int, int)>& set)
{
    std::set<Pixel> pixels;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (set(row, column))
                pixels.emplace(row, column);
    return pixels;
}

class OverlayModule : public StateModuleScene {
protected:
    // The study's container with the program's own overlay and shutter rows.
    OverlayModule()
    {
        presentation::RegisterShutterModule();
        presentation::RegisterOverlayModule();
        odm::InstallShutterFactory(std::make_unique<shuttertest::PlainShutterFactory>());
    }
    ~OverlayModule() override
    {
        odm::InstallShutterFactory(nullptr);
        PresentationStatesContainer_C::ClearModuleMakers();
    }

    // The module of the state for MR_small, read; null (and a failure) when it does not read.
    OverlayPtr ReadModule(const editedstates::EditedState& state)
    {
        const ObjectPtr object = StoredState(state);
        if (!object)
            return nullptr;
        OverlayPtr module = MakeModule<CPresentationStateOverlay>(object, -1);
        EXPECT_TRUE(module->Read()) << state.path;
        return module->GetOverlayObject() != nullptr ? module : nullptr;
    }

    // The states imported by a study's container, then the image brought up to date by it.
    void Import(PresentationStatesContainer_C& container, const std::vector<const editedstates::EditedState*>& states,
                const ImagePtr& image)
    {
        for (const editedstates::EditedState* state : states) {
            if (const ObjectPtr object = StoredState(*state)) {
                EXPECT_TRUE(container.AddPresentationState(object)) << state->path;
            }
        }
        container.UpdateImage(image);
    }

    // The good plane of MR_small's size, in no graphic layer.
    const editedstates::EditedState& PlaneState()
    {
        return StateOf("plane", overlaytest::AddPlanes({{.set = overlaytest::InBlockOrDiagonal}}));
    }
};

TEST_F(OverlayModule, TheImportGivesTheImageTheOverlaysOfEveryStateWhosePlanesLoad)
{
    // Every third diagonal: a pattern that shows where a row or a byte is misplaced.
    const auto everyThird = [](int row, int column) { return (row + column) % 3 == 0; };
    struct Case {
        std::string name;
        editedstates::Edit edit;
        editedstates::Expected expected;
        // The pixels the image's overlays show; absent: the image gets no overlay module.
        std::optional<std::set<Pixel>> shown;
    };
    const std::vector<Case> cases{
        // The 512 bytes of a plane of MR_small's size, which the store reads with the data set.
        {"plane",
         overlaytest::AddPlanes({{.set = overlaytest::InBlockOrDiagonal}}),
         {},
         Marked(64, 64, overlaytest::InBlockOrDiagonal)},
        // Without an Overlay Type the planes do not load: no module.
        {"plane-without-type",
         overlaytest::AddPlanes({{.set = overlaytest::InBlockOrDiagonal, .withType = false}}),
         {{"Missing attribute Type 1 Required Element=<OverlayType>"}, {"overlay with overlayType absent or empty"}},
         std::nullopt},
        // 2048 bytes of Overlay Data, which the store leaves in the file, and the 64 bytes of 63
        // rows of 8 columns.
        {"big-plane",
         overlaytest::AddPlanes({{.rows = 128, .columns = 128, .set = everyThird}}),
         {},
         Marked(128, 128, everyThird)},
        {"narrow-plane",
         overlaytest::AddPlanes({{.rows = 63, .columns = 8, .set = everyThird}}),
         {},
         Marked(63, 8, everyThird)},
        // One byte short of the rows and columns (63 and 1027 bytes needed). A state's module
        // stands for all its planes, so one short plane does not cost the others theirs: the
        // module is made, and the tile reader refuses the plane whose data end early, so it draws
        // nothing, whether the plane's data lie in the data set or in the file. The plane is
        // still listed, so the image still says it has overlays.
        {"narrow-plane-one-byte-short",
         overlaytest::AddPlanes({{.rows = 63, .columns = 8, .set = everyThird, .bytes = 62}}),
         {},
         std::set<Pixel>{}},
        {"wide-plane-one-byte-short",
         overlaytest::AddPlanes({{.rows = 8, .columns = 1027, .set = everyThird, .bytes = 1026}}),
         {},
         std::set<Pixel>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const editedstates::EditedState& state = StateOf(c.name, c.edit, c.expected);
        const ImagePtr image = FreshImage();
        ASSERT_TRUE(image);
        PresentationStatesContainer_C container;
        Import(container, {&state}, image);
        const auto& slice = static_cast<Slice_C&>(*image);
        const std::vector<odm::COverlayPRObject*> overlays = slice.GetOverlayObjects();
        EXPECT_EQ(slice.HasOverlays(), c.shown.has_value());
        if (!c.shown) {
            EXPECT_THAT(overlays, IsEmpty());
            continue;
        }
        EXPECT_EQ(overlays.size(), 1u);
        if (overlays.size() != 1)
            continue;
        std::set<Pixel> shown;
        for (const odm::OverlayTileContainer* tiles : overlays.front()->GetTileContainers(0))
            shown.merge(SetPixels(*tiles));
        EXPECT_EQ(shown, *c.shown);
        EXPECT_TRUE(overlays.front()->HasOverlays());
    }
}

TEST_F(OverlayModule, ActingTwiceLeavesTheModuleOnceInTheImagesSetAndQueuesBothCodesEachTime)
{
    const ImagePtr image = FreshImage();
    ASSERT_TRUE(image);
    const OverlayPtr module = ReadModule(PlaneState());
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->IsExclusive());
    auto& slice = static_cast<Slice_C&>(*image);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        QueueRecorder queue;
        EXPECT_TRUE(slice.ApplyPresentationStateModule(module, &queue));
        EXPECT_THAT(queue.queued, ElementsAre(std::make_pair(0, image.get()), std::make_pair(1, image.get())));
        EXPECT_THAT(slice.GetOverlayObjects(), ElementsAre(module->GetOverlayObject()));
        // Never recorded: every pass of the image's container reaches the module again.
        EXPECT_FALSE(module->IsAppliedTo(image));
    }
}

TEST_F(OverlayModule, WhileTheImageOrTheStateIsUnavailableActingQueuesBothCodesAndLeavesTheSet)
{
    struct Case {
        const char* what;
        bool imageWaits;
    };
    for (const Case c : {Case{"the image", true}, Case{"the presentation state", false}}) {
        SCOPED_TRACE(c.what);
        const ImagePtr image = FreshImage();
        ASSERT_TRUE(image);
        auto& slice = static_cast<Slice_C&>(*image);
        // The image holds one module already; the unavailable one must not join it.
        const OverlayPtr held = ReadModule(PlaneState());
        const OverlayPtr module = ReadModule(
            StateOf("second-plane", overlaytest::AddPlanes({{.set = [](int row, int) { return row == 40; }}})));
        ASSERT_TRUE(held && module);
        ASSERT_TRUE(slice.ApplyPresentationStateModule(held, nullptr));
        const ObjectPtr waiting = c.imageWaits ? Stored(editedstates::kPydicomFiles + kMrSmall) : module->GetObject();
        waiting->SetOnDemandLoadStatus(OnDemandLoadStatus::WaitingForReplacement);
        EXPECT_EQ(image->GetOnDemandLoadStatus() != 0, c.imageWaits);

        QueueRecorder queue;
        EXPECT_FALSE(slice.ApplyPresentationStateModule(module, &queue));
        EXPECT_THAT(queue.queued, ElementsAre(std::make_pair(0, image.get()), std::make_pair(1, image.get())));
        EXPECT_THAT(slice.GetOverlayObjects(), ElementsAre(held->GetOverlayObject()));

        waiting->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
        EXPECT_TRUE(slice.ApplyPresentationStateModule(module, nullptr));
        EXPECT_EQ(slice.GetOverlayObjects().size(), 2u);
    }
}

TEST_F(OverlayModule, TheModulesOfTwoStatesOnOneImageBothLandInItsSet)
{
    const editedstates::EditedState& first = PlaneState();
    const editedstates::EditedState& second =
        StateOf("second-plane", overlaytest::AddPlanes({{.set = [](int row, int) { return row == 40; }}}));
    const ImagePtr image = FreshImage();
    ASSERT_TRUE(image);
    PresentationStatesContainer_C container;
    Import(container, {&first, &second}, image);
    const std::vector<odm::COverlayPRObject*> overlays = static_cast<Slice_C&>(*image).GetOverlayObjects();
    ASSERT_EQ(overlays.size(), 2u);
    // Each state's own plane, in either order.
    std::vector<std::set<Pixel>> planes;
    for (odm::COverlayPRObject* overlay : overlays) {
        std::set<Pixel> shown;
        for (const odm::OverlayTileContainer* tiles : overlay->GetTileContainers(0))
            shown.merge(SetPixels(*tiles));
        planes.push_back(std::move(shown));
    }
    EXPECT_THAT(planes, UnorderedElementsAre(Marked(64, 64, overlaytest::InBlockOrDiagonal),
                                             Marked(64, 64, [](int row, int) { return row == 40; })));
}

TEST_F(OverlayModule, ABitmapShutterTakesItsPlaneOutOfTheDisplayedOverlays)
{
    // The shutter names group 6000 and shows its bitmap in the presentation value's grey.
    const editedstates::Edit bitmapShutter = [](DcmDataset& data) {
        return overlaytest::AddPlanes({{.set = overlaytest::InBlockOrDiagonal}})(data) &&
               data.putAndInsertString(DCM_ShutterShape, "BITMAP").good() &&
               data.putAndInsertUint16(DCM_ShutterOverlayGroup, 0x6000).good() &&
               data.putAndInsertUint16(DCM_ShutterPresentationValue, 0xFFFF).good();
    };
    struct Case {
        std::string name;
        const editedstates::EditedState* state;
        bool bitmapShutter;
    };
    const Case cases[] = {
        {"bitmap shutter", &StateOf("bitmap-shutter", bitmapShutter), true},
        {"overlay alone", &PlaneState(), false},
    };
    const std::set<Pixel> plane = Marked(64, 64, overlaytest::InBlockOrDiagonal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr image = FreshImage();
        ASSERT_TRUE(image);
        PresentationStatesContainer_C container;
        Import(container, {c.state}, image);
        const std::vector<odm::COverlayPRObject*> overlays = static_cast<Slice_C&>(*image).GetOverlayObjects();
        ASSERT_EQ(overlays.size(), 1u);
        odm::COverlayPRObject* overlay = overlays.front();

        const std::vector<const odm::OverlayTileContainer*> displayed = overlay->GetTileContainers(0);
        const std::vector<const odm::OverlayTileContainer*> separate = overlay->GetSeparateTileContainers(0);
        const std::vector<const odm::OverlayTileContainer*>& holding = c.bitmapShutter ? separate : displayed;
        EXPECT_EQ(overlay->HasOverlays(), !c.bitmapShutter);
        EXPECT_THAT(c.bitmapShutter ? displayed : separate, IsEmpty());
        ASSERT_EQ(holding.size(), 1u);
        EXPECT_EQ(SetPixels(*holding.front()), plane);
        if (c.bitmapShutter) {
            // The shutter's bitmap carries the shutter's white.
            EXPECT_EQ(holding.front()->grey, std::optional<std::uint32_t>(0xFFFFFFu));
        }
        EXPECT_EQ(static_cast<Slice_C&>(*image).HasShutter(), c.bitmapShutter);
    }
}

}
}
