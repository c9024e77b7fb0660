// Requests of the loader made for images and studies: whole-object loads made for an image,
// withdrawing a study, and blocked requesters whose requests are dropped unrun. Workers are held
// inside a placeholder load or an object task by gates, so nothing here sleeps.
#include "LoaderTestSupport.h"
#include "StudyTestSupport.h"

#include "objectmodel/VirtualImage_C.h"
#include "studies/CWaveForm.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandLoad.h"
#include "tests/objectmodel/TestImage.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using loadertest::Gate;
using loadertest::StatusObject;
using LocalStudies::OnDemandLoadStatus;
using OnDemandLoad::detail::Loader;
using studytest::MakeRecord;
using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;
using Placeholder = utility::intrusive_ptr<odm::VirtualImage_C>;
using RequestRecord = OnDemandLoad::detail::Task::Callback;

// The DICOM class UID of CT Image Storage.
constexpr const char* kPlaceholderClass = "1.2.840.10008.5.1.4.1.1.2";

// Tests first occupy a worker at one of the two gates and then make the requests they are about,
// which therefore stay queued until the gate opens. The placeholder gate holds image loads, the
// object gate holds tasks of objects made by HeldObject.
class LoaderRequests : public ::testing::Test {
protected:
    LoaderRequests()
    {
        Loader::Options options;
        options.makeServices = [this] { return std::make_unique<loadertest::CountingServices>(m_log); };
        // A placeholder load that the test may hold, and that retires the placeholder as a read
        // that found nothing would.
        options.loadPlaceholder = [this](CDICOMServices*, const SeriesPtr& series, const Placeholder& image) {
            // The UID chooses who is held: "held.0" stops at the gate, "orphan.1" or "kept.1" goes
            // straight through.
            if (image->GetSopInstanceUid().starts_with("held"))
                m_placeholderGate.Pass();
            // Only a placeholder that is still pending is retired. The tests read IsPending the
            // other way round, as proof that a request was not served.
            if (image->IsPending())
                series->AddUnavailableImage(image);
        };
        m_loader = std::make_unique<Loader>(std::move(options));
    }
    ~LoaderRequests() override
    {
        // Both gates open before the loader stops, because Stop waits for running tasks and a task
        // standing in a gate would keep it waiting forever. Some tests have stopped the loader
        // already, so this may be its second Stop.
        m_placeholderGate.Open();
        m_objectGate.Open();
        m_loader->Stop();
        for (const StudyPtr& study : m_studies)
            study->Clear();
        // Placeholders and their series hold each other.
        for (const SeriesPtr& series : m_series)
            series->Clear();
    }

    // For series made without a study, which clearing the studies would not reach.
    SeriesPtr KeepSeries(SeriesPtr series)
    {
        m_series.push_back(series);
        return series;
    }

    StudyPtr MakeStudy(const std::string& uid)
    {
        m_studies.push_back(Study_C::Create(MakeRecord(uid), false));
        return m_studies.back();
    }
    static SeriesPtr MakeSeries(const StudyPtr& study, const std::string& uid)
    {
        SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
        series->SetSeriesUID(uid);
        EXPECT_TRUE(study->GetSeriesDict().Insert(series));
        return series;
    }
    static Placeholder AddPlaceholder(const SeriesPtr& series, const std::string& uid)
    {
        const Placeholder placeholder(new odm::VirtualImage_C(kPlaceholderClass, uid, 1, series, nullptr,
                                                              ObjectPtr(new StatusObject(uid, OnDemandLoadStatus::Waiting))));
        series->AddVirtualImage(placeholder);
        return placeholder;
    }
    // An object whose task stays inside its body until the object gate opens.
    ObjectPtr HeldObject(const std::string& uid)
    {
        ObjectPtr object(new StatusObject(uid, OnDemandLoadStatus::Waiting));
        // The handler runs when the loader's task changes the object's status, so the gate stops
        // the worker in the middle of that task. The handler refers to this fixture and is kept in
        // m_handlers.
        m_handlers.Connect(
            object.get(), object->OnDemandLoadStatusChanged, [this](ObjectPtr, OnDemandLoadStatus) { m_objectGate.Pass(); },
            nullptr);
        return object;
    }

