#pragma once
// A copy of pydicom's CT_small with an instance UID of its own and the modality given, changed by
// the test before it is written into the store's scratch folder (DCMTK).
#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <functional>
#include <string>

namespace toolstest {

inline const std::string kCtSmallFile = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";

// The copy's path, `name` in the store's scratch folder; empty when it cannot be read or written.
inline std::string WriteCtSmallCopy(const qvtest::TemporaryStore& store, const std::string& name,
                                    const std::function<void(DcmDataset&)>& change, const char* modality = "CT")
{
    DcmFileFormat file;
    if (file.loadFile(kCtSmallFile.c_str()).bad() || file.loadAllDataIntoMemory().bad())
        return {};
    DcmDataset& data = *file.getDataset();
    char uid[100];
    const std::string instance = dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
    data.putAndInsertString(DCM_SOPInstanceUID, instance.c_str());
    file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, instance.c_str());
    data.putAndInsertString(DCM_Modality, modality);
    change(data);
    const std::string path = store.File(name);
    return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good() ? path : std::string{};
}

}
