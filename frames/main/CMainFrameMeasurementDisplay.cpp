// How measurements look and what they show: the colour and label font of the active measurement,
// its six statistic values, keeping its look as the default, the graph of a density profile, the
// colour and line style of the CTR guide lines, the units of measured values and whether
// measurements are shown at all. The measurement manager changes the measurements; the frame
// picks the measurement, asks the user and keeps the settings.
#include "frames/main/CMainFrame.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudiesContainer_C.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/dialogs/CColorDialog.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/CachedGetters.h"
#include "settings/DicomSettings.h"
#include "settings/GeneralColourSettings.h"
#include "settings/ViewKindSettings.h"
#include "ui/controls/CCustomColorDialog.h"
#include "ui/controls/CSelectFontDlg.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

namespace {

// The commands of a measurement's value switches, each at the index of the switch it flips.
constexpr std::array<UINT, 6> kValueSwitchCommands{
    ID_MSR_DA_SHOW_SIZE, ID_MSR_DA_SHOW_PER,  ID_MSR_DA_SHOW_MIN,
    ID_MSR_DA_SHOW_MAX,  ID_MSR_DA_SHOW_MEAN, ID_MSR_DA_SHOW_DEV,
};

int ValueSwitchOfCommand(UINT id)
{
    const auto* found = std::find(kValueSwitchCommands.begin(), kValueSwitchCommands.end(), id);
    return found != kValueSwitchCommands.end() ? static_cast<int>(found - kValueSwitchCommands.begin()) : -1;
}

void AnnounceMeasurementsChanged()
{
    NotificationManagerHolder::Get().Send(NotificationCode::MeasurementsChanged);
}

// Where the cursor is now, in the view's client coordinates; a view without a window has no
// client area, so the point stays in screen coordinates.
POINT CursorInView(IFrameView& view)
{
    POINT point{};
    ::GetCursorPos(&point);
    if (CWnd* window = view.GetWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
        ::ScreenToClient(window->GetSafeHwnd(), &point);
    return point;
}

// The look of the frame's active measurement, asked for the active view; none without one.
std::optional<MeasurementLook> ActiveMeasurementLook(CMainFrame& frame)
{
    const std::shared_ptr<CMeasurement> measurement = frame.GetActiveMeasurement();
    if (measurement == nullptr)
        return std::nullopt;
    return GetMeasurementObjectServices().ReadLook(*measurement, frame.GetActiveView());
}

}

// --- The active measurement's look ----------------------------------------------------------------

void CMainFrame::OnMeasurementColor()
{
    const std::optional<MeasurementLook> look = ActiveMeasurementLook(*this);
    if (!look)
        return;
    CColorDialog dialog(look->colour, CC_ANYCOLOR | CC_SOLIDCOLOR, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog ran its own loop: the view and the manager are asked for again.
    IFrameView* view = GetActiveView();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = tools.GetMeasurementManager(); view != nullptr && manager != nullptr)
        tools.SetActiveColor(*manager, *view, dialog.GetColor());
}

void CMainFrame::OnMeasurementFont()
{
    const std::optional<MeasurementLook> look = ActiveMeasurementLook(*this);
    if (!look)
        return;
    CSelectFontDlg dialog(this, look->labelFont);
    if (dialog.DoModal() != IDOK)
        return;
    // With one fixed height for every label the measurement's own font stays as it is; the
    // labels only take the height the dialog stored.
    if (Settings::GetIsMeasurementFixedFontEnabled()) {
        AnnounceMeasurementsChanged();
        return;
    }
    IFrameView* view = GetActiveView();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = tools.GetMeasurementManager(); view != nullptr && manager != nullptr)
        tools.SetActiveFont(*manager, *view, dialog.GetLogFont());
}

void CMainFrame::OnUpdateMeasurementLook(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsActiveMeasurementLocked() ? FALSE : TRUE);
}

void CMainFrame::OnValueSwitch(UINT id)
{
    const int index = ValueSwitchOfCommand(id);
    IFrameView* view = GetActiveView();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (index < 0 || view == nullptr || manager == nullptr)
        return;
    tools.ToggleValueSwitch(*manager, *view, index);
}