    // The instance UIDs the queue lists, in service order.
    std::vector<std::string> ListedImages()
    {
        // The list includes the request being served, so an image held at the gate is expected in
        // it as well.
        std::vector<std::string> uids;
        const Json::Value status = m_loader->ImageStatus();
        for (const Json::Value& entry : status["list"])
            uids.push_back(entry["instanceUID"].asString());
        return uids;
    }
    std::size_t ListedObjects() { return m_loader->ObjectStatus()["list"].size(); }

    // Runs a blocking request on a thread of its own; the future is ready once it was queued.
    std::future<void> Blocked(std::thread& thread,
                              std::function<std::shared_ptr<void>(OnDemandLoad::CompletionCallback, std::function<void()>)> request)
    {
        // The promise is shared with the thread, as this function returns while the thread is
        // still running.
        auto queued = std::make_shared<std::promise<void>>();
        std::future<void> ready = queued->get_future();
        // The caller owns the thread and has to join it. It ends when the request is either
        // completed or dropped, since RequestAndWait blocks until one of the two callbacks comes.
        thread = std::thread([request = std::move(request), queued] {
            OnDemandLoad::detail::RequestAndWait([&](OnDemandLoad::CompletionCallback done, std::function<void()> dropped) {
                std::shared_ptr<void> record = request(std::move(done), std::move(dropped));
                // Set after the request call has returned, so a caller that waits on the future
                // can rely on the place of this request in the queue.
                queued->set_value();
                return record;
            });
        });
        return ready;
    }

    loadertest::ServicesLog m_log;
    Gate m_placeholderGate;
    Gate m_objectGate;
    events::handler_pack m_handlers;
    std::vector<StudyPtr> m_studies;
    std::vector<SeriesPtr> m_series;
    // Declared last and so destroyed first: its hooks use the log and the gate above.
    std::unique_ptr<Loader> m_loader;
};

