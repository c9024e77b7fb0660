// The open-studies container: opening, inserting and removing studies with their events, the
// snapshots, joined lists and totals, structure names, the loaded-studies list, the newest and the latest
// study, event delivery to subscribers on their own threads, and eight threads opening, finding
// and removing studies at once.
#include "StudyTestSupport.h"

#include "studies/StudiesContainer_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/core/events/EventsTestSupport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <set>
#include <thread>

using namespace studytest;

namespace {

// Subscribes to a study event for as long as it lives and notes each study with the thread that
// delivered it. The handler captures this, so a recorder must stay where it was built.
template <class Event>
class Recorder {
public:
    // Without a domain the tests read the record directly after the call that raises the event;
    // with one, the handler runs on the domain's thread. The optional callback runs inside the
    // handler, so it sees the container as a real listener would at that moment.
    explicit Recorder(Event& event, utility::intrusive_ptr<events::detail::domain> domain = nullptr,
                      std::function<void(const StudyPtr&)> also = nullptr)
        : m_also(std::move(also)), m_handler([this](StudyPtr study) { Record(std::move(study)); }, std::move(domain))
    {
        event.Subscribe(m_handler);
    }
    // Returns a copy made under the lock, so the caller can compare it while further events may
    // still arrive on another thread.
    std::vector<StudyPtr> Studies()
    {
        std::lock_guard guard(m_lock);
        return m_studies;
    }
    std::vector<DWORD> Threads()
    {
        std::lock_guard guard(m_lock);
        return m_threads;
    }

private:
    void Record(StudyPtr study)
    {
        // Runs before the recorder's lock is taken, so a callback that calls back into the
        // container never does so while holding it.
        if (m_also)
            m_also(study);
        std::lock_guard guard(m_lock);
        // Both lists grow under one lock, so the entries at the same index belong to the same
        // event.
        m_studies.push_back(std::move(study));
        m_threads.push_back(GetCurrentThreadId());
    }
    std::mutex m_lock;
    std::vector<StudyPtr> m_studies;
    std::vector<DWORD> m_threads;
    std::function<void(const StudyPtr&)> m_also;
    // Declared last, so it is constructed after the lists and the lock it writes to and destroyed
    // before them.
    typename Event::handler_type m_handler;
};

class StudiesContainer : public ::testing::Test {
protected:
    // Studies are removed while the global state is still there: removing one resets the structure
    // handler through that state, and m_state, declared before the container, is destroyed after
    // it.
    ~StudiesContainer() override { m_container.RemoveAllStudies(); }

    GlobalStateGuard m_state;
    StudiesContainer_C m_container;
};

}

TEST_F(StudiesContainer, OpensEachUidOnceAndAnnouncesItOnce)
{
    Recorder inserted(m_container.StudyInserted);
    const StudyPtr first = m_container.OpenStudy(MakeRecord(kRoot + "40"), false);
    const StudyPtr again = m_container.OpenStudy(MakeRecord(kRoot + "40"), false);
    EXPECT_EQ(first, again);
    // The second call for the UID found the study already open, so it returned that one and raised
    // nothing.
    EXPECT_EQ(inserted.Studies(), std::vector<StudyPtr>{first});
    EXPECT_EQ(m_container.FindStudy(kRoot + "40"), first);
    EXPECT_EQ(m_container.FindStudy(kRoot + "4"), nullptr) << "a prefix is another UID";
}

TEST_F(StudiesContainer, InsertingAnOpenStudyChangesNothing)
{
    Recorder inserted(m_container.StudyInserted);
    // Made outside the container, so it is neither open nor announced until InsertStudy takes it.
    const StudyPtr study = Study_C::Create(MakeRecord(kRoot + "41"), false);
    EXPECT_FALSE(m_container.InsertStudy(nullptr));
    // Snapshots are compared by pointer. Keeping this one alive also means that its address cannot
    // be used again by the next.
    const auto empty = m_container.GetStudies();
    EXPECT_TRUE(m_container.InsertStudy(study));
    const auto snapshot = m_container.GetStudies();
    EXPECT_NE(snapshot, empty) << "a new snapshot after a change";
    EXPECT_EQ(m_container.GetStudies(), snapshot) << "the same snapshot without a change";
    // The refusal is visible in three ways: the result is false, the snapshot stays the same
    // object, and the event count remains 1.
    EXPECT_FALSE(m_container.InsertStudy(study));
    EXPECT_EQ(m_container.GetStudies(), snapshot);
    EXPECT_EQ(inserted.Studies().size(), 1u);
}

