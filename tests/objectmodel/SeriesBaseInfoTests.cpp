/*
 * Checks that series records and the shared table from series number to frame of reference number
 * stay in step while records are set, copied, assigned and destroyed. The table counts references
 * and is reached through static calls, so its state outlives a single record and is shared by the
 * tests, which therefore use UIDs of their own. Most table tests are written as lists of steps
 * that RunScenario carries out on numbered records. The remaining tests cover copying of the
 * values, assignment from two threads and the comparison of date records.
 */
#include "objectmodel/CompareDateTime.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "objectmodel/SeriesFrameOfReferenceMap.h"

#include "dicom/MappedUIDKey_C.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using odm::DateTimeRecord;
using odm::MappedUIDKey_C;
using odm::SeriesBaseInfo_C;

namespace {

// One step of a frame-of-reference scenario on numbered records.
struct Step {
    // The kind decides which of the fields below are read; the others keep their defaults.
    enum class Kind { SetSeries, SetFrame, Copy, Assign, Destroy, Expect };
    Kind kind;
    int record = 0;
    int other = 0;               // Copy: the source; Assign: the record assigned from
    // For the two setting kinds this must not be null, because RunScenario looks at its first
    // character; an empty string there clears the UID.
    const char* uid = nullptr;   // SetSeries/SetFrame: the UID; Expect: the series UID
    const char* frame = nullptr; // Expect: the frame of reference the map gives, null for none
};

// These builders fill the fields by position, so they depend on the order kind, record, other,
// uid, frame.
Step SetSeries(int record, const char* uid) { return {Step::Kind::SetSeries, record, 0, uid, nullptr}; }
Step SetFrame(int record, const char* uid) { return {Step::Kind::SetFrame, record, 0, uid, nullptr}; }
Step CopyOf(int record, int source) { return {Step::Kind::Copy, record, source, nullptr, nullptr}; }
Step AssignFrom(int record, int source) { return {Step::Kind::Assign, record, source, nullptr, nullptr}; }
Step Destroy(int record) { return {Step::Kind::Destroy, record, 0, nullptr, nullptr}; }
// Names no record: the table is asked directly, so a series can be checked after its last record
// is gone. A null frame stands for no entry.
Step Expect(const char* series, const char* frame) { return {Step::Kind::Expect, 0, 0, series, frame}; }

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// Runs a scenario with UIDs made unique to it. The keys held here keep every UID's mapped
// number fixed for the whole scenario, also after the records that used it are gone.
void RunScenario(const Scenario& scenario)
{
    SCOPED_TRACE(scenario.name);
    // The name is hashed to a number from 0 to 99999 that becomes one part of the UID. "s1" thus
    // stands for one series within a scenario and normally for another one in the next, so that
    // entries left by a failed scenario do not disturb the others.
    const std::string prefix = std::string("1.2.826.0.1.3680043.10.77.") + std::to_string(std::hash<std::string>{}(scenario.name) % 100000) + ".";
    std::map<std::string, std::unique_ptr<MappedUIDKey_C>> keys;
    // The first use of a name creates its key and later uses find it, so one name keeps one mapped
    // number. Without the check each call would replace the key.
    auto uidOf = [&](const char* name) {
        const std::string uid = prefix + name;
        if (!keys.count(uid))
            keys[uid] = std::make_unique<MappedUIDKey_C>(uid);
        return uid;
    };
    // Going through uidOf first makes sure the key exists, so at() cannot throw, even for a series
    // that an Expect step names before a record uses it.
    auto numberOf = [&](const char* name) { return keys.at(uidOf(name))->GetMappedNumber(); };

    // Declared after the keys and so destroyed before them: records still left at the end give up
    // their references while the mapped numbers are held.
    std::map<int, std::unique_ptr<SeriesBaseInfo_C>> records;
    // A record is created empty when a step first mentions it. The scenario that assigns from
    // record 2 without setting it relies on this to get a record without UIDs.
    auto recordOf = [&](int n) -> SeriesBaseInfo_C& {
        auto& record = records[n];
        if (!record)
            record = std::make_unique<SeriesBaseInfo_C>();
        return *record;
    };
    int stepNumber = 0;
    for (const Step& step : scenario.steps) {
        // Steps are counted from 0, so the number in a failure message is the index into the
        // scenario's list.
        SCOPED_TRACE("step " + std::to_string(stepNumber++));
        switch (step.kind) {
        case Step::Kind::SetSeries:
            // An empty name must reach the setter as an empty string; joined to the prefix it
            // would become a UID and clear nothing.
            recordOf(step.record).SetSeriesUID(*step.uid ? uidOf(step.uid) : std::string());
            break;
        case Step::Kind::SetFrame:
            recordOf(step.record).SetFrameOfReferenceUID(*step.uid ? uidOf(step.uid) : std::string());
            break;
        case Step::Kind::Copy:
            // Goes through the copy constructor, so a new record has to add a reference of its
            // own. The Assign step instead works on a record that may already hold one and must
            // give that up.
            records[step.record] = std::make_unique<SeriesBaseInfo_C>(recordOf(step.other));
            break;
        case Step::Kind::Assign:
            // Both numbers may be the same, in which case the record is assigned to itself as one
            // and the same object.
            recordOf(step.record).Assign(recordOf(step.other));
            break;
        case Step::Kind::Destroy:
            // Runs the record's destructor, which is where its reference has to be given back.
            records.erase(step.record);
            break;
        case Step::Kind::Expect:
            // Find gives 0 for a series without an entry, so a missing frame is compared with 0.
            EXPECT_EQ(SeriesFrameOfReferenceMap::Find(numberOf(step.uid)), step.frame ? numberOf(step.frame) : 0u)
                << "series " << step.uid;
            break;
        }
    }
}

}

