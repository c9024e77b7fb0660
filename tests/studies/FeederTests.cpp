// The feeders of open studies: the image feeder over a stored study whose objects are still to be
// fetched (placeholders made by the loader of listed objects), the object feeder over a stored
// study whose objects wait for a load, and the rules of listing, withdrawing and waiting on a
// loader whose image slot a test holds.
#include "tests/studies/ImportTestSupport.h"
#include "tests/studies/LoaderTestSupport.h"

#include "core/events/Event.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandFeeders.h"
#include "studies/OnDemandPriority.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace importtest;
using loadertest::Compact;
using loadertest::Gate;
using OnDemandLoad::detail::ImageFeeder;
using OnDemandLoad::detail::Loader;
using OnDemandLoad::detail::ObjectFeeder;
using LocalStudies::OnDemandLoadStatus;
using Placeholder = utility::intrusive_ptr<odm::VirtualImage_C>;

// The tests append a number of their own to this prefix ("1" to "3", "10" to "12", "20", "21",
// "30"), so the UID of a study in one test does not meet that of another. Series and object UIDs
// are built on top with ".2" and ".3".
const std::string kFed = studytest::kRoot + "371.";

// The options stay in force for what runs afterwards, so a caller needs a TestSetupGuard around it
// or has to apply an empty Json::Value itself, as the row test below does.
void SwitchBackgroundImagesOff()
{
    Json::Value setup;
    setup["imageOptions"]["disableInBackground"] = true;
    OnDemandLoad::ApplyTestSetup(setup);
}

// Clears the loader's test options when the test ends.
class TestSetupGuard {
public:
    TestSetupGuard() = default;
    // A copy would clear the options when it went, while the scope of the original still counts on
    // them.
    TestSetupGuard(const TestSetupGuard&) = delete;
    TestSetupGuard& operator=(const TestSetupGuard&) = delete;
    ~TestSetupGuard() { OnDemandLoad::ApplyTestSetup(Json::Value()); }
};

// Builds the expected feeder status as text, through the same Compact that the tests apply to the
// real status. FeederStatus("A", {"A", "B"}) gives {"currentUID":"A","list":["A","B"]}; an empty
// current means that no request is outstanding for a listed study.
std::string FeederStatus(const std::string& current, const std::vector<std::string>& listed)
{
    Json::Value status(Json::objectValue);
    status["currentUID"] = current;
    // Typed as an array from the start, so that a feeder without studies compares as [] and not as
    // null.
    Json::Value list(Json::arrayValue);
    for (const std::string& uid : listed)
        list.append(uid);
    status["list"] = list;
    return Compact(status);
}

// Copy puts objects into the test store and Open turns them into an open study, either with
// placeholders or with imported objects. A test then puts a Loader and a feeder of its own on that
// study.
class StoredStudyFeeders : public ImportFixture {
protected:
    // For study S, series "1" and instance "2" the series UID is S.2.1, the object UID S.3.2 and
    // the series number 1. The object UID does not contain the series, so instance texts must
    // differ within the whole study. The series text must be a number, since std::stoi throws on
    // anything else.
    ObjectPtr Copy(const std::string& study, const std::string& series, const std::string& instance)
    {
        studytest::CopySpec spec;
        spec.studyUid = study;
        spec.seriesUid = study + ".2." + series;
        spec.sopUid = study + ".3." + instance;
        spec.seriesNumber = std::stoi(series);
        spec.modality = "CT";
        return store.Add(spec);
    }
    // Opens the study through the loader of listed objects: with the store reporting the objects
    // as still to be fetched, each gets a placeholder; otherwise each is imported.
    StudyPtr Open(const std::string& study, const std::vector<ObjectPtr>& objects, bool placeholders)
    {
        std::vector<std::string> uids;
        for (const ObjectPtr& object : objects)
            uids.push_back(object->GetSOPInstanceUID());
        // The state has to be set before LoadStudyObjects runs, because that call settles whether
        // an object becomes a placeholder or is imported.
        if (placeholders) {
            EXPECT_TRUE(guard.state->localStudies->SetStudyAccessState(study, 3));
        }
        CDICOMServices services(nullptr, nullptr);
        EXPECT_TRUE(services.LoadStudyObjects(study, uids, std::make_shared<zodcm::StudiesSource>()));
        // The objects are read from the store when their placeholders are loaded.
        EXPECT_TRUE(guard.state->localStudies->SetStudyAccessState(study, 1));
        // The expectations above do not end the test when they fail, so the study may be null here
        // and callers assert on it first.
        return OpenStudies().FindStudy(study);
    }

