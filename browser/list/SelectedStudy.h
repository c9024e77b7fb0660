#pragma once
// A study as chosen in the studies list: a copy of its record with the series chosen under it.
#include "core/events/intrusive_ptr.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"

#include <cstdint>
#include <string>
#include <vector>

class StudiesListItem;

struct SelectedStudy {
    // Takes over the caller's count of `chosen`; copies its record under its lock.
    SelectedStudy(utility::intrusive_ptr<DicomServices::Study> chosen, std::int32_t chosenTag);
    ~SelectedStudy();

    // Called under the study's lock with the row study's own record: appends the UIDs of the
    // row's series named in the record's series filter, in the row's display order.
    void AddSelectedSeries(const StudiesListItem& row, const STUDY& record);

    STUDY study;
    std::vector<std::string> seriesUIDs;
    std::int32_t tag = 0;
    utility::intrusive_ptr<DicomServices::Study> parentStudy;
};
