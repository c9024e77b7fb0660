// Whole-object loads over a local store: the object queue, the grouped queue and the series
// prefetch (one whole-object request after the other over a series' images) read what they are
// asked for from the store, plain and encrypted, once per stored object; an object whose file
// went away fails with one line in the log.
#include "tests/localstudies/StoredObjectTestSupport.h"
#include "tests/objectmodel/TestImage.h"

#include "core/diagnostics/LogFile.h"
#include "localstudies/Study.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OnDemandPriority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using LocalStudies::DicomObject;
using LocalStudies::IDicomObject;
using LocalStudies::OnDemandLoadStatus;
using OnDemandLoad::detail::Loader;
using utility::intrusive_ptr;

// Ends in a dot so that a study's number can follow it: study 2 is "2.25.4081.2", its series
// "2.25.4081.2.2.1" and its second object "2.25.4081.2.3.2".
const std::string kRoot = "2.25.4081.";
constexpr int kSeriesLength = 200;

// A stored object of the store seen through a stand-in that counts the reads of its data set.
class CountingObject final : public IDicomObject {
public:
    CountingObject(intrusive_ptr<DicomObject> stored, std::string listedUid)
        : listedUid(std::move(listedUid)), m_stored(std::move(stored))
    {
    }

    bool IsStoredObject() const override { return true; }
    void Reset() override { m_stored->Reset(); }
    void AdjustDatasetHold(bool add) override { m_stored->AdjustDatasetHold(add); }
    // Not counted: `reads` is raised in LoadDataset and LoadDatasetFor alone, so a read caused by
    // passing true here would not show in it.
    intrusive_ptr<LocalStudies::IDataset> GetDataset(bool load) override { return m_stored->GetDataset(load); }
    bool HasStoredStudy() override { return m_stored->HasStoredStudy(); }
    void SetReplacement(intrusive_ptr<IDicomObject> replacement) override { m_stored->SetReplacement(replacement); }
    std::string GetStudySourceGUID() override { return m_stored->GetStudySourceGUID(); }
    std::string GetAccessUri() override { return m_stored->GetAccessUri(); }
    std::string GetTunnelTokenPath() override { return m_stored->GetTunnelTokenPath(); }
    void SetStudySourceGUID(const std::string& text) override { m_stored->SetStudySourceGUID(text); }
    void SetAccessUri(const std::string& text) override { m_stored->SetAccessUri(text); }
    void SetTunnelTokenPath(const std::string& text) override { m_stored->SetTunnelTokenPath(text); }
    std::string GetStudyInstanceUID() override { return m_stored->GetStudyInstanceUID(); }
    std::string GetSeriesInstanceUID() override { return m_stored->GetSeriesInstanceUID(); }
    std::string GetSOPInstanceUID() override { return m_stored->GetSOPInstanceUID(); }
    std::string GetSOPClassUID() override { return m_stored->GetSOPClassUID(); }
    bool IsIdentityKnown() override { return m_stored->IsIdentityKnown(); }
    void GetStudySourceKey(std::string& guid, std::string& path) override { m_stored->GetStudySourceKey(guid, path); }
    bool LoadDataset(bool force) override
    {
        // Counted before the call is passed on, so a read that fails counts as well.
        ++reads;
        return m_stored->LoadDataset(force);
    }
    bool LoadDatasetFor(std::string& reason) override
    {
        ++reads;
        return m_stored->LoadDatasetFor(reason);
    }
    OnDemandLoadStatus GetOnDemandLoadStatus() override { return m_stored->GetOnDemandLoadStatus(); }
    void SetOnDemandLoadStatus(OnDemandLoadStatus status) override { m_stored->SetOnDemandLoadStatus(status); }

    DicomObject& Stored() { return *m_stored; }

    const std::string listedUid;  // as the store's listing names it
    std::atomic<int> reads{0};

private:
    const intrusive_ptr<DicomObject> m_stored;
};

