#pragma once
// The value record of one study as a studies source lists it, with its series.
// FIXME: belongs with the DICOM object model's records (with the counted job reference and the
// series' instance lists, which the store does not fill); kept here until that folder has it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// In the store's namespace until then, apart from the object model's own STUDY.
namespace LocalStudies {

struct SERIES {
    std::string seriesInstanceUID;
    std::string seriesDescription;
    std::int32_t seriesNumber = 0;
    std::int32_t seriesDate = -1;
    std::int32_t seriesTime = -1;
    std::string modality;
    std::int32_t imageCount = 0;
};

struct STUDY {
    std::int32_t auxValue0 = -1;
    std::int32_t auxValue1 = -1;
    std::string studyInstanceUID;
    std::string studyID;
    std::string accessionNumber;
    std::string studyDescription;
    std::string referringPhysician;
    std::int32_t studyDate = -1;  // Julian day number; -1 none
    std::int32_t studyTime = -1;  // 1/10000 s since midnight; -1 none
    std::string patientID;
    std::string patientName;
    std::string patientSex;
    std::int32_t birthDate = -1;  // Julian day number; -1 none
    std::string modality;         // values separated by a backslash
    std::string status;           // "new", "seen", ...; empty none
    std::string auxText0;
    std::string auxText1;
    struct Key {
        std::int32_t kind = 0;
        std::int32_t index = -1;
    };
    Key sourceKey;
    Key auxKey;
    bool locked = false;
    bool offline = false;
    std::int32_t jobState = 0;
    double auxReal = -1.0;
    bool onDemand = false;
    bool encrypted = false;
    std::set<std::string> seriesFilter;
    std::vector<SERIES> series;
};

}  // namespace LocalStudies
