// Studies of a real store opened through the queue manager with the program's load job: one
// patient's studies at three dates load latest first, each reported queued, started, loading
// with its progress and loaded; a study whose patient has no birth date keeps its place.
#include "tests/registration/LoadStudyTestSupport.h"
#include "tests/studies/StudyLoaderTestSupport.h"

#include "registration/CLoadStudy.h"
#include "studies/CQueueManager.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyLoadJob.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using loadtest::kRoot;
using loadtest::StoredCopy;

// Runs the queue manager with the program's own load job over the temporary store, while the
// recorder collects the reports of each study.
class QueuedLoad : public loadtest::LoadFixture {
protected:
    QueuedLoad()
    {
        RegisterLoadStudy();
        // The main frame of the test points at this fixture's manager, so code that asks the frame
        // for it gets the one under test.
        frames.frames->mainFrame.manager = &manager;
    }
    ~QueuedLoad() override
    {
        // The loader is stopped before the maker is cleared, so the maker does not vanish while
        // studies are still being taken from the queue.
        manager.StopLoader();
        IStudyLoadJob::RegisterMaker(nullptr);
    }

    // Two images of the patient's study on the date; without a birth date when asked.
    std::string PatientStudy(const std::string& name, const char* date, bool birthDate = true)
    {
        const std::string uid = kRoot + "5." + name;
        for (const char* instance : {"1", "2"}) {
            StoredCopy copy;
            copy.studyUid = uid;
            copy.seriesUid = uid + ".1";
            copy.sopUid = uid + ".1." + instance;
            // ID and sex are the same for every study, so the studies differ as to their patient
            // only in the birth date. The date is written in both cases, which keeps the sample's
            // own from deciding.
            copy.change = [&](DcmDataset& data) {
                data.putAndInsertString(DCM_StudyDate, date);
                data.putAndInsertString(DCM_PatientID, "PAT-38");
                data.putAndInsertString(DCM_PatientSex, "F");
                data.putAndInsertString(DCM_PatientBirthDate, birthDate ? "19600102" : "");
            };
            EXPECT_TRUE(Store(copy));
        }
        return uid;
    }

    loadingtest::FramesGuard frames;
    loadingtest::RecordingFrame owner;
    loadingtest::ReportRecorder reports;
    // Declared last and therefore destroyed first, while the frames, the owner and the recorder it
    // works with still exist.
    CQueueManager manager;
};

TEST_F(QueuedLoad, OnePatientsStudiesLoadLatestFirstWithEveryStepReported)
{
    const std::string t1 = PatientStudy("1", "20200101");
    const std::string t2 = PatientStudy("2", "20210101");
    const std::string t3 = PatientStudy("3", "20220101");
    const std::string undated = PatientStudy("4", "20230101", false);

    // The request is deliberately out of date order: undated, 2020, 2022, 2021.
    manager.LoadStudies(&owner, {RecordOf(undated), RecordOf(t1), RecordOf(t3), RecordOf(t2)}, {}, false);
    // Loading goes on outside this thread, so the checks wait until all four are reported loaded.
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 4));

    // The undated study was requested first and stays first. Among the others the latest, t3 of
    // 2022, moves to the front; t1 of 2020 and t2 of 2021 follow in the order in which they were
    // requested.
    EXPECT_EQ(reports.StudiesWith(StudyLoadProgress::kLoaded), (std::vector<std::string>{undated, t3, t1, t2}));
    std::map<std::string, bool> stepped;
    // Marks a study once a loading report has a range that ends at 2, its two objects, and a
    // position beyond the start.
    for (const loadingtest::Report& report : reports.Reports())
        if (report.state == StudyLoadProgress::kLoading && report.end == 2 && report.position > 0)
            stepped[report.study] = true;
    for (const std::string& uid : {undated, t1, t2, t3}) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(reports.StatesOf(uid), (std::vector<std::int32_t>{0, 5, 6, 7}));
        EXPECT_TRUE(stepped[uid]) << "the range of its two objects and the steps through it";
        const StudyPtr study = OpenStudies().FindStudy(uid);
        ASSERT_TRUE(study);
        EXPECT_EQ(study->GetObjectList().size(), 2u);
        EXPECT_TRUE(study->IsLoadedFromStore());
    }
    // Loading one study does not close another: all four are still open at the end.
    EXPECT_EQ(OpenStudies().GetLoadedStudies().size(), 4u);
}

TEST_F(QueuedLoad, ACancelledStudyWithNothingLoadedIsClosed)
{
    const std::string first = PatientStudy("1", "20200101");
    const std::string second = PatientStudy("2", "20210101", false);
    // Raised before anything is queued, so the loader starts nothing and the cancel surely meets a
    // study that is still waiting.
    manager.suspendCount.fetch_add(1);
    manager.LoadStudies(&owner, {RecordOf(first), RecordOf(second)}, {}, false);
    // The study can be found although nothing of it is loaded: queueing has already opened it.
    manager.CancelStudy(OpenStudies().FindStudy(second));
    // From queued straight to the cancel's own state, with no start between them.
    EXPECT_EQ(reports.StatesOf(second), (std::vector<std::int32_t>{0, 8}));
    EXPECT_FALSE(OpenStudies().FindStudy(second));

    // fetch_sub returns the count before the subtraction, so only the caller that takes it from 1
    // to 0 wakes the loader.
    if (manager.suspendCount.fetch_sub(1) == 1)
        manager.SetLoaderWakeEvent();
    ASSERT_TRUE(reports.WaitFor(StudyLoadProgress::kLoaded, 1));
    EXPECT_EQ(reports.StatesOf(first), (std::vector<std::int32_t>{0, 5, 6, 7}));
}

}
