#include "browser/list/StudiesListItem.h"

#include "browser/list/CListCtrlPlus.h"

#include <algorithm>
#include <cstddef>

StudiesListItem::StudiesListItem() = default;

StudiesListItem::StudiesListItem(utility::intrusive_ptr<DicomServices::Study> rowStudy, std::int32_t rowLevel)
    : study(std::move(rowStudy)), state(study ? kCollapsed : 0), level(rowLevel)
{
}

// The counted references are shared, not taken: a row moved out of the rows still names its
// study until it is destroyed, and each holder keeps its own count.
StudiesListItem::StudiesListItem(StudiesListItem&& other) noexcept
    : study(other.study), // NOLINT(performance-move-constructor-init): the references are copied on purpose
      relatedStudies(other.relatedStudies),
      state(other.state),
      level(other.level),
      childRows(other.childRows),
      seriesSort(other.seriesSort),
      series(std::move(other.series)),
      seriesOrder(std::move(other.seriesOrder)),
      seriesList(std::move(other.seriesList))
{
}

StudiesListItem& StudiesListItem::operator=(StudiesListItem&& other) noexcept
{
    if (this == &other)
        return *this;
    CloseSeriesList();
    study = other.study;
    relatedStudies = other.relatedStudies;
    state = other.state;
    level = other.level;
    childRows = other.childRows;
    seriesSort = other.seriesSort;
    series = std::move(other.series);
    seriesOrder = std::move(other.seriesOrder);
    seriesList = std::move(other.seriesList);
    return *this;
}

StudiesListItem::~StudiesListItem()
{
    CloseSeriesList();
}

void StudiesListItem::Collapse()
{
    if (state != kExpanded)
        return;
    CloseSeriesList();
    childRows = 0;
    state = kCollapsed;
    relatedStudies = nullptr;
}

void StudiesListItem::CloseSeriesList()
{
    // Taken out first: destroying the window sends messages that may reach the rows.
    std::unique_ptr<CListCtrlPlus> closing = std::move(seriesList);
    if (closing && closing->GetSafeHwnd() != nullptr)
        closing->DestroyWindow();
}

std::string StudiesListItem::GetStudyUID() const
{
    std::string uid;
    if (study)
        study->Read([&uid](const STUDY& record) { uid = record.studyInstanceUID; });
    return uid;
}

int FindParentRow(const std::vector<StudiesListItem>& rows, int row)
{
    const int last = std::min(row, static_cast<int>(rows.size()));
    for (int above = last - 1; above >= 0; --above) {
        const StudiesListItem& item = rows[static_cast<std::size_t>(above)];
        if (item.HasState() && item.level == 0)
            return above;
    }
    return -1;
}
