// The loading order of requested studies: which records and studies belong to one patient, how
// they compare, and where grouped insertion puts a new element.
#include "studies/StudyLoadOrder.h"

#include "dicom/STUDY.h"
#include "studies/Study_C.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

// Record and study comparisons are checked in both argument orders, and grouped insertion is
// checked through the final list, with no loader running. Patient() fills in the name, ID, sex and
// birth date alike, so two of its records belong to one patient until a test changes one of those
// fields. A result of 1 puts the first argument ahead, -1 puts it behind, and 0 means either the
// same record or two that are not comparable.
STUDY Patient(const std::string& uid, std::int32_t date, std::int32_t time)
{
    STUDY record = studytest::MakeRecord(uid, "Doe^Jane", "P1", date, time);
    record.patientSex = "F";
    record.birthDate = 2440000;
    return record;
}

TEST(StudyLoadOrder, RecordsCompareOnlyWithinOnePatient)
{
    struct Case {
        const char* name;
        STUDY a;
        STUDY b;
        std::int32_t expected;
    };
    // Each altered record is dated 100 and is compared with one dated 101. The dates alone would
    // give 1, so the expected 0 shows that the patient check decides first.
    STUDY noSex = Patient("1.2", 100, 0);
    noSex.patientSex.clear();
    STUDY noBirth = Patient("1.2", 100, 0);
    noBirth.birthDate = -1;
    STUDY otherId = Patient("1.2", 100, 0);
    otherId.patientID = "P2";
    const std::vector<Case> cases{
        {"later day first", Patient("1.1", 101, 0), Patient("1.2", 100, 0), 1},
        {"earlier time after", Patient("1.1", 100, 10000), Patient("1.2", 100, 20000), -1},
        {"no time is the end of the day", Patient("1.1", 100, -1), Patient("1.2", 100, 863990000), 1},
        {"no date is before every date", Patient("1.1", -1, -1), Patient("1.2", 0, 0), -1},
        {"equal times by UID", Patient("1.3", 100, 5), Patient("1.2", 100, 5), 1},
        {"the same record", Patient("1.2", 100, 5), Patient("1.2", 100, 5), 0},
        {"no sex", Patient("1.1", 101, 0), noSex, 0},
        {"no birth date", Patient("1.1", 101, 0), noBirth, 0},
        {"another patient", Patient("1.1", 101, 0), otherId, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompareStudyRecords(c.a, c.b), c.expected);
        EXPECT_EQ(CompareStudyRecords(c.b, c.a), -c.expected);
    }
}

TEST(StudyLoadOrder, OpenStudiesOfOnePatientLoadTheLaterFirst)
{
    const auto earlier = Study_C::Create(Patient("1.2.1", 100, 0), false);
    const auto later = Study_C::Create(Patient("1.2.2", 101, 0), false);
    STUDY otherRecord = Patient("1.2.3", 102, 0);
    // The birth date differs by one while name, ID and sex agree. That is enough to make the
    // result 0, although this study has the latest date of the three.
    otherRecord.birthDate = 2440001;
    const auto other = Study_C::Create(otherRecord, false);
    EXPECT_EQ(CompareStudiesForLoading(later, earlier), 1);
    EXPECT_EQ(CompareStudiesForLoading(earlier, later), -1);
    EXPECT_EQ(CompareStudiesForLoading(other, earlier), 0);
    EXPECT_EQ(CompareStudiesForLoading(earlier, earlier), 0);
}

TEST(StudyLoadOrder, GroupedInsertionKeepsGroupsTogetherAndOthersInArrivalOrder)
{
    // Elements are (group, value); within a group the greater value goes first, other groups
    // never compare.
    using Element = std::pair<char, int>;
    const auto compare = [](const Element& x, const Element& e) {
        if (x.first != e.first)
            return 0;
        return x.second > e.second ? 1 : x.second < e.second ? -1 : 0;
    };
    std::list<Element> list;
    // The a's arrive as 1, 3, 2: 3 goes ahead of 1, but 2 lands behind 1, so a group is not fully
    // sorted. 9 goes ahead of 5 in the same way, and c stays last because nothing compares with
    // it.
    for (const Element& element : std::vector<Element>{{'a', 1}, {'b', 5}, {'a', 3}, {'a', 2}, {'c', 0}, {'b', 9}})
        InsertGrouped(list, element, compare);
    EXPECT_EQ(std::vector<Element>(list.begin(), list.end()),
              (std::vector<Element>{{'a', 3}, {'a', 1}, {'a', 2}, {'b', 9}, {'b', 5}, {'c', 0}}));
}

}
