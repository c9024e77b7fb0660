#include "dicom/STUDY.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>

namespace {

// A job that tells whether it is still alive.
class ProbeJob : public IStudyJob {
public:
    explicit ProbeJob(std::atomic<int>& alive) : m_alive(alive) { ++m_alive; }
    ~ProbeJob() override { --m_alive; }

private:
    std::atomic<int>& m_alive;
};

SERIES MakeSeries(const std::string& uid, int instances)
{
    SERIES series;
    series.seriesInstanceUID = uid;
    for (int i = 0; i < instances; ++i) {
        INSTANCE instance;
        instance.sopInstanceUID = uid + "." + std::to_string(i + 1);
        instance.auxWideText = L"w";
        series.instances.push_back(instance);
    }
    return series;
}

STUDY MakeStudy(int seriesCount)
{
    STUDY study;
    study.studyInstanceUID = "1.2.840.1";
    study.patientName = "Doe^Jane";
    study.studyDate = 2460000;
    study.sourceKey = {1, -1};
    study.seriesFilter = {"1.2.840.1.5", "1.2.840.1.3"};
    for (int i = 0; i < seriesCount; ++i)
        study.series.push_back(MakeSeries("1.2.840.1." + std::to_string(i + 1), 2));
    return study;
}

TEST(StudyRecord, ANewRecordHoldsNoValues)
{
    const STUDY study;
    EXPECT_TRUE(study.studyInstanceUID.empty());
    EXPECT_TRUE(study.patientName.empty());
    EXPECT_TRUE(study.status.empty());
    EXPECT_EQ(study.auxValue0, -1);
    EXPECT_EQ(study.auxValue1, -1);
    EXPECT_EQ(study.studyDate, -1);
    EXPECT_EQ(study.studyTime, -1);
    EXPECT_EQ(study.birthDate, -1);
    EXPECT_EQ(study.sourceKey.kind, 0);
    EXPECT_EQ(study.sourceKey.index, -1);
    EXPECT_EQ(study.auxKey.kind, 0);
    EXPECT_EQ(study.auxKey.index, -1);
    EXPECT_EQ(study.jobState, 0);
    EXPECT_EQ(study.job, nullptr);
    EXPECT_EQ(study.auxReal, -1.0);
    EXPECT_FALSE(study.locked || study.offline || study.onDemand || study.encrypted);
    EXPECT_TRUE(study.seriesFilter.empty());
    EXPECT_TRUE(study.series.empty());
}

TEST(StudyRecord, SourceKeysOrderByKindThenIndex)
{
    struct Case {
        STUDY::Key a;
        STUDY::Key b;
        bool less;    // a < b
        bool equal;   // a == b
    };
    const Case cases[] = {
        {{1, 5}, {2, -1}, true, false},    // the kind decides before the index
        {{2, -1}, {1, 5}, false, false},
        {{6, 0}, {6, 1}, true, false},     // then the index
        {{6, 1}, {6, 0}, false, false},
        {{6, 3}, {6, 3}, false, true},
        {{6, 3}, {3, 6}, false, false},    // the fields are not interchangeable
        {{0, -1}, {0, 0}, true, false},    // the default index, -1, comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "{" << c.a.kind << ", " << c.a.index << "} against {" << c.b.kind << ", "
                                        << c.b.index << "}");
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(StudyRecord, SelfAssignmentKeepsEverythingAndTheJobCount)
{
    std::atomic<int> alive{0};
    STUDY study = MakeStudy(3);
    study.job = new ProbeJob(alive);
    const auto count = study.job->use_count();

    STUDY& same = study;
    study = same;

    EXPECT_EQ(study.job->use_count(), count);
    EXPECT_EQ(study.patientName, "Doe^Jane");
    EXPECT_EQ(study.seriesFilter.size(), 2u);
    ASSERT_EQ(study.series.size(), 3u);
    EXPECT_EQ(study.series[2].instances.size(), 2u);
}

TEST(StudyRecord, AssigningFewerSeriesAssignsInPlaceAndErasesTheRest)
{
    STUDY target = MakeStudy(5);
    const SERIES* firstSlot = &target.series[0];
    const INSTANCE* firstInstanceSlot = &target.series[0].instances[0];
    STUDY source = MakeStudy(2);
    source.series[0].seriesInstanceUID = "9.9";
    source.series[0].instances[0].sopInstanceUID = "9.9.1";
    source.seriesFilter = {"9.9"};

    target = source;

    ASSERT_EQ(target.series.size(), 2u);
    EXPECT_EQ(&target.series[0], firstSlot);
    EXPECT_EQ(&target.series[0].instances[0], firstInstanceSlot);
    EXPECT_EQ(target.series[0].seriesInstanceUID, "9.9");
    EXPECT_EQ(target.series[0].instances[0].sopInstanceUID, "9.9.1");
    EXPECT_EQ(target.series[1].seriesInstanceUID, "1.2.840.1.2");
    EXPECT_EQ(target.seriesFilter, (std::set<std::string>{"9.9"}));
}

TEST(StudyRecord, AssigningMoreSeriesAppendsTheMissingOnes)
{
    STUDY target = MakeStudy(1);
    target = MakeStudy(3);
    ASSERT_EQ(target.series.size(), 3u);
    EXPECT_EQ(target.series[2].seriesInstanceUID, "1.2.840.1.3");
    EXPECT_EQ(target.series[2].instances[1].sopInstanceUID, "1.2.840.1.3.2");
}

TEST(StudyRecord, ACopiedJobLivesUntilEveryRecordIsGone)
{
    std::atomic<int> alive{0};
    {
        STUDY copy;
        {
            STUDY original = MakeStudy(1);
            original.job = new ProbeJob(alive);
            copy = original;
            STUDY constructed(original);
            EXPECT_EQ(original.job->use_count(), 3);
        }
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(copy.job->use_count(), 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(StudyRecord, AssigningAnotherJobReleasesTheOldOne)
{
    std::atomic<int> aliveOld{0};
    std::atomic<int> aliveNew{0};
    STUDY target;
    target.job = new ProbeJob(aliveOld);
    STUDY source;
    source.job = new ProbeJob(aliveNew);
    target = source;
    EXPECT_EQ(aliveOld, 0);
    EXPECT_EQ(target.job, source.job);
}

TEST(StudyRecord, MovingTakesOverTextsListsAndJob)
{
    std::atomic<int> alive{0};
    std::atomic<int> aliveOld{0};
    STUDY source = MakeStudy(2);
    source.job = new ProbeJob(alive);
    STUDY target;
    target.job = new ProbeJob(aliveOld);

    target = std::move(source);

    EXPECT_EQ(aliveOld, 0);
    EXPECT_EQ(target.job->use_count(), 1);
    EXPECT_EQ(target.patientName, "Doe^Jane");
    EXPECT_EQ(target.studyDate, 2460000);
    EXPECT_EQ(target.series.size(), 2u);
    EXPECT_TRUE(source.patientName.empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(source.studyInstanceUID.empty());
    EXPECT_TRUE(source.series.empty());
    EXPECT_TRUE(source.seriesFilter.empty());
    EXPECT_EQ(source.job, nullptr);

    STUDY constructed(std::move(target));
    EXPECT_EQ(constructed.series.size(), 2u);
    EXPECT_EQ(target.job, nullptr); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(alive, 1);
}

}