TEST_F(StudiesContainer, RemovingClearsTheStudyAlsoWhenItWasNotOpen)
{
    Recorder deleted(m_container.StudyDeleted);
    SampleStore store;
    // This study is never inserted, so its removal can only clear it and has no entry to take out.
    const StudyPtr stray = Study_C::Create(MakeRecord(kRoot + "42"), false);
    const SeriesPtr series = SampleStore::MakeSeries(stray, kRoot + "42.1");
    SampleStore::AddImage(series, store.Add({"CT_small.dcm", kRoot + "42", kRoot + "42.1", kRoot + "42.1.1"}));
    EXPECT_FALSE(m_container.RemoveStudy(nullptr));
    // The result is true although the study was not open. It is cleared along with its series, but
    // no StudyDeleted event follows, as no listener was ever told that it was there.
    EXPECT_TRUE(m_container.RemoveStudy(stray));
    EXPECT_TRUE(deleted.Studies().empty());
    EXPECT_EQ(stray->GetSeriesDict().GetSeriesCount(false), 0u);
    EXPECT_EQ(series->GetImageCount(), 0);
    // Two removals were tried so far, and the one with null did not reach the reset.
    EXPECT_EQ(m_state.state->Calls("reset structures").size(), 1u);

    const StudyPtr open = m_container.OpenStudy(MakeRecord(kRoot + "43"), false);
    // Puts the study on the second list as well, to show that one removal takes it off both.
    m_container.AddLoadedStudy(open);
    EXPECT_TRUE(m_container.RemoveStudy(open));
    EXPECT_EQ(deleted.Studies(), std::vector<StudyPtr>{open});
    EXPECT_TRUE(m_container.GetLoadedStudies().empty());
    EXPECT_EQ(m_container.FindStudy(kRoot + "43"), nullptr);
}

TEST_F(StudiesContainer, RemoveAllAnnouncesEveryStudy)
{
    Recorder deleted(m_container.StudyDeleted);
    const StudyPtr a = m_container.OpenStudy(MakeRecord(kRoot + "44.1"), false);
    const StudyPtr b = m_container.OpenStudy(MakeRecord(kRoot + "44.2"), false);
    // Only the first study is on the loaded list, yet both are announced below in the order in
    // which they were opened.
    m_container.AddLoadedStudy(a);
    m_container.RemoveAllStudies();
    EXPECT_EQ(deleted.Studies(), (std::vector<StudyPtr>{a, b}));
    EXPECT_TRUE(m_container.GetStudies()->empty());
    EXPECT_TRUE(m_container.GetLoadedStudies().empty());
}

TEST_F(StudiesContainer, NewStructureNamesSkipTheNamesInUse)
{
    StudyContainerFactory factory;
    // Gives the study opened next three fixed structures. The names with 1 and 2 are taken, so the
    // first free number is 3; "Other" does not fit the pattern and has no influence on it.
    factory.structures = [](Study_C&) {
        return std::make_unique<HeldStructures>(std::vector<utility::intrusive_ptr<IStructure>>{
            new NamedStructure(L"New VOI 1"), new NamedStructure(L"New VOI 2"), new NamedStructure(L"Other")});
    };
    StudyContainerFactory::Register(factory);
    m_container.OpenStudy(MakeRecord(kRoot + "45"), false);
    StudyContainerFactory::Register({});
    EXPECT_TRUE(m_container.HasStructureWithName(L"Other"));
    EXPECT_FALSE(m_container.HasStructureWithName(L"other")) << "names compare with case";
    EXPECT_EQ(m_container.MakeNewStructureName(), L"New VOI 3");
    EXPECT_EQ(m_container.GetStructureCount(), 3u);
    EXPECT_EQ(m_container.GetAllStructures().size(), 3u);
}

