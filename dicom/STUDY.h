#pragma once
// The plain value record of one listed study: the attributes the studies list shows and sorts,
// the flags of its state icon, the source it was listed from, the job working on it and its
// series. Study lists index their studies by studyInstanceUID (compared bytewise; may be empty).
// The record has no lock: its owner's lock guards it.
#include "core/events/intrusive_ptr.h"
#include "dicom/IStudyJob.h"
#include "dicom/SERIES.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct STUDY {
    // Key of a studies source: ordered by kind, then index.
    struct Key {
        std::int32_t kind = 0;
        std::int32_t index = -1;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    STUDY() = default;
    STUDY(const STUDY&) = default;
    // The source is left with empty texts, set, series and no job.
    STUDY(STUDY&& other) noexcept;
    // Assigning a record to itself leaves it as it is; otherwise the series (and their
    // instances) are assigned element by element, surplus ones erased from the end.
    STUDY& operator=(const STUDY& other);
    STUDY& operator=(STUDY&& other) noexcept;
    ~STUDY() = default;

    std::int32_t auxValue0 = -1;
    std::int32_t auxValue1 = -1;
    std::string studyInstanceUID;
    std::string studyID;            // UTF-8
    std::string accessionNumber;    // UTF-8
    std::string studyDescription;   // UTF-8
    std::string referringPhysician; // UTF-8
    std::int32_t studyDate = -1;    // Julian day number; -1 none
    std::int32_t studyTime = -1;    // 1/10000 s since midnight; -1 none
    std::string patientID;          // UTF-8
    std::string patientName;        // UTF-8
    std::string patientSex;
    std::int32_t birthDate = -1;    // Julian day number; -1 none
    std::string modality;           // values separated by a backslash
    std::string status;             // "new", "seen", "read", ...; empty none
    std::string auxText0;           // UTF-8
    std::string auxText1;
    Key sourceKey;                  // the local study store lists with kind 1, index -1
    Key auxKey;
    bool locked = false;
    bool offline = false;
    std::int32_t jobState = 0;      // 0 none
    utility::intrusive_ptr<IStudyJob> job;
    double auxReal = -1.0;
    bool onDemand = false;
    bool encrypted = false;
    std::set<std::string> seriesFilter; // series instance UIDs the record is restricted to
    std::vector<SERIES> series;
};
