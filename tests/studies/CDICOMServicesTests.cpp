/*
 * Tests CDICOMServices without a network peer: its load queue, its state, cancelling, letting go
 * of an association, and the registry of requested series. The queue tests hold the worker inside
 * the first job with two semaphores, let it go, and then compare the shared EventLog, to which the
 * jobs and the per-association object add their entries, with the expected order. The toolkit
 * identity and the registry are shared by the whole process, so the tests that change them also
 * reset them.
 */
#include "studies/CDICOMServices.h"

#include "dicom/ProgramIdentity.h"
#include "studies/GlobalState.h"
#include "studies/RequestedSeries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

using LocalStudies::IDataset;
using LocalStudies::IDicomObject;
using utility::intrusive_ptr;

// Bounds the semaphore waits, so a worker that never arrives or is never let go fails the test
// instead of hanging it.
constexpr auto kDeadline = std::chrono::seconds(30);

// What the load jobs did, in order, shared by the objects and the per-association object.
struct EventLog {
    // The worker thread adds entries while the test thread may be reading, so both sides take the
    // lock.
    void Add(const std::string& text)
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(text);
    }
    // Returns a copy made under the lock; the caller can inspect it while jobs go on adding.
    std::vector<std::string> Get()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return events;
    }
    std::mutex lock;
    std::vector<std::string> events;
};

// A stored object that no store takes: the load job resets it, and the reset is where the job
// announces itself and, when asked, waits to be let go.
class ResetRecordingObject : public IDicomObject {
public:
    ResetRecordingObject(EventLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    bool IsStoredObject() const override { return true; }
    // Announces itself, waits if asked to, and only then logs its name. While the object is held
    // its name is therefore absent from the log, and a name in the log means that its wait is
    // over.
    void Reset() override
    {
        if (entered != nullptr)
            entered->release();
        if (release != nullptr) {
            EXPECT_TRUE(release->try_acquire_for(kDeadline));
        }
        m_log.Add(m_name);
    }
    // Goes up for each hold taken and down for each one released, so 0 after the jobs shows that
    // the two were balanced.
    void AdjustDatasetHold(bool add) override { holds += add ? 1 : -1; }
    intrusive_ptr<IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return false; }
    void SetReplacement(intrusive_ptr<IDicomObject>) override {}
    std::string GetStudySourceGUID() override { return {}; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}

    // Both semaphores are borrowed and optional. They have to be set before the job is queued,
    // because the worker reads them without a lock.
    std::binary_semaphore* entered = nullptr;
    std::binary_semaphore* release = nullptr;
    std::atomic<int> holds{0};

private:
    EventLog& m_log;
    std::string m_name;
};

class RecordingAssociationObject : public CDICOMServices::PerAssociationObject {
public:
    explicit RecordingAssociationObject(EventLog& log) : m_log(log) {}
    // Runs when the last reference goes, so the log entry marks the moment the services let go of
    // the object.
    ~RecordingAssociationObject() override { m_log.Add("association object released"); }

private:
    EventLog& m_log;
};

// The job keeps a plain pointer to the services, which must outlive it, and a counted reference to
// the object.
std::unique_ptr<zodcm::LoadJob> MakeJob(zodcm::Services& services, intrusive_ptr<IDicomObject> object)
{
    auto job = std::make_unique<zodcm::LoadJob>();
    job->services = &services;
    job->object = std::move(object);
    return job;
}

class DICOMServicesQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No application state: the jobs find no store and reset their objects.
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
    }
    // As a member of the fixture, the log outlives the services and objects that a test body
    // creates, so late entries still have a place to go.
    EventLog log;
};

