// Rebuilding the rows from the store and what depends on the selected row.
#include "measurements/manager/CMeasurementsListDlg.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/MeasurementContainer.h"
#include "measurements/objects/CMeasurement.h"
#include "platform/controls/ListViewMessages.h"

#include <algorithm>
#include <string>

// Answers -1 when the control has no window, when nothing is selected, and when the control's row
// lies past m_rows. The control and m_rows are updated separately, so a selected index is checked
// here before anyone uses it as a subscript.
int CMeasurementsListDlg::GetSelectedRow() const
{
    if (m_list.GetSafeHwnd() == nullptr)
        return -1;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

CMeasurementsListDlg::MeasurementPtr CMeasurementsListDlg::GetSelectedMeasurement() const
{
    const int row = GetSelectedRow();
    return row >= 0 ? m_rows[static_cast<std::size_t>(row)] : nullptr;
}

CMeasurementsListDlg::MeasurementPtr CMeasurementsListDlg::FindCurrent(const MeasurementPtr& measurement) const
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr || !measurement)
        return nullptr;
    return manager->FindMeasurementByUID(measurement->GetUID());
}

// The same object wins over an equal UID, so of two rows sharing a UID the exact one is found. The
// UID search serves an object that the store has since replaced by another.
int CMeasurementsListDlg::FindRow(const MeasurementPtr& measurement) const
{
    if (!measurement)
        return -1;
    const auto same = std::ranges::find(m_rows, measurement);
    if (same != m_rows.end())
        return static_cast<int>(same - m_rows.begin());
    const std::wstring uid = measurement->GetUID();
    const auto sameUid = std::ranges::find_if(m_rows, [&](const MeasurementPtr& row) { return row->GetUID() == uid; });
    return sameUid != m_rows.end() ? static_cast<int>(sameUid - m_rows.begin()) : -1;
}

void CMeasurementsListDlg::SelectAndFocusRow(int row)
{
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CMeasurementsListDlg::Refill(bool keepSelection)
{
    // Taken before the rows are cleared, because the selection is resolved through m_rows. The UID
    // still matches if the store now holds another object for the same measurement.
    std::wstring keptUid;
    if (keepSelection) {
        if (const MeasurementPtr selected = GetSelectedMeasurement())
            keptUid = selected->GetUID();
    }

    m_rows.clear();
    int keptRow = -1;
    if (CMeasurementManager* manager = CMeasurementManager::FromState()) {
        manager->ForEachListed([&](CMeasurement& measurement) {
            // A temporary view context (a cross-section of a curved reformation) keeps its
            // measurements to itself.
            if (measurement.GetTransversalId() >= 1)
                return;
            // The size before the append is the row this measurement is about to get: after two
            // listed ones it becomes row 2. Skipped measurements take no number, and the first
            // match wins.
            if (keptRow < 0 && !keptUid.empty() && measurement.GetUID() == keptUid)
                keptRow = static_cast<int>(m_rows.size());
            m_rows.emplace_back(&measurement);
        });
    }
    m_list.SetItemCount(static_cast<int>(m_rows.size()));

    if (keepSelection && keptRow >= 0) {
        // The control keeps its selection by row number. If row 3 was selected and row 1 has gone,
        // the kept measurement is now row 2, so row 3 is deselected here and row 2 selected below.
        for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
            if (row != keptRow)
                m_list.SetItemState(row, 0, LVIS_SELECTED);
        }
        if ((m_list.GetItemState(keptRow, LVIS_SELECTED) & LVIS_SELECTED) == 0) {
            SelectAndFocusRow(keptRow);
            m_list.EnsureVisible(keptRow, FALSE);
        }
    }
    m_list.Invalidate(FALSE);
    // The selected row number can stay the same while another measurement moves behind it, so this
    // does not wait for OnItemChanged.
    UpdateButtons();
}

void CMeasurementsListDlg::OnItemChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    UpdateButtons();
}

void CMeasurementsListDlg::UpdateButtons()
{
    const MeasurementPtr selected = GetSelectedMeasurement();
    const bool showable = selected && Measurement::WithMeasurementLocked(*selected, [](CMeasurement& item) {
                              return item.GetType() != frames::UNKNOWN;
                          });
    m_goButton.EnableButton(showable);
    // A measurement of unknown kind can still be deleted, though not shown.
    m_deleteButton.EnableButton(selected != nullptr);
}