    // Held by the fixture, so the options are also cleared when a failed ASSERT leaves the test
    // body early.
    TestSetupGuard setup;
};

// Three placeholders in two series are loaded through a hook that notes the image queue and the
// feeder's status before it hands over to the real load. Since the notes are taken while a load is
// running, they show how many requests the feeder had out at that moment, which could not be told
// from the end state.
TEST_F(StoredStudyFeeders, TheImageFeederAsksForOneSeriesAtATimeAtIdleAndLetsTheStudyGoWhenAllAreLoaded)
{
    const std::string uid = kFed + "1";
    const StudyPtr study = Open(uid, {Copy(uid, "1", "1"), Copy(uid, "1", "2"), Copy(uid, "2", "3")}, true);
    ASSERT_TRUE(study);
    ASSERT_EQ(study->GetSeriesDict().GetSeriesList(false).size(), 2u);

    // The states are kept as text at the time of the load; loader and feeder have moved on by the
    // time the test compares them.
    struct Seen {
        std::string placeholder;
        std::string queue;
        std::string feeder;
    };
    // Guards seen, which the hook fills from the loader's side and the test reads at the end.
    std::mutex lock;
    std::vector<Seen> seen;
    Gate loaded;
    // Opened before use, the gate holds nobody and only counts the loads that have come through.
    loaded.Open();
    // The hook needs the feeder and the loader, but the loader takes the hook in its constructor
    // and the feeder is built on the loader. Both pointers are filled in before images.Add makes
    // the first request, so the hook does not meet a null one.
    ImageFeeder* feeder = nullptr;
    Loader* loaderOf = nullptr;
    Loader loader(Loader::Options{.loadPlaceholder = [&](CDICOMServices* services, const SeriesPtr& requested,
                                                         const Placeholder& image) {
        {
            std::lock_guard guard(lock);
            seen.push_back({image->GetSopInstanceUid(), Compact(loaderOf->ImageStatus()["list"]),
                            Compact(feeder->GetStatusJson())});
        }
        OnDemandLoad::detail::LoadPlaceholderOfStudy(services, requested, image);
        // Passed after the load, so three arrivals mean that three placeholders have been dealt
        // with.
        loaded.Pass();
    }});
    loaderOf = &loader;
    ImageFeeder images(&loader);
    feeder = &images;

    images.Add(study);
    loaded.WaitForArrivals(3);
    // The third arrival is counted inside the hook, before its task has ended. Without this wait
    // the feeder could still show the study as current in the checks below.
    loader.WaitForRunningTasks();

    // The instance UID is empty because the request names a series and not one of its images. The
    // list holds exactly one entry, so a second request by the feeder would fail the comparison.
    const auto queued = [&](const std::string& series) {
        return "[{\"instanceUID\":\"\",\"priority\":\"idle\",\"seriesUID\":\"" + uid + ".2." + series + "\"}]";
    };
    const std::string busy = FeederStatus(uid, {uid});
    std::lock_guard guard(lock);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].placeholder, uid + ".3.1");
    EXPECT_EQ(seen[1].placeholder, uid + ".3.2");
    EXPECT_EQ(seen[2].placeholder, uid + ".3.3");
    // Records 0 and 1 are the two placeholders of series 1 and belong to the same request; record
    // 2 belongs to the request for series 2, which is made once series 1 is done.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].queue, queued(i < 2 ? "1" : "2")) << "one whole-series request at a time";
        // The study stays listed and current across the change of series, not just during the
        // first request.
        EXPECT_EQ(seen[i].feeder, busy);
    }
    EXPECT_EQ(Compact(images.GetStatusJson()), FeederStatus("", {})) << "nothing left: the study is let go";
    EXPECT_FALSE(images.IsConnected(study.get()));
    for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false))
        EXPECT_FALSE(series->HasVirtualImages());
    EXPECT_EQ(ImagesOf(uid).size(), 3u);
    // The feeder goes first, as it is the one that makes requests on the loader; the other tests
    // keep the same order.
    images.Stop();
    loader.Stop();
}

