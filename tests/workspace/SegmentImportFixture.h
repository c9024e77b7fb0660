#pragma once
// The import fixture of the segment tests over files imported through the study model: the
// slab-on-each-slice switch as each test found it, and the one series the imported objects form.
#include "settings/CachedGetters.h"
#include "tests/studies/ImportTestSupport.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace workspacetest {

// pydicom's CT5N: five 16 x 16 axial slices 2.5 mm apart, in instance order (z = 8.7625 down to
// -1.2375).
inline const std::string kCT5NFolder = std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/98892001/CT5N/";
inline const std::vector<std::string> kCT5NFiles = {"2062", "2392", "2693", "3023", "3353"};

class SegmentImportFixture : public importtest::ImportFixture {
protected:
    SegmentImportFixture() : m_onEachSlice(Settings::GetSlabsSlabOnEachSlice()) {}
    ~SegmentImportFixture() override { Settings::SetSlabsSlabOnEachSlice(m_onEachSlice); }

    // The stored objects of one study loaded into the open studies; the study, or null.
    static auto LoadStudy(const std::string& studyUid, const std::vector<std::string>& sopUids)
    {
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, sopUids, nullptr);
        return OpenStudies().FindStudy(studyUid);
    }

    // The stored objects of one study loaded into the open studies; their series, or null unless
    // they form exactly one.
    static SeriesPtr LoadOnlySeries(const std::string& studyUid, const std::vector<std::string>& sopUids)
    {
        const auto study = LoadStudy(studyUid, sopUids);
        if (!study)
            return nullptr;
        std::vector<SeriesPtr> all;
        for (const SeriesPtr& entry : study->GetSeriesDict().GetSeriesList(false))
            all.push_back(entry);
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? all.front() : nullptr;
    }

    // The files of one folder stored and loaded (names in the folder); their one series, or null
    // when a step failed.
    SeriesPtr ImportFiles(const std::string& folder, const std::vector<std::string>& names)
    {
        std::vector<std::string> uids;
        std::string studyUid;
        for (const std::string& name : names) {
            const auto object = Store(folder + name);
            EXPECT_TRUE(object) << name;
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
            studyUid = object->GetStudyInstanceUID();
        }
        return LoadOnlySeries(studyUid, uids);
    }

    // The slices of CT5N imported; their one series, or null when a step failed.
    SeriesPtr ImportCT5N() { return ImportFiles(kCT5NFolder, kCT5NFiles); }

    // pydicom's CT2: four slices of a study other than CT5N's.
    SeriesPtr ImportCT2()
    {
        return ImportFiles(std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/77654033/CT2/",
                           {"17106", "17136", "17166", "17196"});
    }

    // CT5N with pydicom's CT2N (two localizers of the same study) stored and loaded as one study;
    // each series null when a step failed.
    void ImportCT5NWithCT2N(SeriesPtr& ct5n, SeriesPtr& ct2n)
    {
        const std::string ct2nFolder = std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/98892001/CT2N/";
        std::vector<std::string> paths;
        for (const std::string& name : kCT5NFiles)
            paths.push_back(kCT5NFolder + name);
        paths.push_back(ct2nFolder + "6293");
        paths.push_back(ct2nFolder + "6924");
        std::vector<std::string> uids;
        std::vector<std::string> seriesUids;
        std::string studyUid;
        for (const std::string& path : paths) {
            const auto object = Store(path);
            ASSERT_TRUE(object) << path;
            uids.push_back(object->GetSOPInstanceUID());
            seriesUids.push_back(object->GetSeriesInstanceUID());
            studyUid = object->GetStudyInstanceUID();
        }
        const auto study = LoadStudy(studyUid, uids);
        ASSERT_TRUE(study);
        for (const SeriesPtr& entry : study->GetSeriesDict().GetSeriesList(false)) {
            if (entry->GetSeriesUID() == seriesUids.front())
                ct5n = entry;
            if (entry->GetSeriesUID() == seriesUids.back())
                ct2n = entry;
        }
    }

    // ------------------------------------------------------------ objects written at test time
    // The pixel module of an unsigned monochrome image of 4 x 4 pixels with `bits` (8 or 16) per
    // sample; the pixel data is the caller's.
    static void PutSmallMonochromePixelModule(DcmItem& data, Uint16 bits)
    {
        data.putAndInsertUint16(DCM_Rows, 4);
        data.putAndInsertUint16(DCM_Columns, 4);
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        data.putAndInsertUint16(DCM_BitsAllocated, bits);
        data.putAndInsertUint16(DCM_BitsStored, bits);
        data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bits - 1));
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
    }

    // The file saved under the name in the scratch folder and stored; the stored object, or null.
    studytest::ObjectPtr SaveAndStore(DcmFileFormat& file, const std::string& name)
    {
        const std::string path = raw.File(name);
        EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good()) << name;
        return Store(path);
    }

    // An enhanced CT of `times` temporal positions (dimension 0) of `slices` axial slices 2.5 mm
    // apart (dimension 1), each frame with its dimension index values, in a study of its own whose
    // UIDs start with `uidRoot`, saved under `name`; its series, or null.
    SeriesPtr ImportEnhancedCt(int times, int slices, const std::string& uidRoot, const char* patientId,
                               const std::string& name)
    {
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2.1");
        data.putAndInsertString(DCM_SOPInstanceUID, (uidRoot + "1").c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, (uidRoot + "2").c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (uidRoot + "3").c_str());
        data.putAndInsertString(DCM_Modality, "CT");
        data.putAndInsertString(DCM_PatientID, patientId);
        data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL");
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(times * slices).c_str());
        PutSmallMonochromePixelModule(data, 16);
        std::vector<Uint16> pixels(static_cast<std::size_t>(times * slices * 16), 100);
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        DcmItem* dimension = nullptr;
        data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, 0);
        dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_TemporalPositionIndex);
        dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
        data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, 1);
        dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_InStackPositionNumber);
        dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
        DcmItem* shared = nullptr;
        DcmItem* item = nullptr;
        data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
        shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, item, 0);
        item->putAndInsertString(DCM_PixelSpacing, "0.5\\0.5");
        shared->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, item, 0);
        item->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
        for (int time = 1; time <= times; ++time) {
            for (int slice = 1; slice <= slices; ++slice) {
                DcmItem* frame = nullptr;
                data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, -2);
                frame->findOrCreateSequenceItem(DCM_FrameContentSequence, item, 0);
                const Uint32 values[2] = {static_cast<Uint32>(time), static_cast<Uint32>(slice)};
                item->putAndInsertUint32Array(DCM_DimensionIndexValues, values, 2);
                frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, item, 0);
                item->putAndInsertString(DCM_ImagePositionPatient,
                                         ("10\\-20\\" + std::to_string(2.5 * (slice - 1))).c_str());
            }
        }
        const auto object = SaveAndStore(file, name);
        if (!object)
            return nullptr;
        return LoadOnlySeries(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
    }

private:
    bool m_onEachSlice;
};

}
