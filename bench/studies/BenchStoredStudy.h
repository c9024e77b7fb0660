#pragma once
// A study of 2,000 stored objects for the benchmarks of the study model: the pydicom CT and MR
// samples alternately, each copy with its own instance UID, in two series, filed in a local
// store of its own in a private temporary folder, with an application state that answers with
// that store. The program holds one such study (SharedStudy): the application state answers
// with one store for the whole run.
#include "dcmtk/config/osconfig.h"

#include "bench/localstudies/BenchOptions.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/KnownFolders.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace benchstudy {

inline constexpr int kObjects = 2000;
inline const std::string kStudyUid = "1.2.826.0.1.3680043.9.7.35.1";
inline const std::filesystem::path kSamples = "/usr/lib/python3/dist-packages/pydicom/data/test_files";

class BenchState final : public IGlobalState, public KeyObjectRegistry {
public:
    explicit BenchState(utility::intrusive_ptr<LocalStudies::Studies> store) : m_store(std::move(store)) {}
    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override { return m_store; }
    KeyObjectRegistry* GetKeyObjectRegistry() override { return this; }
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override { return nullptr; }
    void ResetStructureHandler() override {}
    void ObjectAdded(const std::string&, const std::string&) override {}
    void ObjectRemoved(const std::string&, const std::string&) override {}

private:
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
};

struct StoredStudy {
    std::filesystem::path folder;
    std::string studyUid;
    std::vector<std::filesystem::path> paths;
    std::vector<std::string> uids;
    utility::intrusive_ptr<LocalStudies::Studies> store;

    StoredStudy() : studyUid(kStudyUid)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        folder = platform::PrivateTempFolder(error) / ("bench-studies-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "inputs");
        fs::create_directories(folder / "data");
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        store = utility::intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(
            utility::intrusive_ptr<benchstore::BenchOptions>(new benchstore::BenchOptions(folder / "store")), nullptr));
        if (!store->Open(nullptr))
            std::abort();
        const fs::path samples[] = {kSamples / "CT_small.dcm", kSamples / "MR_small.dcm"};
        for (int i = 0; i < kObjects; ++i) {
            DcmFileFormat file;
            if (file.loadFile(samples[i % 2].c_str()).bad())
                std::abort();
            const std::string sopUid = studyUid + ".3." + std::to_string(i + 1);
            DcmDataset& data = *file.getDataset();
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (studyUid + ".2." + std::to_string(i % 2)).c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(i / 2 + 1).c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            const fs::path path = folder / "inputs" / (std::to_string(i) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                std::abort();
            utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
            if (!object->CreateFromFile(path, false) || !store->AddObject(object, 1, 0))
                std::abort();
            paths.push_back(path);
            uids.push_back(sopUid);
        }
        IGlobalState::RegisterMaker([stored = store] { return std::make_shared<BenchState>(stored); });
    }
    StoredStudy(const StoredStudy&) = delete;
    StoredStudy& operator=(const StoredStudy&) = delete;
    ~StoredStudy()
    {
        OpenStudies().RemoveAllStudies();
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
        store->Close();
        store = nullptr;
        std::filesystem::remove_all(folder);
    }
};

// Opens the stored study with a placeholder for each of the objects `uids` names; its series.
// Listed while the store says its objects are still to be fetched; the store's own state comes
// back afterwards, so that the placeholders are read from it.
inline std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> OpenWithPlaceholders(
    LocalStudies::Studies& store, const std::string& studyUid, const std::vector<std::string>& uids)
{
    OpenStudies().RemoveAllStudies();
    const std::int32_t stored = store.GetStudyAccessState(studyUid);
    if (!store.SetStudyAccessState(studyUid, 3))
        return {};
    CDICOMServices services(nullptr, nullptr);
    const bool listed = services.LoadStudyObjects(studyUid, uids, std::make_shared<zodcm::StudiesSource>());
    if (!store.SetStudyAccessState(studyUid, stored) || !listed)
        return {};
    const auto open = OpenStudies().FindStudy(studyUid);
    return open ? open->GetSeriesList(false) : std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>{};
}

inline StoredStudy& SharedStudy()
{
    static StoredStudy study;
    return study;
}

}
