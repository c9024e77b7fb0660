// The module base over objects held in memory: when Read answers false, how the creation date
// and time are read, which images count as applied, and the readiness guard of ApplyToImage.
#include "objectmodel/PresentationState_C.h"

#include "objectmodel/Image.h"
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace presentationstatebasetest {

using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = PresentationState_C::ObjectPtr;
using ImagePtr = PresentationState_C::ImagePtr;

// The SOP Class UID of Grayscale Softcopy Presentation State Storage. It goes both into the data
// set and into the constructor of the state.
constexpr const char* kGrayscaleState = "1.2.840.10008.5.1.4.1.1.11.1";
// The image the states refer to. It differs from the state object's own UID, which ends in 100, so
// the two can't be confused unnoticed.
constexpr const char* kImageUid = "1.2.826.0.1.3680043.10.543.101";

// A presentation-state object with the given creation date and time elements (absent when
// not given).
utility::intrusive_ptr<objectmodeltest::FakeDicomObject> MakeStateObject(std::optional<std::string> date,
                                                                         std::optional<std::string> time)
{
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, kGrayscaleState);
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.100");
    // An absent element and an empty one are different inputs: no value leaves the element out,
    // while an empty string inserts it without content.
    if (date)
        data.putAndInsertString(DCM_PresentationCreationDate, date->c_str());
    if (time)
        data.putAndInsertString(DCM_PresentationCreationTime, time->c_str());
    return utility::intrusive_ptr<objectmodeltest::FakeDicomObject>(new objectmodeltest::FakeDicomObject(data));
}

// Both parameters can be given so that Read must fail: a null object, or an empty image UID in
// place of the default.
utility::intrusive_ptr<PresentationState_C> MakeState(ObjectPtr object, std::string imageUid = kImageUid)
{
    return utility::intrusive_ptr<PresentationState_C>(
        new PresentationState_C(PresentationState_C::kKindWindowLevel, std::move(object), std::move(imageUid),
                                "1.2.826.0.1.3680043.10.543.1", kGrayscaleState, {}, 0));
}

// The image has no stored object behind it; the instance key is all that the tests of applied
// images need.
ImagePtr MakeImage(const std::string& uid, std::int32_t frame, std::int32_t keyKind)
{
    const auto image = qvtest::TestImage::Make(nullptr);
    image->SetInstanceKey(odm::ImageInstanceKey{uid, frame, keyKind});
    return image;
}