// With the option set, Add lists the study and subscribes to it but asks for nothing. The test
// then clears the option and raises the study's event by hand, which has to lead to the load that
// Add held back.
TEST_F(StoredStudyFeeders, WithBackgroundImagesSwitchedOffTheImageFeederWaitsOnItsStudyAndResumesOnItsEvent)
{
    const std::string uid = kFed + "2";
    const StudyPtr study = Open(uid, {Copy(uid, "1", "1")}, true);
    ASSERT_TRUE(study);
    Gate loaded;
    loaded.Open();
    Loader loader(Loader::Options{.loadPlaceholder = [&](CDICOMServices* services, const SeriesPtr& requested,
                                                         const Placeholder& image) {
        OnDemandLoad::detail::LoadPlaceholderOfStudy(services, requested, image);
        loaded.Pass();
    }});
    ImageFeeder images(&loader);

    SwitchBackgroundImagesOff();
    images.Add(study);
    EXPECT_EQ(Compact(images.GetStatusJson()), FeederStatus("", {uid}));
    EXPECT_TRUE(images.IsConnected(study.get()));
    EXPECT_EQ(Compact(loader.ImageStatus()["list"]), "[]");

    // Cleared before the event is raised, because the feeder looks at the options while it handles
    // the event. The other way round it would find background images still off and go on waiting.
    OnDemandLoad::ApplyTestSetup(Json::Value());
    study->VirtualImageReplaced.Emit();  // the feeder looks again on this thread
    loaded.WaitForArrivals(1);
    loader.WaitForRunningTasks();
    EXPECT_EQ(ImagesOf(uid).size(), 1u);
    EXPECT_EQ(Compact(images.GetStatusJson()), FeederStatus("", {}));
    EXPECT_FALSE(images.IsConnected(study.get())) << "the completion's refresh ends the subscriptions";
    images.Stop();
    loader.Stop();
}

// The copies are made in the order 3, 1, 2, 4 while the requests are expected as 1, 2, 3, so the
// test tells the study's own order from the order of copying.
TEST_F(StoredStudyFeeders, TheObjectFeederRequestsWaitingObjectsOneByOneAndEachIsReadFromTheStore)
{
    const std::string uid = kFed + "3";
    const StudyPtr study =
        Open(uid, {Copy(uid, "1", "3"), Copy(uid, "1", "1"), Copy(uid, "1", "2"), Copy(uid, "1", "4")}, false);
    ASSERT_TRUE(study);
    // The study's own records of the objects, in its order: the last stays loaded and is never
    // asked for.
    const std::vector<ObjectPtr> objects = study->GetObjectList();
    ASSERT_EQ(objects.size(), 4u);
    // Done before the handlers subscribe, so that this preparation cannot show up among the
    // recorded changes.
    for (std::size_t i = 0; i < 3; ++i)
        objects[i]->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);

    Loader loader(Loader::Options{});
    ObjectFeeder feeder(&loader);
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> changes;  // object, object queue while it ran
    Gate ended;
    ended.Open();
    // Each handler has its own heap allocation, so it keeps its address when the vector grows
    // after an event has been given a reference to it.
    std::vector<std::unique_ptr<events::handler<decltype(objects[0]->OnDemandLoadStatusChanged)>>> handlers;
    for (const ObjectPtr& object : objects) {
        handlers.push_back(std::make_unique<events::handler<decltype(object->OnDemandLoadStatusChanged)>>(
            [&](const ObjectPtr& changed, OnDemandLoadStatus) {
                {
                    std::lock_guard guard(lock);
                    // Read inside the notification, when the request is still listed as running;
                    // afterwards the queue would already have moved on.
                    changes.emplace_back(changed->GetSOPInstanceUID(), Compact(loader.ObjectStatus()));
                }
                ended.Pass();
            },
            nullptr));
        object->OnDemandLoadStatusChanged.Subscribe(*handlers.back());
    }

    feeder.Add(study);
    ended.WaitForArrivals(3);
    loader.WaitForRunningTasks();

    // The object appears as current and as the sole entry of the list, which is what a single
    // outstanding request looks like.
    const auto running = [](const std::string& object) {
        return "{\"currentUID\":[\"" + object + "\"],\"list\":[{\"instanceUID\":\"" + object +
               "\",\"priority\":\"idle\"}]}";
    };
    {
        std::lock_guard guard(lock);
        // The whole vector is compared, so a change of the fourth object, or a second change of
        // one of the others, would fail here too.
        const std::vector<std::pair<std::string, std::string>> expected{
            {uid + ".3.1", running(uid + ".3.1")}, {uid + ".3.2", running(uid + ".3.2")},
            {uid + ".3.3", running(uid + ".3.3")}};
        EXPECT_EQ(changes, expected) << "in the study's object order, one request at a time";
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(objects[i]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded) << i;
        EXPECT_TRUE(objects[i]->GetDataset(false)) << i;
    }
    EXPECT_EQ(objects[3]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    EXPECT_EQ(Compact(feeder.GetStatusJson()), FeederStatus("", {}));
    handlers.clear();
    feeder.Stop();
    loader.Stop();
}

