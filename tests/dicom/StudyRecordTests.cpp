#include "dicom/STUDY.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <tuple>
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
    for (const std::string* text :
         {&study.studyID, &study.accessionNumber, &study.studyDescription, &study.referringPhysician, &study.patientID,
          &study.patientSex, &study.modality, &study.auxText0, &study.auxText1})
        EXPECT_TRUE(text->empty());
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
    const SERIES* secondSlot = &target.series[1];
    const INSTANCE* firstInstanceSlot = &target.series[0].instances[0];
    STUDY source = MakeStudy(2);
    source.series[0].seriesInstanceUID = "9.9";
    source.series[0].instances[0].sopInstanceUID = "9.9.1";
    source.seriesFilter = {"9.9"};

    target = source;

    ASSERT_EQ(target.series.size(), 2u);
    EXPECT_EQ(&target.series[0], firstSlot);
    EXPECT_EQ(&target.series[1], secondSlot);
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

// Every field away from its default, so that a field a copy or a move forgets shows.
STUDY EveryFieldSet(std::atomic<int>& alive)
{
    STUDY study;
    study.auxValue0 = 11;
    study.auxValue1 = 12;
    study.studyInstanceUID = "1.2.840.7";
    study.studyID = "S7";
    study.accessionNumber = "A7";
    study.studyDescription = "Th\xc3\xb6rax";
    study.referringPhysician = "Ref^Erin";
    study.studyDate = 2451911;
    study.studyTime = 123456;
    study.patientID = "P7";
    study.patientName = "Dvo\xc5\x99\xc3\xa1k^Anton";
    study.patientSex = "M";
    study.birthDate = 2440000;
    study.modality = "CT\\MR";
    study.status = "read";
    study.auxText0 = "extra";
    study.auxText1 = "more";
    study.sourceKey = {2, 4};
    study.auxKey = {3, 5};
    study.locked = true;
    study.offline = true;
    study.jobState = 4;
    study.job = new ProbeJob(alive);
    study.auxReal = 2.5;
    study.onDemand = true;
    study.encrypted = true;
    study.seriesFilter = {"1.2.840.7.2"};
    SERIES series = MakeSeries("1.2.840.7.2", 1);
    series.seriesDescription = "Axial";
    series.seriesNumber = 3;
    series.seriesDate = 2451912;
    series.seriesTime = 7;
    series.modality = "CT";
    series.imageCount = 40;
    INSTANCE& instance = series.instances[0];
    instance.sopClassUID = "1.2.840.10008.5.1.4.1.1.2";
    instance.auxValue0 = 1;
    instance.auxValue1 = 2;
    instance.auxValue2 = 3;
    instance.auxValue3 = 4;
    instance.auxWideText = L"wide";
    instance.auxFlag0 = true;
    instance.auxFlag1 = true;
    instance.auxText0 = "t0";
    instance.auxText1 = "t1";
    study.series = {MakeSeries("1.2.840.7.1", 2), series};
    return study;
}

