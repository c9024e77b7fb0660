// The rotation and flip module over states of MR_small made with dcmpsmk and given Image Rotation
// and Image Horizontal Flip: what it reads, how the image's processing description turns and
// flips by it, what it marks and queues when it acts, what it waits for, and the module a
// study's container keeps of a state.
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/Orientation.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/states/CPresentationStateRotation.h"
#include "tests/presentation/rotation/RotationStates.h"
#include "tests/presentation/QueueRecorder.h"
#include "tests/presentation/StateModuleScene.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>

namespace rotationtest {
namespace {

using LocalStudies::OnDemandLoadStatus;
using presentationtest::QueueRecorder;
using statemoduletest::ImagePtr;
using statemoduletest::ObjectPtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ModulePtr = utility::intrusive_ptr<presentation::CPresentationStateRotation>;

// The notification kind of rotation and flip (code 78).
constexpr std::int32_t kRotationKind = 2;
// A key of a cached display of the image.
constexpr std::int32_t kCachedGraphKey = 7;

// A state of the program, with what the checkers are meant to say of it.
struct NamedState {
    std::string name;
    Transform transform;
    editedstates::Expected expected;
};

const editedstates::EditedState& StateOf(const NamedState& state)
{
    return statemoduletest::StateOf(state.name, Transformed(state.transform), state.expected);
}

// What dciodvfy says of a corner of a state turned by 270 degrees that it takes for unflipped.
const std::string kUnflippedCorner =
    "does not match expected value after rotation of 270 degrees and no horizontal flip";

// The states the tests share. dciodvfy reads only upper-case values, so it takes "y" for no
// flip and finds the corners of a flipped state inconsistent with that.
const NamedState kQuarterTurn{"quarter-turn", {"90", "N", "1\\64", "64\\1"}, {}};
const NamedState kThreeTurnsFlipped{"three-turns-flipped", {"270", "Y", "64\\64", "1\\1"}, {}};
const NamedState kLowerCaseFlip{
    "lower-case-flip",
    {"270", "y", "64\\64", "1\\1"},
    {{"Character invalid for this VR = 'y'", "invalid data values for Value Representations",
      "Unrecognized enumerated value <y>", "TopLeftHandCorner = (64,64)  " + kUnflippedCorner,
      "BottomRightHandCorner = (1,1)  " + kUnflippedCorner},
     {"Attribute value does not conform to data type definition"}}};
const NamedState kUnturned{"unturned", {"0", "N", "", ""}, {}};
// Not a quarter turn: turns by its whole quarters, none.
const NamedState kFortyFive{"forty-five", {"45", "N", "", ""}, {{"Unrecognized enumerated value <0x2d>"}, {}}};
const NamedState kEmptyFlip{"empty-flip",
                            {"90", "", "1\\64", "64\\1"},
                            {{"Empty attribute (no value) Type 1 Required Element=<ImageHorizontalFlip>"},
                             {"imageHorizontalFlip absent or empty"}}};

class RotationModule : public statemoduletest::StateModuleScene {
protected:
    ModulePtr Module(const NamedState& state)
    {
        const ObjectPtr object = StoredState(StateOf(state));
        if (!object)
            return nullptr;
        return ModulePtr(new presentation::CPresentationStateRotation(
            object, statemoduletest::kMrSmallUid, statemoduletest::kMrSmallSeriesUid,
            UID_GrayscaleSoftcopyPresentationStateStorage, {}, -1));
    }

    ModulePtr ReadModule(const NamedState& state)
    {
        ModulePtr module = Module(state);
        if (module == nullptr)
            return nullptr;
        EXPECT_TRUE(module->Read()) << state.name;
        return module;
    }