TEST_F(DICOMServicesQueue, ASixthLoadWaitsUntilTheWorkerTakesTheNextJob)
{
    CDICOMServices services(nullptr, nullptr);
    std::binary_semaphore entered(0);
    std::binary_semaphore release(0);
    // The test keeps its own reference, so the hold count can still be read after the job is gone.
    intrusive_ptr<ResetRecordingObject> first(new ResetRecordingObject(log, "1"));
    first->entered = &entered;
    first->release = &release;
    auto job = MakeJob(services, first);
    // The queue takes the job out of the caller's pointer, leaving it null on success.
    ASSERT_TRUE(services.EnqueueLoad(job));
    EXPECT_EQ(job, nullptr) << "the queue takes the job";
    // Waiting here makes sure that the first job has left the queue. Only then do the next four
    // fill it: one running and four waiting make five, and the sixth must block.
    ASSERT_TRUE(entered.try_acquire_for(kDeadline)) << "the worker runs the first job";

    // Four jobs fill the queue while the worker is held.
    for (int index = 2; index <= 5; ++index) {
        auto waiting = MakeJob(services, intrusive_ptr<IDicomObject>(new ResetRecordingObject(log, std::to_string(index))));
        ASSERT_TRUE(services.EnqueueLoad(waiting));
    }
    std::atomic<bool> sixthQueued{false};
    // Written by the other thread and read only after join, which orders the two accesses;
    // sixthQueued is read while that thread still runs and so has to be atomic.
    std::vector<std::string> doneWhenSixthReturned;
    std::thread sixth([&] {
        auto last = MakeJob(services, intrusive_ptr<IDicomObject>(new ResetRecordingObject(log, "6")));
        EXPECT_TRUE(services.EnqueueLoad(last));
        // Records which jobs were finished at the moment the call came back.
        doneWhenSixthReturned = log.Get();
        sixthQueued = true;
    });
    // This is only a momentary look at the flag. The firmer proof is the copied log below: if it
    // begins with "1", the first job had ended before the sixth was accepted.
    EXPECT_FALSE(sixthQueued.load()) << "the sixth load returned while the queue was full";
    release.release();
    sixth.join();
    ASSERT_FALSE(doneWhenSixthReturned.empty()) << "the sixth load returned before the worker took a job";
    EXPECT_EQ(doneWhenSixthReturned.front(), "1");

    // The sixth job is queued but perhaps not yet run; the full order can be compared only after
    // the queue has drained.
    services.WaitForLoads();
    const std::vector<std::string> expected{"1", "2", "3", "4", "5", "6"};
    EXPECT_EQ(log.Get(), expected) << "jobs run one at a time in the order queued";
    EXPECT_EQ(first->holds.load(), 0) << "each job releases the data-set hold it took";
}

TEST_F(DICOMServicesQueue, DestructionWaitsForQueuedJobsBeforeTheAssociationGoes)
{
    auto services = std::make_unique<CDICOMServices>(nullptr, nullptr);
    // No network or association is attached, only the object whose destruction the log records.
    services->AttachAssociation(nullptr, nullptr, intrusive_ptr<CDICOMServices::PerAssociationObject>(
                                                      new RecordingAssociationObject(log)),
                                {});
    std::binary_semaphore entered(0);
    std::binary_semaphore release(0);
    intrusive_ptr<ResetRecordingObject> first(new ResetRecordingObject(log, "job 1"));
    first->entered = &entered;
    first->release = &release;
    auto job = MakeJob(*services, first);
    ASSERT_TRUE(services->EnqueueLoad(job));
    for (const char* name : {"job 2", "job 3"}) {
        auto waiting = MakeJob(*services, intrusive_ptr<IDicomObject>(new ResetRecordingObject(log, name)));
        ASSERT_TRUE(services->EnqueueLoad(waiting));
    }
    // Job 1 is now held in its Reset with two more queued behind it, so destruction starts with
    // work outstanding.
    ASSERT_TRUE(entered.try_acquire_for(kDeadline));
    // Destruction blocks until the jobs have ended, and job 1 ends only when released below.
    // Resetting on this thread would leave nobody to release it.
    std::thread destroyer([&] { services.reset(); });
    release.release();
    destroyer.join();
    // The jobs point back to the services, so all three have to finish before the members go; the
    // association object comes last.
    const std::vector<std::string> expected{"job 1", "job 2", "job 3", "association object released"};
    EXPECT_EQ(log.Get(), expected);
}

TEST_F(DICOMServicesQueue, TheServicesOwnLoadRequestQueuesNothing)
{
    CDICOMServices services(nullptr, nullptr);
    intrusive_ptr<ResetRecordingObject> object(new ResetRecordingObject(log, "loaded"));
    services.LoadStoredObject(object, "a", "b");
    services.WaitForLoads();
    // A queued job would have reset the object and logged "loaded".
    EXPECT_TRUE(log.Get().empty());
    // Only the test's own pointer is left, so the call kept no reference.
    EXPECT_EQ(object->use_count(), 1) << "the object is released";
}

TEST_F(DICOMServicesQueue, WithoutALocalStoreNewObjectsHaveNoStore)
{
    CDICOMServices services(nullptr, nullptr);
    EXPECT_EQ(services.GetLocalStudies(), nullptr);
    const intrusive_ptr<IDicomObject> object = services.CreateDicomObject();
    ASSERT_NE(object, nullptr);
    // An object is created even though there is no store, and it still counts as a stored object.
    EXPECT_TRUE(object->IsStoredObject());
    // The returned pointer is the sole owner; a higher count would mean that a reference had
    // leaked.
    EXPECT_EQ(object->use_count(), 1);
}

