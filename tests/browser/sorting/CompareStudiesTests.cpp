// The order of two studies under a signed column kind: the first kind's own comparison, the
// fixed chains that equal studies fall back on, the records' places when nothing else decides,
// and the order of a study's related studies.
#include "browser/list/StudyTexts.h"
#include "core/dicomtext/TextFolding.h"
#include "dicom/Utf8Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace comparestudiestest {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

const browser::ReadingStateTexts kNoTexts;

// Two records that differ only in the field of `kind`, the first going before the second.
struct KindCase {
    int kind;
    void (*set)(STUDY& before, STUDY& after);
    const char* why;
};

const KindCase kKindCases[] = {
    {browser::kPatientIdColumn, [](STUDY& a, STUDY& b) { a.patientID = "ab1", b.patientID = "AB2"; }, "ASCII case"},
    {browser::kPatientNameColumn, [](STUDY& a, STUDY& b) { a.patientName = "adam", b.patientName = "Bert"; },
     "letter case"},
    {browser::kSexColumn, [](STUDY& a, STUDY& b) { a.patientSex = "f", b.patientSex = "M"; }, "ASCII case"},
    {browser::kBirthDateColumn, [](STUDY& a, STUDY& b) { a.birthDate = 2430000, b.birthDate = 2430001; }, "days"},
    {browser::kStudyDateColumn, [](STUDY& a, STUDY& b) { a.studyDate = -1, b.studyDate = 2451545; }, "undated first"},
    {browser::kStudyTimeColumn, [](STUDY& a, STUDY& b) { a.studyTime = -1, b.studyTime = 0; }, "no time first"},
    {browser::kStudyIdColumn, [](STUDY& a, STUDY& b) { a.studyID = "s1", b.studyID = "S2"; }, "ASCII case"},
    {browser::kModalitiesColumn, [](STUDY& a, STUDY& b) { a.modality = "CT\\US", b.modality = "MR\\CT"; },
     "stored values, not their sorted texts (CT,US after CT,MR)"},
    {browser::kDescriptionColumn, [](STUDY& a, STUDY& b) { a.studyDescription = "alpha", b.studyDescription = "Beta"; },
     "letter case"},
    {browser::kAccessionNumberColumn, [](STUDY& a, STUDY& b) { a.accessionNumber = "a1", b.accessionNumber = "A2"; },
     "letter case"},
    {browser::kReferringPhysicianColumn,
     [](STUDY& a, STUDY& b) { a.referringPhysician = "cohen", b.referringPhysician = "Dale"; }, "letter case"},
    {browser::kStudyUidColumn, [](STUDY& a, STUDY& b) { a.studyInstanceUID = "1.2.A", b.studyInstanceUID = "1.2.a"; },
     "case-sensitive"},
    {browser::kReadingStateColumn, [](STUDY& a, STUDY& b) { a.status = "seen", b.status = "new"; },
     "shown texts: Alpha before new"},
    {browser::kAdditionalTextColumn, [](STUDY& a, STUDY& b) { a.auxText0 = "x1", b.auxText0 = "X2"; }, "ASCII case"},
};

TEST(CompareStudies, TheFirstKindOrdersByItsOwnFieldInTheKeysDirection)
{
    const browser::ReadingStateTexts texts{{"seen", L"Alpha"}};
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(std::to_string(c.kind) + ": " + c.why);
        STUDY before;
        STUDY after;
        c.set(before, after);
        // Every later kind of the chain would order them the other way.
        if (c.kind != browser::kPatientNameColumn)
            before.patientName = "z";
        if (c.kind != browser::kStudyUidColumn)
            before.studyInstanceUID = "9";
        if (c.kind != browser::kStudyDateColumn)
            before.studyDate = 2460000;
        EXPECT_LT(CompareStudies(before, after, c.kind, texts), 0);
        EXPECT_GT(CompareStudies(after, before, c.kind, texts), 0);
        EXPECT_GT(CompareStudies(before, after, -c.kind, texts), 0);
        EXPECT_LT(CompareStudies(after, before, -c.kind, texts), 0);
    }
}

