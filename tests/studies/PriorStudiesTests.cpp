// Prior studies: patient ID comparison, the search over a local store of pydicom copies, and
// prior studies among open studies.
#include "studies/CDICOMServices.h"

#include "StudyTestSupport.h"
#include "dicom/ListOfStudies.h"
#include "dicom/SERIES.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudyQuery.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/ComparePatientIDs.h"
#include "studies/ImportSupport.h"
#include "studies/PriorsRule.h"
#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/studies/StoreOnlyState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace studytest;

// Initialised before the first test body runs, so the registry environment is in place when the
// fixture writes settings. Nothing can be asserted at namespace scope, so the result is kept here
// and SetUp checks it.
const bool kPriorsEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

TEST(ComparePatientIDs, TheSlashRuleRewritesOnlyTheSecondID)
{
    struct Case {
        const char* first;
        const char* second;
        bool slashRule;
        bool same;
    };
    // The rows mark the limits of the rule: nine or ten digits match the form with a slash after
    // the sixth, so "010203456" equals "010203/456", while twelve digits match only the same
    // twelve digits. Letter case counts, and two empty IDs are the same.
    const Case cases[] = {
        {" 0102034567 ", "010203/4567", true, true},   // spaces trimmed, slash added to the second
        {"010203/4567", "0102034567", true, true},     // the ten digits are rewritten with a slash
        {" 0102034567 ", "010203/4567", false, false}, // without the rule byte for byte
        {"010203456789", "010203/456789", true, false}, // twelve characters: no rule
        {"010203456789", "010203456789", true, true},
        {"010203/456", "010203456", true, true},       // nine digits
        {"0102034567", "0102034/567", true, false},    // eleven with the slash elsewhere
        {"0102034567", "01020A/4567", true, false},    // a letter in the first six
        {"ABC", "abc", true, false},
        {"", "", true, true},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing spaces visible in a failure message.
        SCOPED_TRACE(testing::Message() << "'" << c.first << "' '" << c.second << "' " << c.slashRule);
        EXPECT_EQ(ComparePatientIDs(c.first, c.second, c.slashRule), c.same);
    }
}

// One patient's studies (and one of another patient), as hand-worked below.
struct Sample {
    // The label by which Record and Priors refer to a row. It must stay unique, because Record
    // returns the first row that fits.
    const char* name;
    // The file the copy is made from. The modality is set separately, so the DX and CR rows can
    // start from a CT file.
    const char* sample;
    const char* patientID;
    const char* birthDate;
    const char* sex;
    const char* modality;
    // Date and time use the DICOM forms YYYYMMDD and HHMMSS. The time decides the order within one
    // day: "January, no slash" at 10:00 is newer than "January" at 07:00.
    const char* date;
    const char* time;
};
// The current study is "current": CT of 10 June 2024 at noon. Newest first, its priors are
// "same day earlier", "January, no slash" (10:00), "January" (07:00) and "last year".
const Sample kSamples[] = {
    {"current", "CT_small.dcm", "010203/456", "19600101", "F", "CT", "20240610", "120000"},
    {"same day earlier", "CT_small.dcm", "010203/456", "19600101", "F", "CT", "20240610", "080000"},
    {"January", "CT_small.dcm", "010203/456", "19600101", "F", "CT", "20240101", "070000"},
    {"January, no slash", "CT_small.dcm", "010203456", "19600101", "F", "CT", "20240101", "100000"},
    {"last year", "CT_small.dcm", "010203/456", "19600101", "F", "CT", "20230101", "090000"},
    {"MR", "MR_small.dcm", "010203/456", "19600101", "F", "MR", "20240301", "090000"},
    {"later", "CT_small.dcm", "010203/456", "19600101", "F", "CT", "20240701", "090000"},
    {"other sex", "CT_small.dcm", "010203/456", "19600101", "M", "CT", "20231201", "090000"},
    {"no birth date", "CT_small.dcm", "010203/456", "", "F", "CT", "20231101", "090000"},
    {"other patient", "CT_small.dcm", "999999", "19600101", "F", "CT", "20231001", "090000"},
    {"DX", "CT_small.dcm", "020304/567", "19700101", "M", "DX", "20240610", "090000"},
    {"CR", "CT_small.dcm", "020304/567", "19700101", "M", "CR", "20240101", "090000"},
};

