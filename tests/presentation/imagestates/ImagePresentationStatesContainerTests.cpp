#include "presentation/states/ImagePresentationStatesContainer_C.h"

#include "objectmodel/CIELabToColor.h"
#include "objectmodel/OverlayTileContainer.h"
#include "tests/objectmodel/PlainShutterFactory.h"
#include "tests/presentation/imagestates/ImageStatesTestModules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace imagestatestest {

using Status = LocalStudies::OnDemandLoadStatus;

class ImageStates : public ::testing::Test {
protected:
    void Apply(const ImagePtr& image) { container.Apply(image, nullptr); }

    Log log;
    ImagePresentationStatesContainer_C container;
};

// The newest window/level acts; while its object is not available the older one does, and the
// newer is still called (so that it can queue its notice). A module of the next kind acts
// beside them.
TEST(ImageStatesWindowLevel, NewestAvailableActs)
{
    struct Case {
        Status newerStatus;
        Log expected;
        bool newerKept;
    };
    const std::vector<Case> cases = {
        {Status::Loaded, {"newer", "rotation"}, true},
        {Status::Waiting, {"newer", "older", "rotation"}, false},
        {Status::Replaced, {"newer", "older", "rotation"}, false},
        {Status::Failed, {"newer", "older", "rotation"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.newerStatus));
        Log log;
        ImagePresentationStatesContainer_C container;
        const auto older = MakeModule<WindowLevelState>(log, "older", {MakeStateObject("1.5.1", "20240301")});
        const auto newer =
            MakeModule<WindowLevelState>(log, "newer", {MakeStateObject("1.5.2", "20240302", "080000", c.newerStatus)});
        const auto rotation = MakeModule<RotationState>(log, "rotation", {MakeStateObject("1.5.3", "20240101")});
        ASSERT_TRUE(container.AddState(older));
        ASSERT_TRUE(container.AddState(rotation));
        ASSERT_TRUE(container.AddState(newer));
        const auto image = MakeImage(kImageUid);
        container.Apply(image, nullptr);
        EXPECT_EQ(log, c.expected);
        const auto kept = image->GetPresentationStateModule(PresentationState_C::kKindWindowLevel);
        EXPECT_EQ(kept.get(), c.newerKept ? static_cast<PresentationState_C*>(newer.get()) : older.get());
        EXPECT_EQ(image->GetAppliedPresentationStateVersion(), container.GetVersion());
    }
}

// Which frame entries an image of the instance is served from: a module restricted to frames 0
// and 2 is filed under 0 and 2 only, and an image standing for the whole object takes the first
// entry (0), where the module acts because its list holds 0. A module of frame 2 alone is the
// first entry too, but its list lacks 0: the whole object is not its frame.
TEST(ImageStatesFrames, RestrictedModuleActsOnItsFrames)
{
    struct Case {
        std::vector<std::int32_t> moduleFrames;
        std::int32_t imageFrame;
        bool acts;
    };
    const std::vector<Case> cases = {
        {{0, 2}, -1, true}, {{0, 2}, 0, true}, {{0, 2}, 1, false}, {{0, 2}, 2, true},
        {{0, 2}, 3, false}, {{2}, -1, false},  {{2}, 2, true},     {{2}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "module of " << c.moduleFrames.size() << " frames from "
                                        << c.moduleFrames.front() << ", image frame " << c.imageFrame);
        Log log;
        ImagePresentationStatesContainer_C container;
        const auto module = MakeModule<WindowLevelState>(log, "frames", {MakeStateObject("1.5.1"), c.moduleFrames});
        ASSERT_TRUE(container.AddState(module));
        const auto image = MakeImage(kImageUid, c.imageFrame);
        container.Apply(image, nullptr);
        EXPECT_EQ(log, c.acts ? Log{"frames"} : Log{});
        EXPECT_EQ(image->GetPresentationStateModule(PresentationState_C::kKindWindowLevel).get(),
                  c.acts ? module.get() : nullptr);
        EXPECT_EQ(image->GetAppliedPresentationStateVersion(), c.acts ? container.GetVersion() : 0);
    }
}

