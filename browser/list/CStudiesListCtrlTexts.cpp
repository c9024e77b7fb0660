#include "browser/list/CStudiesListCtrl.h"

#include "dicom/Utf8Conversion.h"
#include "platform/resources/ResourceIdentifiers.h"

namespace {

// The state and expander column has a fixed width.
constexpr int kStateColumnTableWidth = 20;

struct ColumnTableDefault {
    int title;
    int position;
    bool rightAligned;
};

// Per column kind 0 ... 12. The positions leave gaps that setting up the columns closes.
constexpr ColumnTableDefault kColumnTableDefaults[] = {
    {0, 0, false},
    {IDS_PATIENT_ID, 1, false},
    {IDS_PATIENT_NAME, 2, false},
    {IDS_SEX, 3, false},
    {IDS_DATE_OF_BIRTH, 4, true},
    {IDS_STUDY_DATE, 6, true},
    {IDS_STUDY_TIME, 7, false},
    {IDS_STUDY_ID, 8, false},
    {IDS_MODALITY, 9, false},
    {IDS_DESCRIPTION, 12, false},
    {IDS_ACCESSION_NO_, 13, false},
    {IDS_REFERRING_PHYSICIAN, 14, false},
    {IDS_STUDY_UID, 15, false},
};

} // namespace

std::vector<CStudiesListCtrl::ColumnTableEntry> CStudiesListCtrl::GetColumnTable() const
{
    std::vector<ColumnTableEntry> table;
    table.reserve(std::size(kColumnTableDefaults));
    for (const ColumnTableDefault& column : kColumnTableDefaults) {
        ColumnTableEntry entry;
        entry.title = column.title;
        entry.width = column.title == 0 ? kStateColumnTableWidth : DefaultColumnWidth(column.title);
        entry.position = column.position;
        entry.rightAligned = column.rightAligned;
        table.push_back(entry);
    }
    return table;
}

std::wstring CStudiesListCtrl::GetCellText(int row, int kind) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return {};
    // The count keeps the study alive while its record is read under the lock.
    const utility::intrusive_ptr<DicomServices::Study> study = m_rows[static_cast<std::size_t>(row)].study;
    if (!study)
        return {};
    std::wstring text;
    study->Read([&](const STUDY& record) { text = FormatStudyCell(*this, row, kind, record); });
    return text;
}

void CStudiesListCtrl::GetColumnPositions(std::vector<int>& positions, std::vector<std::pair<int, int>>& widths)
{
    SyncColumnPositions();
    const auto count = static_cast<std::size_t>(m_columnCount < 0 ? 0 : m_columnCount);
    positions.assign(count, 0);
    widths.assign(count, {0, 0});
    for (std::size_t kind = 0; kind < count && kind < m_columns.size(); ++kind) {
        ColumnRecord& column = m_columns[kind];
        positions[kind] = column.position;
        // A column the hiding mask took out of the header stays shown with its width.
        int shown = 0;
        if (column.visible) {
            const int item = kind < m_columnToVisible.size() ? m_columnToVisible[kind] : -1;
            const int width = item >= 0 ? HeaderItemWidth(item) : -1;
            if (width >= 0)
                column.width = width;
            shown = column.width;
        }
        widths[kind] = {shown, column.width};
    }
}

std::wstring CStudiesListCtrl::GetReadingStateText(const std::string& value) const
{
    // The lookup leaves an empty entry behind: the texts a later source gives are filled in there.
    m_readingStateTexts.try_emplace(value);
    return ReadingStateSortText(m_readingStateTexts, value);
}
