#include "browser/list/StudiesListItem.h"

#include "browser/list/CListCtrlPlus.h"

StudiesListItem::StudiesListItem() = default;

StudiesListItem::StudiesListItem(utility::intrusive_ptr<DicomServices::Study> rowStudy, std::int32_t rowLevel)
    : study(std::move(rowStudy)), state(study ? kCollapsed : 0), level(rowLevel)
{
}

StudiesListItem::StudiesListItem(StudiesListItem&& other) noexcept = default;
StudiesListItem& StudiesListItem::operator=(StudiesListItem&& other) noexcept = default;
StudiesListItem::~StudiesListItem() = default;

void StudiesListItem::Collapse() {}
void StudiesListItem::CloseSeriesList() {}
