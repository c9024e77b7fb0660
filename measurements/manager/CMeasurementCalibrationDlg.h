#pragma once
// The true length of the distance selected on the active view, typed by the user: the manager
// rescales the measurement to it and stores the pixel size it gives as the calibration of the
// measured image. The dialog keeps no number of its own; the edit field holds the value.
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CFlatDialog.h"

class CBaseView;
class CDataExchange;
class CMeasurementManager;

class CMeasurementCalibrationDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The length field of the template IDD_MEASURE_CALIBRATION.
    static constexpr int IDC_EDIT_CALIBRATION_VALUE = 17674;
    // The smallest length OK accepts is any above this one.
    static constexpr double kMinimumLength = 1e-6;

    // The manager is the application's, which outlives the modal dialog.
    explicit CMeasurementCalibrationDlg(CMeasurementManager& manager, CWnd* parent = nullptr);
    ~CMeasurementCalibrationDlg() override;

    BOOL OnInitDialog() override;
    // EN_CHANGE of the length field: OK is enabled exactly while the value is a length.
    void OnValueChanged();
    void OnOK() override;
    void OnCancel() override;

    CEditEx& GetValueEdit() { return m_valueEdit; }
    CButtonEx& GetOkButton() { return m_okButton; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    // The field's text as the C library reads a number; 0 for text that does not begin with one.
    double ReadValue();
    // The measured view: the active view of the application's main window; null without one.
    static CBaseView* FindMeasuredView();

    CMeasurementManager& m_manager;
    CEditEx m_valueEdit;
    CButtonEx m_okButton;
};
