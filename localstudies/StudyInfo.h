#pragma once
// The study-level attributes the store keeps for a stored study and fills from the objects it
// stores. Every field of every StudyInfo is read and written under one process-wide record lock,
// so records shared between threads never show half-written texts.
#include "dicom/Forward.h"

#include <cstdint>
#include <string>

namespace LocalStudies {

class StudyInfo {
public:
    StudyInfo() = default;
    explicit StudyInfo(std::string studyInstanceUID);
    StudyInfo(const StudyInfo& other);
    StudyInfo& operator=(const StudyInfo& other);

    // The catalogue's record: every text that is not empty and every day or time that is not -1
    // is present.
    static StudyInfo FromStudy(const STUDY& study, std::int64_t sequenceNumber);

    std::string GetStudyInstanceUID() const;
    // Each copies the field into value and answers true when it is present; otherwise value is
    // left as it is.
    bool GetSpecificCharacterSet(std::string& value) const;
    bool GetStudyID(std::string& value) const;
    bool GetAccessionNumber(std::string& value) const;
    bool GetStudyDescription(std::string& value) const;
    bool GetReferringPhysician(std::string& value) const;
    bool GetPatientID(std::string& value) const;
    bool GetPatientName(std::string& value) const;
    bool GetPatientSex(std::string& value) const;
    bool GetModality(std::string& value) const;
    bool GetStudyDate(std::int32_t& value) const;
    bool GetStudyTime(std::int32_t& value) const;
    bool GetBirthDate(std::int32_t& value) const;

    void SetSpecificCharacterSet(const std::string& value);
    void SetStudyID(const std::string& value);
    void SetAccessionNumber(const std::string& value);
    void SetStudyDescription(const std::string& value);
    void SetReferringPhysician(const std::string& value);
    void SetPatientID(const std::string& value);
    void SetPatientName(const std::string& value);
    void SetPatientSex(const std::string& value);
    void SetModality(const std::string& value);
    void SetStudyDate(std::int32_t value);
    void SetStudyTime(std::int32_t value);
    void SetBirthDate(std::int32_t value);

    // -1 until the store files the study.
    std::int64_t GetSequenceNumber() const;
    void SetSequenceNumber(std::int64_t value);

    // Takes every field that other has and this record lacks; fields this record has stay as
    // they were first filed. True when a field was taken. Records of different studies are not
    // merged (false).
    bool Merge(const StudyInfo& other);

private:
    template <typename T>
    struct Field {
        T value{};
        bool present = false;
    };
    std::string m_studyInstanceUID;
    Field<std::string> m_specificCharacterSet, m_studyID, m_accessionNumber, m_studyDescription, m_referringPhysician,
        m_patientID, m_patientName, m_patientSex, m_modality;
    Field<std::int32_t> m_studyDate, m_studyTime, m_birthDate;
    std::int64_t m_sequenceNumber = -1;
};

}  // namespace LocalStudies