// The study UID follows from the row's position in kSamples: row 5, "MR", gets kRoot + "34.6" and
// its series "34.6.1". Moving rows therefore changes their UIDs, and the series test below relies
// on "MR" being row 5.
std::string UidOf(std::size_t index)
{
    return kRoot + "34." + std::to_string(index + 1);
}

// Fills a local store with one copy per row of kSamples and makes the global state serve that
// store, so that CDICOMServices searches these studies. The tests name studies by their label;
// Record turns a label into a stored record, and Priors turns search results back into labels.
class PriorSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kPriorsEnvironment);
        // CT and MR share category 1, DX and CR category 2. Sharing a category does not make a
        // prior: the MR study is expected to be left out for the CT one.
        for (const auto& [modality, category] : {std::pair{L"CT", 1}, {L"MR", 1}, {L"DX", 2}, {L"CR", 2}})
            ASSERT_TRUE(Profile::WriteRegistryInt((std::wstring(L"Modality Settings\\") + modality).c_str(), L"Category", category));
        // Starts without the DX/CR setting, whatever an earlier run left behind. The cache is
        // reset after the registry changes, as a value read before would otherwise still be used.
        Profile::DeleteValue(L"Settings", L"PriorsModalitiesDXCRInterpretAsOne");
        Settings::ResetCache();
        for (std::size_t index = 0; index < std::size(kSamples); ++index) {
            const Sample& sample = kSamples[index];
            CopySpec spec;
            spec.sample = sample.sample;
            spec.studyUid = UidOf(index);
            spec.seriesUid = UidOf(index) + ".1";
            spec.sopUid = UidOf(index) + ".1.1";
            spec.patientID = sample.patientID;
            spec.birthDate = sample.birthDate;
            spec.sex = sample.sex;
            spec.modality = sample.modality;
            spec.studyDate = sample.date;
            spec.studyTime = sample.time;
            ASSERT_TRUE(m_store.Add(spec)) << sample.name;
        }
        // The old state is ended before the new maker is registered, so the next state is built
        // over the store filled above.
        IGlobalState::Shutdown();
        IGlobalState::RegisterMaker(
            [store = m_store.GetStore()] { return std::make_shared<qvtest::StoreOnlyState>(store); });
        m_source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
    }
    // GoogleTest also calls this when SetUp stops at a failed ASSERT, so neither the maker nor the
    // setting reaches the next test. The maker goes first, so that no new state can be built from
    // it after the shutdown.
    void TearDown() override
    {
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
        Profile::DeleteValue(L"Settings", L"PriorsModalitiesDXCRInterpretAsOne");
        Settings::ResetCache();
    }

    // The stored record of a sample, as the store lists it.
    STUDY Record(const char* name)
    {
        for (std::size_t index = 0; index < std::size(kSamples); ++index) {
            if (std::string(kSamples[index].name) != name)
                continue;
            std::vector<STUDY> found;
            StudyQuery query;
            // The query goes by patient ID alone and can return several studies, so the right one
            // is picked by its UID afterwards.
            query.patientID = kSamples[index].patientID;
            EXPECT_TRUE(m_store.GetStore()->FindStudies(found, query, nullptr));
            for (const STUDY& study : found) {
                if (study.studyInstanceUID == UidOf(index))
                    return study;
            }
        }
        // ASSERT cannot be used in a function that returns a value. The failure is recorded and
        // the caller goes on with an empty record.
        ADD_FAILURE() << "no stored study " << name;
        return {};
    }

    // The names of the priors found for `current`, newest first.
    std::vector<std::string> Priors(const char* current, const PriorsRule& rule, bool useDates = true)
    {
        CDICOMServices services(nullptr, nullptr);
        const utility::intrusive_ptr<DicomServices::Study> study(new DicomServices::Study(Record(current), nullptr));
        const utility::intrusive_ptr<DicomServices::StudiesList> result(new DicomServices::StudiesList());
        EXPECT_TRUE(services.FindPriorStudies(m_source, study, result, rule, useDates));
        std::vector<std::string> names;
        // The callback needs the list to build and read its sorted view, but leaves the contents
        // alone and so reports no change. The view has to be built before it is read, since the
        // order of the names is part of what the tests compare.
        result->Modify([&](DicomServices::ListOfStudies&, bool& changed) {
            changed = false;
            result->BuildSortedView();
            for (const auto& entry : result->GetSortedView()) {
                const std::string uid = entry->GetStudy().studyInstanceUID;
                // Translates the UID back to its label. A UID that belongs to no row adds no name.
                for (std::size_t index = 0; index < std::size(kSamples); ++index) {
                    if (UidOf(index) == uid)
                        names.emplace_back(kSamples[index].name);
                }
            }
        });
        return names;
    }

    SampleStore m_store;
    zodcm::StudiesSource m_source;
};