// Counts completions; a test waits for the number it expects, failing after a generous time.
class Completions {
public:
    // Notifies with the lock still held: a waiting test cannot leave WaitFor, and destroy the
    // condition variable with this object, until notify_all has returned.
    void Done()
    {
        std::lock_guard guard(m_lock);
        ++m_done;
        m_changed.notify_all();
    }
    // The count runs from construction and a wait does not reset it. Completions that came before
    // the call are seen too; false means the time ran out.
    [[nodiscard]] bool WaitFor(int count)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(120), [&] { return m_done >= count; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_done = 0;
};

struct StudySpec {
    const char* sample;
    int objects;
};

// Three stored studies, the first a series of 200 CT images made from pydicom's CT_small with
// their own UIDs and positions; the store encrypts its files when the parameter says so.
class WholeObjectLoads : public storetest::StoreFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Makes the variants, adds them to the store, then reopens the store and wraps what it lists,
    // so that a test starts with objects still unread and their counters at 0.
    void SetUp() override
    {
        StoreFixture::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failure in the base class
        // has to be asked for here.
        if (HasFatalFailure())
            return;
        // The position in this array gives the number: entry 0 becomes study 1 and m_studies[0].
        // The tests rely on that order and on the second study having two objects.
        const StudySpec studies[] = {{"CT_small.dcm", kSeriesLength}, {"MR_small.dcm", 2}, {"CT_small.dcm", 1}};
        const fs::path made = m_folder / "made";
        fs::create_directories(made);
        for (int s = 0; s < 3; ++s) {
            const std::string study = kRoot + std::to_string(s + 1);
            for (int i = 1; i <= studies[s].objects; ++i) {
                const std::string sop = study + ".3." + std::to_string(i);
                std::ostringstream position;
                // The backslashes separate the three values of the DICOM attribute. The last one
                // rises by 1.25 per image: image 1 gets -23.75, image 200 gets 225.
                position << "-158.1\\-179.0\\" << -25.0 + 1.25 * i;
                const fs::path file = storetest::MakeVariant(
                    storetest::kSamples / studies[s].sample, made / sop,
                    {{DCM_StudyInstanceUID, study},
                     {DCM_SeriesInstanceUID, study + ".2.1"},
                     {DCM_SOPInstanceUID, sop},
                     {DCM_InstanceNumber, std::to_string(i)},
                     {DCM_ImagePositionPatient, position.str()}});
                ASSERT_FALSE(file.empty()) << sop;
                ASSERT_TRUE(AddSample(file, GetParam())) << sop;
                // With the made file gone, a later load cannot be served from it, only from what
                // the store keeps.
                fs::remove(file);
            }
        }
        // The objects as a later opening of the store lists them, each still to be read.
        m_store->Close();
        int status = 0;
        ASSERT_TRUE(m_store->Open(&status)) << status;
        for (int s = 0; s < 3; ++s) {
            intrusive_ptr<LocalStudies::Study> study;
            ASSERT_TRUE(m_store->FindStudy(kRoot + std::to_string(s + 1), study));
            ASSERT_TRUE(study);
            // The reference is used only within this round of the loop; the next emplace_back may
            // move the vectors.
            std::vector<intrusive_ptr<CountingObject>>& objects = m_studies.emplace_back();
            for (const auto& record : study->GetObjectRecords()) {
                intrusive_ptr<DicomObject> stored = study->GetObject(record.sopInstanceUID);
                ASSERT_TRUE(stored) << record.sopInstanceUID;
                // Passing false asks only for a data set already in memory, so the check does not
                // itself cause the read it rules out.
                ASSERT_FALSE(stored->GetDataset(false)) << "read before the load";
                // The prefetch test picks its next image by this status.
                stored->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
                objects.push_back(intrusive_ptr<CountingObject>(new CountingObject(stored, record.sopInstanceUID)));
            }
            ASSERT_EQ(objects.size(), static_cast<std::size_t>(studies[s].objects));
        }
        // Opened last, so that the log holds no line from the making of the studies.
        m_log = m_folder / "program.log";
        ASSERT_TRUE(eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    }
    void TearDown() override
    {
        // The loader is stopped first, while the objects and the store its tasks read from still
        // exist; the objects go before the base class takes down the store. LogLinesNaming may
        // already have closed the log.
        m_loader.Stop();
        eventlog::TheLogger().Close();
        m_studies.clear();
        StoreFixture::TearDown();
    }

    // Each object read once, loaded, its data set in memory with the image's pixel data.
    static void ExpectReadOnceAndLoaded(const std::vector<intrusive_ptr<CountingObject>>& objects)
    {
        for (const auto& object : objects) {
            SCOPED_TRACE(object->GetSOPInstanceUID());
            // 0 would mean a load that never reached the object, 2 one that was repeated.
            EXPECT_EQ(object->reads.load(), 1);
            EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
            const intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(false);
            // On failure this leaves only the helper: the remaining objects go unchecked and the
            // calling test goes on.
            ASSERT_TRUE(dataset);
            OFString uid;
            EXPECT_TRUE(dataset->GetDcmDataset()->findAndGetOFString(DCM_SOPInstanceUID, uid).good());
            EXPECT_EQ(uid.c_str(), object->GetSOPInstanceUID());
            EXPECT_TRUE(dataset->GetDcmDataset()->tagExists(DCM_PixelData) || dataset->FindCursor({DCM_PixelData.getGroup(), DCM_PixelData.getElement()}, {}))
                << "the pixel data, kept or left in the file";
        }
    }

    // The lines of the program's log that name `text`.
    std::vector<std::string> LogLinesNaming(const std::string& text)
    {
        // The log is closed so that its lines are in the file before it is read. It is not opened
        // again, so a test calls this only after the loads it wants to see logged.
        eventlog::TheLogger().Close();
        std::istringstream in(storetest::ReadBytes(m_log));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    std::vector<std::vector<intrusive_ptr<CountingObject>>> m_studies;  // in study order
    fs::path m_log;
    Loader m_loader{Loader::Options{}};
};

TEST_P(WholeObjectLoads, TheObjectQueueReadsEveryRequestedObjectOnce)
{
    Completions completions;
    std::vector<OnDemandLoad::RequestHandle> handles;
    int requested = 0;
    for (const auto& objects : m_studies) {
        for (const auto& object : objects) {
            handles.push_back(m_loader.LoadObject(object, [&] { completions.Done(); }, OnDemandLoad::PriorityMiddle));
            ++requested;
        }
    }
    // 200 + 2 + 1 = 203 requests, with one completion for each.
    ASSERT_TRUE(completions.WaitFor(requested));
    // Waited for as well as the completions, so that the objects and the log are looked at with no
    // task of the loader still running.
    m_loader.WaitForRunningTasks();
    for (const auto& objects : m_studies)
        ExpectReadOnceAndLoaded(objects);
    EXPECT_TRUE(LogLinesNaming("cannot load").empty());
}

TEST_P(WholeObjectLoads, TheGroupedQueueReadsEachMemberOnceInOneTask)
{
    Completions completions;
    OnDemandLoad::Grouped::detail::Content::Objects members;
    for (const auto& objects : m_studies)
        members.insert(members.end(), objects.begin(), objects.end());
    const auto content = m_loader.LoadGroupedObjects(members, [&] { completions.Done(); }, OnDemandLoad::PriorityHigh);
    ASSERT_TRUE(content);
    // The whole group has a single completion, while its progress counts the members, 203 at the
    // end.
    ASSERT_TRUE(completions.WaitFor(1));
    EXPECT_EQ(content->progress.load(), members.size());
    for (const auto& objects : m_studies)
        ExpectReadOnceAndLoaded(objects);
}

// A view's prefetch asks for the whole object of the next image of its series still to be
// read each time the last request completes, at idle priority.
TEST_P(WholeObjectLoads, TheSeriesPrefetchLoadsTheWholeSeriesReadingEachObjectOnce)
{
    std::vector<intrusive_ptr<odm::Image>> images;
    for (const auto& object : m_studies[0])
        images.push_back(qvtest::TestImage::Make(object));
    std::mutex lock;  // guards handle
    OnDemandLoad::RequestHandle handle;
    Completions finished;
    // A named std::function captured by reference, because the completion has to call this same
    // function again. It must stay in scope until the last completion has returned.
    std::function<void()> prefetch = [&] {
        // The search starts from the front each time. An object has to leave Waiting before its
        // completion is called, or it would be found and requested a second time.
        const auto next = std::find_if(images.begin(), images.end(), [](const auto& image) {
            return image->GetDicomObject()->GetOnDemandLoadStatus() == OnDemandLoadStatus::Waiting;
        });
        // Held until the new handle is stored, so that a completion on another thread cannot
        // replace it first. The mutex is not recursive: the completion must not run inside
        // LoadObjectOfImage on the calling thread.
        std::lock_guard guard(lock);
        if (next == images.end()) {
            handle = {};
            finished.Done();
            return;
        }
        handle = m_loader.LoadObjectOfImage(*next, [&] { prefetch(); }, OnDemandLoad::PriorityCurrentIdle);
    };
    // Starts the chain on the test's thread. After 200 loads the last completion finds no image
    // waiting and signals `finished` once.
    prefetch();
    ASSERT_TRUE(finished.WaitFor(1));
    // Done is called inside the last completion with the mutex still held, so that task has to end
    // before the mutex and `prefetch` go out of scope.
    m_loader.WaitForRunningTasks();
    ExpectReadOnceAndLoaded(m_studies[0]);
    for (std::size_t s = 1; s < m_studies.size(); ++s)
        for (const auto& object : m_studies[s])
            EXPECT_EQ(object->reads.load(), 0) << "another study's object";
}

TEST_P(WholeObjectLoads, AnObjectWhoseFileWentAwayFailsWithOneLogLine)
{
    // The study's other object is requested alongside it and shows that the failure stays with the
    // one object.
    const intrusive_ptr<CountingObject> gone = m_studies[1][0];
    // As listed: asking the object would read it before its file goes.
    const std::string uid = gone->listedUid;
    fs::path file;
    ASSERT_TRUE(gone->Stored().GetFilePath(file));
    ASSERT_TRUE(fs::remove(file)) << file;

    Completions completions;
    std::vector<OnDemandLoad::RequestHandle> handles;
    for (const auto& object : m_studies[1])
        handles.push_back(m_loader.LoadObject(object, [&] { completions.Done(); }, OnDemandLoad::PriorityMiddle));
    OnDemandLoad::Grouped::detail::Content::Objects members(m_studies[2].begin(), m_studies[2].end());
    const auto content = m_loader.LoadGroupedObjects(members, [&] { completions.Done(); }, OnDemandLoad::PriorityMiddle);
    // Two object requests and one group make 3. The failed request has to complete too, or the
    // wait runs out.
    ASSERT_TRUE(completions.WaitFor(static_cast<int>(m_studies[1].size()) + 1));
    m_loader.WaitForRunningTasks();

    EXPECT_EQ(gone->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
    // One read, so the failed load was not tried again.
    EXPECT_EQ(gone->reads.load(), 1);
    ExpectReadOnceAndLoaded({m_studies[1][1]});
    ExpectReadOnceAndLoaded(m_studies[2]);
    const std::vector<std::string> lines = LogLinesNaming(uid);
    ASSERT_EQ(lines.size(), 1u) << storetest::ReadBytes(m_log);
    EXPECT_NE(lines[0].find("WARNING"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("No such file"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Store, WholeObjectLoads, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // Names the two runs of each test ".../Plain" and ".../Encrypted"
                             // instead of by index. GoogleTest accepts only letters, digits and
                             // underscores here.
                             return std::string(param.param ? "Encrypted" : "Plain");
                         });

}  // namespace
