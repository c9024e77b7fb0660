// The texts of the studies list's cells: one record per column kind, the modalities' form, the
// reading-state texts, the type-ahead prefix, and rows and kinds that have no text.
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudyTexts.h"
#include "core/dicomtext/DicomDateTime.h"
#include "tests/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace celltexttest {

using DicomServices::Study;

utility::intrusive_ptr<Study> MakeStudy(const STUDY& record)
{
    return utility::intrusive_ptr<Study>(new Study(record, nullptr));
}

class StudyCellText : public ::testing::Test {
protected:
    void SetUp() override { m_host = qvtest::UseHeadlessScreen(); }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }

    // Row 0 shows `record`, collapsed; row 1 is a spacer row.
    void ShowRecord(const STUDY& record)
    {
        m_list.m_rows.clear();
        m_list.m_rows.emplace_back(MakeStudy(record), 0);
        m_list.m_rows.emplace_back();
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CStudiesListCtrl m_list{nullptr};
};

STUDY FullRecord()
{
    STUDY record;
    record.patientID = "PID-0042";
    record.patientName = "Dvořák^Antonín"; // UTF-8
    record.patientSex = "M";
    record.birthDate = DicomDateTime::DateToJulian(1941, 9, 8);
    record.studyDate = DicomDateTime::DateToJulian(2003, 5, 17);
    record.studyTime = DicomDateTime::ParseTM("123045.5");
    record.studyID = "S7";
    record.modality = "MR\\CT";
    record.studyDescription = "Kopf – nativ";
    record.accessionNumber = "ACC 19";
    record.referringPhysician = "Müller^Jürgen";
    record.studyInstanceUID = "1.2.840.113619.2.55.3";
    record.status = "read";
    record.auxText0 = "Zusatz ä";
    record.sourceKey = {2, 3};
    return record;
}