    // The image side the image's processing description shows at the display side.
    static int Shown(const ImagePtr& image, int displaySide)
    {
        ImageData::ImageProcessingType processing;
        static_cast<Slice_C&>(*image).GetProcessingType(processing);
        return ImageData::ShownImageSide(processing.orientation, displaySide);
    }
};

TEST_F(RotationModule, TheImageTurnsByWholeQuarterTurnsAndThenFlips)
{
    struct Case {
        const NamedState& state;
        std::uint32_t angle;
        bool flipped;
        // The image sides shown at the top and at the left of the display.
        int top;
        int left;
    };
    using namespace ImageData;
    const Case cases[] = {
        // A quarter turn clockwise brings the left side up and the bottom to the left.
        {kQuarterTurn, 90, false, kSideLeft, kSideBottom},
        // Three quarter turns bring the right side up and the top to the left; the flip then
        // puts the bottom there.
        {kThreeTurnsFlipped, 270, true, kSideRight, kSideBottom},
        {kLowerCaseFlip, 270, true, kSideRight, kSideBottom},
        {kUnturned, 0, false, kSideTop, kSideLeft},
        {kFortyFive, 45, false, kSideTop, kSideLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.name);
        const ModulePtr module = ReadModule(c.state);
        ASSERT_TRUE(module);
        // An image holds one rotation and flip: a later state's replaces it.
        EXPECT_TRUE(module->IsExclusive());
        EXPECT_EQ(module->GetRotationAngle(), c.angle);
        EXPECT_EQ(module->IsFlipped(), c.flipped);
        const ImagePtr image = FreshImage();
        ASSERT_TRUE(image);
        EXPECT_TRUE(static_cast<Slice_C&>(*image).ApplyPresentationStateModule(module, nullptr));
        EXPECT_EQ(Shown(image, kSideTop), c.top);
        EXPECT_EQ(Shown(image, kSideLeft), c.left);
    }
}

TEST_F(RotationModule, AnEmptyFlipFailsTheReadAndTheStudysContainerKeepsNoModule)
{
    const ModulePtr module = Module(kEmptyFlip);
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->Read());

    struct Case {
        const NamedState& state;
        bool kept;
    };
    const Case cases[] = {{kQuarterTurn, true}, {kEmptyFlip, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.name);
        const ObjectPtr state = StoredState(StateOf(c.state));
        const ImagePtr image = StudyImage();
        ASSERT_TRUE(state && image);
        ApplyThroughContainer(presentation::RegisterRotationModule, state, image);
        const auto kept = static_cast<Slice_C&>(*image).GetPresentationStateModule(PresentationState_C::kKindRotation);
        EXPECT_EQ(dynamic_cast<presentation::CPresentationStateRotation*>(kept.get()) != nullptr, c.kept);
        EXPECT_EQ(Shown(image, ImageData::kSideTop), c.kept ? ImageData::kSideLeft : ImageData::kSideTop);
    }
}

TEST_F(RotationModule, ActingMarksAndQueuesTheImageOnlyWhenItTurnsOrFlips)
{
    struct Case {
        const NamedState& state;
        bool changes;
    };
    const Case cases[] = {{kQuarterTurn, true}, {kThreeTurnsFlipped, true}, {kUnturned, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.name);
        const ModulePtr module = ReadModule(c.state);
        const ImagePtr image = FreshImage();
        ASSERT_TRUE(module && image);
        image->SetCachedGraph(utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph()), kCachedGraphKey);
        QueueRecorder cache;
        EXPECT_TRUE(static_cast<Slice_C&>(*image).ApplyPresentationStateModule(module, &cache));
        EXPECT_TRUE(module->IsAppliedTo(image));
        EXPECT_EQ(image->IsCachedGraphStale(kCachedGraphKey), c.changes);
        if (c.changes) {
            EXPECT_THAT(cache.queued, ElementsAre(std::make_pair(kRotationKind, image.get())));
        } else {
            EXPECT_THAT(cache.queued, IsEmpty());
        }
    }
}

TEST_F(RotationModule, WhileTheImageOrTheObjectIsUnavailableActingOnlyQueuesTheImage)
{
    for (const statemoduletest::Awaited awaited : statemoduletest::kAwaited) {
        SCOPED_TRACE(statemoduletest::NameOf(awaited));
        const ModulePtr module = ReadModule(kQuarterTurn);
        const ImagePtr image = FreshImage();
        ASSERT_TRUE(module && image);
        image->SetCachedGraph(utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph()), kCachedGraphKey);
        const ObjectPtr object = AwaitedObject(awaited, *module);
        ASSERT_TRUE(object);

        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        QueueRecorder waiting;
        EXPECT_FALSE(module->ApplyToImage(image, &waiting));
        EXPECT_THAT(waiting.queued, ElementsAre(std::make_pair(kRotationKind, image.get())));
        EXPECT_FALSE(image->IsCachedGraphStale(kCachedGraphKey));
        EXPECT_FALSE(module->IsAppliedTo(image)) << "tried again on a later pass";

        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
        QueueRecorder loaded;
        EXPECT_TRUE(module->ApplyToImage(image, &loaded));
        EXPECT_TRUE(module->IsAppliedTo(image));
        EXPECT_TRUE(image->IsCachedGraphStale(kCachedGraphKey));
    }
}

}
}