TEST_F(LoaderRequests, AnObjectRequestMadeForAnImageNamesItsObjectAndIsWithdrawnOnItsOwn)
{
    // The other lane is busy, so the requests below wait in the queue.
    const ObjectPtr busy = HeldObject("busy");
    const OnDemandLoad::RequestHandle busyHandle = m_loader->LoadObject(busy, {}, OnDemandLoad::PriorityLow);
    m_objectGate.WaitForArrivals(1);

    const ObjectPtr object(new StatusObject("1.2.40", OnDemandLoadStatus::Waiting));
    const utility::intrusive_ptr<odm::Image> image = qvtest::TestImage::Make(object);
    // The image follows its object's status on this thread: the test waits as the interface
    // thread does, answering sent messages.
    const HANDLE served[2] = {CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> forImage{0};
    // Three requests for the same object wait behind the busy one: this one names the object, the
    // next two name the image. Their records differ only in that, as all of them share the object
    // as target.
    OnDemandLoad::RequestHandle objectHandle =
        m_loader->LoadObject(object, [&served] { SetEvent(served[0]); }, OnDemandLoad::PriorityLow);
    OnDemandLoad::RequestHandle imageHandle =
        m_loader->LoadObjectOfImage(image, [&forImage] { ++forImage; }, OnDemandLoad::PriorityLow);
    ASSERT_FALSE(imageHandle.IsEmpty());
    EXPECT_EQ(imageHandle.target, object) << "the handle names the object";
    EXPECT_EQ(static_cast<RequestRecord*>(imageHandle.task.get())->image, image) << "and its record the image";
    EXPECT_EQ(static_cast<RequestRecord*>(objectHandle.task.get())->image, nullptr);
    OnDemandLoad::RequestHandle secondForImage =
        m_loader->LoadObjectOfImage(image, [&served] { SetEvent(served[1]); }, OnDemandLoad::PriorityLow);
    EXPECT_EQ(ListedObjects(), 4u) << "the running request stays listed until its task ends";

    // Withdrawing the image's request leaves the object's and the image's other request alone.
    m_loader->WaitForObject(std::move(imageHandle));
    // The four requests were busy, the object's and two for the image; withdrawing one of the
    // latter leaves three.
    EXPECT_EQ(ListedObjects(), 3u);
    m_objectGate.Open();
    OnDemandLoad::detail::WaitWithMessageDispatch({served[0], served[1]});
    // The events are set from within the callbacks, when the task may not have ended. Waiting for
    // it gives a settled count and lets the handles be closed after their last use.
    m_loader->WaitForRunningTasks();
    EXPECT_EQ(ListedObjects(), 0u) << "one task completes the requests for the object and for its image";
    CloseHandle(served[0]);
    CloseHandle(served[1]);
    EXPECT_EQ(forImage.load(), 0) << "a withdrawn request is not called back";
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
    m_loader->WaitForObject(std::move(objectHandle));
    m_loader->WaitForObject(std::move(secondForImage));

    EXPECT_TRUE(m_loader->LoadObjectOfImage(qvtest::TestImage::Make(nullptr), [] {}, OnDemandLoad::PriorityTop).IsEmpty())
        << "an image without object has nothing to load";
    m_loader->Stop();
    // This image does have an object, so the empty handle comes from the stopped loader alone.
    EXPECT_TRUE(m_loader->LoadObjectOfImage(image, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
}

TEST_F(LoaderRequests, WithdrawingAStudyDropsItsOrphansAndBlockedLoadsAndKeepsRequestsStillHeld)
{
    const StudyPtr closing = MakeStudy(studytest::kRoot + "360.1");
    const StudyPtr staying = MakeStudy(studytest::kRoot + "360.2");
    const SeriesPtr closingSeries = MakeSeries(closing, studytest::kRoot + "360.1.1");
    const SeriesPtr stayingSeries = MakeSeries(staying, studytest::kRoot + "360.2.1");

    // The image worker is held in a batch of the study that stays.
    const OnDemandLoad::Image::detail::Task running = m_loader->LoadImage(
        stayingSeries, AddPlaceholder(stayingSeries, "held.0"), [] {}, OnDemandLoad::PriorityTop);
    m_placeholderGate.WaitForArrivals(1);

    // The returned task is dropped on the spot, so nobody is left who could wait for this request.
    // It is what the test counts as an orphan.
    m_loader->LoadImage(
        closingSeries, AddPlaceholder(closingSeries, "orphan.1"), [] {}, OnDemandLoad::PriorityLow);
    m_loader->LoadImage(
        stayingSeries, AddPlaceholder(stayingSeries, "orphan.2"), [] {}, OnDemandLoad::PriorityLow);
    Gate heldServed;
    heldServed.Open();
    // This request differs from the orphan of the same series in one point: its task is kept, and
    // that has to save it from the withdrawal.
    OnDemandLoad::Image::detail::Task held = m_loader->LoadImage(
        closingSeries, AddPlaceholder(closingSeries, "kept.1"), [&heldServed] { heldServed.Pass(); },
        OnDemandLoad::PriorityLow);
    const Placeholder blockedPlaceholder = AddPlaceholder(closingSeries, "blocked.1");
    std::thread blocked;
    // Waiting on the future makes sure that the request is queued before the list is read. The
    // callback record is handed back as what the blocked requester holds.
    Blocked(blocked, [&](OnDemandLoad::CompletionCallback done, std::function<void()> dropped) {
        return std::shared_ptr<void>(
            m_loader->LoadImage(closingSeries, blockedPlaceholder, std::move(done), OnDemandLoad::PriorityLow,
                                std::move(dropped))
                .callback);
    }).wait();
    // The top request leads, and the four low ones follow in the order in which they were made.
    EXPECT_EQ(ListedImages(), (std::vector<std::string>{"held.0", "orphan.1", "orphan.2", "kept.1", "blocked.1"}));

    // Having dropped requests, the withdrawal waits for the running batch; the blocked requester
    // is released before that.
    std::thread withdrawer([&] { m_loader->WithdrawStudy(*closing); });
    // The gate is still closed, so this join can only succeed if the withdrawal released the
    // requester without waiting for the batch first.
    blocked.join();
    EXPECT_EQ(ListedImages(), (std::vector<std::string>{"held.0", "orphan.2", "kept.1"}))
        << "the other study's orphan stays, and so does the request whose requester holds it";
    EXPECT_TRUE(blockedPlaceholder->IsPending()) << "the dropped request was not served";

    m_placeholderGate.Open();
    withdrawer.join();
    heldServed.WaitForArrivals(1);  // its requester would have cancelled it; here it is served
    m_loader->WaitForImage(held);
    m_loader->WaitForRunningTasks();
    (void)running;
}

TEST_F(LoaderRequests, WithdrawingAStudyWaitsWhileABatchOfItCallsBack)
{
    const StudyPtr study = MakeStudy(studytest::kRoot + "361.1");
    const SeriesPtr series = MakeSeries(study, studytest::kRoot + "361.1.1");
    // Atomic because the callback may set it from the loader's worker while this thread is in the
    // withdrawal.
    std::atomic<bool> calledBack{false};
    const OnDemandLoad::Image::detail::Task handle = m_loader->LoadImage(
        series, AddPlaceholder(series, "held.1"), [&calledBack] { calledBack = true; }, OnDemandLoad::PriorityMiddle);
    m_placeholderGate.WaitForArrivals(1);
    // The gate is opened from another thread, as WithdrawStudy blocks this one. Whichever of the
    // two gets there first, the callback must have run by the time the withdrawal returns.
    std::thread opener([this] { m_placeholderGate.Open(); });
    m_loader->WithdrawStudy(*study);
    opener.join();
    EXPECT_TRUE(calledBack) << "the withdrawal returned only after the batch had called back";
}

TEST_F(LoaderRequests, StoppingTheLoaderReleasesRequestersBlockedOnAnImageOrItsObject)
{
    const SeriesPtr series = KeepSeries(odm::SeriesBase_C::Create(nullptr));
    const OnDemandLoad::Image::detail::Task running =
        m_loader->LoadImage(series, AddPlaceholder(series, "held.2"), [] {}, OnDemandLoad::PriorityTop);
    const OnDemandLoad::RequestHandle busy = m_loader->LoadObject(HeldObject("busy"), {}, OnDemandLoad::PriorityLow);
    // Both kinds of worker must be inside their gates before the next requests are made; otherwise
    // those could be served instead of being left in the queue.
    m_placeholderGate.WaitForArrivals(1);
    m_objectGate.WaitForArrivals(1);

    const Placeholder waitingPlaceholder = AddPlaceholder(series, "blocked.2");
    const utility::intrusive_ptr<odm::Image> image =
        qvtest::TestImage::Make(ObjectPtr(new StatusObject("1.2.41", OnDemandLoadStatus::Waiting)));
    std::thread blockedOnImage;
    std::thread blockedOnObject;
    Blocked(blockedOnImage, [&](OnDemandLoad::CompletionCallback done, std::function<void()> dropped) {
        return std::shared_ptr<void>(
            m_loader->LoadImage(series, waitingPlaceholder, std::move(done), OnDemandLoad::PriorityLow, std::move(dropped))
                .callback);
    }).wait();
    Blocked(blockedOnObject, [&](OnDemandLoad::CompletionCallback done, std::function<void()> dropped) {
        return m_loader->LoadObjectOfImage(image, std::move(done), OnDemandLoad::PriorityLow, std::move(dropped)).task;
    }).wait();
    // The busy object and the one asked for through the image; the placeholder requests are in the
    // other queue.
    EXPECT_EQ(ListedObjects(), 2u);

    // The stop returns only when the held workers end their tasks; the blocked requesters go
    // before that.
    std::thread stopper([this] { m_loader->Stop(); });
    // Joined while both gates are closed, so the requesters can only have been released by the
    // stop dropping their requests and not by a load that ended.
    blockedOnImage.join();
    blockedOnObject.join();
    EXPECT_TRUE(waitingPlaceholder->IsPending());
    EXPECT_EQ(image->GetDicomObject()->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting) << "nothing ran";
    m_placeholderGate.Open();
    m_objectGate.Open();
    stopper.join();
    (void)running;
    (void)busy;
}

// Load on access of images whose status needs no load: nothing reaches the loader.
TEST(ImageLoadOnAccess, LoadedImagesComeBackAsTheyAreAndReplacedOnesAsTheirLoadedReplacement)
{
    using Status = OnDemandLoadStatus;
    // One row describes an object, its image and up to two replacements, which are set apart from
    // each other: the replacement image is linked to the image, the replacement object is named by
    // the object.
    struct Case {
        const char* name;
        bool withObject;
        Status status;
        bool linkedImage;       // a replacement image is linked
        Status replacementStatus;  // of the replacement object and image; Loaded when unset
        bool replacementObject;  // the object names its replacement
        // The expected answer when the whole object is asked for; the next field is the one for
        // the image's own status.
        const char* wholeObject;  // "same", "linked" or "null"
        const char* ownStatus;
    };
    // The two answers part where object and image disagree. Without an object the whole-object
    // request gives the image back, but the image's own status gives null. With a linked image and
    // no replacement object it is the reverse: null for the whole object, the linked image for the
    // own status.
    const Case cases[] = {
        {"loaded", true, Status::Loaded, false, Status::Loaded, false, "same", "same"},
        {"no object", false, Status::Loaded, false, Status::Loaded, false, "same", "null"},
        {"failed", true, Status::Failed, false, Status::Loaded, false, "null", "null"},
        {"replaced by a loaded one", true, Status::Replaced, true, Status::Loaded, true, "linked", "linked"},
        {"replaced by one still waiting", true, Status::Replaced, true, Status::Waiting, true, "null", "linked"},
        {"replaced without replacement object", true, Status::Replaced, true, Status::Loaded, false, "null", "linked"},
        {"replaced without linked image", true, Status::Replaced, false, Status::Loaded, true, "null", "null"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ObjectPtr object = test.withObject ? ObjectPtr(new StatusObject("1.2.50", test.status)) : nullptr;
        const utility::intrusive_ptr<odm::Image> image = qvtest::TestImage::Make(object);
        utility::intrusive_ptr<odm::Image> linked;
        if (test.linkedImage) {
            // The replacement image's own status is that of its object; a waiting image without
            // missing frames reads as loaded, so the waiting case gives it a failed object.
            const Status linkedStatus = test.replacementStatus == Status::Waiting ? Status::Failed : Status::Loaded;
            linked = qvtest::TestImage::Make(ObjectPtr(new StatusObject("1.2.51", linkedStatus)));
            image->LinkReplacement(linked);
        }
        // The rows that set this also have an object, so the pointer is not null here.
        if (test.replacementObject)
            object->SetReplacement(ObjectPtr(new StatusObject("1.2.51", test.replacementStatus)));
        const auto expected = [&](const char* what) -> utility::intrusive_ptr<odm::Image> {
            const std::string text = what;
            return text == "same" ? image : text == "linked" ? linked : nullptr;
        };
        EXPECT_EQ(OnDemandLoad::EnsureImageLoaded(image, true, OnDemandLoad::PriorityTop), expected(test.wholeObject));
        const utility::intrusive_ptr<odm::Image> own = OnDemandLoad::EnsureImageLoaded(image, false, OnDemandLoad::PriorityTop);
        // In this row the linked image was given a failed object above, so its own status rules it
        // out and null is expected in place of the table's entry.
        if (std::string(test.name) == "replaced by one still waiting")
            EXPECT_EQ(own, nullptr) << "its replacement image has failed";
        else
            EXPECT_EQ(own, expected(test.ownStatus));
    }
    // A null image is answered with null and needs no loader either.
    EXPECT_EQ(OnDemandLoad::EnsureImageLoaded(nullptr, true, OnDemandLoad::PriorityTop), nullptr);
}

TEST(WaveformLoadStatus, TheObjectsStatusExceptReplacedWithoutAReplacementWaveform)
{
    using Status = OnDemandLoadStatus;
    struct Case {
        Status object;
        bool replacement;
        std::int32_t expected;
    };
    // The replacement waveform matters for Replaced alone: with one the answer is 2, without one
    // it is 3, the same as for Failed. A failed object stays at 3 even when a replacement is set.
    const Case cases[] = {
        {Status::Loaded, false, 0},   {Status::Waiting, false, 1}, {Status::Replaced, false, 3},
        {Status::Replaced, true, 2},  {Status::Failed, false, 3},  {Status::WaitingForReplacement, false, 4},
        {Status::Failed, true, 3},
    };
    for (const Case& test : cases) {
        const utility::intrusive_ptr<CWaveForm> waveform(
            new CWaveForm(ObjectPtr(new StatusObject("1.2.60", test.object))));
        if (test.replacement)
            waveform->SetReplacementWaveform(new CWaveForm(ObjectPtr(new StatusObject("1.2.60", Status::Loaded))));
        EXPECT_EQ(CWaveForm::GetOnDemandLoadStatus(*waveform), test.expected)
            << static_cast<int>(test.object) << " " << test.replacement;
    }
    const utility::intrusive_ptr<CWaveForm> withoutObject(new CWaveForm(nullptr));
    EXPECT_EQ(CWaveForm::GetOnDemandLoadStatus(*withoutObject), 3) << "as an image without object";
}

}