TEST_F(StudyCellText, EachKindShowsItsFieldAndKindsBeyondTheColumnsShowNothing)
{
    ShowRecord(FullRecord());
    m_list.m_sourceNames[{2, 3}] = L"Archive CD";
    struct Case {
        int kind;
        const wchar_t* text;
    };
    const Case cases[] = {
        {browser::kStateColumn, L""}, // collapsed, no flags
        {browser::kPatientIdColumn, L"PID-0042"},
        {browser::kPatientNameColumn, L"Dvořák^Antonín"},
        {browser::kSexColumn, L"M"},
        {browser::kStudyTimeColumn, L"12:30:45"},
        {browser::kStudyIdColumn, L"S7"},
        {browser::kModalitiesColumn, L"CT,MR"},
        {browser::kDescriptionColumn, L"Kopf – nativ"},
        {browser::kAccessionNumberColumn, L"ACC 19"},
        {browser::kReferringPhysicianColumn, L"Müller^Jürgen"},
        {browser::kStudyUidColumn, L"1.2.840.113619.2.55.3"},
        {browser::kReadingStateColumn, L"read"}, // no shown text: the keyword
        {browser::kAdditionalTextColumn, L"Zusatz ä"},
        {browser::kSourceNameColumn, L"Archive CD"},
        {16, L""},
        {-1, L""},
        {1000, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(m_list.GetCellText(0, c.kind), c.text);
    }
}

// The short date comes from the user's locale, so the test knows only its digits; what it knows
// exactly is the blank that ends the birth date alone.
TEST_F(StudyCellText, DatesFollowTheShortDateAndOnlyTheBirthDateEndsInOneBlank)
{
    STUDY record = FullRecord();
    record.birthDate = record.studyDate;
    ShowRecord(record);
    const std::wstring study = m_list.GetCellText(0, browser::kStudyDateColumn);
    const std::wstring birth = m_list.GetCellText(0, browser::kBirthDateColumn);
    ASSERT_FALSE(study.empty());
    EXPECT_NE(study.back(), L' ');
    EXPECT_NE(study.find(L"17"), std::wstring::npos) << "day of 17 May 2003";
    EXPECT_NE(study.find(L"05"), std::wstring::npos) << "month of 17 May 2003";
    EXPECT_EQ(birth, study + L" ");
}

TEST_F(StudyCellText, UnsetDatesAndTimesAndTheEmptyRecordShowEmptyCells)
{
    ShowRecord(STUDY());
    for (int kind = browser::kStateColumn; kind <= browser::kSourceNameColumn; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(m_list.GetCellText(0, kind), L"");
    }
}

TEST_F(StudyCellText, TheStateTextJoinsTheRowStateAndTheStudyFlags)
{
    struct Case {
        bool expanded;
        bool offline;
        bool locked;
        bool onDemand;
        bool encrypted;
        const wchar_t* text;
    };
    const Case cases[] = {
        {false, false, false, false, false, L""},        {true, true, false, false, true, L"expanded&offline&onDemand"},
        {true, false, false, false, false, L"expanded"}, {false, true, true, true, false, L"offline&locked&onDemand"},
        {false, false, true, false, false, L"locked"},   {false, false, false, false, true, L"onDemand"},
        {false, false, false, true, true, L"onDemand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        STUDY record;
        record.offline = c.offline;
        record.locked = c.locked;
        record.onDemand = c.onDemand;
        record.encrypted = c.encrypted;
        ShowRecord(record);
        if (c.expanded)
            m_list.m_rows[0].state = StudiesListItem::kExpanded;
        EXPECT_EQ(m_list.GetCellText(0, browser::kStateColumn), c.text);
    }
}

TEST_F(StudyCellText, RowsOutsideTheRowsAndSpacerRowsHaveNoText)
{
    ShowRecord(FullRecord());
    for (const int row : {-1, 1, 2, 1000}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(m_list.GetCellText(row, browser::kPatientIdColumn), L"");
    }
    EXPECT_EQ(m_list.GetCellText(0, browser::kPatientIdColumn), L"PID-0042");
}

// Broken UTF-8 shows the replacement character; the UID and modalities are read in the code page,
// where every byte below 0x80 stands for itself.
TEST_F(StudyCellText, MalformedTextsShowTheReplacementCharacter)
{
    STUDY record;
    record.patientName = "Ab\xC3";
    record.studyDescription = "\xFF\xFEx";
    ShowRecord(record);
    EXPECT_EQ(m_list.GetCellText(0, browser::kPatientNameColumn), L"Ab\uFFFD");
    const std::wstring description = m_list.GetCellText(0, browser::kDescriptionColumn);
    ASSERT_FALSE(description.empty());
    EXPECT_EQ(description.front(), L'\uFFFD');
    EXPECT_EQ(description.back(), L'x');
}

// The UID and the modalities are texts of the ANSI code page, not UTF-8: the two bytes of a UTF-8
// "é" are two characters there (0xA9 is the copyright sign in the Western and the Central
// European code page alike).
TEST_F(StudyCellText, TheUidAndModalitiesAreReadInTheCodePage)
{
    STUDY record;
    record.studyInstanceUID = "1.2.\xC3\xA9";
    record.modality = "\xC3\xA9\\CT";
    ShowRecord(record);
    const std::wstring uid = m_list.GetCellText(0, browser::kStudyUidColumn);
    ASSERT_EQ(uid.size(), 6u);
    EXPECT_EQ(uid.substr(0, 4), L"1.2.");
    EXPECT_EQ(uid.back(), L'\u00A9');
    const std::wstring modalities = m_list.GetCellText(0, browser::kModalitiesColumn);
    ASSERT_EQ(modalities.size(), 5u);
    EXPECT_EQ(modalities.substr(0, 3), L"CT,");
    EXPECT_EQ(modalities.back(), L'\u00A9');
}

TEST_F(StudyCellText, TheReadingStateShowsItsTextAndRemembersAKeywordWithoutOne)
{
    STUDY record;
    record.status = "seen";
    ShowRecord(record);
    m_list.m_readingStateTexts["read"] = L"Befundet";
    EXPECT_EQ(m_list.GetCellText(0, browser::kReadingStateColumn), L"seen");
    ASSERT_EQ(m_list.m_readingStateTexts.count("seen"), 1u);
    EXPECT_EQ(m_list.m_readingStateTexts.at("seen"), L"");
    EXPECT_EQ(m_list.GetReadingStateText("read"), L"Befundet");

    // The text a state sorts by reads the map without adding to it.
    browser::ReadingStateTexts texts{{"read", L"Befundet"}, {"new", L""}};
    EXPECT_EQ(ReadingStateSortText(texts, "read"), L"Befundet");
    EXPECT_EQ(ReadingStateSortText(texts, "new"), L"new");
    EXPECT_EQ(ReadingStateSortText(texts, "signed"), L"signed");
    EXPECT_EQ(texts.size(), 2u);
}

TEST(StudyModalities, SeveralValuesAreSortedAndJoinedByCommas)
{
    struct Case {
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"CT", "CT"},
        {"MR\\CT", "CT,MR"},
        {"MR\\CT\\MR", "CT,MR,MR"},
        {"\\CT", "CT"},
        {"CT\\", "CT"},
        {"\\\\", "\\\\"}, // nothing but separators: shown as stored
        {"US\\\\CT", "CT,US"},
        {"mr\\MR", "MR,mr"},             // byte order: upper case first
        {"\xC3\xA4\\MR", "MR,\xC3\xA4"}, // bytes above 0x7F after ASCII, as strcmp orders them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatModalities(c.value), c.text);
    }
}

TEST_F(StudyCellText, TheTypedTextMatchesTheStartOfTheNameInAnyCase)
{
    struct Case {
        const wchar_t* typed;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {L"dv", "Dvořák^Antonín", true},
        {L"dv", "DVOŘÁK^ANTONÍN", true},
        {L"dvoř", "DVOŘÁK", true},
        {L"DVOŘ", "dvořák", true},
        {L"dvor", "Dvořák", false}, // r is not ř
        {L"ö", "Öberg", true},
        {L"o", "Öberg", false},
        {L"öberg^", "Öberg", false}, // the name is shorter than the typed text
        {L"vo", "Dvořák", false},    // a prefix, not a part
        {L"dv", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.m_typedText = c.typed;
        STUDY record;
        record.patientName = c.name;
        bool found = false;
        MatchesTypedPrefix(m_list, record, found);
        EXPECT_EQ(found, c.matches);
    }
    // A match only ever sets the flag.
    m_list.m_typedText = L"x";
    STUDY other;
    other.patientName = "Novák";
    bool found = true;
    MatchesTypedPrefix(m_list, other, found);
    EXPECT_TRUE(found);
}

} // namespace celltexttest