TEST(SeriesFrameOfReferenceMap, EachRecordHoldsOneReferenceWhileBothNumbersAreValid)
{
    // A reference released too often shows up as an entry that vanishes early, one kept too long
    // as an entry that survives. In the scenario with two assignments s2 has one reference, then
    // two after the first assignment, one after the second and none once record 2 is destroyed; s3
    // goes from one to two, then to one and to none with record 1.
    const Scenario scenarios[] = {
        {"a copy adds a reference; the entry goes with the last copy",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), Expect("s1", "f1"), CopyOf(2, 1), Destroy(1), Expect("s1", "f1"),
          Destroy(2), Expect("s1", nullptr)}},
        {"two records of one series share the entry",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), SetSeries(2, "s1"), SetFrame(2, "f1"), Destroy(2), Expect("s1", "f1"),
          Destroy(1), Expect("s1", nullptr)}},
        {"a new frame of reference replaces the old one and keeps one reference",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), SetFrame(1, "f2"), Expect("s1", "f2"), Destroy(1), Expect("s1", nullptr)}},
        {"setting the same frame of reference again changes nothing",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), SetFrame(1, "f1"), Destroy(1), Expect("s1", nullptr)}},
        {"the frame of reference may come first; a new series UID moves the entry",
         {SetFrame(1, "f1"), Expect("s1", nullptr), SetSeries(1, "s1"), Expect("s1", "f1"), SetSeries(1, "s2"),
          Expect("s1", nullptr), Expect("s2", "f1"), Destroy(1), Expect("s2", nullptr)}},
        {"without a frame of reference nothing is entered",
         {SetSeries(1, "s1"), Expect("s1", nullptr), SetFrame(1, "f1"), Expect("s1", "f1"), SetFrame(1, ""),
          Expect("s1", nullptr), Destroy(1), Expect("s1", nullptr)}},
        {"clearing the series UID drops the entry",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), SetSeries(1, ""), Expect("s1", nullptr), Destroy(1)}},
        {"a record assigned twice and then destroyed leaves no entry",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), SetSeries(2, "s2"), SetFrame(2, "f2"), SetSeries(3, "s3"),
          SetFrame(3, "f3"), AssignFrom(1, 2), Expect("s1", nullptr), Expect("s2", "f2"), AssignFrom(1, 3),
          Destroy(2), Destroy(3), Expect("s2", nullptr), Expect("s3", "f3"), Destroy(1), Expect("s1", nullptr),
          Expect("s2", nullptr), Expect("s3", nullptr)}},
        {"a placeholder that adopts the same series keeps one reference",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), SetSeries(2, "s1"), SetFrame(2, "f1"), AssignFrom(1, 2),
          AssignFrom(1, 2), Destroy(2), Expect("s1", "f1"), Destroy(1), Expect("s1", nullptr)}},
        {"assigning a record without UIDs drops the reference",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), AssignFrom(1, 2), Expect("s1", nullptr), Destroy(1), Destroy(2)}},
        {"assigning a record to itself keeps its one reference",
         {SetSeries(1, "s1"), SetFrame(1, "f1"), AssignFrom(1, 1), Expect("s1", "f1"), Destroy(1), Expect("s1", nullptr)}},
    };
    for (const Scenario& scenario : scenarios)
        RunScenario(scenario);
}

