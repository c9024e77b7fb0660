/*
 * Lets the user replace the length of the selected distance and turns the result into a
 * calibration. The field is filled from the manager when the dialog opens, and each change reads
 * it back to switch OK on or off. OK sends the length to the manager, applies the calibration and
 * ends the edit; Cancel only ends the edit. The view is looked up anew each time.
 */
#include "measurements/manager/CMeasurementCalibrationDlg.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/manager/CMeasurementManager.h"
#include "platform/controls/EditMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/BaseViewCast.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

// An infinite length ("inf", or digits beyond the double range) would give the image a pixel
// size of 0 or infinity; it is no length, as text that is no number is not.
bool IsLength(double value)
{
    // The limit itself is refused: 0.000001 fails and 0.01 passes. NaN and infinity already fail
    // the first test.
    return std::isfinite(value) && value > CMeasurementCalibrationDlg::kMinimumLength;
}

}

const CRuntimeClass CMeasurementCalibrationDlg::kRuntimeClass =
    RuntimeClassFor<CMeasurementCalibrationDlg, CFlatDialog>("CMeasurementCalibrationDlg");

const MessageMap* CMeasurementCalibrationDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<EN_CHANGE, IDC_EDIT_CALIBRATION_VALUE, &CMeasurementCalibrationDlg::OnValueChanged>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CMeasurementCalibrationDlg::CMeasurementCalibrationDlg(CMeasurementManager& manager, CWnd* parent)
    : CFlatDialog(IDD_MEASURE_CALIBRATION, parent), m_manager(manager)
{
}

CMeasurementCalibrationDlg::~CMeasurementCalibrationDlg() = default;

void CMeasurementCalibrationDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    // The field is bound before OK, so once the button has a window OnValueChanged can read the
    // field too.
    DDX_Control(exchange, IDC_EDIT_CALIBRATION_VALUE, m_valueEdit);
    DDX_Control(exchange, IDOK, m_okButton);
}

CBaseView* CMeasurementCalibrationDlg::FindMeasuredView()
{
    CWinApp* application = AfxGetApp();
    auto* frame = application != nullptr ? dynamic_cast<CGenericFrameWnd*>(application->m_pMainWnd) : nullptr;
    return frame != nullptr ? views::BaseViewOf(frame->GetActiveView()) : nullptr;
}

double CMeasurementCalibrationDlg::ReadValue()
{
    std::wstring text;
    m_valueEdit.GetWindowText(text);
    // Reading stops at the first character that does not fit: "12.5 mm" gives 12.5 and "abc" gives
    // 0, which IsLength then refuses.
    return std::wcstod(text.c_str(), nullptr);
}

BOOL CMeasurementCalibrationDlg::OnInitDialog()
{
    if (!CFlatDialog::OnInitDialog())
        return FALSE;
    const double length = m_manager.GetSelectedLength(FindMeasuredView());
    if (length > 0) {
        // Room for the largest double written out in full.
        wchar_t text[512] = {};
        std::swprintf(text, std::size(text), L"%.2lf", length);
        m_valueEdit.SetWindowText(text);
    }
    // With no length to show the field stays empty and sends no change, so OK is set here
    // explicitly.
    OnValueChanged();
    return TRUE;
}

void CMeasurementCalibrationDlg::OnValueChanged()
{
    // A change while the template's controls are made, before they are bound, is not the user's.
    if (m_okButton.GetSafeHwnd() == nullptr)
        return;
    const bool enable = IsLength(ReadValue());
    if (enable != (m_okButton.IsWindowEnabled() != FALSE))
        m_okButton.EnableButton(enable);
}

void CMeasurementCalibrationDlg::OnOK()
{
    const double value = ReadValue();
    if (!IsLength(value)) {
        OnValueChanged();
        return;
    }
    CBaseView* view = FindMeasuredView();
    // The order matters: the calibration is taken from the pixel size that the new length gives
    // the selected measurement, and ending the edit drops that selection. False limits the
    // calibration to the measured image.
    m_manager.SetSelectedLength(value, view);
    m_manager.ApplyCalibration(false, view);
    m_manager.EndCurrentMeasurement(nullptr);
    CFlatDialog::OnOK();
}

void CMeasurementCalibrationDlg::OnCancel()
{
    m_manager.EndCurrentMeasurement(nullptr);
    CFlatDialog::OnCancel();
}
