#include "browser/list/SelectedStudy.h"

#include "browser/list/StudiesListItem.h"

// NOLINTNEXTLINE(performance-unnecessary-value-param): the caller's count is taken over and let go here.
SelectedStudy::SelectedStudy(utility::intrusive_ptr<DicomServices::Study> chosen, std::int32_t chosenTag)
    : tag(chosenTag)
{
    // The record is copied; the caller's count goes with `chosen` at the end of the constructor.
    if (chosen)
        study = chosen->GetStudy();
}

SelectedStudy::~SelectedStudy() = default;

void SelectedStudy::AddSelectedSeries(const StudiesListItem& row, const STUDY& record)
{
    if (record.seriesFilter.empty())
        return;
    for (const std::int64_t index : row.seriesOrder) {
        // The order comes from the row's own lines; an index past the series shows no line.
        if (index < 0 || static_cast<std::size_t>(index) >= row.series.size())
            continue;
        const std::string& uid = row.series[static_cast<std::size_t>(index)].seriesInstanceUID;
        if (record.seriesFilter.count(uid) != 0)
            seriesUIDs.push_back(uid);
    }
}