// The two ways of folding: every letter for names and descriptions, ASCII letters only for IDs.
TEST(CompareStudies, NamesFoldEveryLetterWhileIdsFoldAsciiOnly)
{
    STUDY upper;
    upper.patientName = "Émile";
    upper.patientID = "Émile";
    upper.studyDate = 2;
    STUDY lower;
    lower.patientName = "émile";
    lower.patientID = "émile";
    lower.studyDate = 1;
    // Equal names: the study date decides.
    EXPECT_GT(CompareStudies(upper, lower, browser::kPatientNameColumn, kNoTexts), 0);
    // É (U+00C9) before é (U+00E9).
    EXPECT_LT(CompareStudies(upper, lower, browser::kPatientIdColumn, kNoTexts), 0);
    // IDs equal but for the case of ASCII letters are equal: then the name, then the date.
    upper.patientID = "ÉMILE";
    lower.patientID = "Émile";
    EXPECT_GT(CompareStudies(upper, lower, browser::kPatientIdColumn, kNoTexts), 0);
}

// Names compare as their decoded texts lower-cased whole would, whatever part of them is ASCII;
// equal names leave the order to the study date.
TEST(CompareStudies, NamesCompareAsTheirWholeLowerCasedTexts)
{
    struct Case {
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {"Novák^Jan", "NOVÁK^JAN"}, {"Nová", "Novák"}, {"Novák", "Nováka"}, {"Ab\xC3", "ab"},
        {"Ab\xC3", "AB\xC3"},       {"\u212Aa", "kb"}, {"\u0130x", "iy"},   {"zeta", "Émile"},
        {"Öberg", "oberg"},         {"abc", "ABC"},    {"", "a"},           {"a\xFF", "A\xFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        STUDY x;
        x.patientName = c.x;
        x.studyDate = 2;
        STUDY y;
        y.patientName = c.y;
        y.studyDate = 1;
        std::wstring wideX;
        std::wstring wideY;
        Utf8ToWide(c.x, std::strlen(c.x), wideX);
        Utf8ToWide(c.y, std::strlen(c.y), wideY);
        const int byName = TextFolding::LowerCase(wideX).compare(TextFolding::LowerCase(wideY));
        const int expected = byName != 0 ? Sign(byName) : 1; // equal names: the later date after
        EXPECT_EQ(Sign(CompareStudies(x, y, browser::kPatientNameColumn, kNoTexts)), expected);
        EXPECT_EQ(Sign(CompareStudies(y, x, browser::kPatientNameColumn, kNoTexts)), -expected);
    }
}

// Every pair of ASCII characters, as names (the program's lower case) and as IDs (A to Z folded).
TEST(CompareStudies, AsciiCharactersFoldAsTheTableAndTheAsciiRuleSay)
{
    std::size_t faults = 0;
    for (int first = 1; first < 0x80; ++first) {
        for (int second = 1; second < 0x80; ++second) {
            STUDY x;
            x.patientName = x.patientID = std::string(1, static_cast<char>(first));
            x.studyDate = 2;
            STUDY y;
            y.patientName = y.patientID = std::string(1, static_cast<char>(second));
            y.studyDate = 1;
            const std::wstring lowerX = TextFolding::LowerCase(std::wstring(1, static_cast<wchar_t>(first)));
            const std::wstring lowerY = TextFolding::LowerCase(std::wstring(1, static_cast<wchar_t>(second)));
            const int byName = lowerX.compare(lowerY);
            const auto fold = [](int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
            const int byId = fold(first) - fold(second);
            if (Sign(CompareStudies(x, y, browser::kPatientNameColumn, kNoTexts)) != (byName != 0 ? Sign(byName) : 1))
                ++faults;
            if (Sign(CompareStudies(x, y, browser::kPatientIdColumn, kNoTexts)) != (byId != 0 ? Sign(byId) : 1))
                ++faults;
        }
    }
    EXPECT_EQ(faults, 0u);
}

struct Fields {
    const char* id;
    const char* name;
    int date;
    int time;
    const char* uid;
};

STUDY Record(const Fields& f)
{
    STUDY record;
    record.patientID = f.id;
    record.patientName = f.name;
    record.studyDate = f.date;
    record.studyTime = f.time;
    record.studyInstanceUID = f.uid;
    return record;
}

TEST(CompareStudies, EqualStudiesFallBackOnTheChainOfTheFirstKind)
{
    struct Case {
        int key;
        Fields x;
        Fields y;
        int sign;
        const char* why;
    };
    const Case cases[] = {
        // Patient ID: then name, date, time, UID.
        {1, {"7", "a", 2, 2, "2"}, {"7", "b", 1, 1, "1"}, -1, "name before date"},
        {-1, {"7", "a", 2, 2, "2"}, {"7", "b", 1, 1, "1"}, 1, "name, descending"},
        {1, {"7", "a", 1, 2, "2"}, {"7", "A", 2, 1, "1"}, -1, "date before time"},
        {1, {"7", "a", 1, 1, "2"}, {"7", "a", 1, 2, "1"}, -1, "time before UID"},
        {-1, {"7", "a", 1, 1, "1"}, {"7", "a", 1, 1, "2"}, 1, "UID last, descending"},
        // Patient name: then date, time, UID.
        {2, {"2", "Ann", 1, 2, "2"}, {"1", "ann", 2, 1, "1"}, -1, "date before time"},
        {2, {"2", "Ann", 1, 1, "2"}, {"1", "ann", 1, 2, "1"}, -1, "time before UID"},
        {-2, {"2", "Ann", 1, 1, "1"}, {"1", "ann", 1, 1, "2"}, 1, "UID, descending"},
        // Study date: then time, name, UID.
        {5, {"2", "b", 4, 1, "2"}, {"1", "a", 4, 2, "1"}, -1, "time before name"},
        {5, {"2", "a", 4, 1, "2"}, {"1", "b", 4, 1, "1"}, -1, "name before UID"},
        {-5, {"2", "a", 4, 1, "1"}, {"1", "a", 4, 1, "2"}, 1, "UID, descending"},
        // Study time: then name, date, UID.
        {6, {"2", "a", 2, 3, "2"}, {"1", "b", 1, 3, "1"}, -1, "name before date"},
        {6, {"2", "a", 1, 3, "2"}, {"1", "a", 2, 3, "1"}, -1, "date before UID"},
        {-6, {"2", "a", 1, 3, "1"}, {"1", "a", 1, 3, "2"}, 1, "UID, descending"},
        // Study UID: case-sensitive, then name, date, time.
        {12, {"2", "b", 2, 2, "1.2.A"}, {"1", "a", 1, 1, "1.2.a"}, -1, "A before a"},
        {12, {"2", "a", 2, 2, "1.2"}, {"1", "b", 1, 1, "1.2"}, -1, "name before date"},
        {12, {"2", "a", 1, 2, "1.2"}, {"1", "a", 2, 1, "1.2"}, -1, "date before time"},
        {-12, {"2", "a", 1, 1, "1.2"}, {"1", "a", 1, 2, "1.2"}, 1, "time, descending"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + ": " + c.why);
        const STUDY x = Record(c.x);
        const STUDY y = Record(c.y);
        EXPECT_EQ(Sign(CompareStudies(x, y, c.key, kNoTexts)), c.sign);
        EXPECT_EQ(Sign(CompareStudies(y, x, c.key, kNoTexts)), -c.sign);
    }
}

TEST(CompareStudies, EveryOtherKindFallsBackOnNameDateTimeAndUid)
{
    const int kinds[] = {3, 4, 7, 8, 9, 10, 11, 13, 14};
    for (const int kind : kinds) {
        SCOPED_TRACE(kind);
        // Equal in the kind's field; the name decides, then the date, then the time, then the UID.
        EXPECT_LT(CompareStudies(Record({"2", "a", 2, 2, "2"}), Record({"1", "b", 1, 1, "1"}), kind, kNoTexts), 0);
        EXPECT_GT(CompareStudies(Record({"2", "a", 1, 2, "2"}), Record({"1", "a", 2, 1, "1"}), -kind, kNoTexts), 0);
        EXPECT_LT(CompareStudies(Record({"2", "a", 1, 1, "2"}), Record({"1", "a", 1, 2, "1"}), kind, kNoTexts), 0);
        EXPECT_GT(CompareStudies(Record({"2", "a", 1, 1, "1"}), Record({"1", "a", 1, 1, "2"}), -kind, kNoTexts), 0);
    }
}

// Kinds without a comparison, and equal studies at the end of every chain, keep the order of their
// records in memory: lower addresses first for a positive key, higher ones otherwise.
TEST(CompareStudies, KindsWithoutAComparisonOrderByTheRecordsPlaces)
{
    std::vector<STUDY> records(6);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].patientName = i % 2 == 0 ? "a" : "b"; // ignored by these kinds
        records[i].studyInstanceUID = std::to_string(9 - i);
    }
    struct Case {
        int key;
        bool lowerFirst;
    };
    const Case cases[] = {{0, false}, {15, true},   {-15, false},    {16, true},
                          {99, true}, {-99, false}, {INT_MAX, true}, {INT_MIN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<const STUDY*> order;
        order.reserve(records.size());
        for (const STUDY& record : records)
            order.push_back(&record);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        std::sort(order.begin(), order.end(),
                  [&c](const STUDY* x, const STUDY* y) { return CompareStudies(*x, *y, c.key, kNoTexts) < 0; });
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], &records[c.lowerFirst ? i : records.size() - 1 - i]) << i;
        EXPECT_EQ(CompareStudies(records[2], records[2], c.key, kNoTexts), 0);
    }

    // Equal in every kind of the chain: the places decide in the key's direction.
    records[2] = records[0];
    const STUDY& first = records[0];
    const STUDY& copy = records[2];
    EXPECT_LT(CompareStudies(first, copy, browser::kPatientNameColumn, kNoTexts), 0);
    EXPECT_GT(CompareStudies(first, copy, -browser::kPatientNameColumn, kNoTexts), 0);
    EXPECT_LT(CompareStudies(first, copy, browser::kPatientIdColumn, kNoTexts), 0);
    EXPECT_EQ(CompareStudies(first, first, browser::kPatientNameColumn, kNoTexts), 0);
}

TEST(CompareRelatedStudies, NewestFirstThenLatestTimeWithUndatedLast)
{
    struct Case {
        Fields x;
        Fields y;
        bool xFirst;
        const char* why;
    };
    const Case cases[] = {
        {{"1", "a", 2451546, 1, "1"}, {"1", "a", 2451545, 2, "2"}, true, "the later day first"},
        {{"1", "a", 2451545, 500, "1"}, {"1", "a", 2451545, 400, "2"}, true, "the same day: the later time first"},
        {{"1", "a", 2451545, -1, "1"}, {"1", "a", -1, 900, "2"}, true, "undated last"},
        {{"1", "a", 2451545, 1, "1"}, {"1", "b", 2451545, 1, "2"}, false, "then the name descending"},
        {{"1", "a", 2451545, 1, "1"}, {"1", "a", 2451545, 1, "2"}, false, "then the UID descending"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const STUDY x = Record(c.x);
        const STUDY y = Record(c.y);
        EXPECT_EQ(CompareRelatedStudies(x, y), c.xFirst);
        EXPECT_EQ(CompareRelatedStudies(y, x), !c.xFirst);
    }
}

} // namespace comparestudiestest
