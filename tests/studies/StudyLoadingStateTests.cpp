// The loading state of a study: what the loads asked for, the jobs, and whether a study that
// finishes loading is handed to the process's object feeder; and the status of the process's
// loader with its feeders.
#include "tests/studies/LoaderTestSupport.h"
#include "tests/studies/StudyTestSupport.h"

#include "dicom/StudiesSource.h"
#include "studies/OnDemandFeeders.h"
#include "studies/OnDemandLoad.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

const bool kLoadingStateEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

using loadertest::Compact;
using LocalStudies::OnDemandLoadStatus;
using studytest::MakeRecord;
using studytest::ObjectPtr;
using studytest::StudyPtr;

const std::string kLoading = studytest::kRoot + "372.";

// A job as the retrieval queue will make them: an option byte and a series list under its own
// lock; two jobs of one study merge, the merge locking both in address order.
class StandInJob final : public IStudyJob {
public:
    StandInJob(std::string study, std::uint8_t flags, std::vector<std::string> series)
        : m_study(std::move(study)), m_flags(flags), m_series(std::move(series))
    {
    }
    bool PrefetchesImages() override
    {
        std::lock_guard guard(m_lock);
        return (m_flags & 0x01) != 0;
    }
    bool Merge(IStudyJob& other, bool /*force*/) override
    {
        auto* job = dynamic_cast<StandInJob*>(&other);
        if (job == nullptr || job == this)
            return false;
        StandInJob* first = std::less<StandInJob*>()(this, job) ? this : job;
        StandInJob* second = first == this ? job : this;
        std::scoped_lock guard(first->m_lock, second->m_lock);
        if (job->m_study != m_study)
            return false;
        if (!m_series.empty()) {
            if (job->m_series.empty())
                m_series.clear();
            for (const std::string& uid : job->m_series)
                if (std::find(m_series.begin(), m_series.end(), uid) == m_series.end())
                    m_series.push_back(uid);
        }
        m_flags |= job->m_flags;
        return true;
    }
    std::vector<std::string> Series()
    {
        std::lock_guard guard(m_lock);
        return m_series;
    }

private:
    std::mutex m_lock;
    std::string m_study;
    std::uint8_t m_flags;
    std::vector<std::string> m_series;
};

TEST(StudyLoadingState, RequestedUIDsFollowTheMergeRulesOfFullAndOnDemandLoads)
{
    studytest::GlobalStateGuard state;
    struct Load {
        std::vector<std::string> uids;
        bool full;
    };
    struct Case {
        const char* name;
        std::vector<Load> loads;
        std::vector<std::string> requested;
    };
    const Case cases[] = {
        {"nothing asked for", {}, {}},
        {"a partial full load", {{{"B", "A"}, true}}, {"A", "B"}},
        {"the whole study after partial loads", {{{"A"}, true}, {{"B"}, false}, {{}, true}}, {}},
        {"the same UIDs twice are kept once", {{{"A", "B"}, true}, {{"B", "A"}, true}}, {"A", "B"}},
        {"an on-demand load of a fully loaded UID", {{{"A", "B"}, true}, {{"B", "C"}, false}}, {"A", "B", "C"}},
        {"the whole study on demand after partial loads",
         {{{"A", "B"}, true}, {{"B"}, false}, {{}, false}},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const StudyPtr study = Study_C::Create(MakeRecord(kLoading + "1"), false);
        EXPECT_FALSE(study->IsLoading());
        for (const Load& load : test.loads)
            study->BeginLoading(load.uids, load.full);
        EXPECT_EQ(study->IsLoading(), !test.loads.empty());
        EXPECT_EQ(study->GetRequestedUIDs(), test.requested);
    }
}

// A whole-study load on demand drops only what on-demand loads asked for: a later full load of
// the whole study is what brings the list back to "everything".
TEST(StudyLoadingState, AWholeStudyLoadOnDemandKeepsWhatFullLoadsAskedFor)
{
    studytest::GlobalStateGuard state;
    const StudyPtr study = Study_C::Create(MakeRecord(kLoading + "2"), false);
    study->BeginLoading({"A", "B"}, true);
    study->BeginLoading({"B"}, false);
    study->BeginLoading({}, false);
    EXPECT_TRUE(study->GetRequestedUIDs().empty()) << "the whole study is asked for";
    study->FinishLoading(nullptr);
    EXPECT_FALSE(study->IsLoading());
    study->BeginLoading({"C"}, true);
    EXPECT_TRUE(study->IsLoading()) << "a loaded study loads again";
    EXPECT_TRUE(study->GetRequestedUIDs().empty()) << "the whole study stays asked for";
}

TEST(StudyLoadingState, PendingJobsThatMergeKeepTheCountAndTheFinishingJobIsKept)
{
    studytest::GlobalStateGuard state;
    const StudyPtr study = Study_C::Create(MakeRecord(kLoading + "3"), false);
    const utility::intrusive_ptr<StandInJob> first(new StandInJob(kLoading + "3", 0, {"A", "B"}));
    study->AddPendingJob(nullptr);
    EXPECT_EQ(study->GetPendingJobCount(), 0u);
    study->AddPendingJob(first);
    study->AddPendingJob(first);
    EXPECT_EQ(study->GetPendingJobCount(), 1u) << "the same job is listed once";
    study->AddPendingJob(utility::intrusive_ptr<StandInJob>(new StandInJob(kLoading + "3", 0, {"C", "A"})));
    EXPECT_EQ(study->GetPendingJobCount(), 1u) << "merged into the listed job";
    EXPECT_EQ(first->Series(), (std::vector<std::string>{"A", "B", "C"}));
    study->AddPendingJob(utility::intrusive_ptr<StandInJob>(new StandInJob(kLoading + "9", 0, {"A"})));
    EXPECT_EQ(study->GetPendingJobCount(), 2u) << "a job of another study is appended";

    EXPECT_EQ(study->GetLoadJob(), nullptr);
    const utility::intrusive_ptr<StandInJob> finishing(new StandInJob(kLoading + "3", 0, {}));
    study->FinishLoading(finishing);
    EXPECT_EQ(study->GetLoadJob(), finishing);
    EXPECT_EQ(finishing->use_count(), 2) << "the study holds one reference";
    study->FinishLoading(nullptr);
    EXPECT_EQ(study->GetLoadJob(), nullptr);
    EXPECT_EQ(finishing->use_count(), 1) << "the previous job is let go";
}

// The process's loader and feeders: the first test builds them, the suite's end stops them.
class ProcessFeeders : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(kLoadingStateEnvironment); }
    static void TearDownTestSuite() { OnDemandLoad::Shutdown(); }
};

