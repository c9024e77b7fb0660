// The texts of a study and the order of studies in the thumbnail palette. The date texts come
// from the core's formatter ("%x" under the C library's locale; the tests run under the C
// locale, where 1 January 2000 reads "01/01/00"), so the expected date piece is asked of it.
#include "StudyTestSupport.h"

#include "settings/CachedSetting.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/ThumbnailStudyOrder.h"
#include "tests/objectmodel/SigTemporaryConfig.h"

#include <algorithm>

using namespace studytest;

namespace {

// A Julian day number, so adding 1 gives the next calendar day; the order test below builds its
// dates that way.
constexpr std::int32_t kDay = 2451545;        // 1 January 2000
// Times count ten-thousandths of a second since midnight: 12:34:56 is 45296 seconds, times 10000
// gives 452960000.
constexpr std::int32_t kTime = 452960000;     // 12:34:56

std::wstring DateText(std::int32_t day)
{
    // The formatter gets the capacity in characters, not bytes, and the string is built from the
    // count it returns, so it does not depend on a terminator.
    wchar_t buffer[50] = {};
    const std::size_t written = DicomDateTime::FormatDateW(day, L"%x", std::size(buffer), buffer);
    return std::wstring(buffer, written);
}

}

TEST(StudyTexts, PatientDateTimeShowsWhatTheStudyHas)
{
    struct Case {
        const char* name;
        std::int32_t date;
        std::int32_t time;
        std::wstring expected;
    };
    // A value of -1 means unset. The opening and closing texts appear once there is a date or a
    // time; without both, the name stands alone.
    const Case cases[] = {
        {"neither date nor time", -1, -1, L"Doe^Jane"},
        {"date and time", kDay, kTime, L"Doe^Jane (" + DateText(kDay) + L" 12:34:56)"},
        {"date only", kDay, -1, L"Doe^Jane (" + DateText(kDay) + L")"},
        {"time only: the separator instead of a blank", -1, kTime, L"Doe^Jane ( / 12:34:56)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyPtr study = Study_C::Create(MakeRecord(kRoot + "30", "Doe^Jane", "P1", c.date, c.time), false);
        // The three texts are the opening, the separator and the closing. The separator shows up
        // just in the case with a time and no date; a date and its time are joined by a blank.
        EXPECT_EQ(Study_C::FormatPatientDateTime(study.get(), L" (", L" / ", L")"), c.expected);
    }
    // A null study is accepted and gives an empty text, without the opening or closing.
    EXPECT_EQ(Study_C::FormatPatientDateTime(nullptr, L" (", L" ", L")"), L"");
}

TEST(StudyTexts, DescriptionJoinsNameIdDateAndTime)
{
    struct Case {
        const char* name;
        std::string patientID;
        std::int32_t date;
        std::int32_t time;
        std::wstring expected;
    };
    // The first case has a time but no date, and the time is dropped. FormatPatientDateTime
    // differs here, as it shows a time on its own.
    const Case cases[] = {
        {"no ID, no date", "", -1, kTime, L"Doe^Jane"},
        {"ID and date, no time", "P7", kDay, -1, L"Doe^Jane, P7, " + DateText(kDay)},
        {"everything", "P7", kDay, kTime, L"Doe^Jane, P7, " + DateText(kDay) + L" 12:34:56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyPtr study = Study_C::Create(MakeRecord(kRoot + "31", "Doe^Jane", c.patientID, c.date, c.time), false);
        EXPECT_EQ(Study_C::FormatDescription(*study), c.expected);
    }
    // With a series, the series' copy of the attributes.
    StudyCloser closer;
    const StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "31", "Doe^Jane", "P7", kDay, kTime), false));
    const SeriesPtr series = SampleStore::MakeSeries(study, kRoot + "31.1");
    series->SetPatientName(L"Roe^Rick");
    // The series now has a name, an empty ID and no date set by the test. The expected text is the
    // name alone, so the study's P7 and its date must not fill the gaps.
    series->SetPatientID(L"");
    EXPECT_EQ(Study_C::FormatDescription(*study, series), L"Roe^Rick");
}