// An image of frame 2 runs its own entry, then the all-frames entry, whose window/level then
// replaces the one of the frame entry in the image; the whole object runs only the first entry.
TEST_F(ImageStates, FrameEntryRunsBeforeTheAllFramesEntry)
{
    const auto own = MakeModule<WindowLevelState>(log, "frame 2", {MakeStateObject("1.5.1"), {2}});
    const auto all = MakeModule<WindowLevelState>(log, "all frames", {MakeStateObject("1.5.2")});
    ASSERT_TRUE(container.AddState(all));
    ASSERT_TRUE(container.AddState(own));

    const auto frame = MakeImage(kImageUid, 2);
    Apply(frame);
    EXPECT_EQ(log, (Log{"frame 2", "all frames"}));
    EXPECT_EQ(frame->GetPresentationStateModule(PresentationState_C::kKindWindowLevel).get(), all.get());

    log.clear();
    const auto whole = MakeImage(kImageUid);
    Apply(whole);
    EXPECT_EQ(log, Log{"all frames"});
}

// A frame image of a concatenation: its presentation-state key names the concatenation, so the
// container matches its instance key (frame -1: the first entry), and the frame test uses the
// frame of its presentation-state key. An image under neither key is not served.
TEST_F(ImageStates, InstanceKeyMatchesAndTheOwnFrameDecides)
{
    const auto module = MakeModule<WindowLevelState>(
        log, "frame 0", {MakeStateObject("1.5.1", "20240301", "101500", Status::Waiting), {0}});
    ASSERT_TRUE(container.AddState(module));
    const char* concatenation = "1.2.826.0.1.3680043.10.543.99";
    const auto first = MakeImage(concatenation, 0, 3, kImageUid);
    const auto second = MakeImage(concatenation, 1, 3, kImageUid);
    const auto stranger = MakeImage(kOtherImageUid);
    EXPECT_EQ(container.GetPendingObjects(first), std::vector<ObjectPtr>{module->GetObject()});
    EXPECT_TRUE(container.GetPendingObjects(stranger).empty());

    module->GetObject()->SetOnDemandLoadStatus(Status::Loaded);
    Apply(first);
    EXPECT_EQ(log, Log{"frame 0"});
    log.clear();
    Apply(second);
    Apply(stranger);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(second->GetAppliedPresentationStateVersion(), 0);
}

// A newer window/level that is ready but not of the image's own frame still serves its kind: an
// older one behind it in the same entry stays out, though the older one lists that frame.
TEST_F(ImageStates, NewerModuleOfAnotherFrameKeepsTheOlderOut)
{
    const auto newer = MakeModule<WindowLevelState>(log, "newer", {MakeStateObject("1.5.2", "20240302"), {0}});
    const auto older = MakeModule<WindowLevelState>(log, "older", {MakeStateObject("1.5.1", "20240301"), {0, 1}});
    ASSERT_TRUE(container.AddState(older));
    ASSERT_TRUE(container.AddState(newer));
    // Matched by its instance key (the whole object: entry 0); its own frame is 1.
    const auto image = MakeImage("1.2.826.0.1.3680043.10.543.99", 1, 3, kImageUid);
    Apply(image);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(image->GetPresentationStateModule(PresentationState_C::kKindWindowLevel).get(), nullptr);
}

// Once a module changed the image, a second Apply without AddState does nothing; while none did
// (its object was not ready), every Apply walks again.
TEST(ImageStatesSecondApply, WalksAgainOnlyWhileNoModuleChangedTheImage)
{
    struct Case {
        Status status;
        Log logged;
        bool versionWritten;
    };
    const std::vector<Case> cases = {
        {Status::Loaded, {"wl"}, true},
        {Status::Waiting, {"wl", "wl"}, false},
        {Status::Replaced, {"wl", "wl"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        Log log;
        ImagePresentationStatesContainer_C container;
        const auto object = MakeStateObject("1.5.1", "20240301", "101500", c.status);
        ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "wl", {object})));
        const auto image = MakeImage(kImageUid);
        container.Apply(image, nullptr);
        container.Apply(image, nullptr);
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(image->GetAppliedPresentationStateVersion(), c.versionWritten ? container.GetVersion() : 0);
    }
}

