#include "dcmtk/config/osconfig.h"

#include "localstudies/ObjectAttributes.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/DicomDateTime.h"

#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcxfer.h"

namespace LocalStudies::ObjectAttributes {

namespace {

std::string Raw(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    if (item.findAndGetOFString(tag, value).bad())
        return {};
    return std::string(value.c_str(), value.length());
}

// All values of a multi-valued text, separated by a backslash as stored.
std::string RawAll(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    if (item.findAndGetOFStringArray(tag, value).bad())
        return {};
    return std::string(value.c_str(), value.length());
}

class Texts {
public:
    explicit Texts(DcmDataset& dataset) : m_dataset(dataset)
    {
        const std::string characterSet = RawAll(dataset, DCM_SpecificCharacterSet);
        m_decoder.SetCharacterSet(characterSet.empty() ? nullptr : characterSet.c_str());
    }
    std::string Utf8(const DcmTagKey& tag, DcmEVR vr)
    {
        const std::string raw = RawAll(m_dataset, tag);
        if (raw.empty())
            return {};
        const char* converted = m_decoder.Convert(raw.c_str(), vr);
        return converted != nullptr ? std::string(converted) : std::string();
    }

private:
    DcmDataset& m_dataset;
    dcmcs::ConvertIRToUTF8 m_decoder;
};

std::int32_t Date(DcmItem& item, const DcmTagKey& tag)
{
    const std::string text = Raw(item, tag);
    return text.empty() ? -1 : DicomDateTime::ParseDA(text.c_str());
}

std::int32_t Time(DcmItem& item, const DcmTagKey& tag)
{
    const std::string text = Raw(item, tag);
    return text.empty() ? -1 : DicomDateTime::ParseTM(text.c_str());
}

}  // namespace

bool Read(DcmDataset& dataset, DcmMetaInfo* meta, Attributes& attributes)
{
    Texts texts(dataset);
    STUDY& study = attributes.study;
    study.studyInstanceUID = Raw(dataset, DCM_StudyInstanceUID);
    study.studyID = texts.Utf8(DCM_StudyID, EVR_SH);
    study.accessionNumber = texts.Utf8(DCM_AccessionNumber, EVR_SH);
    study.studyDescription = texts.Utf8(DCM_StudyDescription, EVR_LO);
    study.referringPhysician = texts.Utf8(DCM_ReferringPhysicianName, EVR_PN);
    study.studyDate = Date(dataset, DCM_StudyDate);
    study.studyTime = Time(dataset, DCM_StudyTime);
    study.patientID = texts.Utf8(DCM_PatientID, EVR_LO);
    study.patientName = texts.Utf8(DCM_PatientName, EVR_PN);
    study.patientSex = Raw(dataset, DCM_PatientSex);
    study.birthDate = Date(dataset, DCM_PatientBirthDate);
    study.modality = Raw(dataset, DCM_Modality);

    StudyFolder::SeriesEntry& series = attributes.series;
    series.seriesInstanceUID = Raw(dataset, DCM_SeriesInstanceUID);
    series.seriesNumber = Raw(dataset, DCM_SeriesNumber);
    series.modality = study.modality;
    series.seriesDate = Date(dataset, DCM_SeriesDate);
    series.seriesTime = Time(dataset, DCM_SeriesTime);
    series.seriesDescription = texts.Utf8(DCM_SeriesDescription, EVR_LO);

    StudyFolder::ObjectEntry& object = attributes.object;
    object.sopInstanceUID = Raw(dataset, DCM_SOPInstanceUID);
    object.sopClassUID = Raw(dataset, DCM_SOPClassUID);
    object.seriesInstanceUID = series.seriesInstanceUID;
    object.instanceNumber = Raw(dataset, DCM_InstanceNumber);
    // The object's own date: its content's, else its acquisition's, else its series'.
    object.objectDate = Date(dataset, DCM_ContentDate);
    object.objectTime = Time(dataset, DCM_ContentTime);
    if (object.objectDate < 0) {
        object.objectDate = Date(dataset, DCM_AcquisitionDate);
        object.objectTime = Time(dataset, DCM_AcquisitionTime);
    }
    if (object.objectDate < 0) {
        object.objectDate = series.seriesDate;
        object.objectTime = series.seriesTime;
    }
    if (meta != nullptr)
        object.transferSyntaxUID = Raw(*meta, DCM_TransferSyntaxUID);
    if (object.transferSyntaxUID.empty()) {
        const char* name = DcmXfer(dataset.getOriginalXfer()).getXferID();
        object.transferSyntaxUID = name != nullptr ? name : "";
    }
    return !study.studyInstanceUID.empty() && !object.sopInstanceUID.empty();
}

}