TEST(DICOMServicesState, StartsOnNoSourceWithTheOwnPacsAndFollowsTheSourcesTransferSyntaxChoice)
{
    CDICOMServices services(nullptr, nullptr);
    const zodcm::StudiesSource source = services.GetCurrentSource();
    EXPECT_EQ(source.key, zodcm::StudiesSourceKey());
    EXPECT_TRUE(source.productPacs);
    EXPECT_FALSE(source.keywords);
    EXPECT_TRUE(services.AcceptFirstTransferSyntax());
    // Only the transfer syntax choice differs from the starting source, so the changed answer
    // below can come from nothing else.
    zodcm::StudiesSource refusing = source;
    refusing.acceptFirstTranferSyntax = false;
    services.SetCurrentSource(refusing);
    EXPECT_FALSE(services.AcceptFirstTransferSyntax());
}

TEST(DICOMServicesState, OnlyTheFirstServicesSetTheToolkitIdentity)
{
    { CDICOMServices first(nullptr, nullptr); }
    EXPECT_EQ(zodcm::ProgramIdentity::Get().classUid, zodcm::ProgramIdentity::kImplementationClassUid);
    // A different identity is put in between, so a second construction that set the default again
    // would be noticed.
    zodcm::ProgramIdentity::Set("1.2.3", "OTHER");
    { CDICOMServices second(nullptr, nullptr); }
    EXPECT_EQ(zodcm::ProgramIdentity::Get().classUid, "1.2.3") << "a later construction leaves the identity";
    // The identity outlives this test, so the default is put back for whatever runs next in the
    // process.
    zodcm::ProgramIdentity::SetDefault();
}

TEST(DICOMServicesState, StatusKeepsItsOwnCopyOfTheText)
{
    CDICOMServices services(nullptr, nullptr);
    std::wstring text = L"searching";
    const zodcm::StudiesSourceKey key(zodcm::StudiesSourceKey::kLocalStudies);
    services.SetStatus(3, text.c_str(), key);
    // If the services had kept the pointer instead of the text, the status would now read
    // "changed".
    text = L"changed";
    std::int32_t state = 0;
    std::optional<std::wstring> stored;
    zodcm::StudiesSourceKey storedKey;
    services.GetStatus(state, stored, storedKey);
    EXPECT_EQ(state, 3);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, L"searching");
    EXPECT_EQ(storedKey, key);
    // A null text is stored as no text at all, which is different from an empty string.
    services.SetStatus(0, nullptr, zodcm::StudiesSourceKey());
    services.GetStatus(state, stored, storedKey);
    EXPECT_FALSE(stored.has_value());
}

TEST(DICOMServicesState, ResettingTheSearchStateClearsTheRecordAndBothCountersOnly)
{
    CDICOMServices services(nullptr, nullptr);
    // Both counters get values other than 0, and different ones, so that clearing just one of them
    // would show.
    services.m_objectTotal = 31;
    services.m_objectNumber = 17;
    const zodcm::StudiesSourceKey key(zodcm::StudiesSourceKey::kLocalStudies);
    services.SetStatus(2, L"listing", key);
    services.ResetSearchState();
    EXPECT_EQ(services.m_objectTotal.load(), 0u);
    EXPECT_EQ(services.m_objectNumber.load(), 0u);
    const CDICOMServices::TextRecord record = services.GetSecondTextRecord();
    EXPECT_TRUE(record.first.empty() && record.second.empty() && record.third.empty());
    EXPECT_EQ(record.value, 0);
    std::int32_t state = 0;
    std::optional<std::wstring> text;
    zodcm::StudiesSourceKey storedKey;
    services.GetStatus(state, text, storedKey);
    EXPECT_EQ(state, 2) << "the status of the source is not part of the search state";
    EXPECT_EQ(text.value_or(L""), L"listing");
}

