/*
 * Builds a CT study on disk by copying one sample file once per object and giving each copy its
 * own identity and position. The sample is loaded and trimmed once, then two nested loops derive
 * the UIDs, patch a copy, save it and record its UID and path. Failures to read or write a DICOM
 * file come back in `error`, so callers check that before using the series. The two accessors
 * flatten the per-series lists of the result.
 */
#include "tests/studies/net/CtStudyFiles.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <unistd.h>

namespace netpeers {

namespace {

constexpr char kSample[] = QV_PYDICOM_TEST_FILES "/CT_small.dcm";
constexpr char kRoot[] = "1.2.826.0.1.3680043.10.2";

}

std::size_t CtStudyFiles::ObjectCount() const
{
    std::size_t count = 0;
    for (const Series& one : series)
        count += one.files.size();
    return count;
}

std::vector<std::filesystem::path> CtStudyFiles::AllFiles() const
{
    // Series by series, in instance order, so the paths line up with the concatenated
    // `sopInstanceUIDs`.
    std::vector<std::filesystem::path> files;
    for (const Series& one : series)
        files.insert(files.end(), one.files.begin(), one.files.end());
    return files;
}

CtStudyFiles MakeCtStudy(const std::filesystem::path& folder, int tag, int seriesCount, int perSeries)
{
    CtStudyFiles study;
    DcmFileFormat sample;
    if (sample.loadFile(kSample).bad()) {
        study.error = std::string("cannot read ") + kSample;
        return study;
    }
    // Written as a sender re-encodes a data set it sends: sequences of explicit length, no
    // trailing padding. The files a peer stores are then byte for byte what it sends.
    delete sample.getDataset()->remove(DCM_DataSetTrailingPadding);
    // The process id keeps studies of concurrent test runs apart.
    const std::string base = std::string(kRoot) + "." + std::to_string(::getpid()) + "." + std::to_string(tag);
    study.studyInstanceUID = base;
    // This overload throws if the folder cannot be made, rather than filling `error`; an existing
    // folder is fine.
    std::filesystem::create_directories(folder);
    for (int s = 1; s <= seriesCount; ++s) {
        CtStudyFiles::Series series;
        // Each level appends one component: with tag 12, the second instance of series 1 ends in
        // ".12.1.2".
        series.seriesInstanceUID = base + "." + std::to_string(s);
        for (int i = 1; i <= perSeries; ++i) {
            const std::string instance = series.seriesInstanceUID + "." + std::to_string(i);
            DcmFileFormat file(sample);
            DcmDataset& data = *file.getDataset();
            // The backslash separates the three values of the attribute; instance 3 gets z = 2.0,
            // the same as its slice location.
            const std::string position = "-158.135803\\-179.035797\\" + std::to_string(i - 1) + ".0";
            bool ok = data.putAndInsertString(DCM_StudyInstanceUID, study.studyInstanceUID.c_str()).good() &&
                      data.putAndInsertString(DCM_SeriesInstanceUID, series.seriesInstanceUID.c_str()).good() &&
                      data.putAndInsertString(DCM_SOPInstanceUID, instance.c_str()).good() &&
                      data.putAndInsertString(DCM_SeriesNumber, std::to_string(s).c_str()).good() &&
                      data.putAndInsertString(DCM_InstanceNumber, std::to_string(i).c_str()).good() &&
                      data.putAndInsertString(DCM_ImagePositionPatient, position.c_str()).good() &&
                      data.putAndInsertString(DCM_SliceLocation, (std::to_string(i - 1) + ".0").c_str()).good();
            DcmMetaInfo& meta = *file.getMetaInfo();
            // The file header repeats the instance UID and has to agree with the data set.
            ok = ok && meta.putAndInsertString(DCM_MediaStorageSOPInstanceUID, instance.c_str()).good();
            const std::filesystem::path path =
                folder / ("ct-" + std::to_string(tag) + "-" + std::to_string(s) + "-" + std::to_string(i) + ".dcm");
            if (!ok || file.saveFile(path.c_str(), EXS_LittleEndianExplicit, EET_ExplicitLength).bad()) {
                study.error = "cannot write " + path.string();
                // The series in progress is not in the result then, though its files already
                // written stay in the folder.
                return study;
            }
            // Both lists grow together only after a successful save, so one index names the same
            // object in each.
            series.sopInstanceUIDs.push_back(instance);
            series.files.push_back(path);
        }
        study.series.push_back(std::move(series));
    }
    return study;
}

}