// ------------------------------------------------------------------ listing and withdrawing

void AddPlaceholder(const SeriesPtr& series, const std::string& uid)
{
    // The placeholder is given its series and the series its placeholder, so the two hold each
    // other. That is why the tests clear the studies made this way when they are done.
    series->AddVirtualImage(Placeholder(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2", uid, 1, series, nullptr,
        ObjectPtr(new loadertest::StatusObject(uid, OnDemandLoadStatus::Loaded)))));
}

// A study of that UID with one series holding `placeholders` placeholders of objects that are
// never read.
StudyPtr MakeStudy(const std::string& uid, int placeholders)
{
    const StudyPtr study = Study_C::Create(studytest::MakeRecord(uid), false);
    const SeriesPtr series = studytest::SampleStore::MakeSeries(study, uid + ".2");
    // A count of 2 gives the UIDs ending in ".3.0" and ".3.1". A count of 0 still leaves a series
    // in the study, but one with nothing to ask for.
    for (int i = 0; i < placeholders; ++i)
        AddPlaceholder(series, uid + ".3." + std::to_string(i));
    return study;
}

// Studies whose series hold placeholders of objects that are never read, a loader whose image
// slot a request of another series holds until the rig goes, and the feeders on that loader.
class HeldLoaderRig {
public:
    HeldLoaderRig()
        : m_loader(Loader::Options{.loadPlaceholder =
                                       [this](CDICOMServices*, const SeriesPtr& requested, const Placeholder& image) {
                                           // Only the blocker's load stops at the gate. While it
                                           // stands there the image slot is taken, so whatever a
                                           // feeder asks for stays in the queue where a test can
                                           // count it.
                                           if (requested == m_blocker)
                                               m_held.Pass();
                                           // No study is read here: every placeholder is retired.
                                           OnDemandLoad::detail::LoadPlaceholderOfStudy(nullptr, requested, image);
                                       }}),
          images(&m_loader), objects(&m_loader)
    {
        // The constructor body sets up the blocker after the loader exists; this is early enough
        // because no request has been made until LoadImage below.
        m_blocker = odm::SeriesBase_C::Create(nullptr);
        m_blocker->SetSeriesUID("blocker");
        AddPlaceholder(m_blocker, "blocker.1");
        m_blockerRequest = m_loader.LoadImage(m_blocker, nullptr, [] {}, OnDemandLoad::PriorityTop);
        // Waits until the blocker is inside its load. From here on the slot is taken, and the
        // feeder requests of a test cannot be served behind its back.
        m_held.WaitForArrivals(1);
    }
    ~HeldLoaderRig()
    {
        // The feeders stop while the slot is still held, which withdraws their requests before one
        // of them can run. Only then may the gate open, since the loader cannot finish the
        // blocker's load before that. The studies are cleared last, when neither feeder nor loader
        // works on them.
        images.Stop();
        objects.Stop();
        m_held.Open();
        m_loader.WaitForImage(m_blockerRequest);
        m_loader.Stop();
        for (const StudyPtr& study : m_studies)
            study->Clear();
    }
    HeldLoaderRig(const HeldLoaderRig&) = delete;
    HeldLoaderRig& operator=(const HeldLoaderRig&) = delete;