TEST(StudyTexts, TitleTextJoinsWhatTheStudyHas)
{
    struct Case {
        const char* name;
        std::string patientName;
        std::string patientID;
        std::string description;
        std::int32_t date;
        std::int32_t time;
        std::wstring expected;
    };
    // A comma goes only between parts that are present, and the date with its time counts as one
    // part, joined by a blank. In the UTF-8 case the hex escapes end where they should because the
    // letters after them, l and r, are not hex digits.
    const Case cases[] = {
        {"everything", "Doe^Jane", "P7", "CT Chest", kDay, kTime,
         L"Doe^Jane, P7, CT Chest, " + DateText(kDay) + L" 12:34:56"},
        {"no description, no time", "Doe^Jane", "P7", "", kDay, -1, L"Doe^Jane, P7, " + DateText(kDay)},
        {"a time without a date is left out", "Doe^Jane", "", "Knee", -1, kTime, L"Doe^Jane, Knee"},
        {"the description alone", "", "", "Knee", -1, -1, L"Knee"},
        {"the date alone, with no leading comma", "", "", "", kDay, kTime, DateText(kDay) + L" 12:34:56"},
        {"nothing", "", "", "", -1, -1, L""},
        {"texts from UTF-8", "M\xc3\xbcller^J\xc3\xb6rg", "", "", -1, -1, L"M\u00fcller^J\u00f6rg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STUDY record = MakeRecord(kRoot + "34", c.patientName, c.patientID, c.date, c.time);
        // MakeRecord has no parameter for the description, so it is filled in before the study is
        // created from the record.
        record.studyDescription = c.description;
        const StudyPtr study = Study_C::Create(record, false);
        EXPECT_EQ(study->GetTitleText(), c.expected);
    }
}

TEST(StudyTexts, StudiesWithoutDateCompareEqualWhateverTheirTime)
{
    struct Case {
        const char* name;
        std::int32_t dateA, timeA, dateB, timeB;
        std::int32_t expected;
    };
    // The date is compared first, and a missing one counts as earliest. The time matters only
    // between two studies of the same day, where a missing time is again the earliest: 10000, one
    // second after midnight, beats -1.
    const Case cases[] = {
        {"no dates, different times", -1, kTime, -1, 0, 0},
        {"a dated study is later than an undated one", kDay, -1, -1, kTime, 1},
        {"same day, earlier time", kDay, 0, kDay, kTime, -1},
        {"same day, a time beats none", kDay, 10000, kDay, -1, 1},
        {"equal", kDay, kTime, kDay, kTime, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyPtr a = Study_C::Create(MakeRecord(kRoot + "32.1", "A", "P", c.dateA, c.timeA), false);
        const StudyPtr b = Study_C::Create(MakeRecord(kRoot + "32.2", "B", "P", c.dateB, c.timeB), false);
        EXPECT_EQ(a->CompareDateTime(*b), c.expected);
        // Swapping the two studies must flip the sign; a sort built on a comparison without this
        // property would give unpredictable orders.
        EXPECT_EQ(b->CompareDateTime(*a), -c.expected);
    }
}

// Four studies, opened in this order: 1 (ID B, "anna", day 1 10:00), 2 (ID A, "Bert", day 0),
// 3 (ID B, "carl", day 1 10:00), 4 (ID B, "dora", day 3). Orders worked by hand.
TEST(StudyTexts, ThumbnailOrderFollowsTheThreeSettings)
{
    // Comes before the first settings write, so that the values set below go to the temporary
    // folder.
    qvtest::UseTemporaryConfigFolder();
    // The time 360000000 is 36000 seconds, or 10:00. Studies 1 and 3 share day, time and patient
    // ID, so the name has to separate them.
    const std::vector<StudyPtr> studies = {
        Study_C::Create(MakeRecord(kRoot + "33.1", "anna", "B", kDay + 1, 360000000), false),
        Study_C::Create(MakeRecord(kRoot + "33.2", "Bert", "A", kDay, -1), false),
        Study_C::Create(MakeRecord(kRoot + "33.3", "carl", "B", kDay + 1, 360000000), false),
        Study_C::Create(MakeRecord(kRoot + "33.4", "dora", "B", kDay + 3, -1), false),
    };
    struct Case {
        bool group;
        bool byDate;
        bool reverse;
        std::vector<int> expected; // study numbers 1 to 4
    };
    // Each row with reverse set is the exact mirror of the row before it, including the groups and
    // the ties: 2, 4, 1, 3 becomes 3, 1, 4, 2. With grouping, ID A (study 2) comes before ID B,
    // and the other settings order the studies inside B. Without the date, "anna" precedes "Bert",
    // which a plain comparison of character codes would turn round.
    const Case cases[] = {
        {false, true, false, {4, 1, 3, 2}},  // the defaults: newest first, equal ones by name
        {false, true, true, {2, 3, 1, 4}},
        {false, false, false, {1, 2, 3, 4}},
        {false, false, true, {4, 3, 2, 1}},
        {true, true, false, {2, 4, 1, 3}},
        {true, true, true, {3, 1, 4, 2}},
        {true, false, false, {2, 1, 3, 4}},
        {true, false, true, {4, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", by date " << c.byDate << ", reverse " << c.reverse);
        ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(c.group));
        ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(c.byDate));
        ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(c.reverse));
        // The settings are read through a cache, so it is dropped after the writes; otherwise the
        // sort could still use the previous case's values.
        Settings::ResetCache();
        // A stable sort keeps the input order of elements that compare equal. Sorting from both
        // directions therefore exposes a tie the order leaves open, because the two results would
        // differ.
        for (const auto& start : {studies, std::vector<StudyPtr>(studies.rbegin(), studies.rend())}) {
            std::vector<StudyPtr> sorted = start;
            std::stable_sort(sorted.begin(), sorted.end(), ThumbnailStudyOrder::Less);
            std::vector<int> got;
            // Turns the position in the opening order back into the study number, which starts at
            // 1.
            for (const StudyPtr& study : sorted)
                got.push_back(static_cast<int>(std::find(studies.begin(), studies.end(), study) - studies.begin()) + 1);
            EXPECT_EQ(got, c.expected);
        }
    }
    // A study must not come before itself, which the standard sort algorithms require of their
    // comparison. This uses the form bound to one study instead of the static Less.
    EXPECT_FALSE(ThumbnailStudyOrder(studies[0])(studies[0]));
    // Settings outlive this test, so the values of the first case, the defaults, are put back and
    // the cache is dropped once more.
    ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(false));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(true));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(false));
    Settings::ResetCache();
}
