/*
 * Builds the data set that query tests run against and serves it from Orthanc and, on request,
 * from dcmqrscp as well. Shared sample files are joined by generated studies of one patient, and
 * both peers get the same list, so their answers can be compared. The constructor does the work in
 * order and stops at the first failure, leaving the reason in m_error; peers after that point are
 * not created.
 */
#include "tests/studies/net/QueryPeers.h"

#include "core/dicomtext/DicomDateTime.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <vector>

namespace querypeers {
namespace {

namespace fs = netpeers::fs;

const fs::path kTestFiles = QV_PYDICOM_TEST_FILES;
const fs::path kCharsetFiles = QV_PYDICOM_CHARSET_FILES;

std::vector<fs::path> SharedFiles()
{
    return {kTestFiles / "CT_small.dcm",    kTestFiles / "MR_small.dcm",    kTestFiles / "JPEG2000.dcm",
            kCharsetFiles / "chrFren.dcm", kCharsetFiles / "chrGerm.dcm", kCharsetFiles / "chrX1.dcm"};
}

// Derives each study from CT_small.dcm. A failed load or save gives an empty list instead of a
// partial one, which the constructor reports as an error.
std::vector<fs::path> MakeManyStudies(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (int index = 0; index < kManyStudies; ++index) {
        DcmFileFormat file;
        if (file.loadFile((kTestFiles / "CT_small.dcm").c_str()).bad())
            return {};
        DcmDataset& data = *file.getDataset();
        // Each copy needs its own UIDs, or the peers would take the copies for one object. Index 0
        // gives a study ending in .2.1, its series in .2.1.1 and its instance in .2.1.1.1.
        const std::string study = ManyStudyUid(index);
        const std::string instance = study + ".1.1";
        data.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (study + ".1").c_str());
        data.putAndInsertString(DCM_SOPInstanceUID, instance.c_str());
        // The file header repeats the instance UID and has to agree with the data set.
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, instance.c_str());
        data.putAndInsertString(DCM_PatientName, kManyPatient);
        data.putAndInsertString(DCM_PatientID, kManyPatientId);
        data.putAndInsertString(DCM_PatientSex, "F");
        data.putAndInsertString(DCM_PatientBirthDate, DicomDateTime::DateToDA(kManyBirthDate).c_str());
        // The date moves on with the index, so the studies can be told apart by date.
        data.putAndInsertString(DCM_StudyDate, DicomDateTime::DateToDA(kFirstManyDate + index).c_str());
        const fs::path path = folder / ("many" + std::to_string(index) + ".dcm");
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return {};
        files.push_back(path);
    }
    return files;
}

}

std::string ManyStudyUid(int index)
{
    return "1.2.826.0.1.3680043.10.2." + std::to_string(index + 1);
}

QueryPeers::QueryPeers(bool withDcmqrscp)
{
    std::vector<fs::path> files = SharedFiles();
    const std::vector<fs::path> many = MakeManyStudies(m_folder.Path());
    if (many.empty()) {
        m_error = "the studies of one patient could not be made";
        return;
    }
    files.insert(files.end(), many.begin(), many.end());
    fs::create_directories(m_folder / "orthanc");
    netpeers::OrthancPeer::Options options;
    options.modalities.push_back({"program", kCallingAe, "127.0.0.1", 104});
    // Orthanc answers every C-FIND in this set; UTF-8 carries every file's names.
    options.defaultEncoding = "Utf8";
    m_orthanc = std::make_unique<netpeers::OrthancPeer>(m_folder / "orthanc", options);
    if (!m_orthanc->Start()) {
        m_error = "Orthanc did not start: " + m_orthanc->Log();
        return;
    }
    for (const fs::path& file : files) {
        if (!m_orthanc->Upload(file)) {
            m_error = "Orthanc refused " + file.string();
            return;
        }
    }
    // Without dcmqrscp m_dcmqrscp stays null.
    if (!withDcmqrscp)
        return;
    fs::create_directories(m_folder / "dcmqrscp");
    m_dcmqrscp = std::make_unique<netpeers::DcmQrScpPeer>(
        m_folder / "dcmqrscp", "DCMQRSCP", std::vector<netpeers::KnownModality>{{"program", kCallingAe, "127.0.0.1", 104}});
    // Files are indexed before the server starts, and a failed Add skips Start. Both failures give
    // the same message, so the log has to tell them apart.
    if (!m_dcmqrscp->Add(files) || !m_dcmqrscp->Start())
        m_error = "dcmqrscp did not start: " + m_dcmqrscp->Log();
}

QueryPeers::~QueryPeers() = default;

}
