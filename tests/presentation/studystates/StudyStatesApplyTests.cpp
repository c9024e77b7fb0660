// Bringing images up to date through a study's presentation states: which images a container
// serves, what a whole-study apply sends (each code once, with all its images, to a receiver on
// an interface thread of its own) and that it sends without holding its lock; what single-image
// updates queue and when it goes out.
#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/Slice_C.h"
#include "tests/app/notify/NotifyTestSupport.h"
#include "tests/presentation/PresentationTestSupport.h"
#include "tests/presentation/studystates/StudyStatesFixture.h"

#include <gmock/gmock.h>

#include <future>

namespace studystatestest {
namespace {

using LocalStudies::OnDemandLoadStatus;
using presentationtest::Delivered;
using presentationtest::ImageSetRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scene with a receiver registered on an interface thread of its own, and the MR images A
// and B with the CT copy in the study. The state read holds a window for A, a displayed area
// for each image and a rotation for each image.
class StudyStatesApply : public StudyStatesScene {
protected:
    void SetUp() override
    {
        StudyStatesScene::SetUp();
        if (HasFatalFailure())
            return;
        m_loop.emplace(NotificationManagerHolder::Get());
        m_loop->Run([this] { NotificationManagerHolder::Get().Register(receiver); });
        a = Image(kImageA);
        b = Image(kImageB);
        ct = Image(kCtImage);
        state = StoreState("rotation-and-flip");
        ASSERT_TRUE(a && b && ct && state);
        ASSERT_TRUE(container.AddPresentationState(state));
    }
    void TearDown() override
    {
        if (m_loop) {
            m_loop->Run([this] { NotificationManagerHolder::Get().Unregister(receiver); });
            m_loop.reset();
        }
    }

    ImageSetRecorder receiver;
    PresentationStatesContainer_C container;
    ImagePtr a;
    ImagePtr b;
    ImagePtr ct;
    ObjectPtr state;

private:
    std::optional<qvtest::LoopThread> m_loop;
};

TEST_F(StudyStatesApply, AWholeStudySendsEachCodeOnceWithAllItsImages)
{
    container.ApplyToStudy(study);
    EXPECT_THAT(receiver.Take(), ElementsAre(Delivered(78, {a.get(), b.get()}), Delivered(79, {a.get()})));
    EXPECT_THAT(journal.AppliedTo(a.get()), ElementsAre(1, 2, 4));
    EXPECT_THAT(journal.AppliedTo(b.get()), ElementsAre(2, 4));
    EXPECT_THAT(journal.AppliedTo(ct.get()), IsEmpty());

    // Everything is up to date: nothing is applied or sent again.
    container.ApplyToStudy(study);
    EXPECT_THAT(receiver.Take(), IsEmpty());
    EXPECT_EQ(journal.AppliedTo(a.get()).size(), 3u);
    container.ApplyToStudy(nullptr);
    EXPECT_THAT(receiver.Take(), IsEmpty());
}

TEST_F(StudyStatesApply, SingleImageUpdatesWaitForTheNextWholeStudyAndAClearDropsThem)
{
    container.UpdateImage(a);
    container.ApplyToAddedImage(b);
    EXPECT_THAT(journal.AppliedTo(a.get()), ElementsAre(1, 2, 4));
    EXPECT_THAT(journal.AppliedTo(b.get()), ElementsAre(2, 4));
    EXPECT_THAT(receiver.Take(), IsEmpty()) << "queued only";
    container.ApplyToStudy(study);
    EXPECT_THAT(receiver.Take(), ElementsAre(Delivered(78, {a.get(), b.get()}), Delivered(79, {a.get()})));

    // What a single update queues before a clear is never sent. (Frame 0: an image standing
    // for the whole object is served by the all-frames modules alone once there are any.)
    const ImagePtr later = Image(kFramesImage, 0);
    const ObjectPtr frames = StoreState("frames-1-3");
    ASSERT_TRUE(later && frames);
    ASSERT_TRUE(container.AddPresentationState(frames));
    container.UpdateImage(later);
    EXPECT_THAT(journal.AppliedTo(later.get()), ElementsAre(1, 2));
    container.Clear();
    container.ApplyToStudy(study);
    EXPECT_THAT(receiver.Take(), IsEmpty());
}

TEST_F(StudyStatesApply, AReceiverHandingInAnotherObjectWhileItHandlesTheSendDoesNotWait)
{
    const ObjectPtr other = StoreState("ct");
    ASSERT_TRUE(other);
    std::future<bool> handedIn;
    bool answeredInHandler = false;
    receiver.during = [&] {
        if (handedIn.valid())
            return;
        // On a third thread, so that a container that still held its lock while sending would
        // fail this test instead of hanging it.
        handedIn = std::async(std::launch::async, [&] { return container.AddPresentationState(other); });
        answeredInHandler = handedIn.wait_for(qvtest::kPatience) == std::future_status::ready;
    };
    container.ApplyToStudy(study);
    ASSERT_TRUE(handedIn.valid()) << "nothing was sent";
    EXPECT_TRUE(answeredInHandler) << "the container was locked while it sent";
    EXPECT_TRUE(handedIn.get());
    EXPECT_FALSE(journal.MadeOf(other).empty());

    // The new object's modules reach the CT image with the next whole-study apply.
    receiver.during = nullptr;
    container.ApplyToStudy(study);
    EXPECT_FALSE(journal.AppliedTo(ct.get()).empty());
}

TEST_F(StudyStatesApply, AnImageIsServedByItsPresentationStateKeyElseItsInstanceKey)
{
    struct Case {
        const char* what;
        odm::ImageInstanceKey presentationKey;
        odm::ImageInstanceKey instanceKey;
        bool served;
    };
    const std::string concatenation = kRoot + "77";
    const Case cases[] = {
        {"its own UID", {kImageA, -1, 1}, {kImageA, -1, 1}, true},
        {"the state's UID as concatenation source", {kImageA, -1, 2}, {concatenation, -1, 1}, true},
        {"its own UID under a concatenation", {concatenation, -1, 3}, {kImageA, -1, 1}, true},
        {"neither", {concatenation, -1, 3}, {kCtImage, -1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A container of its own: the modules count an image of the same UID and frame as the
        // image they were applied to already, whatever its key kind.
        PresentationStatesContainer_C states;
        ASSERT_TRUE(states.AddPresentationState(state));
        const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(a->GetDicomObject(), nullptr);
        slice->SetInstanceKey(c.presentationKey);
        slice->SetSopInstanceKey(c.instanceKey);
        const ImagePtr image(slice);

        state->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        const auto waitedFor = states.GetStatesForImage(image);
        EXPECT_EQ(waitedFor.empty(), !c.served);
        for (const ObjectPtr& object : waitedFor)
            EXPECT_EQ(object, state);

        state->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
        EXPECT_THAT(states.GetStatesForImage(image), IsEmpty());
        states.UpdateImage(image);
        EXPECT_EQ(journal.AppliedTo(image.get()).empty(), !c.served);
        EXPECT_EQ(image->GetAppliedPresentationStateVersion() == 0, !c.served);
    }
}

}
}