TEST_F(PriorSearch, KeepsTheSamePatientsEarlierStudiesOfASharedModality)
{
    struct Case {
        const char* what;
        // In order: the maximum count (-1 for no limit), the unit of the period, its near and far
        // bounds (-1 for no far bound), and whether studies of one date count once.
        PriorsRule rule;
        // Compared as a sequence, so a wrong order fails as well as a wrong selection.
        std::vector<std::string> priors;
    };
    // No row expects "MR", "later", "other sex", "no birth date" or "other patient": each differs
    // from the current study in one respect that rules it out. "last year", of 1 January 2023,
    // drops out once the period reaches back one year, to 10 June 2023.
    const Case cases[] = {
        {"no count", {-1, 0, 0, -1, false}, {"same day earlier", "January, no slash", "January", "last year"}},
        // January's two studies count once: three priors for a count of two.
        {"two, dates once", {2, 0, 0, -1, true}, {"same day earlier", "January, no slash", "January"}},
        {"two", {2, 0, 0, -1, false}, {"same day earlier", "January, no slash"}},
        // Up to one year back: 10 June 2023 onwards.
        {"a year", {-1, kPriorsYears, 0, 1, false}, {"same day earlier", "January, no slash", "January"}},
        // At least a month back, up to a year: 10 June 2023 to before 10 May 2024.
        {"a month to a year", {-1, kPriorsMonths, 1, 12, false}, {"January, no slash", "January"}},
        {"maximum 0 applies no rule", {0, kPriorsWeeks, 1, 1, false},
         {"same day earlier", "January, no slash", "January", "last year"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Priors("current", c.rule), c.priors);
    }
}

TEST_F(PriorSearch, ACurrentStudyWithoutBirthDateHasNoPriors)
{
    // "last year" is older than this study and agrees in patient ID, sex and modality, so the
    // empty birth date alone accounts for the empty result.
    EXPECT_TRUE(Priors("no birth date", {-1, 0, 0, -1, false}).empty());
}

TEST_F(PriorSearch, DxAndCrCountAsOneOnlyWhenTheSettingSaysSo)
{
    // The CR study is older and belongs to the same patient, yet without the setting the two
    // modalities count as different.
    EXPECT_TRUE(Priors("DX", {-1, 0, 0, -1, false}).empty());
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"PriorsModalitiesDXCRInterpretAsOne", 1));
    // The search above may have cached the setting as absent, so the cache must be dropped before
    // the new value can take effect.
    Settings::ResetCache();
    EXPECT_EQ(Priors("DX", {-1, 0, 0, -1, false}), std::vector<std::string>{"CR"});
}

