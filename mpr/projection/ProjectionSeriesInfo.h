#pragma once
// The patient, study and series values a new projection series takes from its source study and
// series. The main frame makes an empty record, the projection job fills what it knows, and the
// data set of the stored projection copies it; a field the job does not set stays absent.
#include <cstdint>
#include <string>
#include <utility>

class ProjectionSeriesInfo {
public:
    // A value with its presence flag.
    template <typename Value>
    struct Field {
        std::uint8_t present = 0;
        Value value{};

        void Set(Value given)
        {
            value = std::move(given);
            present = 1;
        }
        // The presence flag; the value is copied into `out` when present.
        bool Get(Value& out) const
        {
            if (present != 0)
                out = value;
            return present != 0;
        }
    };

    // Dates are Julian day numbers, times 1/10000 s since midnight (-1: an empty text).
    std::string studyInstanceUid;
    Field<std::wstring> studyId;
    Field<std::wstring> accessionNumber;
    Field<std::wstring> studyDescription;
    Field<std::wstring> referringPhysicianName;
    Field<std::int32_t> studyDate;
    Field<std::int32_t> studyTime;
    Field<std::wstring> patientId;
    Field<std::wstring> patientName;
    Field<std::wstring> patientSex;
    Field<std::int32_t> patientBirthDate;
    Field<std::wstring> patientSize;   // decimal text
    Field<std::wstring> patientWeight; // decimal text
    std::string seriesInstanceUid;
    Field<std::string> specificCharacterSet; // the repertoire the copied texts start in
    Field<std::wstring> seriesNumber;
    Field<std::wstring> seriesDescription;
    Field<std::string> modality;
    Field<std::int32_t> seriesDate;
    Field<std::int32_t> seriesTime;
    Field<std::wstring> performingPhysicianName;
    Field<std::wstring> operatorsName;
    Field<std::string> frameOfReferenceUid;
};
