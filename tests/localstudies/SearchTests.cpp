/*
 * Runs name, ID, accession, modality and date queries against a small catalogue of made-up studies
 * and compares the UIDs that come back with lists worked out by hand. The rows are written once
 * for the whole suite through a Catalogue opened on a temporary folder. Each test then opens its
 * own Studies store on that folder and only reads, so the tests can run in any order. Searches go
 * through the store's FindStudies or straight through Catalogue::Search; both can fill a vector or
 * hand records to a callback, and both take a cancel flag.
 */
#include "localstudies/Catalogue.h"
#include "dicom/STUDY.h"
#include "localstudies/Studies.h"
#include "dicom/StudyQuery.h"
#include "platform/base/KnownFolders.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Julian day numbers worked by hand: 1 January 2000 is 2451545.
constexpr std::int32_t kJan1 = 2451545;

// A date is a Julian day number, with -1 for a study that has none; a modality can hold several
// values separated by a backslash.
struct Row {
    const char* uid;
    const char* patientName;
    const char* patientID;
    const char* accession;
    const char* modality;
    std::int32_t date;
};

// Near twins tell folding from wildcards: 1.3 and 1.4 fold to the same name and ID, while ACC%1,
// ACC_1, ACC11 and ACC-1 would run together if % or _ worked as a wildcard. A new row changes the
// expected lists of the cases below, at least that of the lone star.
const Row kRows[] = {
    {"1.1", "O'Brien^Máire", "850101/1234", "ACC%1", "CT\\SR", kJan1},
    {"1.2", "OBRIEN^MARY", "8501011234X", "ACC_1", "MR", kJan1 + 1},
    {"1.3", "Müller^Jürgen", "P-100", "ACC11", "CT", kJan1 + 31},
    {"1.4", "MULLER^JURGEN", "p-100", "acc%1", "MG", -1},
    {"1.5", "Ψυχή^Δήμητρα", "P[1]", "Ü-7", "US", kJan1 + 366},
    {"1.6", "山田^太郎", "P?1", "X*Y", "OT", kJan1 + 10},
    {"1.7", "Smith_Jones^Ann", "100%", "ACC-1", "CR\\DX", kJan1 + 2},
};

class Search : public ::testing::Test {
protected:
    // The process id keeps parallel runs in separate folders, and a folder left by an earlier
    // process with the same id is cleared first. The catalogue goes out of scope here, before a
    // test opens its store on the folder.
    static void SetUpTestSuite()
    {
        std::error_code error;
        s_root = platform::PrivateTempFolder(error) / ("store-search-" + std::to_string(getpid()));
        fs::remove_all(s_root);
        ASSERT_TRUE(fs::create_directories(s_root));
        std::string openError;
        auto catalogue = LocalStudies::Catalogue::Open(s_root, openError);
        ASSERT_TRUE(catalogue) << openError;
        for (const Row& row : kRows) {
            STUDY study;
            study.studyInstanceUID = row.uid;
            study.patientName = row.patientName;
            study.patientID = row.patientID;
            study.accessionNumber = row.accession;
            study.modality = row.modality;
            study.studyDate = row.date;
            std::int64_t sequence = 0;
            ASSERT_TRUE(catalogue->PutStudy(study, true, sequence));
        }
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    void SetUp() override
    {
        auto options = utility::intrusive_ptr<TestOptions>(new TestOptions(s_root));
        m_store = utility::intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(options, nullptr));
        ASSERT_TRUE(m_store->Open(nullptr));
    }

    // Returns the UIDs sorted and joined by spaces, so a case does not depend on the order of the
    // results; no match gives an empty string. The search is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value, and a failed search is still told apart
    // from an empty one.
    std::string Found(const StudyQuery& query)
    {
        std::vector<STUDY> found;
        EXPECT_TRUE(m_store->FindStudies(found, query, nullptr));
        std::vector<std::string> uids;
        for (const STUDY& study : found) {
            EXPECT_EQ(study.sourceKey.kind, 1);
            uids.push_back(study.studyInstanceUID);
        }
        std::sort(uids.begin(), uids.end());
        std::string joined;
        for (const std::string& uid : uids)
            joined += (joined.empty() ? "" : " ") + uid;
        return joined;
    }

    static inline fs::path s_root;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
};