// A new module makes an image brought up to date walk again, past the module already applied.
TEST_F(ImageStates, NewModuleWalksAgainPastTheAppliedOne)
{
    ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "wl", {MakeStateObject("1.5.1")})));
    const auto image = MakeImage(kImageUid);
    Apply(image);
    ASSERT_TRUE(container.AddState(MakeModule<RotationState>(log, "rotation", {MakeStateObject("1.5.2")})));
    Apply(image);
    EXPECT_EQ(log, (Log{"wl", "rotation"}));
    EXPECT_EQ(image->GetAppliedPresentationStateVersion(), container.GetVersion());
}

// A module applied on an earlier pass still serves its kind: when a new module makes the image
// walk again, the older window/level behind the applied one stays out.
TEST_F(ImageStates, AppliedModuleKeepsServingItsKind)
{
    const auto newer = MakeModule<WindowLevelState>(log, "newer", {MakeStateObject("1.5.2", "20240302")});
    ASSERT_TRUE(container.AddState(newer));
    ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "older", {MakeStateObject("1.5.1", "20240301")})));
    const auto image = MakeImage(kImageUid);
    Apply(image);
    ASSERT_TRUE(container.AddState(MakeModule<RotationState>(log, "rotation", {MakeStateObject("1.5.3")})));
    Apply(image);
    EXPECT_EQ(log, (Log{"newer", "rotation"}));
    EXPECT_EQ(image->GetPresentationStateModule(PresentationState_C::kKindWindowLevel).get(), newer.get());
}

// A module whose object was not ready acts once its object has come, and only then stops the
// walks.
TEST_F(ImageStates, ModuleActsOnceItsObjectHasCome)
{
    const auto object = MakeStateObject("1.5.1", "20240301", "101500", Status::Waiting);
    const auto module = MakeModule<WindowLevelState>(log, "wl", {object});
    ASSERT_TRUE(container.AddState(module));
    const auto image = MakeImage(kImageUid);
    Apply(image);
    object->SetOnDemandLoadStatus(Status::Loaded);
    Apply(image);
    Apply(image);
    EXPECT_EQ(log, (Log{"wl", "wl"}));
    EXPECT_EQ(image->GetPresentationStateModule(PresentationState_C::kKindWindowLevel).get(), module.get());
    EXPECT_EQ(image->GetAppliedPresentationStateVersion(), container.GetVersion());
}

// An object read again gives modules with the keys of its first reading. They replace the filed
// ones only while the filed ones' object is still awaited (Waiting, Replaced).
TEST(ImageStatesRereading, ReplacesOnlyWhileTheObjectIsAwaited)
{
    struct Case {
        Status status;
        const char* acting;
    };
    const std::vector<Case> cases = {
        {Status::Waiting, "second reading"},
        {Status::Replaced, "second reading"},
        {Status::Loaded, "first reading"},
        {Status::Failed, "first reading"},
        {Status::WaitingForReplacement, "first reading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        Log log;
        ImagePresentationStatesContainer_C container;
        const auto object = MakeStateObject("1.5.1", "20240301", "101500", c.status);
        ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "first reading", {object, {0, 2}})));
        ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "second reading", {object, {0, 2}})));
        object->SetOnDemandLoadStatus(Status::Loaded);
        for (const std::int32_t frame : {0, 2}) {
            log.clear();
            container.Apply(MakeImage(kImageUid, frame), nullptr);
            EXPECT_EQ(log, Log{c.acting}) << "frame " << frame;
        }
    }
}

// The first module fixes the instance; a module of another is refused and filed nowhere.
TEST_F(ImageStates, ModuleOfAnotherInstanceIsRefused)
{
    EXPECT_EQ(container.GetSopInstanceUid(), "");
    ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "own", {MakeStateObject("1.5.1")})));
    Placement elsewhere{MakeStateObject("1.5.2", "20240301", "101500", Status::Waiting)};
    elsewhere.imageUid = kOtherImageUid;
    EXPECT_FALSE(container.AddState(MakeModule<ShutterState>(log, "other", elsewhere)));
    EXPECT_FALSE(container.AddState(nullptr));
    EXPECT_EQ(container.GetSopInstanceUid(), kImageUid);

    EXPECT_TRUE(container.GetPendingObjects(MakeImage(kImageUid)).empty());
    EXPECT_TRUE(container.GetPendingObjects(MakeImage(kOtherImageUid)).empty());
    Apply(MakeImage(kOtherImageUid));
    Apply(MakeImage(kImageUid));
    EXPECT_EQ(log, Log{"own"});
}

