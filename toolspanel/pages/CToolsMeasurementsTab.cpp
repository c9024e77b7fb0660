/*
 * Pairs a table of control and command numbers with an array of buttons and passes clicks on as
 * commands. A row's position in the table is also its button's position in m_buttons, so the
 * lookup, the data exchange and the state queries rely on the two orders agreeing. A click comes
 * through the message map to OnCommandButton, which forwards the row's command; four notifications
 * lead to UpdateFromView, which asks for the buttons' states anew.
 */
#include "toolspanel/pages/CToolsMeasurementsTab.h"

#include "app/notify/NotificationCode.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "toolspanel/base/SubDialogIdentifiers.h"

#include <cstddef>
#include <span>

namespace {

using toolspanel::CommandButtonRow;

// In the table's order; the pictures of the last two are the template's own.
constexpr std::array<CommandButtonRow, 14> kMeasurementRows{{
    {CToolsMeasurementsTab::IDC_BTN_DIST, ID_MEASURE_DISTANCE},
    {CToolsMeasurementsTab::IDC_BTN_ANGLE, ID_MEASURE_DISTANCE_ANGLE},
    {CToolsMeasurementsTab::IDC_BTN_COBB, ID_ANNOTATIONS_COBB},
    {CToolsMeasurementsTab::IDC_BTN_RATIO_MEASUREMENT, ID_MEASUREMENT_RATIO},
    {CToolsMeasurementsTab::IDC_BTN_CTR, ID_ANNOTATIONS_CTR},
    {CToolsMeasurementsTab::IDC_BTN_PROBE, ID_MEASURE_PROBE},
    {CToolsMeasurementsTab::IDC_BTN_SPOT, ID_SPOT_DENSITY},
    {CToolsMeasurementsTab::IDC_BTN_PROFILE, ID_DENSITY_PROFILE},
    {CToolsMeasurementsTab::IDC_BTN_ELLIPSE, ID_MEASURE_ELLIPSE},
    {CToolsMeasurementsTab::IDC_BTN_RECT, ID_MEASURE_RECTANGLE},
    {CToolsMeasurementsTab::IDC_BTN_DA, ID_DENSITY_AREA},
    {CToolsMeasurementsTab::IDC_BTN_VALUE_RATIO, ID_VALUE_RATIO},
    {CToolsMeasurementsTab::IDC_BTN_ELLIPSE_RATIO, ID_ELLIPSE_RATIO},
    {CToolsMeasurementsTab::IDC_BTN_RECTANGLE_RATIO, ID_RECTANGLE_RATIO},
}};

// Rows 0 to 11. The table and the button array are both cut to this length wherever pictures are
// taken, so that row and button stay paired.
constexpr std::size_t kRowsWithCommandPictures = 12;
// The buttons from the ellipse on show their text centred.
constexpr std::size_t kFirstCentredRow = 8;
// Positions in kMeasurementRows, counted from 0: a row inserted before them shifts them, and
// HideRatioButtons would then measure and hide other buttons.
constexpr std::size_t kEllipseRatioRow = 12;
constexpr std::size_t kRectangleRatioRow = 13;

}

const CRuntimeClass CToolsMeasurementsTab::kRuntimeClass =
    RuntimeClassFor<CToolsMeasurementsTab, CToolsRollUpSubDialog>("CToolsMeasurementsTab");

