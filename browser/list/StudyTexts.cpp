#include "browser/list/StudyTexts.h"

#include "browser/list/CStudiesListCtrl.h"

std::wstring FormatStudyCell(const CStudiesListCtrl&, int, int, const STUDY&)
{
    return {};
}
std::string FormatModalities(const std::string& value)
{
    return value;
}
int CompareStudies(const STUDY&, const STUDY&, int, const browser::ReadingStateTexts&)
{
    return 0;
}
bool CompareRelatedStudies(const STUDY&, const STUDY&)
{
    return false;
}
std::wstring ReadingStateSortText(const browser::ReadingStateTexts&, const std::string&)
{
    return {};
}
bool CompareSeries(const StudiesListItem&, std::int64_t, std::int64_t)
{
    return false;
}
void MatchesTypedPrefix(const CStudiesListCtrl&, const STUDY&, bool&) {}
