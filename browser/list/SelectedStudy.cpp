#include "browser/list/SelectedStudy.h"

#include "browser/list/StudiesListItem.h"

SelectedStudy::SelectedStudy(utility::intrusive_ptr<DicomServices::Study> chosen, std::int32_t chosenTag)
    : tag(chosenTag)
{
    (void)chosen;
}

SelectedStudy::~SelectedStudy() = default;

void SelectedStudy::AddSelectedSeries(const StudiesListItem&, const STUDY&) {}
