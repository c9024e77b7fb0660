// What the buttons and a double click do with the selected measurement.
#include "measurements/manager/CMeasurementsListDlg.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/MeasurementContainer.h"
#include "measurements/objects/CMeasurement.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "ui/dialogs/SkinnedMessageBox.h"

#include <string>

void CMeasurementsListDlg::OnGo()
{
    MeasurementPtr measurement = GetSelectedMeasurement();
    if (!measurement)
        return;
    if (m_stale)
        measurement = FindCurrent(measurement);
    if (!measurement)
        return;
    if (m_frame != nullptr)
        m_frame->ShowMeasurement(measurement.get());
    // Showing it may have replaced the stored object (its working copy is now the edit).
    m_stale = true;
    m_list.SetFocus();
}

void CMeasurementsListDlg::OnDelete()
{
    const int selected = GetSelectedRow();
    if (selected < 0)
        return;
    MeasurementPtr measurement = m_rows[static_cast<std::size_t>(selected)];
    const bool locked =
        Measurement::WithMeasurementLocked(*measurement, [](CMeasurement& item) { return item.IsLocked(); });
    if (locked) {
        const std::wstring question = LoadStringText(IDS_DELETE_LOCK_MSR);
        if (SkinnedMessageBox(question.c_str(), nullptr, MB_YESNO | MB_ICONWARNING, this) != IDYES)
            return;
    }
    // The refresh timer runs on inside the question's modal loop: the rows may have been rebuilt
    // meanwhile, with the measurement in another row or as the store's new object for it.
    const int row = FindRow(measurement);
    if (row < 0)
        return; // it went while the question was open
    measurement = m_rows[static_cast<std::size_t>(row)];
    if (m_stale)
        measurement = FindCurrent(measurement);
    if (!measurement)
        return;
    // The selection moves before the row goes: to the row that takes the deleted one's place,
    // or to the new last row. The refill that the store's removal notification brings keeps it,
    // since it finds that row's measurement again.
    const int remaining = m_list.GetItemCount() - 1;
    if (remaining > 0)
        SelectAndFocusRow(row < remaining ? row : remaining - 1);
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return;
    // The first row shows the working copy of a measurement under edit, which no store holds:
    // what goes is the stored measurement it stands for, and the edit ends with it.
    const std::wstring uid = measurement->GetUID();
    if (const MeasurementPtr stored =
            manager->GetContainer().FindFirst([&uid](const CMeasurement& item) { return item.GetUID() == uid; }))
        measurement = stored;
    manager->DeleteMeasurement(measurement.get());
}

void CMeasurementsListDlg::OnDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    const MeasurementPtr measurement = GetSelectedMeasurement();
    if (!measurement)
        return;
    const bool unknown = Measurement::WithMeasurementLocked(
        *measurement, [](CMeasurement& item) { return item.GetType() == frames::UNKNOWN; });
    if (unknown) {
        const std::wstring warning = LoadStringText(IDS_MEAS_FAIL_UNKNOWN_VIEW);
        SkinnedMessageBox(warning.c_str(), nullptr, MB_OK | MB_ICONWARNING, this);
        return;
    }
    OnGo();
}