TEST_F(ProcessFeeders, TheStatusBuildsTheLoaderAndBothFeedersAndReportsThemIdle)
{
    Json::Value status("left over");
    const Json::Value& filled = OnDemandLoad::GetStatusJson(status);
    EXPECT_EQ(&filled, &status);
    EXPECT_TRUE(OnDemandLoad::detail::Loader::IsConstructed());
    EXPECT_TRUE(OnDemandLoad::detail::ImageFeeder::IsConstructed());
    EXPECT_TRUE(OnDemandLoad::detail::ObjectFeeder::IsConstructed());
    EXPECT_EQ(Compact(status),
              "{\"grouped\":{\"list\":[]},"
              "\"images\":{\"batchSize\":null,\"current\":{\"imagesUID\":[],\"seriesUID\":\"\"},"
              "\"feeder\":{\"currentUID\":\"\",\"list\":[]},\"list\":[]},"
              "\"objects\":{\"currentUID\":[],\"feeder\":{\"currentUID\":\"\",\"list\":[]},\"list\":[]}}");
}

// Whether the study went to the object feeder: it is listed or asked for there, or its waiting
// object was already asked for (the object task marks it failed before the feeder lets go).
bool WentToObjectFeeder(Study_C& study, LocalStudies::IDicomObject& waiting)
{
    const Json::Value status = OnDemandLoad::detail::ObjectFeeder::Instance().GetStatusJson();
    const std::string uid = study.GetStudyInstanceUID();
    bool listed = status["currentUID"].asString() == uid;
    for (const Json::Value& entry : status["list"])
        listed = listed || entry.asString() == uid;
    return listed || waiting.GetOnDemandLoadStatus() != OnDemandLoadStatus::Waiting;
}

TEST_F(ProcessFeeders, FinishingALoadFeedsTheObjectFeederByTheJobOrElseByTheSourcesOfTheObjects)
{
    studytest::GlobalStateGuard state;
    const std::string kPrefetching = "{5A3C0000-0000-4000-8000-000000000001}";
    const std::string kNotPrefetching = "{5A3C0000-0000-4000-8000-000000000002}";
    const std::string kUnregistered = "{5A3C0000-0000-4000-8000-000000000003}";
    const std::string kPrefetchingPath = "/media/archive";
    const auto addSource = [](const std::string& identifier, const std::string& second, bool prefetch) {
        zodcm::StudiesSource source;
        source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kExternalStudies);
        source.identifier = identifier;
        source.secondIdentifier = second;
        source.prefetchImages = prefetch;
        StudiesSourceRegistry::AddSource(source);
    };
    // The stand-in objects name a GUID source with the path "store", any other text as a path.
    addSource(kPrefetching, "store", true);
    addSource(kNotPrefetching, "store", false);
    addSource("", kPrefetchingPath, true);

    struct Case {
        const char* name;
        std::vector<std::string> sources;  // one waiting object per source text, in registry order
        std::optional<std::uint8_t> jobFlags;
        bool fed;
    };
    const Case cases[] = {
        {"no job, no source prefetches", {kNotPrefetching, ""}, std::nullopt, false},
        {"no job, an unregistered source", {kUnregistered}, std::nullopt, false},
        {"no job, a later object's source prefetches", {kNotPrefetching, kUnregistered, kPrefetching}, std::nullopt, true},
        {"no job, a source named by its path prefetches", {kPrefetchingPath}, std::nullopt, true},
        {"a job with the prefetch bit", {kNotPrefetching}, std::uint8_t(0x03), true},
        {"a job without the prefetch bit", {kPrefetching}, std::uint8_t(0x02), false},
    };
    int serial = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string uid = kLoading + "10." + std::to_string(++serial);
        const StudyPtr study = Study_C::Create(MakeRecord(uid), false);
        std::vector<ObjectPtr> objects;
        for (std::size_t i = 0; i < test.sources.size(); ++i) {
            objects.emplace_back(new loadertest::KeyedObject(test.sources[i], uid, uid + ".2", uid + ".3." + std::to_string(i)));
            ASSERT_TRUE(study->AddObject(objects.back(), false));
        }
        study->BeginLoading({}, true);
        utility::intrusive_ptr<IStudyJob> job;
        if (test.jobFlags)
            job = new StandInJob(uid, *test.jobFlags, {});
        study->FinishLoading(job);
        EXPECT_FALSE(study->IsLoading());
        EXPECT_EQ(study->GetLoadJob(), job);
        EXPECT_EQ(WentToObjectFeeder(*study, *objects.front()), test.fed);
        OnDemandLoad::WithdrawStudy(*study);
        EXPECT_EQ(Compact(OnDemandLoad::detail::ObjectFeeder::Instance().GetStatusJson()),
                  "{\"currentUID\":\"\",\"list\":[]}")
            << "closing the study takes it out of the feeder";
        study->Clear();
    }
}

}
