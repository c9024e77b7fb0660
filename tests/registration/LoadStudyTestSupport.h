#pragma once
// What the tests of the study load job share: a temporary local store that is the application
// state's store, filled with copies of pydicom's samples made at test time with the DCMTK API
// under new UIDs and, where a test needs it, another SOP class or more attributes.
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace loadtest {

inline const std::string kRoot = studytest::kRoot + "382.";

struct StoredCopy {
    std::string sample = "CT_small.dcm";
    std::string studyUid;
    std::string seriesUid;
    std::string sopUid;
    std::string sopClass; // empty: the sample's
    // Further changes of the data set.
    std::function<void(DcmDataset&)> change;
};

class LoadFixture : public importtest::ImportFixture {
protected:
    // Files the copy in the store; null when a step failed.
    studytest::ObjectPtr Store(const StoredCopy& copy)
    {
        DcmFileFormat file;
        const OFCondition loaded = file.loadFile((studytest::kPydicom + copy.sample).c_str());
        EXPECT_TRUE(loaded.good()) << copy.sample << ": " << loaded.text();
        if (loaded.bad())
            return nullptr;
        DcmDataset& data = *file.getDataset();
        DcmMetaInfo& meta = *file.getMetaInfo();
        data.putAndInsertString(DCM_StudyInstanceUID, copy.studyUid.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, copy.seriesUid.c_str());
        data.putAndInsertString(DCM_SOPInstanceUID, copy.sopUid.c_str());
        meta.putAndInsertString(DCM_MediaStorageSOPInstanceUID, copy.sopUid.c_str());
        if (!copy.sopClass.empty()) {
            data.putAndInsertString(DCM_SOPClassUID, copy.sopClass.c_str());
            meta.putAndInsertString(DCM_MediaStorageSOPClassUID, copy.sopClass.c_str());
        }
        if (copy.change)
            copy.change(data);
        const std::string path = raw.File("copy-" + std::to_string(++m_copies) + ".dcm");
        const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
        EXPECT_TRUE(saved.good()) << saved.text();
        if (saved.bad())
            return nullptr;
        return ImportFixture::Store(path);
    }

    // The store's record of the study.
    STUDY RecordOf(const std::string& studyUid)
    {
        STUDY record;
        EXPECT_TRUE(store.GetStore()->FindStudyRecord(studyUid, record)) << studyUid;
        return record;
    }

private:
    int m_copies = 0;
};

}