TEST(SeriesFrameOfReferenceMap, InvalidNumbersAreNotEnteredAndUnknownSeriesAreIgnored)
{
    // The two keys live to the end of the test, so the numbers taken from them stay theirs while
    // the table is called directly.
    const MappedUIDKey_C series("1.2.826.0.1.3680043.10.77.9.1");
    const MappedUIDKey_C frame("1.2.826.0.1.3680043.10.77.9.2");
    const std::uint32_t s = series.GetMappedNumber();
    const std::uint32_t f = frame.GetMappedNumber();
    // 0 and 0xFFFFFFFF both count as no number, whether given as the series or as the frame of
    // reference. Neither call may leave an entry behind.
    for (const std::uint32_t invalid : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(invalid);
        SeriesFrameOfReferenceMap::Add(s, invalid);
        SeriesFrameOfReferenceMap::Add(invalid, f);
        EXPECT_EQ(SeriesFrameOfReferenceMap::Find(s), 0u);
        EXPECT_EQ(SeriesFrameOfReferenceMap::Find(invalid), 0u);
    }
    SeriesFrameOfReferenceMap::Release(s); // no count: nothing happens
    SeriesFrameOfReferenceMap::Add(s, f);
    // Entering the same pair twice counts to two, so the first release leaves the entry and the
    // second removes it.
    SeriesFrameOfReferenceMap::Add(s, f);
    SeriesFrameOfReferenceMap::Release(s);
    EXPECT_EQ(SeriesFrameOfReferenceMap::Find(s), f);
    SeriesFrameOfReferenceMap::Release(s);
    EXPECT_EQ(SeriesFrameOfReferenceMap::Find(s), 0u);
    // One release more than was added; the Add that follows must still bring the count to one.
    SeriesFrameOfReferenceMap::Release(s);
    SeriesFrameOfReferenceMap::Add(s, f);
    EXPECT_EQ(SeriesFrameOfReferenceMap::Find(s), f) << "a release without a count must not go below zero";
    SeriesFrameOfReferenceMap::Release(s);
    EXPECT_EQ(SeriesFrameOfReferenceMap::Find(s), 0u);
}