TEST_F(StudiesContainer, JoinsTheSeriesOfAllStudiesWithoutCopying)
{
    EXPECT_TRUE(m_container.GetAllSeries(false).empty());
    const StudyPtr a = m_container.OpenStudy(MakeRecord(kRoot + "46.1"), false);
    SampleStore::MakeSeries(a, kRoot + "46.1.1");
    SampleStore::MakeSeries(a, kRoot + "46.1.2");
    const StudyPtr empty = m_container.OpenStudy(MakeRecord(kRoot + "46.2"), false);
    const auto own = a->GetSeriesDict().GetSeriesList(false);
    // The second study has no series and adds nothing to the join. With a single list that is not
    // empty, the container passes on that very list instead of building another.
    EXPECT_EQ(&m_container.GetAllSeries(false).Get(), &own.Get()) << "a single study's own list";

    const StudyPtr b = m_container.OpenStudy(MakeRecord(kRoot + "46.3"), false);
    // Now two studies have series, so a joined list is needed. It follows the order of the
    // studies, which puts this series last.
    const SeriesPtr third = SampleStore::MakeSeries(b, kRoot + "46.3.1");
    const auto joined = m_container.GetAllSeries(false);
    EXPECT_EQ(joined.size(), 3u);
    std::vector<SeriesPtr> order(joined.begin(), joined.end());
    EXPECT_EQ(order.back(), third);
    EXPECT_EQ(m_container.GetSeriesCount(), 3u);
    EXPECT_TRUE(m_container.GetAllReports().empty());
    EXPECT_TRUE(m_container.GetAllWaveforms().empty());
}

