#pragma once
// The attributes the store files of an object, read from its data set: the study's, the
// series' and the object's own. Texts in UTF-8, dates and times in the program's numbers.
#include "dicom/STUDY.h"
#include "localstudies/StudyFolder.h"

class DcmDataset;
class DcmMetaInfo;

namespace LocalStudies::ObjectAttributes {

struct Attributes {
    STUDY study;
    StudyFolder::SeriesEntry series;
    StudyFolder::ObjectEntry object;  // identity, transfer syntax, instance number, date, time
};

// False when the data set names no Study Instance UID or no SOP Instance UID.
[[nodiscard]] bool Read(DcmDataset& dataset, DcmMetaInfo* meta, Attributes& attributes);

}