const MessageMap* CToolsMeasurementsTab::GetThisMessageMap()
{
    // The first range, 17923 to 17936, also covers numbers that have no row, such as 17924 and
    // 17932; OnCommandButton ignores those. The last three buttons lie outside it and need the two
    // further ranges.
    static constexpr MessageMapEntry entries[] = {
        ControlRangeEntry<BN_CLICKED, IDC_BTN_RATIO_MEASUREMENT, IDC_BTN_DA, &CToolsMeasurementsTab::OnCommandButton>(),
        ControlRangeEntry<BN_CLICKED, IDC_BTN_VALUE_RATIO, IDC_BTN_VALUE_RATIO,
                          &CToolsMeasurementsTab::OnCommandButton>(),
        ControlRangeEntry<BN_CLICKED, IDC_BTN_ELLIPSE_RATIO, IDC_BTN_RECTANGLE_RATIO,
                          &CToolsMeasurementsTab::OnCommandButton>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsMeasurementsTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsMeasurementsTab::OnRefreshNotification>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CToolsMeasurementsTab::OnRefreshNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsMeasurementsTab::OnRefreshNotification>(NotificationCode::MeasurementToolChanged),
        NotificationEntry<&CToolsMeasurementsTab::OnRefreshNotification>(NotificationCode::MeasurementListChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsMeasurementsTab::CToolsMeasurementsTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_MSRS_TAB, toolspanel::kMeasurementsSubDialog, nullptr)
{
}

// The row's distance from the table's start is the button's index: IDC_BTN_CTR stands in the fifth
// row and gives m_buttons[4]. A number without a row gives m_buttons[0], the distance button, not
// an error.
CButtonEx& CToolsMeasurementsTab::Button(UINT control)
{
    const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kMeasurementRows, control);
    return m_buttons[row != nullptr ? static_cast<std::size_t>(row - kMeasurementRows.data()) : 0];
}

void CToolsMeasurementsTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kMeasurementRows, m_buttons);
}

BOOL CToolsMeasurementsTab::OnInitDialog()
{
    // The base goes first: MFC's initial data exchange attaches the button windows there, and the
    // calls below need them.
    CToolsRollUpSubDialog::OnInitDialog();
    UpdateFromView();
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        m_buttons[index].SetImageTextLayout(toolspanel::kImageLeftOfText);
        if (index >= kFirstCentredRow)
            m_buttons[index].SetTextAlign(toolspanel::kTextCentred);
    }
    toolspanel::SetCommandTooltips(kMeasurementRows, m_buttons);
    toolspanel::TakeCommandPictures(std::span(kMeasurementRows).first(kRowsWithCommandPictures),
                                    std::span(m_buttons).first(kRowsWithCommandPictures));
    // The getter answers true only in a pre-release build.
    if (!Settings::GetExperimentalMeasurement())
        HideRatioButtons();
    return TRUE;
}

// Shortens the window relative to its present height, so it may run only once per window: a second
// call would take the two rows off again.
void CToolsMeasurementsTab::HideRatioButtons()
{
    CButtonEx& ellipse = m_buttons[kEllipseRatioRow];
    CButtonEx& rectangle = m_buttons[kRectangleRatioRow];
    CRect e;
    CRect r;
    ellipse.GetWindowRect(&e);
    rectangle.GetWindowRect(&r);
    ellipse.ShowWindow(SW_HIDE);
    rectangle.ShowWindow(SW_HIDE);
    // The rectangle-ratio row lies under the ellipse-ratio row: the sub-dialog loses both rows
    // with the gap above each.
    CRect window;
    GetWindowRect(&window);
    // With the ellipse row at 100 to 120 and the rectangle row at 126 to 146, this takes off 20 +
    // 6 + 26 = 52: two rows of 20 and two gaps of 6. The gap above the ellipse row is taken to
    // equal the one between the rows.
    window.bottom -= e.Height() + (r.top - e.bottom) + (r.bottom - e.bottom);
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child window in its
    // parent's client coordinates.
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height(), TRUE);
}

void CToolsMeasurementsTab::OnApplicationLookChanged(UINT code)
{
    toolspanel::TakeCommandPictures(std::span(kMeasurementRows).first(kRowsWithCommandPictures),
                                    std::span(m_buttons).first(kRowsWithCommandPictures));
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
}

void CToolsMeasurementsTab::UpdateFromView()
{
    toolspanel::QueryCommandStates(*this, kMeasurementRows, m_buttons);
}

void CToolsMeasurementsTab::OnCommandButton(UINT control)
{
    // Looking the row up first keeps Button from falling back to the first button here.
    if (const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kMeasurementRows, control))
        ForwardCommand(row->command, &Button(control));
}
