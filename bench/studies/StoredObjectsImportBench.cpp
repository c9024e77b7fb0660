// Filing 2,000 stored objects (the pydicom CT and MR samples, each copy with its own instance
// UID) from the local store into the study model through the loader of listed objects, beside
// the toolkit parsing the same files and reading the attributes the import reads, in the same
// run.
#include "dcmtk/config/osconfig.h"

#include "bench/localstudies/BenchOptions.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/base/KnownFolders.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kObjects = 2000;
const fs::path kSamples = "/usr/lib/python3/dist-packages/pydicom/data/test_files";
const std::string kStudy = "1.2.826.0.1.3680043.9.7.35.1";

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
    fs::path folder;
    std::vector<fs::path> paths;
    std::vector<std::string> uids;
    utility::intrusive_ptr<LocalStudies::Studies> store;

    StoredStudy()
    {
        std::error_code error;
        folder = platform::PrivateTempFolder(error) / ("bench-study-import-" + std::to_string(getpid()));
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
            const std::string uid = kStudy + ".3." + std::to_string(i + 1);
            DcmDataset& data = *file.getDataset();
            data.putAndInsertString(DCM_StudyInstanceUID, kStudy.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (kStudy + ".2." + std::to_string(i % 2)).c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(i / 2 + 1).c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid.c_str());
            const fs::path path = folder / "inputs" / (std::to_string(i) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                std::abort();
            utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
            if (!object->CreateFromFile(path, false) || !store->AddObject(object, 1, 0))
                std::abort();
            paths.push_back(path);
            uids.push_back(uid);
        }
        IGlobalState::RegisterMaker([stored = store] { return std::make_shared<BenchState>(stored); });
    }
    ~StoredStudy()
    {
        OpenStudies().RemoveAllStudies();
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
        store->Close();
        store = nullptr;
        fs::remove_all(folder);
    }
};

StoredStudy& Shared()
{
    static StoredStudy study;
    return study;
}

void ImportStoredObjects(benchmark::State& state)
{
    StoredStudy& study = Shared();
    for (auto _ : state) {
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(kStudy, study.uids, nullptr);
        state.PauseTiming();
        const auto open = OpenStudies().FindStudy(kStudy);
        if (!open || open->GetSeriesDict().GetSeriesCount(false) != 2) {
            state.SkipWithError("the objects were not filed");
            return;
        }
        OpenStudies().RemoveAllStudies();
        state.ResumeTiming();
    }
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ImportStoredObjects)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The toolkit alone: each file parsed and the attributes the import reads taken from it.
void ToolkitParseAndRead(benchmark::State& state)
{
    StoredStudy& study = Shared();
    static const DcmTagKey kTags[] = {
        DCM_SOPClassUID, DCM_SOPInstanceUID, DCM_StudyInstanceUID, DCM_SeriesInstanceUID, DCM_Modality,
        DCM_SeriesNumber, DCM_InstanceNumber, DCM_Manufacturer, DCM_ManufacturerModelName,
        DCM_PhotometricInterpretation, DCM_ImagePositionPatient, DCM_ImageOrientationPatient, DCM_PixelSpacing,
        DCM_SliceThickness, DCM_SliceLocation, DCM_WindowCenter, DCM_WindowWidth, DCM_RescaleSlope,
        DCM_RescaleIntercept, DCM_AcquisitionDate, DCM_AcquisitionTime, DCM_ImageType};
    static const DcmTagKey kNumbers[] = {DCM_Rows, DCM_Columns, DCM_BitsAllocated, DCM_BitsStored, DCM_HighBit,
                                         DCM_PixelRepresentation, DCM_SamplesPerPixel};
    for (auto _ : state) {
        for (const fs::path& path : study.paths) {
            DcmFileFormat file;
            if (file.loadFile(path.c_str(), EXS_Unknown, EGL_noChange, 1024).bad()) {
                state.SkipWithError("cannot parse");
                return;
            }
            DcmDataset& data = *file.getDataset();
            OFString text;
            for (const DcmTagKey& tag : kTags)
                benchmark::DoNotOptimize(data.findAndGetOFStringArray(tag, text).good());
            Uint16 number = 0;
            for (const DcmTagKey& tag : kNumbers)
                benchmark::DoNotOptimize(data.findAndGetUint16(tag, number).good());
        }
    }
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ToolkitParseAndRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}
