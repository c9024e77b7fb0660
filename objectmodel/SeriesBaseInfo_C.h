#pragma once
// The identifying and descriptive values of a series, copied by the import from the first data
// set of the series. Every value is read and written under the record's lock, which in a series
// is the series lock: re-entrant, taken before any image lock, and guarding the whole series.
#include "dicom/MappedUIDKey_C.h"
#include "objectmodel/DateTimeRecord.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace odm {

class SeriesBaseInfo_C {
public:
    // Empty texts, series number -1, unset dates and times, no UIDs.
    SeriesBaseInfo_C();
    // A copy through Assign.
    SeriesBaseInfo_C(const SeriesBaseInfo_C& other);
    SeriesBaseInfo_C& operator=(const SeriesBaseInfo_C& other);
    // Drops the record's reference in the frame-of-reference map.
    virtual ~SeriesBaseInfo_C();

    // Copies every value of `other`, taking both locks in address order. The record's reference
    // in the frame-of-reference map moves from its previous numbers to the copied ones.
    void Assign(const SeriesBaseInfo_C& other);

    // The series lock.
    std::recursive_mutex& GetLock() const { return m_lock; }

    // Series Instance UID and Frame of Reference UID, with their mapped numbers; setting either
    // keeps the record's frame-of-reference map reference on the current pair of numbers.
    void SetSeriesUID(const std::string& uid);
    void SetFrameOfReferenceUID(const std::string& uid);
    std::string GetSeriesUID() const;
    std::string GetFrameOfReferenceUID() const;
    MappedUIDKey_C GetUIDKey() const;
    MappedUIDKey_C GetFrameOfReferenceKey() const;

    // Narrow texts.
    std::string GetCharacterSet() const;
    void SetCharacterSet(const std::string& value);
    std::string GetStudyInstanceUID() const;
    void SetStudyInstanceUID(const std::string& value);
    std::string GetModality() const;
    void SetModality(const std::string& value);

    // -1 when the data set has none.
    std::int32_t GetSeriesNumber() const;
    void SetSeriesNumber(std::int32_t value);

    DateTimeRecord GetSeriesDate() const;
    void SetSeriesDate(const DateTimeRecord& value);
    DateTimeRecord GetSeriesTime() const;
    void SetSeriesTime(const DateTimeRecord& value);
    DateTimeRecord GetPatientBirthDate() const;
    void SetPatientBirthDate(const DateTimeRecord& value);
    DateTimeRecord GetStudyDate() const;
    void SetStudyDate(const DateTimeRecord& value);
    DateTimeRecord GetStudyTime() const;
    void SetStudyTime(const DateTimeRecord& value);

    // Wide texts.
    std::wstring GetSeriesDescription() const;
    void SetSeriesDescription(const std::wstring& value);
    std::wstring GetPatientName() const;
    void SetPatientName(const std::wstring& value);
    std::wstring GetPatientID() const;
    void SetPatientID(const std::wstring& value);
    std::wstring GetPatientSex() const;
    void SetPatientSex(const std::wstring& value);
    std::wstring GetStudyDescription() const;
    void SetStudyDescription(const std::wstring& value);
    std::wstring GetStudyID() const;
    void SetStudyID(const std::wstring& value);
    std::wstring GetAccessionNumber() const;
    void SetAccessionNumber(const std::wstring& value);
    std::wstring GetInstitutionName() const;
    void SetInstitutionName(const std::wstring& value);
    std::wstring GetInstitutionAddress() const;
    void SetInstitutionAddress(const std::wstring& value);
    std::wstring GetReferringPhysicianName() const;
    void SetReferringPhysicianName(const std::wstring& value);
    std::wstring GetPerformingPhysicianName() const;
    void SetPerformingPhysicianName(const std::wstring& value);
    std::wstring GetOperatorsName() const;
    void SetOperatorsName(const std::wstring& value);
    std::wstring GetPatientComments() const;
    void SetPatientComments(const std::wstring& value);
    std::wstring GetPatientAge() const;
    void SetPatientAge(const std::wstring& value);
    std::wstring GetAdmittingDiagnosesDescription() const;
    void SetAdmittingDiagnosesDescription(const std::wstring& value);
    std::wstring GetPatientPosition() const;
    void SetPatientPosition(const std::wstring& value);

private:
    // Copies the values of `other` (locked by the caller) except the two UID keys.
    void CopyValuesFrom(const SeriesBaseInfo_C& other);

    mutable std::recursive_mutex m_lock; // Guards every member below (and, in a series, the series).
    std::string m_characterSet;
    std::string m_studyInstanceUID;
    MappedUIDKey_C m_seriesUID;
    MappedUIDKey_C m_frameOfReferenceUID;
    std::string m_modality;
    std::int32_t m_seriesNumber = -1;
    DateTimeRecord m_seriesDate;
    DateTimeRecord m_seriesTime;
    std::wstring m_seriesDescription;
    std::wstring m_patientName;
    std::wstring m_patientID;
    std::wstring m_patientSex;
    DateTimeRecord m_patientBirthDate;
    DateTimeRecord m_studyDate;
    DateTimeRecord m_studyTime;
    std::wstring m_studyDescription;
    std::wstring m_studyID;
    std::wstring m_accessionNumber;
    std::wstring m_institutionName;
    std::wstring m_institutionAddress;
    std::wstring m_referringPhysicianName;
    std::wstring m_performingPhysicianName;
    std::wstring m_operatorsName;
    std::wstring m_patientComments;
    std::wstring m_patientAge;
    std::wstring m_admittingDiagnosesDescription;
    std::wstring m_patientPosition;
};

}
