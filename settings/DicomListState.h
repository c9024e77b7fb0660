#pragma once
// The sort column of each DICOM list of the study browser, kept in "DICOM\<list name>".
#include <string>

namespace Settings {

// "SortColumn", -5 when missing; cached per list until ResetCache. A cached -1 is read again.
int GetDicomListSortColumn(const std::string& listName);
// `listName` is UTF-8.
void SetDicomListSortColumn(const std::string& listName, int column);

}