TEST_F(StudiesContainer, TheNewestStudyHasTheLatestStudyDateAndTime)
{
    const auto date = [](std::int32_t day) { return odm::DateRecordFromDay(day); };
    const auto time = [](std::int32_t value) { return odm::TimeRecordFromTime(value); };
    struct Case {
        const char* name;
        std::int32_t dayA, timeA, dayB, timeB;
        int expected; // 0 the first study, 1 the second
    };
    // The date decides first, so day 2451546 at time 0 beats day 2451545 at 800000000. Only for
    // equal days is the time looked at, and a full tie stays with the study opened first.
    const Case cases[] = {
        {"equal dates: the later time", 2451545, 100000, 2451545, 200000, 1},
        {"a later date beats any time", 2451546, 0, 2451545, 800000000, 0},
        {"equal date and time: the first series met", 2451545, 100000, 2451545, 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyPtr a = m_container.OpenStudy(MakeRecord(kRoot + "47.1"), false);
        const StudyPtr b = m_container.OpenStudy(MakeRecord(kRoot + "47.2"), false);
        const SeriesPtr seriesA = SampleStore::MakeSeries(a, kRoot + "47.1.1");
        seriesA->SetStudyDate(date(c.dayA));
        seriesA->SetStudyTime(time(c.timeA));
        const SeriesPtr seriesB = SampleStore::MakeSeries(b, kRoot + "47.2.1");
        seriesB->SetStudyDate(date(c.dayB));
        seriesB->SetStudyTime(time(c.timeB));
        // Only the first study is put on the loaded list, and the second call for it adds no
        // entry. The first case still expects the second study, so the newest one is sought among
        // all open studies, not just the loaded ones.
        m_container.AddLoadedStudy(a);
        m_container.AddLoadedStudy(a);
        EXPECT_EQ(m_container.GetLoadedStudies().size(), 1u);
        EXPECT_EQ(m_container.GetNewestStudy(), c.expected == 0 ? a : b);
        m_container.RemoveAllStudies();
        // The newest study is worked out again by an explicit call here, and with no study open
        // the result is null.
        m_container.UpdateNewestStudy();
        EXPECT_EQ(m_container.GetNewestStudy(), nullptr);
    }
}

TEST_F(StudiesContainer, TheLatestStudyOwnsTheSeriesWithTheGreatestDateAndTime)
{
    // Day and time of the two studies' series; -1 is unknown.
    struct Case {
        const char* name;
        std::int32_t dayA, timeA, dayB, timeB;
        int expected; // 0 the first study, 1 the second
    };
    // An unknown value of -1 orders below any known one, but the date still goes first: no date
    // with time 500000 loses to day 2451545 at time 0. In the last case the known day alone is
    // enough, although neither time is known. A full tie, also one of unknown values, stays with
    // the first study.
    const Case cases[] = {
        {"equal dates: the later time", 2451545, 100000, 2451545, 200000, 1},
        {"a later date beats any time", 2451546, 0, 2451545, 800000000, 0},
        {"equal date and time: the first series met", 2451545, 100000, 2451545, 100000, 0},
        {"an unknown date orders below a known one", -1, 500000, 2451545, 0, 1},
        {"an unknown time orders below a known one of the same day", 2451545, -1, 2451545, 0, 1},
        {"nothing known: the first series met", -1, -1, -1, -1, 0},
        {"only the second known", -1, -1, 2451545, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyPtr a = m_container.OpenStudy(MakeRecord(kRoot + "48.1"), false);
        const StudyPtr b = m_container.OpenStudy(MakeRecord(kRoot + "48.2"), false);
        const SeriesPtr seriesA = SampleStore::MakeSeries(a, kRoot + "48.1.1");
        seriesA->SetStudyDate(odm::DateRecordFromDay(c.dayA));
        seriesA->SetStudyTime(odm::TimeRecordFromTime(c.timeA));
        const SeriesPtr seriesB = SampleStore::MakeSeries(b, kRoot + "48.2.1");
        seriesB->SetStudyDate(odm::DateRecordFromDay(c.dayB));
        seriesB->SetStudyTime(odm::TimeRecordFromTime(c.timeB));
        // Opened empty, the studies gained their series afterwards.
        m_container.UpdateLatestStudy();
        EXPECT_EQ(m_container.GetLatestStudy(), c.expected == 0 ? a : b);
        m_container.RemoveAllStudies();
        // No update is called here: removing the studies must itself clear the mark, or the
        // container would go on naming a study that is closed.
        EXPECT_EQ(m_container.GetLatestStudy(), nullptr);
    }
}

TEST_F(StudiesContainer, TheLatestStudyFollowsEveryStudyAddedOrRemoved)
{
    // The time is 0 in each series, so the day alone sets the order: 2451545, then 2451600, then
    // 2451700.
    const auto dated = [](const StudyPtr& study, const std::string& uid, std::int32_t day) {
        const SeriesPtr series = SampleStore::MakeSeries(study, uid);
        series->SetStudyDate(odm::DateRecordFromDay(day));
        series->SetStudyTime(odm::TimeRecordFromTime(0));
    };
    // What a listener of each removal finds as the latest study while it hears of it.
    std::vector<StudyPtr> latestWhenRemoved;
    // The callback asks the container during the event, so it catches a removal that is announced
    // before the latest study has been worked out again.
    Recorder deleted(m_container.StudyDeleted, nullptr,
                     [&](const StudyPtr&) { latestWhenRemoved.push_back(m_container.GetLatestStudy()); });
    const StudyPtr older = m_container.OpenStudy(MakeRecord(kRoot + "49.1"), false);
    dated(older, kRoot + "49.1.1", 2451545);
    // A study that enters with its series.
    const StudyPtr newer = Study_C::Create(MakeRecord(kRoot + "49.2"), false);
    dated(newer, kRoot + "49.2.1", 2451600);
    ASSERT_TRUE(m_container.InsertStudy(newer));
    EXPECT_EQ(m_container.GetLatestStudy(), newer);
    // A study the loader opened empty counts once it is delivered with its series.
    const StudyPtr loaded = m_container.OpenStudy(MakeRecord(kRoot + "49.3"), false);
    // The study has no series yet and so no date, which means that opening it cannot take the mark
    // from the dated one.
    EXPECT_EQ(m_container.GetLatestStudy(), newer);
    dated(loaded, kRoot + "49.3.1", 2451700);
    // Delivery makes the container look at the dates again, and day 2451700 now wins without a
    // separate update call.
    m_container.AddLoadedStudy(loaded);
    EXPECT_EQ(m_container.GetLatestStudy(), loaded);
    // Closing the latest hands the mark to the next latest.
    ASSERT_TRUE(m_container.RemoveStudy(loaded));
    EXPECT_EQ(m_container.GetLatestStudy(), newer);
    ASSERT_TRUE(m_container.RemoveStudy(newer));
    // The older study got its series only after it was opened. It is found here because each
    // removal compares the series that the remaining studies have by then.
    EXPECT_EQ(m_container.GetLatestStudy(), older);
    m_container.RemoveAllStudies();
    EXPECT_EQ(m_container.GetLatestStudy(), nullptr);
    // Each removal is heard only once the latest study without the removed one is known.
    EXPECT_EQ(deleted.Studies(), (std::vector<StudyPtr>{loaded, newer, older}));
    // Removing the study of day 2451700 leaves the one of 2451600, removing that leaves the one of
    // 2451545, and after the last removal there is none. A removed study is never still named as
    // the latest while its own event is heard.
    EXPECT_EQ(latestWhenRemoved, (std::vector<StudyPtr>{newer, older, nullptr}));
}

// Subscribers on threads of their own hear of every study change only after the raiser let its
// lock go: their handlers call back into the container and the study, which would deadlock
// otherwise. The raising runs on a worker watched by a time limit.
TEST_F(StudiesContainer, EventsReachSubscribersOnTheirThreadsAfterTheLockIsReleased)
{
    eventstest::DomainThread subscriber;
    std::atomic<int> callbacks{0};
    // Works on the study passed in, not on the variable below: the insertion event can be
    // delivered before OpenStudy has returned and that variable has been assigned.
    const auto callBack = [&](const StudyPtr& study) {
        m_container.GetStudies();
        m_container.FindStudy(study->GetStudyInstanceUID());
        ++callbacks;
    };
    Recorder inserted(m_container.StudyInserted, subscriber.Domain(), callBack);
    Recorder deleted(m_container.StudyDeleted, subscriber.Domain(), callBack);

    // Declared outside the worker because the handlers capture it by reference and the checks
    // after the worker has ended read it too.
    StudyPtr study;
    // The raising calls are made on a worker, so that a handler stuck on a lock shows up as an
    // expired wait in the test thread.
    auto work = std::async(std::launch::async, [&] {
        study = m_container.OpenStudy(MakeRecord(kRoot + "48"), false);
        // This handler and the two below are locals of the worker and live until its last
        // statement, so they are still subscribed when the study is removed.
        events::handler<decltype(study->VirtualImageReplaced)> replaced(
            [&] {
                study->GetStudyInstanceUID();
                study->GetSeriesDict().GetSeriesList(false);
                ++callbacks;
            },
            subscriber.Domain());
        study->VirtualImageReplaced.Subscribe(replaced);
        events::handler<decltype(study->NewImageAdded)> added(
            [&](utility::intrusive_ptr<Slice_C>) {
                study->GetPatientName();
                ++callbacks;
            },
            subscriber.Domain());
        study->NewImageAdded.Subscribe(added);
        events::handler<decltype(study->VirtualSeriesUpdated)> updated(
            [&](SeriesPtr series) {
                study->GetSeriesDict().GetSeriesCount(false);
                series->GetSeriesUID();
                ++callbacks;
            },
            subscriber.Domain());
        study->VirtualSeriesUpdated.Subscribe(updated);

        // Null is enough for this call and the next: the events are raised all the same, and the
        // handlers do not touch the image.
        study->ReplaceImage(nullptr);
        study->NotifyNewImageAdded(nullptr);
        const SeriesPtr placeholders = SampleStore::MakeSeries(study, kRoot + "48.1");
        // The placeholder makes this the waiting series of its UID, the kind that an incoming
        // series of the same UID is merged into.
        placeholders->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", kRoot + "48.1.1", 1, placeholders, nullptr, nullptr)));
        // Belongs to the study but is not in its dictionary. Because of the equal UID,
        // AddVirtualSeries returns the waiting series in its place and raises
        // VirtualSeriesUpdated.
        const SeriesPtr incoming = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
        incoming->SetSeriesUID(kRoot + "48.1");
        EXPECT_EQ(study->AddVirtualSeries(incoming), placeholders);
        m_container.RemoveStudy(study);
    });
    ASSERT_EQ(work.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "a handler waited for a lock";
    // Passes on an exception thrown in the worker, which would otherwise go unnoticed.
    work.get();
    // One call each for the study inserted, the image replaced, the image added, the series
    // updated and the study deleted. A lower number means that an event did not arrive, a higher
    // one that something was raised twice.
    EXPECT_EQ(callbacks.load(), 5);
    // Each delivery must have taken place on the subscriber's thread; one on the worker's thread
    // would mean that the domain was passed over.
    for (const DWORD thread : inserted.Threads())
        EXPECT_EQ(thread, subscriber.Id());
    for (const DWORD thread : deleted.Threads())
        EXPECT_EQ(thread, subscriber.Id());
    EXPECT_EQ(inserted.Studies(), std::vector<StudyPtr>{study});
    EXPECT_EQ(deleted.Studies(), std::vector<StudyPtr>{study});
}

// Eight threads open, find and remove studies of 50 UIDs in bounded loops. At no time is a UID
// open twice, and every opening that made a study is announced once.
TEST_F(StudiesContainer, ConcurrentOpenFindAndRemoveKeepOneStudyPerUid)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 150;
    std::atomic<int> announced{0};
    // The counter is atomic because studies are opened on eight threads and the handler has no
    // domain that would bring the calls together on one.
    events::handler<decltype(m_container.StudyInserted)> counter([&](StudyPtr) { ++announced; }, nullptr);
    m_container.StudyInserted.Subscribe(counter);

    std::mutex doneLock;
    std::condition_variable doneSignal;
    int done = 0;
    std::atomic<int> duplicates{0};
    // Each thread writes to its own set, and the vector has its full size before the first thread
    // starts, so no lock is needed. The sets also keep removed studies alive: otherwise a new
    // study could get the address of an old one, and the two would count as one at the end.
    std::vector<std::set<StudyPtr>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Thread 1 in round 2 gets (7 + 6) % 50 = 13 and, as (2 + 1) % 3 is 0, opens it.
                // Steps of 3 pass through all 50 UIDs in 50 rounds, and the operation shifts with
                // each pass, so over 150 rounds every thread opens, finds and removes each UID
                // once. Other round or UID counts can lose this property.
                const std::string uid = kRoot + "49." + std::to_string((t * 7 + round * 3) % 50);
                switch ((round + t) % 3) {
                case 0:
                    made[t].insert(m_container.OpenStudy(MakeRecord(uid), false));
                    break;
                case 1:
                    m_container.FindStudy(uid);
                    break;
                default:
                    // Another thread may remove the study between the look-up and the removal.
                    // That is allowed, as RemoveStudy also accepts a study that is no longer open.
                    if (const StudyPtr study = m_container.FindStudy(uid))
                        m_container.RemoveStudy(study);
                    break;
                }
                std::set<std::string> uids;
                // The snapshot does not change once it is taken, so it can be read without a lock
                // while other threads go on opening and removing. A UID that occurs twice in it
                // was open twice at one moment.
                const auto snapshot = m_container.GetStudies();
                for (const StudyPtr& open : *snapshot)
                    if (!uids.insert(open->GetStudyInstanceUID()).second)
                        ++duplicates;
            }
            std::lock_guard guard(doneLock);
            ++done;
            doneSignal.notify_all();
        });
    }
    bool finished = false;
    {
        std::unique_lock guard(doneLock);
        // The count is checked under the lock, so threads that finish before the wait begins are
        // not missed and a spurious wake-up does no harm.
        finished = doneSignal.wait_for(guard, std::chrono::seconds(120), [&] { return done == kThreads; });
    }
    ASSERT_TRUE(finished) << "the threads did not finish in time";
    for (std::thread& thread : threads)
        thread.join();
    // OpenStudy also returns studies that are already open, so one study can be in the sets of
    // several threads. Joining the sets counts it once, which is how often it must have been
    // announced.
    std::set<StudyPtr> distinct;
    for (const auto& set : made)
        distinct.insert(set.begin(), set.end());
    EXPECT_EQ(duplicates.load(), 0);
    EXPECT_EQ(static_cast<std::size_t>(announced.load()), distinct.size());
}