TEST_F(PriorSearch, SeriesOfAListedStudyComeFromItsSource)
{
    CDICOMServices services(nullptr, nullptr);
    STUDY record = Record("MR");
    // The source key decides where the series are looked up, so the same record is tried with
    // three different sources.
    record.sourceKey = {zodcm::StudiesSourceKey::kLocalStudies, -1};
    std::vector<SERIES> series;
    ASSERT_TRUE(services.GetStudySeries(record, series));
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].seriesInstanceUID, UidOf(5) + ".1");

    // The vector still holds the MR series from the call before, so the check for empty also shows
    // that a failed call clears it.
    record.sourceKey = {zodcm::StudiesSourceKey::kWorklist, -1};
    EXPECT_FALSE(services.GetStudySeries(record, series));
    EXPECT_TRUE(series.empty());

    record.sourceKey = {zodcm::StudiesSourceKey::kDicomDir, -1};
    // Two blank series are enough here: they are handed over from the record itself.
    record.series.resize(2);
    EXPECT_TRUE(services.GetStudySeries(record, series));
    EXPECT_EQ(series.size(), 2u) << "a medium's record carries its own series";
}

TEST_F(PriorSearch, TheLocalSearchStopsOnTheServicesCancel)
{
    CDICOMServices services(nullptr, nullptr);
    StudyQuery query;
    query.patientID = "010203/456";
    const utility::intrusive_ptr<DicomServices::StudiesList> result(new DicomServices::StudiesList());
    // The cancel stays in force until it is lifted by the call with false further down, so a
    // search started after it fails too and adds nothing.
    services.CancelNetwork(true, false);
    EXPECT_FALSE(services.SearchLocalStudies(m_source, result, query));
    std::size_t found = 0;
    result->Visit([&found](const DicomServices::ListOfStudies& studies) { found = studies.Count(); });
    EXPECT_EQ(found, 0u);
    services.CancelNetwork(false, false);
    EXPECT_TRUE(services.SearchLocalStudies(m_source, result, query));
    result->Visit([&found](const DicomServices::ListOfStudies& studies) { found = studies.Count(); });
    // Eight rows have "010203/456" and one has "010203456". The plain search does not filter by
    // sex, birth date or modality, so these nine are all found.
    EXPECT_EQ(found, 9u) << "the patient's studies with and without the slash";
    zodcm::StudiesSource worklist;
    worklist.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kWorklist);
    EXPECT_FALSE(services.SearchLocalStudies(worklist, result, query)) << "only the local store is searched";
}

TEST_F(PriorSearch, OpenStudiesArePriorsByTheSameRules)
{
    // Declared before the map, so it is destroyed after the map has released its studies.
    StudyCloser closer;
    std::map<std::string, StudyPtr> open;
    for (const char* name : {"current", "same day earlier", "January, no slash", "MR", "later", "other sex",
                             "no birth date", "other patient"}) {
        const STUDY record = Record(name);
        const StudyPtr study = closer.Keep(Study_C::Create(record, false));
        // The open study is given a series with the modality of its row, because priors are
        // matched by shared modality.
        for (std::size_t index = 0; index < std::size(kSamples); ++index) {
            if (std::string(kSamples[index].name) == name)
                SampleStore::MakeSeries(study, UidOf(index) + ".1", 1, kSamples[index].modality);
        }
        open[name] = study;
    }
    struct Case {
        const char* current;
        const char* other;
        bool prior;
    };
    // Names used here must appear in the list opened above, since looking up a missing name in the
    // map yields a null study.
    const Case cases[] = {
        {"current", "same day earlier", true},
        {"current", "January, no slash", true},
        {"current", "current", false},        // itself
        {"current", "MR", false},             // no shared modality of the lowest category
        {"current", "later", false},
        {"current", "other sex", false},
        {"current", "no birth date", false},
        {"no birth date", "current", false},  // no birth date: no priors at all
        {"current", "other patient", false},
        {"same day earlier", "current", false},
        {"January, no slash", "current", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " <- " << c.other);
        // The receiver is the current study and the argument the candidate prior: "current" asked
        // about "January, no slash" gives true, the reverse gives false.
        EXPECT_EQ(open[c.current]->IsPriorStudyOf(open[c.other]), c.prior);
    }
}

}
