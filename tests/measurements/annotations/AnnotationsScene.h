#pragma once
// What the tests of reading a study's stored annotations share: the measurement kinds' stored
// names registered, "ANNOTATIONS" datasets built in memory or saved as a Raw Data object of
// CT_small's study around measurement items, the measurements a manager holds, and an item's
// bytes as the toolkit writes them.
#include "dicom/PrivateTags.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/LineMeasurementTypes.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace annotationstest {

using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;

inline const std::string kRoot = "1.2.826.0.1.3680043.10.543.4401.";

constexpr std::uint16_t kTypeOffset = measurements::ownoffset::kType;
constexpr std::uint16_t kEntitiesOffset = measurements::ownoffset::kEntities;

// The program's kinds answer for their stored names from its start.
inline void RegisterStoredKinds()
{
    measurements::RegisterLineMeasurementTypes();
    measurements::RegisterBoxMeasurementTypes();
}

// The dataset's "ANNOTATIONS" type name and its empty measurement sequence, in the block the
// creator gets (the first free one unless another maker's creator is put first); the sequence.
inline DcmSequenceOfItems* MakeAnnotations(DcmItem& dataset, DcmTagKey& block)
{
    if (!PrivateTags::FindOwnInItem(dataset, block) ||
        !measurements::PutOwnString(dataset, block, kTypeOffset, EVR_LT, "ANNOTATIONS"))
        return nullptr;
    return measurements::InsertOwnSequence(dataset, block, kEntitiesOffset);
}

// A bare Raw Data dataset with the instance UID and its "ANNOTATIONS" sequence, for items written
// back to be compared with those of a saved object; the sequence, or null when it fails.
inline DcmSequenceOfItems* MakeBareAnnotations(DcmItem& dataset, const std::string& sopUid, DcmTagKey& block)
{
    if (dataset.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192").bad() ||
        dataset.putAndInsertString(DCM_SOPClassUID, storedmeasurementtest::kRawDataStorage).bad() ||
        dataset.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str()).bad())
        return nullptr;
    return MakeAnnotations(dataset, block);
}

// The attributes of the Patient and General Study modules, taken from CT_small.
inline const DcmTagKey kStudyAttributes[] = {
    DCM_PatientName, DCM_PatientID, DCM_PatientBirthDate,       DCM_PatientSex, DCM_StudyInstanceUID,
    DCM_StudyDate,   DCM_StudyTime, DCM_ReferringPhysicianName, DCM_StudyID,    DCM_AccessionNumber};

// Saves at the path a Raw Data object of CT_small's study holding the items, in their order, in
// its "ANNOTATIONS" sequence. Its creator version UID is the stem, its series stem.1 (under the
// number given) and its instance stem.1.1; every item is expected to be there.
inline void SaveAnnotationsObject(const std::string& path, const std::string& uidStem, const char* seriesNumber,
                                  std::vector<std::unique_ptr<DcmItem>>& items)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    DcmFileFormat source;
    EXPECT_TRUE(source.loadFile((studytest::kPydicom + "CT_small.dcm").c_str()).good());
    for (const DcmTagKey& key : kStudyAttributes) {
        DcmElement* element = nullptr;
        EXPECT_TRUE(source.getDataset()->findAndGetElement(key, element).good()) << key.toString();
        if (element != nullptr) {
            EXPECT_TRUE(data.insert(static_cast<DcmElement*>(element->clone())).good());
        }
    }
    const bool put = data.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192").good() &&
                     data.putAndInsertString(DCM_SOPClassUID, storedmeasurementtest::kRawDataStorage).good() &&
                     data.putAndInsertString(DCM_SOPInstanceUID, (uidStem + ".1.1").c_str()).good() &&
                     data.putAndInsertString(DCM_Modality, "OT").good() &&
                     data.putAndInsertString(DCM_SeriesInstanceUID, (uidStem + ".1").c_str()).good() &&
                     data.putAndInsertString(DCM_SeriesNumber, seriesNumber).good() &&
                     data.insertEmptyElement(DCM_Laterality).good() &&
                     data.insertEmptyElement(DCM_Manufacturer).good() &&
                     data.putAndInsertString(DCM_InstanceNumber, "1").good() &&
                     data.putAndInsertString(DCM_ContentDate, "20040119").good() &&
                     data.putAndInsertString(DCM_ContentTime, "080000").good() &&
                     data.putAndInsertString(DCM_CreatorVersionUID, uidStem.c_str()).good() &&
                     data.insertEmptyElement(DCM_AcquisitionContextSequence).good();
    EXPECT_TRUE(put);
    DcmTagKey block;
    DcmSequenceOfItems* sequence = MakeAnnotations(data, block);
    EXPECT_NE(sequence, nullptr);
    for (std::unique_ptr<DcmItem>& item : items) {
        EXPECT_NE(item, nullptr);
        if (sequence != nullptr && item) {
            EXPECT_TRUE(sequence->append(item.release()).good());
        }
    }
    const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
    EXPECT_TRUE(saved.good()) << saved.text();
}

// The measurements the manager holds, in its order.
inline std::vector<MeasurementPtr> Held(CMeasurementManager& manager)
{
    std::vector<MeasurementPtr> held;
    manager.GetContainer().ForEachAll([&held](CMeasurement& measurement) { held.emplace_back(&measurement); });
    return held;
}

// The item as the toolkit writes it in explicit VR little endian; empty when it fails.
inline std::vector<std::uint8_t> ItemBytes(const DcmItem& constItem)
{
    DcmItem& item = const_cast<DcmItem&>(constItem); // the toolkit's writer is not const
    const Uint32 size = item.calcElementLength(EXS_LittleEndianExplicit, EET_ExplicitLength);
    std::vector<std::uint8_t> bytes(size);
    DcmOutputBufferStream stream(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    item.transferInit();
    const OFCondition written = item.write(stream, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr);
    item.transferEnd();
    return written.good() && stream.filled() == static_cast<offile_off_t>(size) ? bytes : std::vector<std::uint8_t>();
}

}
