// The containers a study holds for the subsystems built after it, as their stand-ins answer
// before those subsystems register: the structures container's modified flag; and the order of
// reports by date and time.
#include "LoaderTestSupport.h"
#include "StudyTestSupport.h"

#include "studies/StudyContainers.h"

#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace studytest;

namespace {

TEST(StudyContainers, TheStructuresContainerKeepsItsModifiedFlagAgainstWritersOnTwoThreads)
{
    GlobalStateGuard state;
    StudyCloser closer;
    const StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "90"), false));
    IStructuresContainer& structures = study->GetStructures();
    EXPECT_FALSE(structures.IsModified()) << "a new study's structures are unmodified";

    // Contour acceptance on the interface thread and a region tool's worker mark the same
    // container at once; each read sees a whole flag and the last writes stand.
    constexpr int kWrites = 2000;
    std::latch start(2);
    std::vector<std::thread> writers;
    for (const bool value : {true, false}) {
        writers.emplace_back([&, value] {
            start.arrive_and_wait();
            for (int i = 0; i < kWrites; ++i) {
                structures.SetModified(value);
                structures.IsModified();
            }
            structures.SetModified(true);
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_TRUE(structures.IsModified());
    structures.SetModified(false);
    EXPECT_FALSE(study->GetStructures().IsModified()) << "the study hands out the one container";
}

// A report of the given DICOM date and time texts over an object of the given SOP Instance UID
// (none when empty).
class DatedReport final : public IReport {
public:
    DatedReport(const std::string& uid, std::string date, std::string time)
        : m_object(uid.empty() ? nullptr
                               : utility::intrusive_ptr<LocalStudies::IDicomObject>(
                                     new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Loaded))),
          m_date(std::move(date)),
          m_time(std::move(time))
    {
    }
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    utility::intrusive_ptr<Study_C> GetStudy() override { return nullptr; }
    std::string GetDate() const override { return m_date; }
    std::string GetTime() const override { return m_time; }

private:
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    std::string m_date;
    std::string m_time;
};

utility::intrusive_ptr<IReport> DatedReportOf(const std::string& uid, const std::string& date, const std::string& time)
{
    return utility::intrusive_ptr<IReport>(new DatedReport(uid, date, time));
}

TEST(ReportOrder, TheLaterReportComesFirstAndOneMomentGoesByUid)
{
    struct Case {
        const char* what;
        utility::intrusive_ptr<IReport> a;
        utility::intrusive_ptr<IReport> b;
        bool aFirst;
    };
    const Case cases[] = {
        {"a day later", DatedReportOf("1.2.9", "20240102", "080000"), DatedReportOf("1.2.1", "20240101", "235959"),
         true},
        {"a second earlier", DatedReportOf("1.2.1", "20240101", "101459"), DatedReportOf("1.2.9", "20240101", "101500"),
         false},
        // An invalid time is 0.00001 s into the day: later than midnight although that is far
        // below the resolution of a day and its seconds added up.
        {"an invalid time is just after midnight", DatedReportOf("1.2.9", "20240101", "noon"),
         DatedReportOf("1.2.1", "20240101", "000000"), true},
        {"the same moment, smaller UID", DatedReportOf("1.2.10", "20240101", "101500"),
         DatedReportOf("1.2.9", "20240101", "101500"), true},
        {"the same moment, larger UID", DatedReportOf("1.2.9", "20240101", "101500"),
         DatedReportOf("1.2.10", "20240101", "101500"), false},
        {"an invalid date goes after a dated report", DatedReportOf("1.2.1", "2024-01-01", "101500"),
         DatedReportOf("1.2.9", "19000101", ""), false},
        {"two invalid dates, by UID", DatedReportOf("1.2.1", "", "101500"), DatedReportOf("1.2.2", "", "235959"), true},
        {"no object has the empty UID", DatedReportOf("", "20240101", "101500"),
         DatedReportOf("1.2.1", "20240101", "101500"), true},
        {"the same report's equal", DatedReportOf("1.2.1", "20240101", "101500"),
         DatedReportOf("1.2.1", "20240101", "101500"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IReport::LessByDateTime(c.a, c.b), c.aFirst);
        EXPECT_FALSE(IReport::LessByDateTime(c.a, c.b) && IReport::LessByDateTime(c.b, c.a)) << "asymmetric";
    }
    EXPECT_FALSE(IReport::LessByDateTime(nullptr, DatedReportOf("1.2.1", "20240101", "101500")));
    EXPECT_FALSE(IReport::LessByDateTime(DatedReportOf("1.2.1", "20240101", "101500"), nullptr));
}
}
