// Reading presentation-state objects into modules: which modules the stand-in makers are asked
// for, with which image, series, frames and item, for real presentation states made by dcmpsmk
// and variants of them; when an object is read again; an object without a readable SOP
// Instance UID.
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/presentation/studystates/StudyStatesFixture.h"

#include <gmock/gmock.h>

namespace studystatestest {
namespace {

using LocalStudies::OnDemandLoadStatus;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr std::int32_t kWindowLevel = PresentationState_C::kKindWindowLevel;
constexpr std::int32_t kDisplayedArea = PresentationState_C::kKindDisplayedArea;
constexpr std::int32_t kRotation = PresentationState_C::kKindRotation;
constexpr std::int32_t kShutter = PresentationState_C::kKindShutter;
constexpr std::int32_t kMask = PresentationState_C::kKindMaskSubtraction;
constexpr std::int32_t kGraphic = PresentationState_C::kKindGraphicAnnotations;

class StudyStatesReading : public StudyStatesScene {};

TEST_F(StudyStatesReading, EachObjectGivesOneModulePerReferencedImageAndItem)
{
    const std::string mr = files.mrSeriesUid;
    const std::string frames = kFramesSeries;
    struct Case {
        const char* state;
        std::int32_t kind;
        std::vector<MadeModule> made;
    };
    const Case cases[] = {
        // dcmpsmk's own: the window of image A only, one displayed area item per image.
        {"mr", kWindowLevel, {{kWindowLevel, kImageA, mr, {}, 0}}},
        {"mr", kDisplayedArea, {{kDisplayedArea, kImageA, mr, {}, 0}, {kDisplayedArea, kImageB, mr, {}, 1}}},
        // A window item without images of its own concerns every image of the series sequence.
        {"voi-for-all", kWindowLevel, {{kWindowLevel, kImageA, mr, {}, 0}, {kWindowLevel, kImageB, mr, {}, 0}}},
        // B is still named by its displayed area item, but the series sequence does not list it.
        {"without-b", kDisplayedArea, {{kDisplayedArea, kImageA, mr, {}, 0}}},
        {"without-b", kWindowLevel, {{kWindowLevel, kImageA, mr, {}, 0}}},
        {"frames-1-3", kWindowLevel, {{kWindowLevel, kFramesImage, frames, {0, 2}, 0}}},
        // The frames of one item are its own: the displayed area names none.
        {"frames-1-3", kDisplayedArea, {{kDisplayedArea, kFramesImage, frames, {}, 0}}},
        {"frames-0", kWindowLevel, {{kWindowLevel, kFramesImage, frames, {}, 0}}},
        // A number beyond 32 bits is no frame; the others stay.
        {"frames-wide", kWindowLevel, {{kWindowLevel, kFramesImage, frames, {0, 2}, 0}}},
        {"mr", kRotation, {}},
        {"rotation-only", kRotation, {}},
        {"rotation-and-flip", kRotation, {{kRotation, kImageA, mr, {}, -1}, {kRotation, kImageB, mr, {}, -1}}},
        // The first series item that lists an image names its series.
        {"series-appended", kWindowLevel, {{kWindowLevel, kImageA, mr, {}, 0}}},
        {"series-first", kWindowLevel, {{kWindowLevel, kImageA, kSecondSeries, {}, 0}}},
        {"series-first",
         kDisplayedArea,
         {{kDisplayedArea, kImageA, kSecondSeries, {}, 0}, {kDisplayedArea, kImageB, mr, {}, 1}}},
        // The mask item concerns every image of the series sequence, as its first item, whatever
        // images it lists itself.
        {"mask", kMask, {{kMask, kImageA, mr, {}, 0}, {kMask, kImageB, mr, {}, 0}}},
        {"mask-listing-a", kMask, {{kMask, kImageA, mr, {}, 0}, {kMask, kImageB, mr, {}, 0}}},
        {"shutter", kShutter, {{kShutter, kImageA, mr, {}, -1}, {kShutter, kImageB, mr, {}, -1}}},
        {"graphic", kGraphic, {{kGraphic, kImageA, mr, {}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + ", kind " + std::to_string(c.kind));
        const ObjectPtr object = StoreState(c.state);
        ASSERT_TRUE(object);
        journal.Clear();
        PresentationStatesContainer_C container;
        EXPECT_TRUE(container.AddPresentationState(object));
        EXPECT_THAT(journal.MadeOf(object, c.kind), ElementsAreArray(c.made));
    }
}

TEST_F(StudyStatesReading, EveryModuleCarriesTheObjectAndItsClass)
{
    const ObjectPtr object = StoreState("rotation-and-flip");
    ASSERT_TRUE(object);
    PresentationStatesContainer_C container;
    ASSERT_TRUE(container.AddPresentationState(object));
    const auto made = journal.AllMade();
    ASSERT_EQ(made.size(), 5u) << "a window, two displayed areas, two rotations";
    for (const Journal::Made& module : made) {
        EXPECT_EQ(module.object, object.get());
        EXPECT_EQ(module.sopClassUid, UID_GrayscaleSoftcopyPresentationStateStorage);
    }
}

TEST_F(StudyStatesReading, AnObjectIsReadAgainOnlyWhileItWasNotAvailable)
{
    struct Case {
        const char* what;
        std::vector<OnDemandLoadStatus> handedIn; // the object's status at each hand-in
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {"available", {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Loaded}, {true, false}},
        {"waiting, then available",
         {OnDemandLoadStatus::Waiting, OnDemandLoadStatus::Waiting, OnDemandLoadStatus::Loaded,
          OnDemandLoadStatus::Loaded},
         {true, true, true, false}},
        {"replaced",
         {OnDemandLoadStatus::Replaced, OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Loaded},
         {true, true, false}},
    };
    const ObjectPtr object = StoreState("mr");
    ASSERT_TRUE(object);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.Clear();
        PresentationStatesContainer_C container;
        std::size_t reads = 0;
        for (std::size_t i = 0; i < c.handedIn.size(); ++i) {
            SCOPED_TRACE(i);
            object->SetOnDemandLoadStatus(c.handedIn[i]);
            EXPECT_EQ(container.AddPresentationState(object), c.answers[i]);
            reads += c.answers[i] ? 1 : 0;
            // dcmpsmk's state of the two images: one window and two displayed areas per read.
            EXPECT_EQ(journal.MadeOf(object).size(), 3 * reads);
        }
        // Cleared, the container reads it again.
        container.Clear();
        EXPECT_TRUE(container.AddPresentationState(object));
        EXPECT_FALSE(container.AddPresentationState(object));
    }
}

TEST_F(StudyStatesReading, AnObjectWhoseInstanceUidCannotBeReadYieldsNothingAndIsNotRecorded)
{
    // The stand-in record knows no SOP Instance UID, though its data set holds the whole state.
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(files.State("mr").path.c_str()).good());
    const utility::intrusive_ptr<objectmodeltest::FakeDicomObject> nameless(
        new objectmodeltest::FakeDicomObject(*file.getDataset()));
    ASSERT_TRUE(nameless->IsReady());
    ASSERT_EQ(nameless->GetSOPInstanceUID(), "");

    PresentationStatesContainer_C container;
    EXPECT_FALSE(container.AddPresentationState(ObjectPtr(nameless.get())));
    EXPECT_FALSE(container.AddPresentationState(ObjectPtr(nameless.get())));
    EXPECT_THAT(journal.AllMade(), IsEmpty());
    const ImagePtr image = Image(kImageA);
    ASSERT_TRUE(image);
    EXPECT_THAT(container.GetStatesForImage(image), IsEmpty());

    // The real object behind it is read as any other.
    const ObjectPtr object = StoreState("mr");
    ASSERT_TRUE(object);
    EXPECT_TRUE(container.AddPresentationState(object));
    EXPECT_EQ(journal.MadeOf(object).size(), 3u);
    EXPECT_FALSE(container.AddPresentationState(nullptr));
}

TEST_F(StudyStatesReading, AKeyWithoutAMakerMakesNoModuleAndALaterMakerReplacesTheEarlier)
{
    const ObjectPtr object = StoreState("mr");
    ASSERT_TRUE(object);
    PresentationStatesContainer_C::ClearModuleMakers();
    {
        PresentationStatesContainer_C container;
        EXPECT_TRUE(container.AddPresentationState(object)) << "read, though nothing was made of it";
        EXPECT_THAT(journal.AllMade(), IsEmpty());
    }
    // The displayed areas made as window/level modules: the key decides, not the module class.
    PresentationStatesContainer_C::RegisterModuleMaker(
        DCM_DisplayedAreaSelectionSequence, PlainMaker(journal, PresentationState_C::kKindGraphicAnnotations));
    PresentationStatesContainer_C::RegisterModuleMaker(DCM_DisplayedAreaSelectionSequence,
                                                       KindMaker<WindowLevelStandIn>(journal, 3));
    // A key list is compared as a whole: the rotation's keys in the other order are another row.
    PresentationStatesContainer_C::RegisterModuleMaker(
        std::vector<DcmTagKey>{DCM_ImageHorizontalFlip, DCM_ImageRotation}, KindMaker<RotationStandIn>(journal, 2));
    const ObjectPtr rotated = StoreState("rotation-and-flip");
    ASSERT_TRUE(rotated);
    PresentationStatesContainer_C container;
    EXPECT_TRUE(container.AddPresentationState(object));
    EXPECT_TRUE(container.AddPresentationState(rotated));
    EXPECT_THAT(journal.MadeOf(object),
                ElementsAreArray(std::vector<MadeModule>{{kWindowLevel, kImageA, files.mrSeriesUid, {}, 0},
                                                         {kWindowLevel, kImageB, files.mrSeriesUid, {}, 1}}));
    EXPECT_THAT(journal.MadeOf(rotated, kRotation), IsEmpty());
}

}
}