TEST_F(Search, FindsExactlyTheFoldedMatches)
{
    struct Case { const char* what; StudyQuery query; const char* expected; };
    const auto name = [](const char* text) { StudyQuery q; q.patientName = text; return q; };
    const auto id = [](const char* text) { StudyQuery q; q.patientID = text; return q; };
    const auto accession = [](const char* text) { StudyQuery q; q.accessionNumber = text; return q; };
    const auto modality = [](const char* text) { StudyQuery q; q.modality = text; return q; };
    // Either end can be -1, which leaves the range open on that side.
    const auto dates = [](std::int32_t from, std::int32_t to) { StudyQuery q; q.studyDateFrom = from; q.studyDateTo = to; return q; };
    // A pattern has to cover the whole value: "p?1" has three characters and finds "P?1" but not
    // the four of "P[1]", which needs "p?1?". Likewise 8501011234 finds 850101/1234 but not
    // 8501011234X. The undated row's -1 is below every upper bound as a number, yet the "up to a
    // day" case expects it left out.
    const Case cases[] = {
        {"whole name, case and accents folded", name("o'brien^maire"), "1.1"},
        {"apostrophe is an ordinary character", name("O'*"), "1.1"},
        {"prefix without the apostrophe", name("obrien*"), "1.2"},
        {"umlauts fold to plain letters", name("MULLER^JURGEN"), "1.3 1.4"},
        {"question mark is one character", name("m?ller*"), "1.3 1.4"},
        {"greek folds to lower case", name("ΨΥΧΉ*"), "1.5"},
        {"CJK stays as it is", name("山田*"), "1.6"},
        {"underscore is literal, not a wildcard", name("smith_*"), "1.7"},
        {"underscore does not match another character", name("smithxjones*"), ""},
        {"star alone matches all", name("*"), "1.1 1.2 1.3 1.4 1.5 1.6 1.7"},
        {"birth number without its slash", id("8501011234"), "1.1"},
        {"birth number with its slash", id("850101/1234"), "1.1"},
        {"ID case folded", id("P-100"), "1.3 1.4"},
        {"bracket is literal", id("p[1]"), "1.5"},
        {"question mark in the data matched by a wildcard", id("p?1"), "1.6"},
        {"two wildcards over a bracket", id("p?1?"), "1.5"},
        {"percent sign is literal", id("100%"), "1.7"},
        {"percent sign is not a wildcard", accession("ACC%1"), "1.1 1.4"},
        {"underscore in the data", accession("acc_1"), "1.2"},
        {"accession with star", accession("acc*1"), "1.1 1.2 1.3 1.4 1.7"},
        {"accession with an accent", accession("u-7"), "1.5"},
        {"star in the data", accession("x*y"), "1.6"},
        {"one of several modalities", modality("CT"), "1.1 1.3"},
        {"second of several modalities", modality("dx"), "1.7"},
        {"modality is not a substring match", modality("R"), ""},
        {"modality wildcard", modality("M?"), "1.2 1.4"},
        {"one day", dates(kJan1, kJan1), "1.1"},
        {"a range, both ends inclusive", dates(kJan1 + 1, kJan1 + 31), "1.2 1.3 1.6 1.7"},
        {"from a day on; undated study left out", dates(kJan1 + 31, -1), "1.3 1.5"},
        {"up to a day", dates(-1, kJan1 + 1), "1.1 1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Found(c.query), c.expected);
    }

    // Criteria narrow each other: "o*" alone would also find 1.1, whose modalities are CT and SR.
    StudyQuery both;
    both.patientName = "o*";
    both.modality = "MR";
    EXPECT_EQ(Found(both), "1.2");
}

// The flag is set before the search starts. An empty query would otherwise match every row, so the
// empty result comes from the cancelling, and false tells it from a search without hits.
TEST_F(Search, StopsWhenCancelled)
{
    std::vector<STUDY> found;
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(m_store->FindStudies(found, StudyQuery(), &cancel));
    EXPECT_TRUE(found.empty());

    int taken = 0;
    EXPECT_FALSE(m_store->FindStudies(StudyQuery(), &cancel, [&taken](STUDY&) { ++taken; }));
    EXPECT_EQ(taken, 0);
}

// The fields a catalogue row gives, for comparing the records of two searches.
std::string Described(const STUDY& study)
{
    // Joining the fields into one string makes a mismatch readable in the test output, and the
    // source key is compared along with the text.
    return study.studyInstanceUID + "|" + study.patientName + "|" + study.patientID + "|" + study.accessionNumber +
           "|" + study.modality + "|" + std::to_string(study.studyDate) + "|" + std::to_string(study.sourceKey.kind) +
           "," + std::to_string(study.sourceKey.index);
}

// The lists are compared unsorted, so the order counts here, unlike in Found.
TEST_F(Search, HandsOverTheSameRecordsInTheSameOrderAsItFillsThem)
{
    std::string error;
    const auto catalogue = LocalStudies::Catalogue::Open(s_root, error);
    ASSERT_TRUE(catalogue) << error;
    StudyQuery all;
    StudyQuery byName;
    byName.patientName = "m*";
    StudyQuery byDates;
    byDates.studyDateFrom = kJan1 + 1;
    StudyQuery none;
    none.patientName = "nobody*";
    // The last query matches nothing: both forms must still succeed and give empty lists.
    for (const StudyQuery* query : {&all, &byName, &byDates, &none}) {
        std::vector<STUDY> filled;
        ASSERT_TRUE(catalogue->Search(*query, true, nullptr, filled));
        // Each record handed over is taken, as a list takes it: the next one must be whole.
        std::vector<std::string> handed;
        ASSERT_TRUE(catalogue->Search(*query, true, nullptr, [&handed](STUDY& study) {
            const STUDY taken(std::move(study));
            handed.push_back(Described(taken));
        }));
        std::vector<std::string> expected;
        expected.reserve(filled.size());
        for (const STUDY& study : filled)
            expected.push_back(Described(study));
        EXPECT_EQ(handed, expected);
        // Without a known count, two equally incomplete lists would pass as equal.
        if (query == &all) {
            EXPECT_EQ(handed.size(), std::size(kRows));
        }
    }

    const std::atomic<bool> cancel{true};
    int taken = 0;
    EXPECT_FALSE(catalogue->Search(all, true, &cancel, [&taken](STUDY&) { ++taken; }));
    EXPECT_EQ(taken, 0);
}

}  // namespace
