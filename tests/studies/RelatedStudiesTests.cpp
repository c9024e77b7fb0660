// Related studies: the studies of a listed study's patient, searched in a local store of copies of
// pydicom's CT_small and MR_small, or filtered from the current list of a DICOMDIR or the
// worklist.
#include "studies/CDICOMServices.h"

#include "StudyTestSupport.h"
#include "dicom/ListOfStudies.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudyQuery.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/studies/StoreOnlyState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace studytest;

// Set while the static objects are made, before any test runs; the fixture asserts it, so a failed
// preparation fails the tests there.
const bool kRelatedEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

using ListedStudy = utility::intrusive_ptr<DicomServices::Study>;
using ListPtr = utility::intrusive_ptr<DicomServices::StudiesList>;

// One copy to be stored: a sample file given its own study UID and patient ID.
struct StoredStudy {
    const char* uid; // below kRoot
    const char* sample;
    const char* patientID;
};
// "P100" has three studies; "P10" is another patient whose ID begins like it; "P1*" is a
// patient whose ID the store would read as a pattern for both. The MR copy keeps MR_small's
// patient name, the others CT_small's.
const StoredStudy kStored[] = {
    {"36.1", "CT_small.dcm", "P100"}, {"36.2", "CT_small.dcm", "P100"}, {"36.3", "MR_small.dcm", "P100"},
    {"36.4", "CT_small.dcm", "P10"},  {"36.5", "CT_small.dcm", "P1*"},
};

// Collects the study UIDs into a set, so comparisons ignore the order of the list. A study listed
// twice would not show here.
std::set<std::string> UidsOf(const ListPtr& list)
{
    std::set<std::string> uids;
    list->Visit([&uids](const DicomServices::ListOfStudies& studies) {
        for (const ListedStudy& study : studies.GetStudies())
            uids.insert(study->GetStudy().studyInstanceUID);
    });
    return uids;
}

// Builds the expected set from the short endings used in the tables: "36.2" becomes kRoot +
// "36.2".
std::set<std::string> Uids(std::initializer_list<const char*> below)
{
    std::set<std::string> uids;
    for (const char* uid : below)
        uids.insert(kRoot + uid);
    return uids;
}

// The source key is set beside the UID because the filter tells a study by both: the same UID
// under another key is not the study to leave out.
STUDY ListedRecord(const char* uid, const std::string& patientName, const std::string& patientID, STUDY::Key sourceKey)
{
    STUDY record = MakeRecord(kRoot + uid, patientName, patientID);
    record.sourceKey = sourceKey;
    return record;
}

// A list that already holds one study, to show that a search empties it first.
ListPtr StaleResult()
{
    // "9.9.9" appears in no expected set, so a search that kept the old content would fail the
    // comparison of UIDs.
    ListPtr result(new DicomServices::StudiesList());
    result->Modify([&result](DicomServices::ListOfStudies& studies, bool&) {
        studies.Append(ListedStudy(new DicomServices::Study(MakeRecord("9.9.9"), result.get())));
    });
    return result;
}

// Gives each test a store of its own with the five copies, and makes the program's global state
// one that serves this store.
class RelatedStudies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kRelatedEnvironment);
        for (const StoredStudy& stored : kStored) {
            CopySpec spec;
            spec.sample = stored.sample;
            spec.studyUid = kRoot + stored.uid;
            spec.seriesUid = spec.studyUid + ".1";
            spec.sopUid = spec.studyUid + ".1.1";
            spec.patientID = stored.patientID;
            ASSERT_TRUE(m_store.Add(spec)) << stored.uid;
        }
        // Any state left from before is shut down before the maker is registered, so that the
        // state used by the tests is one made over this store.
        IGlobalState::Shutdown();
        IGlobalState::RegisterMaker(
            [store = m_store.GetStore()] { return std::make_shared<qvtest::StoreOnlyState>(store); });
        // The local source is looked up once the copies are stored and the maker stands; the tests
        // pass it on as the place to search.
        ASSERT_TRUE(StudiesSourceRegistry::FindSource(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies),
                                                      m_local, false));
    }
    void TearDown() override
    {
        // The maker goes first, so that nothing asked for after the shutdown is made over this
        // test's store. The lists are cleared because a list set for a medium would otherwise
        // still be there for the next test.
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
        StudiesSourceRegistry::ClearStudiesLists();
    }

    // The store's own record of a stored study.
    ListedStudy StoredRecord(const char* uid)
    {
        // A query without conditions returns the whole store, and the wanted study is then picked
        // by its full UID.
        std::vector<STUDY> found;
        EXPECT_TRUE(m_store.GetStore()->FindStudies(found, StudyQuery{}, nullptr));
        for (const STUDY& record : found) {
            if (record.studyInstanceUID == kRoot + uid)
                return ListedStudy(new DicomServices::Study(record, nullptr));
        }
        // A function that returns a value cannot use the fatal assertions, so the failure is
        // recorded and an empty study lets the caller go on.
        ADD_FAILURE() << "no stored study " << uid;
        return ListedStudy(new DicomServices::Study(STUDY(), nullptr));
    }

    SampleStore m_store;
    zodcm::StudiesSource m_local;
};