// The objects still to come of the modules Apply would walk, in the order it walks them, one
// entry per module.
TEST_F(ImageStates, PendingObjectsFollowTheWalk)
{
    const auto ofFrame = MakeStateObject("1.5.1", "20240301", "101500", Status::Waiting);
    const auto twice = MakeStateObject("1.5.2", "20240301", "101500", Status::Replaced);
    const auto loaded = MakeStateObject("1.5.3");
    ASSERT_TRUE(container.AddState(MakeModule<RotationState>(log, "loaded", {loaded})));
    ASSERT_TRUE(container.AddState(MakeModule<ShutterState>(log, "shutter", {twice})));
    ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "wl", {twice})));
    ASSERT_TRUE(container.AddState(MakeModule<WindowLevelState>(log, "frame", {ofFrame, {2}})));

    EXPECT_EQ(container.GetPendingObjects(MakeImage(kImageUid, 2)), (std::vector<ObjectPtr>{ofFrame, twice, twice}));
    EXPECT_EQ(container.GetPendingObjects(MakeImage(kImageUid, 1)), (std::vector<ObjectPtr>{twice, twice}));
    EXPECT_EQ(container.GetPendingObjects(MakeImage(kImageUid)), (std::vector<ObjectPtr>{twice, twice}));
    EXPECT_TRUE(container.GetPendingObjects(nullptr).empty());
    EXPECT_TRUE(ImagePresentationStatesContainer_C().GetPendingObjects(MakeImage(kImageUid)).empty());
    EXPECT_TRUE(log.empty());
}

// --- Bitmap shutters: a real overlay object read from overlay groups 6000 (marking row 0) and
// 6002 (marking row 1), and a real shutter whose bitmap shape names group 6002.

std::unique_ptr<odm::COverlayPRObject> LoadedOverlay(const std::string& uid)
{
    DcmDataset groups;
    PutOverlayRow(groups, 0x6000, 0);
    PutOverlayRow(groups, 0x6002, 1);
    auto overlay =
        std::make_unique<odm::COverlayPRObject>(MakeStateObject(uid, "20240301", "101500", Status::Loaded, &groups));
    EXPECT_TRUE(overlay->Load());
    return overlay;
}

// The first marked row of the containers' tiles; -1 when none is marked.
int FirstMarkedRow(const std::vector<const odm::OverlayTileContainer*>& containers)
{
    int first = -1;
    for (const odm::OverlayTileContainer* container : containers)
        for (std::size_t t = 0; t < container->GetTileCount(); ++t) {
            const odm::OverlayTile& tile = container->GetTile(t);
            for (int y = 0; y < odm::OverlayTile::kSize; ++y)
                for (int x = 0; x < odm::OverlayTile::kSize; ++x)
                    if (tile.pixels[static_cast<std::size_t>(y * odm::OverlayTile::kSize + x)] != 0 &&
                        (first == -1 || tile.y + y < first))
                        first = tile.y + y;
        }
    return first;
}

// Shutter Presentation Value 0x8080 (grey 128) and the CIELab white below.
constexpr Uint16 kLab[3] = {65535, 32896, 32896};

std::unique_ptr<odm::CShutter> RectangleAndBitmap(Uint16 group)
{
    DcmDataset data;
    data.putAndInsertString(DCM_ShutterShape, "RECTANGULAR\\BITMAP");
    data.putAndInsertString(DCM_ShutterLeftVerticalEdge, "1");
    data.putAndInsertString(DCM_ShutterRightVerticalEdge, "8");
    data.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "1");
    data.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "8");
    data.putAndInsertUint16(DCM_ShutterOverlayGroup, group);
    data.putAndInsertUint16(DCM_ShutterPresentationValue, 0x8080);
    data.putAndInsertUint16Array(DCM_ShutterPresentationColorCIELabValue, kLab, 3);
    auto shutter = std::make_unique<odm::CShutter>();
    EXPECT_TRUE(shutter->CreateFromItem(data));
    EXPECT_EQ(shutter->GetShapes().size(), 2u);
    return shutter;
}

