/*
 * Fills the study, series and object records from one data set, in that order, because later
 * records copy from earlier ones: the series takes the study's modality, and the object takes the
 * series' UID and possibly its date. Names, descriptions and similar free texts go through the
 * character set decoder, while UIDs, codes and numbers are kept as stored.
 */
#include "dcmtk/config/osconfig.h"

#include "localstudies/ObjectAttributes.h"

#include "localstudies/ItemTexts.h"

#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcxfer.h"

namespace LocalStudies::ObjectAttributes {

// Only the study and object UIDs decide the result; a missing series UID or any other absent value
// does not. The records are filled even when the result is false.
bool Read(DcmDataset& dataset, DcmMetaInfo* meta, Attributes& attributes)
{
    ItemTexts texts(dataset);
    STUDY& study = attributes.study;
    study.studyInstanceUID = ItemValue(dataset, DCM_StudyInstanceUID);
    study.studyID = texts.Utf8(DCM_StudyID, EVR_SH);
    study.accessionNumber = texts.Utf8(DCM_AccessionNumber, EVR_SH);
    study.studyDescription = texts.Utf8(DCM_StudyDescription, EVR_LO);
    study.referringPhysician = texts.Utf8(DCM_ReferringPhysicianName, EVR_PN);
    study.studyDate = ItemDate(dataset, DCM_StudyDate);
    study.studyTime = ItemTime(dataset, DCM_StudyTime);
    study.patientID = texts.Utf8(DCM_PatientID, EVR_LO);
    study.patientName = texts.Utf8(DCM_PatientName, EVR_PN);
    study.patientSex = ItemValue(dataset, DCM_PatientSex);
    study.birthDate = ItemDate(dataset, DCM_PatientBirthDate);
    study.modality = ItemValue(dataset, DCM_Modality);

    StudyFolder::SeriesEntry& series = attributes.series;
    series.seriesInstanceUID = ItemValue(dataset, DCM_SeriesInstanceUID);
    series.seriesNumber = ItemValue(dataset, DCM_SeriesNumber);
    series.modality = study.modality;
    series.seriesDate = ItemDate(dataset, DCM_SeriesDate);
    series.seriesTime = ItemTime(dataset, DCM_SeriesTime);
    series.seriesDescription = texts.Utf8(DCM_SeriesDescription, EVR_LO);

    StudyFolder::ObjectEntry& object = attributes.object;
    object.sopInstanceUID = ItemValue(dataset, DCM_SOPInstanceUID);
    object.sopClassUID = ItemValue(dataset, DCM_SOPClassUID);
    object.seriesInstanceUID = series.seriesInstanceUID;
    object.instanceNumber = ItemValue(dataset, DCM_InstanceNumber);
    // The object's own date: its content's, else its acquisition's, else its series'.
    object.objectDate = ItemDate(dataset, DCM_ContentDate);
    object.objectTime = ItemTime(dataset, DCM_ContentTime);
    // Date and time are replaced as a pair. With a content time but no content date, the content
    // time is dropped too, so that it never stands beside a date from another source.
    if (object.objectDate < 0) {
        object.objectDate = ItemDate(dataset, DCM_AcquisitionDate);
        object.objectTime = ItemTime(dataset, DCM_AcquisitionTime);
    }
    if (object.objectDate < 0) {
        object.objectDate = series.seriesDate;
        object.objectTime = series.seriesTime;
    }
    if (meta != nullptr)
        object.transferSyntaxUID = ItemValue(*meta, DCM_TransferSyntaxUID);
    // Without a meta header, or with one that names no syntax, the syntax the data set was read in
    // is used. The null check is needed because a std::string cannot be assigned a null pointer.
    if (object.transferSyntaxUID.empty()) {
        const char* name = DcmXfer(dataset.getOriginalXfer()).getXferID();
        object.transferSyntaxUID = name != nullptr ? name : "";
    }
    return !study.studyInstanceUID.empty() && !object.sopInstanceUID.empty();
}

}
