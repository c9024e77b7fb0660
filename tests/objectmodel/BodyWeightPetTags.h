#pragma once
// The attributes that give a PET image a body-weight SUV: activity in Bq/ml, attenuation and
// decay corrected from the series start at 10:00 on 2024-01-02, 1 MBq of a tracer with a
// half-life of 6586.2 s injected at that time, a patient of 50 kg. With the series start at the
// injection there is no decay to undo: SUV = value x 50000 g / 1000000 Bq = value / 20.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

namespace objectmodeltest {

inline void PutBodyWeightPetTags(DcmItem& data, const char* rescaleSlope = "1")
{
    data.putAndInsertString(DCM_RescaleIntercept, "0");
    data.putAndInsertString(DCM_RescaleSlope, rescaleSlope);
    data.putAndInsertString(DCM_RescaleType, "BQML");
    data.putAndInsertString(DCM_Units, "BQML");
    data.putAndInsertString(DCM_CorrectedImage, "ATTN\\DECY");
    data.putAndInsertString(DCM_DecayCorrection, "START");
    data.putAndInsertString(DCM_SeriesDate, "20240102");
    data.putAndInsertString(DCM_SeriesTime, "100000");
    data.putAndInsertString(DCM_AcquisitionDate, "20240102");
    data.putAndInsertString(DCM_AcquisitionTime, "100000");
    data.putAndInsertString(DCM_PatientWeight, "50");
    DcmItem* item = nullptr;
    data.findOrCreateSequenceItem(DCM_RadiopharmaceuticalInformationSequence, item, 0);
    item->putAndInsertString(DCM_RadiopharmaceuticalStartDateTime, "20240102100000");
    item->putAndInsertString(DCM_RadionuclideTotalDose, "1000000");
    item->putAndInsertString(DCM_RadionuclideHalfLife, "6586.2");
}

}