void ExpectSameRecord(const STUDY& actual, const STUDY& expected)
{
    EXPECT_EQ(actual.auxValue0, expected.auxValue0);
    EXPECT_EQ(actual.auxValue1, expected.auxValue1);
    EXPECT_EQ(actual.studyInstanceUID, expected.studyInstanceUID);
    EXPECT_EQ(actual.studyID, expected.studyID);
    EXPECT_EQ(actual.accessionNumber, expected.accessionNumber);
    EXPECT_EQ(actual.studyDescription, expected.studyDescription);
    EXPECT_EQ(actual.referringPhysician, expected.referringPhysician);
    EXPECT_EQ(actual.studyDate, expected.studyDate);
    EXPECT_EQ(actual.studyTime, expected.studyTime);
    EXPECT_EQ(actual.patientID, expected.patientID);
    EXPECT_EQ(actual.patientName, expected.patientName);
    EXPECT_EQ(actual.patientSex, expected.patientSex);
    EXPECT_EQ(actual.birthDate, expected.birthDate);
    EXPECT_EQ(actual.modality, expected.modality);
    EXPECT_EQ(actual.status, expected.status);
    EXPECT_EQ(actual.auxText0, expected.auxText0);
    EXPECT_EQ(actual.auxText1, expected.auxText1);
    EXPECT_EQ(actual.sourceKey, expected.sourceKey);
    EXPECT_EQ(actual.auxKey, expected.auxKey);
    EXPECT_EQ(actual.locked, expected.locked);
    EXPECT_EQ(actual.offline, expected.offline);
    EXPECT_EQ(actual.jobState, expected.jobState);
    EXPECT_EQ(actual.job, expected.job);
    EXPECT_EQ(actual.auxReal, expected.auxReal);
    EXPECT_EQ(actual.onDemand, expected.onDemand);
    EXPECT_EQ(actual.encrypted, expected.encrypted);
    EXPECT_EQ(actual.seriesFilter, expected.seriesFilter);
    ASSERT_EQ(actual.series.size(), expected.series.size());
    for (std::size_t s = 0; s < expected.series.size(); ++s) {
        const SERIES& a = actual.series[s];
        const SERIES& e = expected.series[s];
        EXPECT_EQ(a.seriesInstanceUID, e.seriesInstanceUID);
        EXPECT_EQ(a.seriesDescription, e.seriesDescription);
        EXPECT_EQ(a.seriesNumber, e.seriesNumber);
        EXPECT_EQ(a.seriesDate, e.seriesDate);
        EXPECT_EQ(a.seriesTime, e.seriesTime);
        EXPECT_EQ(a.modality, e.modality);
        EXPECT_EQ(a.imageCount, e.imageCount);
        ASSERT_EQ(a.instances.size(), e.instances.size());
        for (std::size_t i = 0; i < e.instances.size(); ++i) {
            const INSTANCE& ai = a.instances[i];
            const INSTANCE& ei = e.instances[i];
            EXPECT_EQ(ai.sopInstanceUID, ei.sopInstanceUID);
            EXPECT_EQ(ai.sopClassUID, ei.sopClassUID);
            EXPECT_EQ(std::tie(ai.auxValue0, ai.auxValue1, ai.auxValue2, ai.auxValue3),
                      std::tie(ei.auxValue0, ei.auxValue1, ei.auxValue2, ei.auxValue3));
            EXPECT_EQ(ai.auxWideText, ei.auxWideText);
            EXPECT_EQ(ai.auxFlag0, ei.auxFlag0);
            EXPECT_EQ(ai.auxFlag1, ei.auxFlag1);
            EXPECT_EQ(ai.auxText0, ei.auxText0);
            EXPECT_EQ(ai.auxText1, ei.auxText1);
        }
    }
}

TEST(StudyRecord, EveryFieldTravelsWithACopyOrAMove)
{
    struct Case {
        const char* name;
        // Makes the target from the source; whether the source is left without its job.
        bool (*transfer)(STUDY& source, std::optional<STUDY>& target);
    };
    const Case cases[] = {
        {"copy construction",
         [](STUDY& source, std::optional<STUDY>& target) {
             target.emplace(source);
             return false;
         }},
        {"copy assignment over more series",
         [](STUDY& source, std::optional<STUDY>& target) {
             target.emplace(MakeStudy(4));
             *target = source;
             return false;
         }},
        {"copy assignment over fewer series",
         [](STUDY& source, std::optional<STUDY>& target) {
             target.emplace(MakeStudy(1));
             *target = source;
             return false;
         }},
        {"move construction",
         [](STUDY& source, std::optional<STUDY>& target) {
             target.emplace(std::move(source));
             return true;
         }},
        {"move assignment",
         [](STUDY& source, std::optional<STUDY>& target) {
             target.emplace(MakeStudy(3));
             *target = std::move(source);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> alive{0};
        {
            STUDY source = EveryFieldSet(alive);
            // Made again rather than copied, so that the copy under test is not its own oracle;
            // the job compared is the source's own.
            std::atomic<int> expectedJobAlive{0};
            STUDY expected = EveryFieldSet(expectedJobAlive);
            expected.job = source.job;
            std::optional<STUDY> target;
            const bool moved = c.transfer(source, target);
            ExpectSameRecord(*target, expected);
            EXPECT_EQ(expected.job->use_count(), moved ? 2 : 3) << "one count per record holding the job";
            if (moved) {
                // NOLINTBEGIN(bugprone-use-after-move)
                EXPECT_EQ(source.job, nullptr);
                EXPECT_TRUE(source.studyInstanceUID.empty() && source.patientName.empty() && source.auxText1.empty());
                EXPECT_TRUE(source.series.empty() && source.seriesFilter.empty());
                EXPECT_EQ(source.studyDate, 2451911) << "scalars are copied, not reset";
                // NOLINTEND(bugprone-use-after-move)
            }
        }
        EXPECT_EQ(alive, 0) << "the job goes with the last record";
    }
}
}
