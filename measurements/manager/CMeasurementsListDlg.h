#pragma once
// The list of every stored measurement: type, location, label and value of each, with buttons
// that show the selected one in a view or delete it. Modeless and resizable, one per frame, which
// owns it (MeasurementManagerFrameServices makes and destroys it).
//
// Interface thread only. Notifications only mark the rows stale; the refresh timer rebuilds them,
// so however many notifications arrive the list is refilled at most once per period. The timer
// also watches the application's counter of measured-value changes, which probes bump without a
// notification whenever they read a value again.
#include "app/notify/CNotificationTarget.h"
#include "core/events/intrusive_ptr.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/dialogs/CFlatDialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CGenericFrameWnd;
class CMeasurement;

class CMeasurementsListDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;

    // The controls of the dialog's template.
    static constexpr UINT IDC_MSR_LIST = 17675;
    static constexpr UINT IDC_BTN_GO = 1685;
    static constexpr UINT IDC_BTN_DELETE = 1684;
    // The list's own refresh timer; the flat frame runs one of its own beside it.
    static constexpr UINT_PTR kListTimerId = 103;
    static constexpr UINT kRefreshPeriod = 250; // ms
    static constexpr wchar_t kPlacementName[] = L"Measurements list dialog";
    // The value text a listed measurement is asked for: the one its label shows, with the slab a
    // probe read on.
    static constexpr std::int32_t kListedValueOption = 1;

    // `frame` owns the dialog and destroys it before itself; it is asked to close the dialog
    // and to show a measurement. The caller creates the window from the template.
    explicit CMeasurementsListDlg(CGenericFrameWnd* frame);
    ~CMeasurementsListDlg() override;
    CMeasurementsListDlg(const CMeasurementsListDlg&) = delete;
    CMeasurementsListDlg& operator=(const CMeasurementsListDlg&) = delete;

    BOOL OnInitDialog() override;
    // OK and Cancel end here, on a message of their own: the frame destroys the dialog.
    LRESULT OnPostedDestroy(UINT message, WPARAM wParam, LPARAM lParam) override;
    const NotificationMap& GetNotificationMap() const override;

    // The location column's text: modality, series, image number and patient of the first point
    // group's series, "MPR on ..." for a measurement on section planes, or "??? (...)" for a
    // measurement of unknown kind and for one without a series.
    static std::wstring FormatLocation(CMeasurement& measurement);

    // The widths of the four columns at creation for the list's client width: a seventh for the
    // type, two sevenths each for location and label (each cut to whole pixels), the rest for
    // the value.
    static std::array<int, 4> ComputeColumnWidths(int clientWidth);

    CListCtrlEx& GetList() { return m_list; }
    CButtonEx& GetGoButton() { return m_goButton; }
    CButtonEx& GetDeleteButton() { return m_deleteButton; }
    const std::vector<MeasurementPtr>& GetRows() const { return m_rows; }
    bool IsStale() const { return m_stale; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void MarkStale(UINT_PTR, UINT_PTR);
    void OnTimer(UINT_PTR id);
    // Rebuilds the rows from the manager; with `keepSelection` the selected measurement stays
    // selected (found again by UID) wherever its row went.
    void Refill(bool keepSelection);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void UpdateButtons();
    void OnGo();
    void OnDelete();
    void OnClose();
    void OnDestroy();

    // The first row in the selected state; -1 for none (or one past the rows).
    int GetSelectedRow() const;
    // The selected row's measurement, or null.
    MeasurementPtr GetSelectedMeasurement() const;
    // With the rows stale the stored object may have been replaced or removed: the manager's
    // current one for the same UID (null when it is gone).
    MeasurementPtr FindCurrent(const MeasurementPtr& measurement) const;
    // The row that shows the measurement: the object itself, else (the rows were rebuilt from a
    // store that replaced it) the row with its UID; -1 when it is no longer listed.
    int FindRow(const MeasurementPtr& measurement) const;
    void SelectAndFocusRow(int row);
    // The cell's text (column 0 type, 1 location, 2 label, 3 value), read under the lock of the
    // store that holds the measurement.
    static std::wstring CellText(CMeasurement& measurement, int column);

    CGenericFrameWnd* m_frame; // The frame destroys the dialog before itself.
    CListCtrlEx m_list;
    CButtonEx m_okButton;
    CButtonEx m_goButton;
    CButtonEx m_deleteButton;
    std::vector<MeasurementPtr> m_rows; // in the manager's order; they keep removed ones alive
    bool m_stale = false;
    std::int32_t m_lastCounter = 0;
    UINT_PTR m_timerId = 0;
    bool m_registered = false;
};