TEST(SeriesBaseInfo, StartsEmptyAndACopyCarriesEveryValue)
{
    // Unset values have fixed marks: -1 for the series number and the hour, 0 for the mapped
    // numbers, and empty text.
    const SeriesBaseInfo_C empty;
    EXPECT_EQ(empty.GetSeriesNumber(), -1);
    EXPECT_EQ(empty.GetSeriesDate(), DateTimeRecord{});
    EXPECT_EQ(empty.GetStudyTime().hour, -1);
    EXPECT_EQ(empty.GetUIDKey().GetMappedNumber(), 0u);
    EXPECT_EQ(empty.GetFrameOfReferenceKey().GetMappedNumber(), 0u);
    EXPECT_TRUE(empty.GetModality().empty());
    EXPECT_TRUE(empty.GetPatientName().empty());

    // Sets the time of day to zero and leaves weekday, day of year and daylight flag at their
    // defaults, so two records made from the same date compare equal.
    const auto date = [](int day, int month, int year) {
        DateTimeRecord r;
        r.second = r.minute = r.hour = 0;
        r.dayOfMonth = day;
        r.month = month;
        r.year = year;
        return r;
    };
    const auto time = [](int hour, int minute, int second) {
        // The record's fields begin with the second, so the arguments go in backwards: time(10,
        // 11, 12) stores 12, 11, 10.
        DateTimeRecord r{second, minute, hour, 0, 0, 0, 0, 0, 0};
        return r;
    };
    SeriesBaseInfo_C source;
    source.SetSeriesUID("1.2.826.0.1.3680043.10.77.8.1");
    source.SetFrameOfReferenceUID("1.2.826.0.1.3680043.10.77.8.2");
    source.SetCharacterSet("ISO_IR 100");
    source.SetStudyInstanceUID("1.2.826.0.1.3680043.10.77.8.3");
    source.SetModality("CT");
    source.SetSeriesNumber(3);
    source.SetSeriesDate(date(1, 2, 124));
    source.SetSeriesTime(time(10, 11, 12));
    source.SetPatientBirthDate(date(3, 4, 70));
    source.SetStudyDate(date(5, 6, 124));
    source.SetStudyTime(time(13, 14, 15));
    // Pairs each text setter with its getter through member pointers, so that one loop can fill
    // the fields and another can check them. A new text value needs one more row here.
    const std::vector<std::pair<void (SeriesBaseInfo_C::*)(const std::wstring&), std::wstring (SeriesBaseInfo_C::*)() const>> texts = {
        {&SeriesBaseInfo_C::SetSeriesDescription, &SeriesBaseInfo_C::GetSeriesDescription},
        {&SeriesBaseInfo_C::SetPatientName, &SeriesBaseInfo_C::GetPatientName},
        {&SeriesBaseInfo_C::SetPatientID, &SeriesBaseInfo_C::GetPatientID},
        {&SeriesBaseInfo_C::SetPatientSex, &SeriesBaseInfo_C::GetPatientSex},
        {&SeriesBaseInfo_C::SetStudyDescription, &SeriesBaseInfo_C::GetStudyDescription},
        {&SeriesBaseInfo_C::SetStudyID, &SeriesBaseInfo_C::GetStudyID},
        {&SeriesBaseInfo_C::SetAccessionNumber, &SeriesBaseInfo_C::GetAccessionNumber},
        {&SeriesBaseInfo_C::SetInstitutionName, &SeriesBaseInfo_C::GetInstitutionName},
        {&SeriesBaseInfo_C::SetInstitutionAddress, &SeriesBaseInfo_C::GetInstitutionAddress},
        {&SeriesBaseInfo_C::SetReferringPhysicianName, &SeriesBaseInfo_C::GetReferringPhysicianName},
        {&SeriesBaseInfo_C::SetPerformingPhysicianName, &SeriesBaseInfo_C::GetPerformingPhysicianName},
        {&SeriesBaseInfo_C::SetOperatorsName, &SeriesBaseInfo_C::GetOperatorsName},
        {&SeriesBaseInfo_C::SetPatientComments, &SeriesBaseInfo_C::GetPatientComments},
        {&SeriesBaseInfo_C::SetPatientAge, &SeriesBaseInfo_C::GetPatientAge},
        {&SeriesBaseInfo_C::SetAdmittingDiagnosesDescription, &SeriesBaseInfo_C::GetAdmittingDiagnosesDescription},
        {&SeriesBaseInfo_C::SetPatientPosition, &SeriesBaseInfo_C::GetPatientPosition},
    };
    // The index makes every text different, so a copy that mixes up two fields is noticed; the
    // accented letter checks that wide text passes unharmed.
    for (std::size_t i = 0; i < texts.size(); ++i)
        (source.*texts[i].first)(L"text \u00e9" + std::to_wstring(i));

    SeriesBaseInfo_C copy(source);
    // Starts out empty, so each value found in it later must have come through the assignment
    // operator, not the copy constructor.
    SeriesBaseInfo_C assigned;
    assigned = source;
    for (const SeriesBaseInfo_C* target : {&copy, &assigned}) {
        EXPECT_EQ(target->GetSeriesUID(), source.GetSeriesUID());
        EXPECT_EQ(target->GetUIDKey(), source.GetUIDKey());
        EXPECT_EQ(target->GetFrameOfReferenceUID(), source.GetFrameOfReferenceUID());
        EXPECT_EQ(target->GetFrameOfReferenceKey(), source.GetFrameOfReferenceKey());
        EXPECT_EQ(target->GetCharacterSet(), "ISO_IR 100");
        EXPECT_EQ(target->GetStudyInstanceUID(), source.GetStudyInstanceUID());
        EXPECT_EQ(target->GetModality(), "CT");
        EXPECT_EQ(target->GetSeriesNumber(), 3);
        EXPECT_EQ(target->GetSeriesDate(), date(1, 2, 124));
        EXPECT_EQ(target->GetSeriesTime(), time(10, 11, 12));
        EXPECT_EQ(target->GetPatientBirthDate(), date(3, 4, 70));
        EXPECT_EQ(target->GetStudyDate(), date(5, 6, 124));
        EXPECT_EQ(target->GetStudyTime(), time(13, 14, 15));
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ((target->*texts[i].second)(), L"text \u00e9" + std::to_wstring(i)) << "text " << i;
    }
}