void CMainFrame::OnUpdateValueSwitch(CCmdUI* cmdUI)
{
    const int index = ValueSwitchOfCommand(cmdUI->m_nID);
    const std::optional<MeasurementLook> look = ActiveMeasurementLook(*this);
    const bool usable = look && !look->locked && index >= 0;
    cmdUI->Enable(usable ? TRUE : FALSE);
    cmdUI->SetCheck(usable && look->valueSwitches[static_cast<std::size_t>(index)] ? 1 : 0);
}

void CMainFrame::OnKeepMeasurementSettings(UINT id)
{
    IFrameView* view = GetActiveView();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (view == nullptr || manager == nullptr)
        return;
    tools.KeepActiveSettings(*manager, *view, id == ID_MEASUREMENT_KEEP_SETTINGS_ALL);
    view->Invalidate(true);
}

void CMainFrame::OnProfileWindow()
{
    IFrameView* view = GetActiveView();
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = tools.GetMeasurementManager(); view != nullptr && manager != nullptr)
        tools.ToggleProfileWindow(*manager, *view);
}

void CMainFrame::OnUpdateProfileWindow(CCmdUI* cmdUI)
{
    const std::optional<MeasurementLook> look = ActiveMeasurementLook(*this);
    const bool profile = look && look->densityProfile;
    cmdUI->Enable(profile ? TRUE : FALSE);
    cmdUI->SetCheck(profile && look->profileForView ? 1 : 0);
}

void CMainFrame::OnCtrGuidelineColor()
{
    if (GetActiveMeasurement() == nullptr)
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = tools.GetMeasurementManager(); manager != nullptr)
        tools.EndCurrentMeasurement(*manager, nullptr);
    CCustomColorDialog dialog(this, Settings::GetCTRGuidelineColor(), Settings::GetCTRGuidelineStyle(),
                              LoadStringText(IDS_CTR_GUIDELINE_COLOR_STYLE));
    if (dialog.DoModal() != IDOK)
        return;
    COLORREF colour = 0;
    int style = 0;
    dialog.GetResult(colour, style);
    Settings::SetCTRGuidelineColor(colour);
    Settings::SetCTRGuidelineStyle(style);
}

void CMainFrame::OnUpdateCtrGuidelineColor(CCmdUI* cmdUI)
{
    const std::optional<MeasurementLook> look = ActiveMeasurementLook(*this);
    cmdUI->Enable(look && look->ctr && !look->locked ? TRUE : FALSE);
}

// --- Value units ------------------------------------------------------------------------------------

void CMainFrame::OnValueUnits(UINT id)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr || !view->HasValueConversion())
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    // The measurement under the cursor stays active; any other ends before its values change.
    if (manager != nullptr)
        tools.EndCurrentUnlessHit(*manager, *view, CursorInView(*view));
    if (id == ID_NONE_VALUE_UNITS) {
        // The plain-or-SUV choice stays for the next time units are switched on.
        Settings::SetDisplayMsrValueUnits(false);
    } else {
        Settings::SetDisplayMsrValueUnits(true);
        Settings::SetValueUnitsSUV(id > ID_MSR_VALUE_UNITS_FIRST);
    }
    // Every image chooses its value conversion again from the new settings.
    for (const auto& series : Global_C::Instance().GetOpenStudies().GetAllSeries(false)) {
        if (series)
            series->ResetValueConversion();
    }
    if (manager != nullptr)
        tools.InvalidateLinkedValues(*manager);
    NotificationManagerHolder::Get().Send(NotificationCode::MeasurementUnitsChanged);
}

void CMainFrame::OnUpdateNoValueUnits(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const bool offered = view != nullptr && view->HasValueConversion();
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(offered && !Settings::GetDisplayMsrValueUnits() ? 1 : 0);
}

// --- Measurement visibility ---------------------------------------------------------------------------

// Whether measurements are shown is kept in the main window's section, which the touch-mode frame
// shares.
void CMainFrame::OnToggleMeasurementsVisible()
{
    const bool visible = !Settings::GetMeasurementsVisibile(this, Settings::TouchMode::AsMainFrame);
    Settings::SetMeasurementsVisibile(visible, this, Settings::TouchMode::AsMainFrame);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, ID_MEASUREMENTS_CHANGED,
                                          visible ? 1 : 0);
}

void CMainFrame::OnUpdateMeasurementsVisible(CCmdUI* cmdUI)
{
    const bool visible = Settings::GetMeasurementsVisibile(this, Settings::TouchMode::AsMainFrame);
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(visible == (cmdUI->m_nID == ID_SHOW_MSR_ANNOT) ? 1 : 0);
}