TEST(DICOMServicesState, ACancelReachesEveryChildAlsoWithoutAnAssociation)
{
    CDICOMServices parent(nullptr, nullptr);
    CDICOMServices first(nullptr, nullptr);
    CDICOMServices second(nullptr, nullptr);
    parent.AddChildServices(first);
    parent.AddChildServices(second);
    parent.CancelNetwork(true, false);
    EXPECT_TRUE(parent.IsCancelled());
    EXPECT_TRUE(first.IsCancelled());
    EXPECT_TRUE(second.IsCancelled());
    // Clearing must travel to the children as well, or they would stay cancelled after the parent
    // resumed.
    parent.CancelNetwork(false, false);
    EXPECT_FALSE(first.IsCancelled()) << "a call without cancel clears a pending one";
    EXPECT_FALSE(second.IsCancelled());
    // Once removed, the first child keeps the cleared state from the call above, while the second,
    // still attached, is cancelled again.
    parent.RemoveChildServices(first);
    parent.CancelNetwork(true, true);
    EXPECT_FALSE(first.IsCancelled());
    EXPECT_TRUE(second.IsCancelled());
}

TEST(DICOMServicesState, ReleasingWithoutAnAssociationStillLetsGoOfTheAssociationObject)
{
    EventLog log;
    CDICOMServices services(nullptr, nullptr);
    // The network and association are null, so only the object and the access details are held.
    // The two values in braces come back through GetTokenAccess and GetOriginPath.
    services.AttachAssociation(nullptr, nullptr,
                               intrusive_ptr<CDICOMServices::PerAssociationObject>(new RecordingAssociationObject(log)),
                               {true, "origin"});
    EXPECT_TRUE(services.GetTokenAccess());
    EXPECT_EQ(services.GetOriginPath(), "origin");
    EXPECT_TRUE(services.ReleaseAssociation(false));
    // The services held the only reference, so the object is destroyed by the release itself and
    // not later by their destructor.
    EXPECT_EQ(log.Get(), std::vector<std::string>{"association object released"});
    EXPECT_FALSE(services.HasAssociation());
    EXPECT_TRUE(services.ReleaseAssociation(false)) << "a second release does nothing visible";
    // Still one entry, so the second release neither fails nor lets go of anything twice.
    EXPECT_EQ(log.Get().size(), 1u);
}

TEST(RequestedSeriesRegistry, CountsStudiesAndSeriesAndUnregistersUpToTheFirstUnknownSeries)
{
    RequestedSeries& registry = RequestedSeries::Instance();
    // The registry is a single shared instance, so entries from earlier tests are cleared before
    // counting.
    registry.Clear();
    const std::vector<std::string> seriesA{"A"};
    CDICOMServices services(nullptr, nullptr);
    services.RegisterJobTexts("1.2.3", seriesA);
    // An empty list asks for the whole study and is counted under the empty series name.
    services.RegisterJobTexts("1.2.3", {});
    RequestedSeries::Entry entry;
    ASSERT_TRUE(registry.GetEntry("1.2.3", entry));
    EXPECT_EQ(entry.count, 2);
    // Two registrations give a study count of 2, with one for the whole study and one for A.
    const std::map<std::string, std::int32_t> twice{{"", 1}, {"A", 1}};
    EXPECT_EQ(entry.series, twice);
    EXPECT_TRUE(CDICOMServices::IsRequested("1.2.3", "any series")) << "the whole study is requested";

    // An unregistered first series stops the removal before A.
    registry.Register("1.2.3", &seriesA);
    const std::vector<std::string> unknownFirst{"B", "A"};
    // The registration above made the study count 3 and A 2. This call lowers the study count to
    // 2, then stops at the unknown B, so A stays at 2.
    CDICOMServices::UnregisterRequest("1.2.3", &unknownFirst);
    ASSERT_TRUE(registry.GetEntry("1.2.3", entry));
    EXPECT_EQ(entry.count, 2);
    const std::map<std::string, std::int32_t> unchanged{{"", 1}, {"A", 2}};
    EXPECT_EQ(entry.series, unchanged);

    // Now A is known: the study count goes from 2 to 1 and A from 2 to 1.
    CDICOMServices::UnregisterRequest("1.2.3", &seriesA);
    ASSERT_TRUE(registry.GetEntry("1.2.3", entry));
    EXPECT_EQ(entry.count, 1);
    const std::map<std::string, std::int32_t> once{{"", 1}, {"A", 1}};
    EXPECT_EQ(entry.series, once);
    // A null list takes back a request for the whole study. A still stood at 1, so it is the study
    // count reaching 0 that removes the entry, together with whatever series are left in it.
    CDICOMServices::UnregisterRequest("1.2.3", nullptr);
    EXPECT_FALSE(registry.GetEntry("1.2.3", entry)) << "the last registration removes the study";
    EXPECT_FALSE(CDICOMServices::IsRequested("1.2.3", "A"));
    CDICOMServices::UnregisterRequest("9.9", nullptr); // unknown: nothing happens
}

}
