#pragma once
// What a search for studies asks for. Empty texts and -1 dates ask for nothing; texts may hold
// the wildcards "*" (any run of characters) and "?" (one character).
#include <cstdint>
#include <string>

struct StudyQuery {
    std::string patientName;          // UTF-8
    std::string patientID;            // UTF-8
    std::string accessionNumber;      // UTF-8
    std::string modality;             // one modality; matches any of a study's modalities
    std::int32_t studyDateFrom = -1;  // Julian day numbers, both inclusive
    std::int32_t studyDateTo = -1;
};
