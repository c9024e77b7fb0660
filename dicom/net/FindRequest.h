#pragma once
// What one C-FIND (Study Root) asks a device: the level, and what the answers must match.
#include "dicom/StudyQuery.h"

#include <string>

namespace zodcm::net {

enum class QueryLevel { Study, Series, Image };

struct FindRequest {
    QueryLevel level = QueryLevel::Study;
    // Study level: the texts, the modality and the date range; the UID below, when set, too.
    StudyQuery query;
    // Series and image level: the study the answers belong to (required).
    std::string studyInstanceUID;
    // Image level: the series the answers belong to (required).
    std::string seriesInstanceUID;
};

}
