#pragma once
// A stored object the main frame's protocol tests file in the local store, so that the store can
// keep a recent hanging protocol for its study: pydicom's CT_small.dcm under the study's UIDs; and
// the open study such an object belongs to.
#include "app/state/Global_C.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace protocolfakes {

// The copy of CT_small.dcm with the study UID, the series UID "<study>.1", the SOP instance UID
// `sopUid` and the patient ID, written as "<sopUid>.dcm" into `folder` and filed in `store`;
// null when it could not be read.
inline utility::intrusive_ptr<LocalStudies::DicomObject> FileSampleObject(
    const std::filesystem::path& folder, const utility::intrusive_ptr<LocalStudies::Studies>& store,
    const std::string& studyUid, const std::string& sopUid, const std::string& patientID)
{
    DcmFileFormat file;
    const OFCondition loaded = file.loadFile((studytest::kPydicom + "CT_small.dcm").c_str());
    EXPECT_TRUE(loaded.good()) << loaded.text();
    if (loaded.bad())
        return nullptr;
    DcmDataset& data = *file.getDataset();
    data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
    data.putAndInsertString(DCM_SeriesInstanceUID, (studyUid + ".1").c_str());
    data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
    data.putAndInsertString(DCM_PatientID, patientID.c_str());
    file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
    const std::filesystem::path path = folder / (sopUid + ".dcm");
    EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
    utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
    EXPECT_TRUE(object->CreateFromFile(path, false));
    EXPECT_TRUE(store->AddObject(object, 1, 0));
    return object;
}

// A study of patient `patientID` opened with one series "<uid>.1" (without derived images) unless
// told otherwise; `day` is the study date's Julian day.
inline studytest::StudyPtr OpenSampleStudy(const std::string& uid, const std::string& patientID = "P1",
                                           std::int32_t day = 2460000, bool withSeries = true)
{
    studytest::StudyPtr study =
        Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(uid, "Doe^Jane", patientID, day), false);
    EXPECT_TRUE(study);
    if (study && withSeries)
        studytest::SampleStore::MakeSeries(study, uid + ".1");
    return study;
}
}