// Real shutters read their shapes through the process-wide factory: installed while it lives.
class PlainShutters {
public:
    PlainShutters() { odm::InstallShutterFactory(std::make_unique<shuttertest::PlainShutterFactory>()); }
    ~PlainShutters() { odm::InstallShutterFactory(nullptr); }
    PlainShutters(const PlainShutters&) = delete;
    PlainShutters& operator=(const PlainShutters&) = delete;
};

class ImageStatesBitmapShutters : public ImageStates {
protected:
    PlainShutters shutters;
};

// The overlay takes the shutter's plane out of its displayed overlays and keeps it with the
// shutter's grey and colour; the lists are then empty, so an overlay filed later is not linked.
TEST_F(ImageStatesBitmapShutters, LinkingMovesThePlaneOfTheShutterGroup)
{
    const auto shutter =
        MakeModule<ShutterState>(log, "shutter", {MakeStateObject("1.5.1")}, RectangleAndBitmap(0x6002));
    const auto overlay = MakeModule<OverlayState>(log, "overlay", {MakeStateObject("1.5.2")}, LoadedOverlay("1.5.2"));
    ASSERT_TRUE(container.AddState(shutter));
    ASSERT_TRUE(container.AddState(overlay));
    container.LinkBitmapShutters();

    odm::COverlayPRObject& linked = *overlay->GetOverlayObject();
    EXPECT_EQ(FirstMarkedRow(linked.GetTileContainers(0)), 0);
    const auto separate = linked.GetSeparateTileContainers(0);
    ASSERT_EQ(separate.size(), 1u);
    EXPECT_EQ(FirstMarkedRow(separate), 1);
    std::uint32_t value = 0;
    ASSERT_TRUE(separate[0]->GetGrey(value));
    EXPECT_EQ(value, 0x808080u);
    ASSERT_TRUE(separate[0]->GetColour(value));
    EXPECT_EQ(value, odm::CIELabToColor(kLab[0], kLab[1], kLab[2]));

    const auto later = MakeModule<OverlayState>(log, "later", {MakeStateObject("1.5.3")}, LoadedOverlay("1.5.3"));
    ASSERT_TRUE(container.AddState(later));
    container.LinkBitmapShutters();
    EXPECT_FALSE(later->GetOverlayObject()->HasSeparateOverlays());
    EXPECT_TRUE(log.empty());
}

// A shutter module that stays out (its key is filed with a loaded object) adds no shape to link;
// one that replaces a module of an awaited object does.
class ImageStatesBitmapShutterFiling : public ::testing::Test {
protected:
    PlainShutters shutters;
};

TEST_F(ImageStatesBitmapShutterFiling, OnlyAFiledModuleHandsItsShapes)
{
    for (const Status status : {Status::Loaded, Status::Waiting}) {
        SCOPED_TRACE(static_cast<int>(status));
        Log log;
        ImagePresentationStatesContainer_C container;
        const auto object = MakeStateObject("1.5.1", "20240301", "101500", status);
        ASSERT_TRUE(container.AddState(MakeModule<ShutterState>(log, "first", {object})));
        container.LinkBitmapShutters();
        ASSERT_TRUE(container.AddState(MakeModule<ShutterState>(log, "again", {object}, RectangleAndBitmap(0x6000))));
        const auto overlay =
            MakeModule<OverlayState>(log, "overlay", {MakeStateObject("1.5.2")}, LoadedOverlay("1.5.2"));
        ASSERT_TRUE(container.AddState(overlay));
        container.LinkBitmapShutters();
        EXPECT_EQ(overlay->GetOverlayObject()->HasSeparateOverlays(), status == Status::Waiting);
    }
}
}
