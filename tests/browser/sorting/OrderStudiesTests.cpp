// The order of a whole list from keys made once per study, against the pairwise comparison it
// stands in for: every signed kind over records whose texts are hard to fold (letters beyond
// ASCII, case, broken UTF-8, empty texts) and whose ties fall through to date, time, UID and
// the records' places.
#include "browser/list/StudyTexts.h"
#include "tests/localstudies/CatalogueStudies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <string>
#include <vector>

namespace orderstudiestest {

// The order CompareStudies gives, as the studies list sorted before: a stable sort of the
// positions by the comparison.
std::vector<std::size_t> PairwiseOrder(const std::vector<const STUDY*>& records, int key,
                                       const browser::ReadingStateTexts& texts)
{
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return CompareStudies(*records[x], *records[y], key, texts) < 0;
    });
    return order;
}

std::vector<std::size_t> KeyedOrder(const std::vector<const STUDY*>& records, int key,
                                    const browser::ReadingStateTexts& texts)
{
    std::vector<std::size_t> order{42}; // whatever the caller held is replaced
    OrderStudies(records, key, texts, order);
    return order;
}

struct Text {
    const char* value;
    const char* why;
};

// Texts put in every text field in turn; most pairs differ where one has a letter beyond
// ASCII and the other an ASCII one, so that the comparison decodes only part of them.
const Text kTexts[] = {
    {"", "empty"},
    {"M\xC3\xBCller", "u with diaeresis"},
    {"M\xC3\x9CLLER", "capital U with diaeresis"},
    {"Muller", "plain"},
    {"MULLER", "plain capitals"},
    {"Mueller", "transliterated"},
    {"M\xC3\xBClle", "a prefix beyond ASCII"},
    {"Mu\xCC\x88ller", "a combining diaeresis"},
    {"\xC4\x8C"
     "ern\xC3\xBD",
     "capital C with caron"},
    {"\xC4\x8D"
     "ern\xC3\xBD",
     "small c with caron"},
    {"Cerny", "plain C"},
    {"\xCE\xA8\xCF\x85\xCF\x87\xCE\xAE", "Greek"},
    {"\xCF\x88\xCF\x85\xCF\x87\xCE\xAE", "Greek lower case"},
    {"\xD0\x96\xD0\xB0\xD0\xBD", "Cyrillic"},
    {"\xD0\xB6\xD0\xB0\xD0\xBD", "Cyrillic lower case"},
    {"\xE2\x84\xAA"
     "elvin",
     "the Kelvin sign"},
    {"kelvin", "plain k"},
    {"\xEF\xBC\xA1"
     "bc",
     "a full-width capital"},
    {"\xE5\xB1\xB1\xE7\x94\xB0", "CJK"},
    {"\xF0\x9F\x98\x80"
     "a",
     "four bytes"},
    {"\xFF"
     "abc",
     "a byte that starts nothing"},
    {"ab\xC3", "cut off in a sequence"},
    {"ab\xE2\x82", "cut off in a longer sequence"},
    {"ab\xC3(", "a broken two-byte sequence"},
    {"ab\xE2(x", "a broken three-byte sequence"},
    {"ab\xED\xA0\x80", "an encoded surrogate"},
    {"ab\xC0\xAF", "an overlong sequence"},
    {"AB", "plain capitals, shorter"},
    {"ab", "plain small, shorter"},
    {"[ab]", "brackets, between the capitals and the small letters"},
    {"^ab", "caret"},
    {"_ab", "underscore"},
    {"~ab", "tilde, the last ASCII character"},
    {"\x7F"
     "ab",
     "delete"},
};

// The records: each text of the table in every text field, with ties of name broken by date,
// then time, then UID, then nothing at all; the states as stored keywords.
std::vector<STUDY> TrickyRecords()
{
    std::vector<STUDY> records;
    const char* const states[] = {"new", "seen", "read", "", "Reported", "SEEN"};
    const char* const sexes[] = {"M", "f", "F", "", "o"};
    int index = 0;
    for (const Text& text : kTexts) {
        for (int copy = 0; copy < 4; ++copy, ++index) {
            STUDY& record = records.emplace_back();
            record.patientName = text.value;
            record.patientID = index % 3 == 0 ? text.value : "P" + std::to_string(index % 7);
            record.patientSex = sexes[index % 5];
            record.studyID = index % 2 == 0 ? std::string(text.value) : "s" + std::to_string(index % 4);
            record.modality = index % 3 == 0 ? "CT\\MR" : index % 3 == 1 ? "MR" : text.value;
            record.studyDescription = copy % 2 == 0 ? text.value : "";
            record.accessionNumber = text.value;
            record.referringPhysician = copy < 2 ? text.value : "Dr " + std::to_string(index % 5);
            record.auxText0 = index % 4 == 0 ? text.value : "";
            record.status = states[index % 6];
            record.birthDate = index % 5 == 0 ? -1 : 2430000 + index % 9;
            // The copies of one name: two on the same day, one of them later in the day; the
            // last two alike in all but the UID, or in everything when the UID is empty too.
            record.studyDate = copy == 0 ? 2451546 : 2451545;
            record.studyTime = copy == 1 ? 360000 : copy == 0 ? -1 : 0;
            record.studyInstanceUID = copy == 3 && index % 8 == 3 ? "" : "1.2." + std::to_string(99 - copy);
        }
    }
    return records;
}