TEST(SeriesBaseInfo, CrosswiseAssignmentsOnTwoThreadsDoNotDeadlock)
{
    // Two threads assign the same two records in opposite directions. If each call locked its own
    // target first and then its source, each thread could hold one lock and wait for the other's.
    SeriesBaseInfo_C a;
    SeriesBaseInfo_C b;
    a.SetSeriesUID("1.2.826.0.1.3680043.10.77.7.1");
    a.SetFrameOfReferenceUID("1.2.826.0.1.3680043.10.77.7.2");
    b.SetSeriesUID("1.2.826.0.1.3680043.10.77.7.3");
    b.SetFrameOfReferenceUID("1.2.826.0.1.3680043.10.77.7.4");
    const std::uint32_t seriesA = a.GetUIDKey().GetMappedNumber();
    // A copied key keeps the number of b's series mapped, even if both records end up naming the
    // series of a.
    const MappedUIDKey_C keepB = b.GetUIDKey();
    constexpr int kRounds = 2000;
    // The async policy forces a separate thread; a deferred call would run on the waiting thread
    // and the two loops would not overlap.
    auto first = std::async(std::launch::async, [&] {
        for (int i = 0; i < kRounds; ++i)
            a.Assign(b);
    });
    auto second = std::async(std::launch::async, [&] {
        for (int i = 0; i < kRounds; ++i)
            b.Assign(a);
    });
    // Both loops must have ended before the records are read below, since the checks look at a and
    // b without regard to the threads.
    ASSERT_EQ(first.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "deadlock";
    ASSERT_EQ(second.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "deadlock";
    // Both now name one of the two series; together they hold exactly two references on it.
    EXPECT_EQ(a.GetUIDKey(), b.GetUIDKey());
    const std::uint32_t series = a.GetUIDKey().GetMappedNumber();
    EXPECT_NE(SeriesFrameOfReferenceMap::Find(series), 0u);
    // Which series survives depends on thread timing, so the other one is picked here. Both
    // records have left it, and its entry must be gone after up to 4000 assignments.
    EXPECT_EQ(SeriesFrameOfReferenceMap::Find(series == seriesA ? keepB.GetMappedNumber() : seriesA), 0u);
    {
        // The third record adds a reference and gives it back when its series UID is cleared,
        // which must leave the two of a and b untouched.
        SeriesBaseInfo_C third(a);
        third.SetSeriesUID("");
    }
    b.SetSeriesUID("");
    EXPECT_NE(SeriesFrameOfReferenceMap::Find(series), 0u) << "a still holds its reference";
    // Gives back the last reference. An entry that remains would mean that the assignments had
    // counted one too many.
    a.SetSeriesUID("");
    EXPECT_EQ(SeriesFrameOfReferenceMap::Find(series), 0u);
}

TEST(CompareDateTime, ComparesYearDownToSecondAndIgnoresTheRest)
{
    // The fields are second 30, minute 20, hour 10, day 15, month 5 and year 124, followed by
    // weekday, day of year and daylight flag.
    const DateTimeRecord base{30, 20, 10, 15, 5, 124, 3, 135, 0};
    auto with = [&](int DateTimeRecord::* field, int value) {
        DateTimeRecord r = base;
        r.*field = value;
        return r;
    };
    // The result is the second record's value minus the first's in the most significant field that
    // differs, so it is positive when the second is later. Years 124 and 122 give -2 whatever the
    // months say, and an unknown year of -1 against 124 gives 124 - (-1) = 125. The size is the
    // difference in that field alone, not a length of time.
    struct Case {
        const char* name;
        DateTimeRecord a;
        DateTimeRecord b;
        int expected;
    };
    const Case cases[] = {
        {"equal", base, base, 0},
        {"later year", base, with(&DateTimeRecord::year, 125), 1},
        {"earlier year outweighs later month", with(&DateTimeRecord::month, 11), with(&DateTimeRecord::year, 122), -2},
        {"month", base, with(&DateTimeRecord::month, 8), 3},
        {"day", base, with(&DateTimeRecord::dayOfMonth, 1), -14},
        {"hour", with(&DateTimeRecord::hour, 0), base, 10},
        {"minute", base, with(&DateTimeRecord::minute, 21), 1},
        {"second", base, with(&DateTimeRecord::second, 0), -30},
        {"unknown year comes first", with(&DateTimeRecord::year, -1), base, 125},
        {"weekday ignored", base, with(&DateTimeRecord::weekday, 6), 0},
        {"day of year ignored", base, with(&DateTimeRecord::dayOfYear, 1), 0},
        {"daylight flag ignored", base, with(&DateTimeRecord::daylightSaving, 1), 0},
        {"unset records", DateTimeRecord{}, DateTimeRecord{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(odm::CompareDateTime(c.a, c.b), c.expected);
        // Swapping the arguments must turn the sign and nothing else, as a sort built on the
        // comparison needs.
        EXPECT_EQ(odm::CompareDateTime(c.b, c.a), -c.expected);
    }
}