TEST_F(RelatedStudies, TheStoreIsSearchedByPatientIDOrByNameWhenTheIDIsEmpty)
{
    const ListedStudy first = StoredRecord("36.1");
    ASSERT_EQ(first->GetStudy().sourceKey.kind, zodcm::StudiesSourceKey::kLocalStudies);
    // This study is not in the store. With its ID empty the search goes by the name, which among
    // the copies only 36.3 bears, although that copy has the ID "P100".
    STUDY byName = MakeRecord(kRoot + "37.1", "CompressedSamples^MR1", "");
    byName.sourceKey = {zodcm::StudiesSourceKey::kLocalStudies, -1};
    STUDY withoutPatient = MakeRecord(kRoot + "37.2", "", "");

    struct Case {
        const char* what;
        ListedStudy study;
        bool leaveOutStudy;
        bool answer;
        std::int32_t status;
        std::set<std::string> uids;
    };
    // "P100" owns 36.1, 36.2 and 36.3, so leaving out the study asked about gives two and keeping
    // it gives three. The patients "P10" and "P1*" have one study each, so leaving it out gives an
    // empty list, which still counts as a successful search. Without ID and name there is nothing
    // to search by, and the answer is false with a status of its own.
    const Case cases[] = {
        {"by ID, itself left out", first, true, true, CDICOMServices::kRelatedSearched, Uids({"36.2", "36.3"})},
        {"by ID, itself kept", first, false, true, CDICOMServices::kRelatedSearched, Uids({"36.1", "36.2", "36.3"})},
        {"another patient's ID that begins alike",
         StoredRecord("36.4"),
         true,
         true,
         CDICOMServices::kRelatedSearched,
         {}},
        {"an ID that the store would take as a pattern",
         StoredRecord("36.5"),
         true,
         true,
         CDICOMServices::kRelatedSearched,
         {}},
        {"by name", ListedStudy(new DicomServices::Study(byName, nullptr)), true, true,
         CDICOMServices::kRelatedSearched, Uids({"36.3"})},
        {"neither ID nor name",
         ListedStudy(new DicomServices::Study(withoutPatient, nullptr)),
         true,
         false,
         CDICOMServices::kRelatedNoQuery,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDICOMServices services(nullptr, nullptr);
        const ListPtr result = StaleResult();
        // The status starts at a value of the test's own and the list with a stale study, so the
        // checks see what the call itself wrote.
        std::int32_t status = -1;
        EXPECT_EQ(services.FindRelatedStudies(m_local, c.study, result, status, c.leaveOutStudy), c.answer);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(UidsOf(result), c.uids);
    }
}

TEST_F(RelatedStudies, AFailedSearchAnswersFalseWithTheListEmpty)
{
    // This patient has two other stored studies, so an empty list below comes from the failure and
    // not from a lack of matches.
    const ListedStudy first = StoredRecord("36.1");
    struct Case {
        const char* what;
        zodcm::StudiesSourceKey::Kind kind;
        bool cancelled;
    };
    const Case cases[] = {
        {"the search cancelled", zodcm::StudiesSourceKey::kLocalStudies, true},
        {"a remote device cannot be searched here", zodcm::StudiesSourceKey::kRemoteDevice, false},
        {"no source", zodcm::StudiesSourceKey::kNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDICOMServices services(nullptr, nullptr);
        // Cancelling comes before the search, which must notice a cancellation that already
        // stands. The other cases pass false and fail by their kind of source alone.
        services.CancelNetwork(c.cancelled, false);
        zodcm::StudiesSource source = m_local;
        // The key alone is replaced; the rest stays that of the local source, so the kind decides
        // the outcome.
        source.key = zodcm::StudiesSourceKey(c.kind);
        const ListPtr result = StaleResult();
        std::int32_t status = -1;
        EXPECT_FALSE(services.FindRelatedStudies(source, first, result, status, true));
        EXPECT_EQ(status, CDICOMServices::kRelatedSearchFailed);
        // The stale study must be gone even though the search failed, or a caller could show it as
        // a result.
        EXPECT_TRUE(UidsOf(result).empty());
    }
}

TEST_F(RelatedStudies, AMediumOrTheWorklistFiltersItsOwnCurrentList)
{
    for (const auto kind : {zodcm::StudiesSourceKey::kDicomDir, zodcm::StudiesSourceKey::kWorklist}) {
        SCOPED_TRACE(kind);
        // The same kind is needed in two types: the first marks the records, the second names the
        // source in the registry.
        const STUDY::Key key{kind, -1};
        const zodcm::StudiesSourceKey sourceKey(kind);
        // The medium's list: the patient "M7" twice, the patient without ID named "Roe^Ann"
        // twice, and others. The store holds "P100", which no medium study names.
        const ListPtr current(new DicomServices::StudiesList());
        current->Modify([&](DicomServices::ListOfStudies& studies, bool&) {
            for (const STUDY& record :
                 {ListedRecord("38.1", "Doe^Ann", "M7", key), ListedRecord("38.2", "Doe^Ann", "M7", key),
                  ListedRecord("38.3", "Doe^Ann", "M70", key), ListedRecord("38.4", "Roe^Ann", "", key),
                  ListedRecord("38.5", "Roe^Ann", "", key), ListedRecord("38.6", "Roe^Anna", "", key)})
                studies.Append(ListedStudy(new DicomServices::Study(record, current.get())));
        });
        // The search takes its studies from the list registered under this key, so the list must
        // be set before the search.
        StudiesSourceRegistry::SetStudiesList(sourceKey, current);
        zodcm::StudiesSource source;
        ASSERT_TRUE(StudiesSourceRegistry::FindSource(sourceKey, source, false));

        struct Case {
            const char* what;
            STUDY record;
            std::set<std::string> uids;
        };
        // IDs and names are compared whole: "M7" finds 38.1 and 38.2 but not "M70", and "Roe^Ann"
        // finds 38.4 and 38.5 but not "Roe^Anna". The study asked about is then left out if its
        // source matches too, which is why the store's 38.1 leaves both in the list.
        const Case cases[] = {
            {"by ID", ListedRecord("38.1", "Doe^Ann", "M7", key), Uids({"38.2"})},
            {"by name", ListedRecord("38.4", "Roe^Ann", "", key), Uids({"38.5"})},
            // The same UID from another source is another study.
            {"the same UID from the store",
             ListedRecord("38.1", "Doe^Ann", "M7", {zodcm::StudiesSourceKey::kLocalStudies, -1}),
             Uids({"38.1", "38.2"})},
            {"the store's patient", ListedRecord("36.1", "", "P100", {zodcm::StudiesSourceKey::kLocalStudies, -1}), {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CDICOMServices services(nullptr, nullptr);
            const ListPtr result = StaleResult();
            std::int32_t status = -1;
            // The answer is true in the last case as well: a patient unknown to the medium gives
            // an empty list, not a failed search, and the store is not asked instead.
            EXPECT_TRUE(services.FindRelatedStudies(source, ListedStudy(new DicomServices::Study(c.record, nullptr)),
                                                    result, status, true));
            EXPECT_EQ(status, CDICOMServices::kRelatedSearched);
            EXPECT_EQ(UidsOf(result), c.uids);
        }
    }
}

}