std::vector<int> EveryKey()
{
    std::vector<int> keys;
    for (int kind = -16; kind <= 16; ++kind)
        keys.push_back(kind);
    keys.push_back(INT_MIN); // a stored key is outside input
    keys.push_back(INT_MAX);
    return keys;
}

TEST(OrderStudies, GivesThePairwiseOrderForEveryKeyOverTextsHardToFold)
{
    const std::vector<STUDY> records = TrickyRecords();
    std::vector<const STUDY*> listed;
    listed.reserve(records.size());
    for (const STUDY& record : records)
        listed.push_back(&record);
    // A study listed twice keeps both places, in list order.
    listed.push_back(&records[5]);
    listed.push_back(&records[0]);

    const browser::ReadingStateTexts shown{{"new", L"New"}, {"seen", L"\u00C9tudi\u00E9"}, {"read", L""}};
    for (const browser::ReadingStateTexts& texts : {browser::ReadingStateTexts{}, shown}) {
        for (const int key : EveryKey()) {
            SCOPED_TRACE(testing::Message() << "key " << key << (texts.empty() ? ", keywords" : ", shown texts"));
            const std::vector<std::size_t> expected = PairwiseOrder(listed, key, texts);
            const std::vector<std::size_t> order = KeyedOrder(listed, key, texts);
            ASSERT_EQ(order.size(), listed.size());
            std::size_t mismatches = 0;
            for (std::size_t place = 0; place < order.size(); ++place) {
                if (order[place] != expected[place] && ++mismatches <= 3)
                    ADD_FAILURE() << "place " << place << ": \"" << listed[order[place]]->patientName << "\" where \""
                                  << listed[expected[place]]->patientName << "\" belongs";
            }
            EXPECT_EQ(mismatches, 0u);
        }
    }
}

// Every ASCII character against letters beyond ASCII at the same place: the pairwise comparison
// folds an ASCII start in place and decodes only the rest, the keys decode the whole text.
TEST(OrderStudies, FoldsEveryAsciiCharacterAsThePairwiseComparisonDoes)
{
    std::vector<STUDY> records;
    for (int c = 1; c < 0x80; ++c) {
        for (const char* after : {"", "\xC3\xA9", "\xC3\x89", "x"}) {
            STUDY& record = records.emplace_back();
            record.patientName = std::string("a") + static_cast<char>(c) + after;
            record.patientID = record.patientName;
            record.studyInstanceUID = record.patientName;
        }
    }
    for (const char* beyond : {"a\xC3\xA9", "a\xC3\x89", "a\xE2\x84\xAA", "a\xC5\xBF"}) {
        STUDY& record = records.emplace_back();
        record.patientName = beyond;
        record.patientID = beyond;
        record.studyInstanceUID = beyond;
    }
    std::vector<const STUDY*> listed;
    listed.reserve(records.size());
    for (const STUDY& record : records)
        listed.push_back(&record);
    const browser::ReadingStateTexts texts;
    for (const int key : {+browser::kPatientNameColumn, -browser::kPatientIdColumn, +browser::kStudyUidColumn}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(KeyedOrder(listed, key, texts), PairwiseOrder(listed, key, texts));
    }
}

TEST(OrderStudies, GivesThePairwiseOrderOverACatalogueOfGeneratedStudies)
{
    const std::vector<STUDY> records = cataloguetest::MakeCatalogueStudies(20000);
    std::vector<const STUDY*> listed;
    listed.reserve(records.size());
    for (const STUDY& record : records)
        listed.push_back(&record);
    const browser::ReadingStateTexts texts;
    for (const int key : {+browser::kPatientNameColumn, -browser::kPatientNameColumn, +browser::kStudyDateColumn,
                          -browser::kPatientIdColumn, +browser::kStudyUidColumn}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(KeyedOrder(listed, key, texts), PairwiseOrder(listed, key, texts));
    }
}

TEST(OrderStudies, AnEmptyListHasNoPositions)
{
    EXPECT_TRUE(KeyedOrder({}, browser::kPatientNameColumn, browser::ReadingStateTexts{}).empty());
}

}
