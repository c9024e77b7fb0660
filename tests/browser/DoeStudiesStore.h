#pragma once
// The studies of pydicom's dicomdirtests files, for the studies-list tests: the three patient
// folders (31 files) filed into a temporary local store that the application state answers
// with, searched into a studies list of the local store's source and published as that source's
// list; and the same folders' DICOMDIR read as the studies of a DICOMDIR source.
//
// Two patients, six studies (checked with dcmdump):
// - Doe^Archibald, ID 77654033: CR "XR C Spine Comp Min 4 Views" of 2001-01-01 00:00:00 with the
//   series 1 "Cervical LAT", 2 "Cervical OBLI 1", 3 "Cervical OBLI 2" of one image each; CT
//   "CT, HEAD/BRAIN WO CONTRAST" of 1995-09-03 17:30:32.
// - Doe^Peter, ID 98890234: CT (no description) of 2001-01-01 00:00:00; MR "Carotids" 05:07:43,
//   "Brain-MRA" 04:53:57 and "Brain" 02:51:09 of 2003-05-05.
#include "core/events/intrusive_ptr.h"
#include "dicom/ListOfStudies.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "dicom/StudiesSourceKey.h"
#include "dicom/StudyQuery.h"
#include "localstudies/DicomdirMedia.h"
#include "studies/CDICOMServices.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/browser/DoeStudyFiles.h"
#include "tests/browser/TestListOwner.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace browsertest {

// The study UIDs of the six studies.
inline constexpr char kArchibaldCrUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1196527414.5534.0.1";
inline constexpr char kArchibaldCtUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1196530851.28319.0.1";

// Newest first, as a "goes before" function written here from the dates and times; ties by
// study UID.
inline bool NewerFirst(const STUDY& x, const STUDY& y)
{
    if (x.studyDate != y.studyDate)
        return x.studyDate > y.studyDate;
    if (x.studyTime != y.studyTime)
        return x.studyTime > y.studyTime;
    return x.studyInstanceUID < y.studyInstanceUID;
}

// The local store of the Doe studies. Make it a member of the test fixture and call Open from
// its SetUp, after the scene's own SetUp; it stays the application's store until it goes.
class DoeStudiesStore {
public:
    DoeStudiesStore() = default;
    ~DoeStudiesStore() { StudiesSourceRegistry::ClearStudiesLists(); }
    DoeStudiesStore(const DoeStudiesStore&) = delete;
    DoeStudiesStore& operator=(const DoeStudiesStore&) = delete;

    // Files the three folders, searches the whole store with `services` into Studies() and
    // publishes that list as the local store source's list.
    void Open(CDICOMServices& services)
    {
        const std::vector<std::filesystem::path> files = DoeStudyFiles();
        ASSERT_EQ(files.size(), kDoeFileCount);
        for (const std::filesystem::path& file : files)
            ASSERT_TRUE(m_store.Raw().Add(file.string())) << file;
        m_state.state->localStudies = m_store.GetStore();
        ASSERT_TRUE(StudiesSourceRegistry::FindSource(LocalKey(), m_source, false));
        m_studies = ListPtr(new DicomServices::StudiesList());
        ASSERT_TRUE(services.SearchLocalStudies(m_source, m_studies, StudyQuery{}));
        std::size_t count = 0;
        m_studies->Visit([&count](const DicomServices::ListOfStudies& studies) { count = studies.Count(); });
        ASSERT_EQ(count, 6u);
        StudiesSourceRegistry::SetStudiesList(LocalKey(), m_studies);
    }

    static zodcm::StudiesSourceKey LocalKey()
    {
        return zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
    }
    // The local store's registered source.
    const zodcm::StudiesSource& Source() const { return m_source; }
    // The store's six studies in the order the store listed them.
    const ListPtr& Studies() const { return m_studies; }
    const utility::intrusive_ptr<LocalStudies::Studies>& GetStore() const { return m_store.GetStore(); }

    // The listed study of the patient with that description; null when none.
    static StudyPtr Find(const ListPtr& list, const std::string& patientName, const std::string& description)
    {
        for (const StudyPtr& study : StudiesOf(list)) {
            bool found = false;
            study->Read([&](const STUDY& record) {
                found = record.patientName == patientName && record.studyDescription == description;
            });
            if (found)
                return study;
        }
        return nullptr;
    }
    StudyPtr Find(const std::string& patientName, const std::string& description) const
    {
        return Find(m_studies, patientName, description);
    }

    // The studies of the folders' DICOMDIR as a DICOMDIR source lists them (kind 2, each record
    // with its series), published as that source's list; null when the DICOMDIR cannot be read.
    static ListPtr OpenDicomdir()
    {
        LocalStudies::DicomdirMedia media;
        if (media.Read(kDoeFolder / "DICOMDIR") != LocalStudies::DicomdirMedia::Status::Read) {
            ADD_FAILURE() << media.GetError();
            return nullptr;
        }
        std::vector<STUDY> records = media.Studies();
        for (STUDY& record : records)
            record.sourceKey = {zodcm::StudiesSourceKey::kDicomDir, -1};
        ListPtr list = MakeStudiesList(records);
        StudiesSourceRegistry::SetStudiesList(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kDicomDir), list);
        return list;
    }

private:
    studytest::SampleStore m_store;
    studytest::GlobalStateGuard m_state;
    zodcm::StudiesSource m_source;
    ListPtr m_studies;
};

}