TEST(PresentationStateBase, ReadAnswersFromTheObjectAndItsCreationDateAndTime)
{
    // 1 January 2000 is Julian day 2451545; 2024 is a leap year.
    constexpr std::int32_t kLeapDay2024 = 2451545 + 24 * 365 + 6 + 31 + 28;
    struct Case {
        std::string name;
        bool withObject;
        std::string imageUid;
        bool datasetAvailable;
        std::optional<std::string> date;
        std::optional<std::string> time;
        // What Read answers depends on the object, the image UID and the data set, not on the two
        // elements: a missing or unreadable date or time gives -1 for that value while Read still
        // succeeds.
        bool read;
        // A Julian day. The leap day's sum takes 24 years of 365 days, 6 leap days from 2000 to
        // 2020, and 59 days from 1 January to 29 February, which makes 2460370.
        std::int32_t creationDate;
        // Units of 1/10000 s since midnight: 23:59:59.5 is 86399.5 s, so 863995000, and "1200",
        // without seconds, is 43200 s, so 432000000.
        std::int32_t creationTime;
    };
    // The three failing cases carry a good date and time, which shows that a failed Read leaves
    // both at -1. The last two spoil one element each, which shows that the two are read
    // independently.
    const std::vector<Case> cases{
        {"no object", false, kImageUid, true, "20240229", "235959.5", false, -1, -1},
        {"no referenced image", true, "", true, "20240229", "235959.5", false, -1, -1},
        {"no data set", true, kImageUid, false, "20240229", "235959.5", false, -1, -1},
        {"date and time", true, kImageUid, true, "20240229", "235959.5", true, kLeapDay2024, 863995000},
        {"neither element", true, kImageUid, true, std::nullopt, std::nullopt, true, -1, -1},
        {"empty elements", true, kImageUid, true, "", "", true, -1, -1},
        {"a date of letters beside a good time", true, kImageUid, true, "2024Feb29", "1200", true, -1, 432000000},
        {"a good date beside a time of letters", true, kImageUid, true, "20240229", "noon", true, kLeapDay2024, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = MakeStateObject(c.date, c.time);
        ASSERT_TRUE(object->IsReady());
        // The object stays ready in this case and only its data set is withheld, so Read has to
        // cope with that separately.
        object->SetDatasetAvailable(c.datasetAvailable);
        // The conversion to ObjectPtr gives both branches of the conditional one type; the fake's
        // own pointer type is not the one MakeState takes.
        const auto state = MakeState(c.withObject ? ObjectPtr(object) : nullptr, c.imageUid);
        // Both values are -1 until the first Read, so whatever is found after it was set by that
        // call.
        EXPECT_EQ(state->GetCreationDate(), -1);
        EXPECT_EQ(state->GetCreationTime(), -1);
        EXPECT_EQ(state->Read(), c.read);
        EXPECT_EQ(state->GetCreationDate(), c.creationDate);
        EXPECT_EQ(state->GetCreationTime(), c.creationTime);
    }
}

TEST(PresentationStateBase, ReadingAgainForgetsValuesTheObjectNoLongerHolds)
{
    // The test keeps the object, since it edits the data set behind the state between two reads.
    const auto object = MakeStateObject("20240229", "235959.5");
    const auto state = MakeState(object);
    ASSERT_TRUE(state->Read());
    ASSERT_NE(state->GetCreationDate(), -1);
    ASSERT_NE(state->GetCreationTime(), -1);
    // DCMTK's remove takes the element out of the data set and passes its ownership to the caller,
    // who has to delete it.
    delete object->Data().remove(DCM_PresentationCreationDate);
    delete object->Data().remove(DCM_PresentationCreationTime);
    // Absent elements are no failure, so Read succeeds and must set both values back to -1;
    // otherwise the date and time of the first read would survive.
    EXPECT_TRUE(state->Read());
    EXPECT_EQ(state->GetCreationDate(), -1);
    EXPECT_EQ(state->GetCreationTime(), -1);
}

TEST(PresentationStateBase, AnImageIsAppliedByUidAndFrameWhateverItsKeyKind)
{
    const auto state = MakeState(MakeStateObject("20240229", "1200"));
    const ImagePtr applied = MakeImage(kImageUid, 2, 0);
    // Referring to an image is not enough: the state names this UID from the start, yet the image
    // counts as applied only after ApplyToImage.
    EXPECT_FALSE(state->IsAppliedTo(applied));
    // The base records the image and reports no change; a second apply changes nothing.
    EXPECT_FALSE(state->ApplyToImage(applied, nullptr));
    // The false answer means that nothing changed, not that the call failed, as the next line
    // confirms.
    EXPECT_FALSE(state->ApplyToImage(applied, nullptr));
    EXPECT_TRUE(state->IsAppliedTo(applied));

    struct Case {
        std::string name;
        ImagePtr image;
        bool applied;
    };
    // UID and frame must both match exactly. Frame -1 is no wildcard for frame 2, and a UID ending
    // in 10 does not match one ending in 101 although it is a prefix of it. A null image is
    // answered with false.
    const std::vector<Case> cases{
        {"the same image object", applied, true},
        {"another object with the same key", MakeImage(kImageUid, 2, 0), true},
        {"the same UID and frame under another key kind", MakeImage(kImageUid, 2, 3), true},
        {"the same UID, another frame", MakeImage(kImageUid, 0, 0), false},
        {"the whole object of that UID", MakeImage(kImageUid, -1, 0), false},
        {"another UID, the same frame", MakeImage("1.2.826.0.1.3680043.10.543.102", 2, 0), false},
        {"a UID the applied one begins with", MakeImage("1.2.826.0.1.3680043.10.543.10", 2, 0), false},
        {"no image", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(state->IsAppliedTo(c.image), c.applied);
    }
}

TEST(PresentationStateBase, RecordingAnImageUnderAnotherKeyKindKeepsOneImage)
{
    const auto state = MakeState(MakeStateObject("20240229", "1200"));
    // The two images differ only in key kind, 3 and then 0, so by UID and frame they are the same
    // image.
    state->RecordAppliedImage(MakeImage(kImageUid, 1, 3));
    state->RecordAppliedImage(MakeImage(kImageUid, 1, 0));
    // Recording no image is allowed and leaves the images recorded before it in place.
    state->RecordAppliedImage(nullptr);
    // Either key names the image; a frame of its own is still another image.
    EXPECT_TRUE(state->IsAppliedTo(MakeImage(kImageUid, 1, 0)));
    EXPECT_TRUE(state->IsAppliedTo(MakeImage(kImageUid, 1, 3)));
    // Frame 0 was never recorded; sharing the UID and the key kind 3 with a recorded image doesn't
    // make it count.
    EXPECT_FALSE(state->IsAppliedTo(MakeImage(kImageUid, 0, 3)));
}

TEST(PresentationStateBase, WithoutAnObjectThereIsNoInstanceUid)
{
    // The answer is an empty string, so callers can ask for the UID without checking first whether
    // the state has an object.
    EXPECT_EQ(MakeState(nullptr)->GetObjectSOPInstanceUID(), "");
    // An object that cannot tell its identity (nothing to load it from).
    const auto record = imagecoretest::MakeRecordObject(kGrayscaleState);
    EXPECT_EQ(MakeState(record)->GetObjectSOPInstanceUID(), "");
}

// Exposes the guard the module classes begin ApplyToImage with.
class GuardedModule final : public PresentationState_C {
public:
    // The using-declaration below makes the guard public here, so the test can call it directly
    // and see its answer apart from anything ApplyToImage does.
    explicit GuardedModule(ObjectPtr object)
        : PresentationState_C(kKindShutter, std::move(object), kImageUid, "", kGrayscaleState, {}, -1)
    {
    }
    using PresentationState_C::IsReadyToApply;
};

TEST(PresentationStateBase, ModulesApplyOnlyOnceTheImageAndTheStateObjectAreLoaded)
{
    // The image the module is asked about: none, one without a stored object, one with it.
    enum class Asked { none, withoutObject, withObject };
    struct Case {
        std::string name;
        Asked image;
        // Matters only when the image has a stored object; in the other cases the status is set on
        // an object that no image refers to.
        OnDemandLoadStatus imageObject;
        bool withState;
        // Likewise without effect when withState is false, because the module is then built
        // without the object.
        OnDemandLoadStatus stateObject;
        bool ready;
    };
    // Every case after the first departs from it in one condition, so each false answer has a
    // single cause. Loaded is the only status that passes on either side: Replaced, Failed,
    // Waiting and WaitingForReplacement each block.
    const std::vector<Case> cases{
        {"both loaded", Asked::withObject, OnDemandLoadStatus::Loaded, true, OnDemandLoadStatus::Loaded, true},
        {"the state object still coming", Asked::withObject, OnDemandLoadStatus::Loaded, true,
         OnDemandLoadStatus::Waiting, false},
        {"the state object failed", Asked::withObject, OnDemandLoadStatus::Loaded, true, OnDemandLoadStatus::Failed,
         false},
        {"the state object being replaced", Asked::withObject, OnDemandLoadStatus::Loaded, true,
         OnDemandLoadStatus::WaitingForReplacement, false},
        {"the image's object replaced", Asked::withObject, OnDemandLoadStatus::Replaced, true,
         OnDemandLoadStatus::Loaded, false},
        {"the image's object failed", Asked::withObject, OnDemandLoadStatus::Failed, true, OnDemandLoadStatus::Loaded,
         false},
        {"no state object", Asked::withObject, OnDemandLoadStatus::Loaded, false, OnDemandLoadStatus::Loaded, false},
        {"no image", Asked::none, OnDemandLoadStatus::Loaded, true, OnDemandLoadStatus::Loaded, false},
        {"an image without an object", Asked::withoutObject, OnDemandLoadStatus::Loaded, true,
         OnDemandLoadStatus::Loaded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto imageObject = imagecoretest::MakeRecordObject();
        imageObject->SetOnDemandLoadStatus(c.imageObject);
        const auto stateObject = imagecoretest::MakeRecordObject(kGrayscaleState);
        stateObject->SetOnDemandLoadStatus(c.stateObject);
        // Both images are converted to ImagePtr so that the nested conditional has one type, to
        // which the null pointer converts as well.
        const ImagePtr image = c.image == Asked::none            ? nullptr
                               : c.image == Asked::withoutObject ? ImagePtr(qvtest::TestImage::Make(nullptr))
                                                                 : ImagePtr(qvtest::TestImage::Make(imageObject));
        GuardedModule module(c.withState ? ObjectPtr(stateObject) : nullptr);
        // The guard must answer false for a null image, an image without an object and a missing
        // state object, so the module classes can call it before any check of their own.
        EXPECT_EQ(module.IsReadyToApply(image), c.ready);
    }
}
}
