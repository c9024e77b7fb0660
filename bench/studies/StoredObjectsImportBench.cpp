// Filing 2,000 stored objects (the pydicom CT and MR samples, each copy with its own instance
// UID) from the local store into the study model through the loader of listed objects, beside
// the toolkit parsing the same files and reading the attributes the import reads, in the same
// run.
#include "bench/studies/BenchStoredStudy.h"
#include "studies/CDICOMServices.h"
#include "studies/Study_C.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using benchstudy::kObjects;
using benchstudy::StoredStudy;

const std::string& kStudy = benchstudy::kStudyUid;

void ImportStoredObjects(benchmark::State& state)
{
    StoredStudy& study = benchstudy::SharedStudy();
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
    StoredStudy& study = benchstudy::SharedStudy();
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
