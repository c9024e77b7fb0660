/*
 * Turns clicks on the annotation buttons into main frame commands, with one table pairing each
 * control with its command. That table also drives the binding, tooltips, pictures and state
 * queries, and the button array runs parallel to it, so row and button share an index. A click is
 * looked up by control identifier and forwarded; the states are queried at set-up and again on
 * four notifications.
 */
#include "toolspanel/pages/CToolsAnnotationsTab.h"

#include "app/notify/NotificationCode.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SubDialogIdentifiers.h"

#include <cstddef>
#include <span>

namespace {

using toolspanel::CommandButtonRow;

// The row order matters twice: it gives the index into m_buttons, and the rows whose pictures
// follow the look must come first.
constexpr std::array<CommandButtonRow, 3> kAnnotationRows{{
    {CToolsAnnotationsTab::IDC_BTN_TEXT, ID_MEASURE_ANNOTATION},
    {CToolsAnnotationsTab::IDC_BTN_MARKER, ID_MEASURE_MARKER},
    {CToolsAnnotationsTab::IDC_BTN_ELLIPSE_MARKER, ID_MEASURE_ELLIPSE_MARKER},
}};

// The pictures a look change takes again: the elliptical marker keeps the one it was given.
constexpr std::size_t kRowsWithLookPictures = 2;

}

const CRuntimeClass CToolsAnnotationsTab::kRuntimeClass =
    RuntimeClassFor<CToolsAnnotationsTab, CToolsRollUpSubDialog>("CToolsAnnotationsTab");

const MessageMap* CToolsAnnotationsTab::GetThisMessageMap()
{
    // The range runs from 17924 to 17926 inclusive, so one handler serves the three buttons and
    // tells them apart by the identifier it receives.
    static constexpr MessageMapEntry entries[] = {
        ControlRangeEntry<BN_CLICKED, IDC_BTN_TEXT, IDC_BTN_ELLIPSE_MARKER, &CToolsAnnotationsTab::OnCommandButton>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsAnnotationsTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsAnnotationsTab::OnRefreshNotification>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CToolsAnnotationsTab::OnRefreshNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsAnnotationsTab::OnRefreshNotification>(NotificationCode::MeasurementToolChanged),
        NotificationEntry<&CToolsAnnotationsTab::OnRefreshNotification>(NotificationCode::AnnotationsChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsAnnotationsTab::CToolsAnnotationsTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_ANNOTATIONS_TAB, toolspanel::kAnnotationsSubDialog, nullptr)
{
}

CButtonEx& CToolsAnnotationsTab::Button(UINT control)
{
    const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kAnnotationRows, control);
    // The distance from the start of the table is the button's index: 17925 finds row 1 and so
    // m_buttons[1]. An unknown identifier gives the first button, not an error.
    return m_buttons[row != nullptr ? static_cast<std::size_t>(row - kAnnotationRows.data()) : 0];
}

void CToolsAnnotationsTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kAnnotationRows, m_buttons);
}

BOOL CToolsAnnotationsTab::OnInitDialog()
{
    // The base goes first, as MFC's dialog set-up runs the data exchange that attaches the
    // controls used below.
    CToolsRollUpSubDialog::OnInitDialog();
    UpdateFromView();
    for (CButtonEx& button : m_buttons) {
        button.SetImageTextLayout(toolspanel::kImageLeftOfText);
        button.SetTextAlign(toolspanel::kTextCentred);
    }
    toolspanel::SetCommandTooltips(kAnnotationRows, m_buttons);
    toolspanel::TakeCommandPictures(kAnnotationRows, m_buttons);
    return TRUE;
}

void CToolsAnnotationsTab::OnApplicationLookChanged(UINT code)
{
    // Both spans are cut to the same length, so pictures and buttons stay paired.
    toolspanel::TakeCommandPictures(std::span(kAnnotationRows).first(kRowsWithLookPictures),
                                    std::span(m_buttons).first(kRowsWithLookPictures));
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
}

void CToolsAnnotationsTab::UpdateFromView()
{
    toolspanel::QueryCommandStates(*this, kAnnotationRows, m_buttons);
}

void CToolsAnnotationsTab::OnCommandButton(UINT control)
{
    // An identifier without a row forwards nothing; the test is needed because Button would answer
    // with the first button.
    if (const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kAnnotationRows, control))
        ForwardCommand(row->command, &Button(control));
}