namespace {

// Analyses of one study: `count` of them, holding region `roi` when it is not 0.
class CountedAnalyses final : public IQuantitativeAnalyses {
public:
    CountedAnalyses(std::uint64_t count, std::int32_t roi, std::vector<std::int32_t>& removals)
        : m_count(count), m_roi(roi), m_removals(removals)
    {
    }
    void Clear() override {}
    bool HasUnsavedChanges() override { return false; }
    std::uint64_t GetCount() override { return m_count; }
    bool HasAnalyses() override { return m_count > 0; }
    void VisitWhile(const std::function<bool(odm::QuantitativeAnalysis&)>&) override {}
    // Notes the study's analysis count as its mark, whether it holds the region or not, so the
    // list shows which studies were asked and in which order.
    bool RemoveROI(std::int32_t roiId) override
    {
        m_removals.push_back(static_cast<std::int32_t>(m_count));
        return roiId == m_roi;
    }

private:
    std::uint64_t m_count;
    std::int32_t m_roi;
    std::vector<std::int32_t>& m_removals;
};

}

TEST_F(StudiesContainer, AnalysesAreCountedAndARegionIsRemovedFromTheFirstStudyHoldingIt)
{
    EXPECT_TRUE(StudiesList::GetEmptyContainer()->empty());
    EXPECT_EQ(StudiesList::GetEmptyContainer(), StudiesList::GetEmptyContainer()) << "one shared empty snapshot";

    std::vector<std::int32_t> removals; // the analysis count of each study asked, in order
    // Analysis count and region of three studies. The counts add up to 3 and two of them are not
    // zero; the second and the third both hold region 7, so it matters where the removal stops.
    const std::vector<std::pair<std::uint64_t, std::int32_t>> studies = {{0, 0}, {2, 7}, {1, 7}};
    for (std::size_t i = 0; i < studies.size(); ++i) {
        StudyContainerFactory factory;
        // The index is captured by value, so each factory stays tied to its own study; the list of
        // removals is shared by reference.
        factory.analyses = [&, i](Study_C&) {
            return std::make_unique<CountedAnalyses>(studies[i].first, studies[i].second, removals);
        };
        // Registered anew before each opening, so that every study gets its own count and region.
        StudyContainerFactory::Register(factory);
        m_container.OpenStudy(MakeRecord(kRoot + "51." + std::to_string(i)), false);
    }
    StudyContainerFactory::Register({});
    EXPECT_EQ(m_container.GetAnalysisCount(), 3u);
    EXPECT_EQ(m_container.GetStudiesWithAnalyses()->size(), 2u);
    m_container.RemoveAnalysisROI(7);
    // The first study is asked and does not hold region 7, the second does and ends the search.
    // The third, which would have added a 1, is never asked.
    EXPECT_EQ(removals, (std::vector<std::int32_t>{0, 2})) << "stops after the first study that held it";
}