    StudyPtr MakeStudy(const std::string& uid, int placeholders)
    {
        // The leading :: picks the free function; without it the name would find this member and
        // the call would recurse. The study is also kept here so that the destructor can clear it.
        m_studies.push_back(::MakeStudy(uid, placeholders));
        return m_studies.back();
    }
    // The requests of the image queue other than the one that holds the slot.
    Json::ArrayIndex QueuedFeederRequests() { return m_loader.ImageStatus()["list"].size() - 1; }

private:
    // Gate and blocker are declared before the loader, whose hook uses them, so they are destroyed
    // after it.
    Gate m_held;
    SeriesPtr m_blocker;
    std::vector<StudyPtr> m_studies;
    Loader m_loader;
    OnDemandLoad::Image::detail::Task m_blockerRequest;

public:
    // Declared after m_loader, because members are built in order of declaration and both feeders
    // are given its address.
    ImageFeeder images;
    ObjectFeeder objects;
};

TEST(FeederRules, ListingWithdrawingAndWaitingFollowTheOutstandingRequest)
{
    studytest::GlobalStateGuard state;
    // Studies 0 and 1 have placeholders, 2 has none, 3 is another study object of study 0's UID.
    struct Row {
        const char* name;
        std::function<void(ImageFeeder&, const std::vector<StudyPtr>&)> act;
        // Numbers are indexes into the studies of the test, in the order in which the feeder
        // should list them.
        std::vector<int> listed;
        int current;  // -1: none
        std::vector<int> subscribed;
        Json::ArrayIndex queued;
    };
    // The indexes are captured by value, since the returned action runs long after the call to add
    // has ended.
    const auto add = [](std::vector<int> which) {
        return [which](ImageFeeder& feeder, const std::vector<StudyPtr>& studies) {
            for (int index : which)
                feeder.Add(studies[index]);
        };
    };
    // Chains two actions on the same feeder: then(add({0, 1}), remove(0)) lists studies 0 and 1
    // and then takes 0 away, with the request for 0 still waiting.
    const auto then = [](auto first, std::function<void(ImageFeeder&, const std::vector<StudyPtr>&)> second) {
        return [first, second](ImageFeeder& feeder, const std::vector<StudyPtr>& studies) {
            first(feeder, studies);
            second(feeder, studies);
        };
    };
    const auto remove = [](int index) {
        return [index](ImageFeeder& feeder, const std::vector<StudyPtr>& studies) { feeder.Remove(studies[index]); };
    };
    // The row with remove(3) shows that listing goes by the study object while the request goes by
    // UID. Study 3 is not listed, so 0 and 1 both stay, but its UID is that of study 0, whose
    // request is withdrawn: current is -1 and nothing is queued.
    const Row rows[] = {
        {"the same study twice is listed once", add({0, 0}), {0}, 0, {}, 1},
        {"a study added while a request is outstanding is only listed", add({0, 1}), {0, 1}, 0, {}, 1},
        {"removing the study whose request waits leaves no request", then(add({0, 1}), remove(0)), {1}, -1, {}, 0},
        {"removing another study leaves the request alone", then(add({0, 1}), remove(1)), {0}, 0, {}, 1},
        {"a study of the same UID withdraws the request", then(add({0, 1}), remove(3)), {0, 1}, -1, {}, 0},
        {"a study without placeholders is dropped", add({2}), {}, -1, {}, 0},
        {"with background images switched off nothing is asked for and every study waits",
         then([](ImageFeeder&, const std::vector<StudyPtr>&) { SwitchBackgroundImagesOff(); },
              add({0, 1})),
         {0, 1}, -1, {0, 1}, 0},
        {"Stop drops studies, subscriptions and the request",
         then(add({0, 1}), [](ImageFeeder& feeder, const std::vector<StudyPtr>&) { feeder.Stop(); }), {}, -1, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new rig for each row, so that no listing, subscription or request is carried over from
        // the row before.
        HeldLoaderRig rig;
        const std::vector<StudyPtr> studies{rig.MakeStudy(kFed + "10", 2), rig.MakeStudy(kFed + "11", 1),
                                            rig.MakeStudy(kFed + "12", 0), rig.MakeStudy(kFed + "10", 1)};
        row.act(rig.images, studies);
        std::vector<std::string> listed;
        for (int index : row.listed)
            listed.push_back(studies[index]->GetStudyInstanceUID());
        const std::string current = row.current < 0 ? std::string() : studies[row.current]->GetStudyInstanceUID();
        EXPECT_EQ(Compact(rig.images.GetStatusJson()), FeederStatus(current, listed));
        // Study 3 is left out, as the rows only pass it to Remove and do not add it.
        for (int index = 0; index < 3; ++index) {
            const bool subscribed = std::find(row.subscribed.begin(), row.subscribed.end(), index) != row.subscribed.end();
            EXPECT_EQ(rig.images.IsConnected(studies[index].get()), subscribed) << index;
        }
        EXPECT_EQ(rig.QueuedFeederRequests(), row.queued);
        // One row switches background images off, and no guard does the clearing here; without
        // this line the row after it would run with the option still set.
        OnDemandLoad::ApplyTestSetup(Json::Value());
    }
}

TEST(FeederRules, WithBackgroundImagesSwitchedOffEveryListedStudyIsSubscribedAndNothingAskedFor)
{
    studytest::GlobalStateGuard state;
    // Declared before the rig and so destroyed after it: the option holds until the rig has shut
    // its feeders and loader down.
    TestSetupGuard setup;
    HeldLoaderRig rig;
    const StudyPtr first = rig.MakeStudy(kFed + "20", 1);
    const StudyPtr second = rig.MakeStudy(kFed + "21", 1);
    SwitchBackgroundImagesOff();
    rig.images.Add(first);
    rig.images.Add(second);
    EXPECT_EQ(Compact(rig.images.GetStatusJson()),
              FeederStatus("", {first->GetStudyInstanceUID(), second->GetStudyInstanceUID()}));
    EXPECT_TRUE(rig.images.IsConnected(first.get()));
    EXPECT_TRUE(rig.images.IsConnected(second.get()));
    EXPECT_EQ(rig.QueuedFeederRequests(), 0u);

    // Remove and Stop are checked one after the other: the first ends one study's subscription,
    // the second that of the study still listed.
    rig.images.Remove(first);
    EXPECT_FALSE(rig.images.IsConnected(first.get())) << "removal ends the study's subscription";
    rig.images.Stop();
    EXPECT_FALSE(rig.images.IsConnected(second.get()));
    EXPECT_EQ(Compact(rig.images.GetStatusJson()), FeederStatus("", {}));
}

// A study whose objects are all loaded but that still has placeholders stays with the object
// feeder; once a replacement leaves one of its objects waiting, the event makes the feeder ask.
TEST(FeederRules, TheObjectFeederWaitsOnAStudyWithPlaceholdersAndAsksForAnObjectThatNowWaits)
{
    studytest::GlobalStateGuard state;
    Loader loader(Loader::Options{});
    ObjectFeeder feeder(&loader);
    const StudyPtr study = MakeStudy(kFed + "30", 1);
    // Nothing can be read for this object, so a load of it ends as Failed. The test uses that
    // status as the sign that the feeder has asked.
    const ObjectPtr object(new loadertest::StatusObject(kFed + "30.9", OnDemandLoadStatus::Loaded));
    ASSERT_TRUE(study->AddObject(object, false));
    feeder.Add(study);
    EXPECT_EQ(Compact(feeder.GetStatusJson()), FeederStatus("", {study->GetStudyInstanceUID()}));
    EXPECT_TRUE(feeder.IsConnected(study.get()));

    Gate ended;
    ended.Open();
    events::handler<decltype(object->OnDemandLoadStatusChanged)> handler(
        [&](const ObjectPtr&, OnDemandLoadStatus status) {
            // Other changes of status are let by, so the single arrival stands for the end of the
            // load.
            if (status == OnDemandLoadStatus::Failed)
                ended.Pass();
        },
        nullptr);
    // The object must be waiting before the event is raised, as that is when the feeder looks
    // through the study again. The handler is connected after this change and so cannot be set off
    // by it.
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    object->OnDemandLoadStatusChanged.Subscribe(handler);
    study->VirtualImageReplaced.Emit();
    ended.WaitForArrivals(1);
    loader.WaitForRunningTasks();
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
    EXPECT_EQ(Compact(feeder.GetStatusJson()), FeederStatus("", {study->GetStudyInstanceUID()}))
        << "its series still has a placeholder";
    EXPECT_TRUE(feeder.IsConnected(study.get()));
    feeder.Stop();
    loader.Stop();
    // Ends the hold that the series and its remaining placeholder have on each other.
    study->Clear();
}

}
