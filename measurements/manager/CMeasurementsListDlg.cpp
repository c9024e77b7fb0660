/*
 * Sets up the measurement list dialog, decides when its rows are rebuilt and takes it down in
 * stages. OnInitDialog registers for notifications, starts the timer and fills the rows once;
 * after that, notifications and the value counter set m_stale, and OnTimer turns the flag into a
 * Refill. OK and Cancel post a request that comes back as OnPostedDestroy, where the frame is
 * asked to drop the dialog. OnDestroy then saves the placement, unregisters and stops the timer,
 * with m_registered and m_timerId telling what there is to undo.
 */
#include "measurements/manager/CMeasurementsListDlg.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowStyleBits.h"
#include "settings/WindowPlacement.h"
#include "ui/controls/ControlColorQueries.h"

#include <array>

const CRuntimeClass CMeasurementsListDlg::kRuntimeClass =
    RuntimeClassFor<CMeasurementsListDlg, CFlatDialog>("CMeasurementsListDlg");

const MessageMap* CMeasurementsListDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CMeasurementsListDlg::OnTimer>(),
        WindowMessageEntry<WM_DESTROY, &CMeasurementsListDlg::OnDestroy>(),
        NotifyEntry<static_cast<int>(LVN_GETDISPINFOW), IDC_MSR_LIST, &CMeasurementsListDlg::OnGetDispInfo>(),
        NotifyEntry<static_cast<int>(LVN_ITEMCHANGED), IDC_MSR_LIST, &CMeasurementsListDlg::OnItemChanged>(),
        NotifyEntry<static_cast<int>(NM_DBLCLK), IDC_MSR_LIST, &CMeasurementsListDlg::OnDoubleClick>(),
        CommandEntry<IDC_BTN_GO, &CMeasurementsListDlg::OnGo>(),
        CommandEntry<IDC_BTN_DELETE, &CMeasurementsListDlg::OnDelete>(),
        CommandEntry<IDOK, &CMeasurementsListDlg::OnClose>(),
        CommandEntry<IDCANCEL, &CMeasurementsListDlg::OnClose>(),
    };
    // Messages without an entry here are looked up in the map of CFlatDialog.
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CMeasurementsListDlg::GetNotificationMap() const
{
    // The four codes share one handler because it ignores the arguments: whatever changed, the
    // whole list is rebuilt.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CMeasurementsListDlg::MarkStale>(NotificationCode::MeasurementUnitsChanged),
        NotificationEntry<&CMeasurementsListDlg::MarkStale>(NotificationCode::MeasurementListChanged),
        NotificationEntry<&CMeasurementsListDlg::MarkStale>(NotificationCode::AnnotationsChanged),
        NotificationEntry<&CMeasurementsListDlg::MarkStale>(NotificationCode::MeasuredValuesChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CMeasurementsListDlg::CMeasurementsListDlg(CGenericFrameWnd* frame)
    : CFlatDialog(IDD_MEASUREMENTS_LIST, frame), m_frame(frame)
{
}

CMeasurementsListDlg::~CMeasurementsListDlg()
{
    // A dialog whose window never got to its destruction is still registered.
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
}

void CMeasurementsListDlg::DoDataExchange(CDataExchange* exchange)
{
    // These bindings must be in place before OnInitDialog anchors the controls, changes their
    // styles and inserts the columns.
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_MSR_LIST, m_list);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, IDC_BTN_GO, m_goButton);
    DDX_Control(exchange, IDC_BTN_DELETE, m_deleteButton);
}

BOOL CMeasurementsListDlg::OnInitDialog()
{
    SetDarkLook(IsDarkLook(this));
    CFlatDialog::OnInitDialog();
    EnableResizing(true);
    // The list stretches with the dialog, while the buttons keep their distance to the bottom
    // corners.
    AddAnchor(m_list.GetSafeHwnd(), kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom);
    AddAnchor(m_goButton.GetSafeHwnd(), kAnchorLeft | kAnchorBottom);
    AddAnchor(m_deleteButton.GetSafeHwnd(), kAnchorRight | kAnchorBottom);
    AddAnchor(m_okButton.GetSafeHwnd(), kAnchorRight | kAnchorBottom);
    // A dialog owned by its frame goes with the frame; minimised on its own it would be lost.
    if (const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
        ::DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
    m_registered = NotificationManagerHolder::Get().Register(*this);

    // The buttons overlap the list's frame when the dialog is made small.
    m_list.ModifyStyle(0, WS_CLIPSIBLINGS);
    for (CButtonEx* button : {&m_goButton, &m_deleteButton, &m_okButton})
        button->ModifyStyle(0, WS_CLIPSIBLINGS);
    // The new bit is added to the styles already set. With it a click in any column selects the
    // row, which is what the buttons act on.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    CRect client;
    m_list.GetClientRect(&client);
    const std::array<int, 4> widths = ComputeColumnWidths(client.Width());
    // The order must match the column numbers in CellText: 0 type, 1 location, 2 label, 3 value.
    const std::array<UINT, 4> titles = {IDS_MEASLIST_TYPE, IDS_MEASLIST_LOCATION, IDS_MEASLIST_LABEL,
                                        IDS_MEASLIST_VALUE};
    for (int column = 0; column < 4; ++column)
        m_list.InsertColumn(column, LoadStringText(titles[column]).c_str(), LVCFMT_LEFT, widths[column]);

    // Placed but left to the frame to show, as it shows the dialog after creating it.
    Settings::RestoreWindowPlacement(kPlacementName, m_hWnd, Settings::RestoreVisibility::Hidden);
    m_timerId = SetTimer(kListTimerId, kRefreshPeriod, nullptr);
    // Read before the rows are filled: a value that changes during the fill leaves the counter
    // different, and the next tick refills.
    m_lastCounter = Global_C::Instance().measurementValueCounter.load();
    Refill(false);
    return TRUE;
}

std::array<int, 4> CMeasurementsListDlg::ComputeColumnWidths(int clientWidth)
{
    const int type = clientWidth / 7;
    const int location = 2 * clientWidth / 7;
    const int label = 2 * clientWidth / 7;
    // The last column takes the rounding loss, so the sum is exactly the client width: 500 gives
    // 71, 142, 142 and 145.
    return {type, location, label, clientWidth - type - location - label};
}

void CMeasurementsListDlg::MarkStale(UINT_PTR, UINT_PTR)
{
    m_stale = true;
}

void CMeasurementsListDlg::OnTimer(UINT_PTR id)
{
    // Other timers of this window, such as the flat frame's, are passed on; swallowing them would
    // stop their work.
    if (id != kListTimerId) {
        Default();
        return;
    }
    if (Global_C* state = Global_C::Existing()) {
        const std::int32_t counter = state->measurementValueCounter.load();
        // Tested for any difference, not for growth, so a counter that wraps around is still
        // noticed.
        if (counter != m_lastCounter) {
            m_lastCounter = counter;
            m_stale = true;
        }
    }
    if (m_stale) {
        // Cleared before the refill, so a notification that arrives while it runs sets the flag
        // again and is served on the next tick. Clearing it afterwards would lose that change.
        m_stale = false;
        Refill(true);
    }
}

void CMeasurementsListDlg::OnClose()
{
    // The frame deletes the dialog, so it must not do so while the button or the dialog manager
    // that brought the command is still at work on it: the request waits for the next message.
    PostDestroy();
}

LRESULT CMeasurementsListDlg::OnPostedDestroy(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The frame forgets the dialog, then destroys and deletes it: nothing of this object may be
    // used after the call.
    if (m_frame != nullptr) {
        m_frame->ShowMeasurementsList(false);
        return 0;
    }
    return CFlatDialog::OnPostedDestroy(message, wParam, lParam);
}

void CMeasurementsListDlg::OnDestroy()
{
    // Saved here because the window still exists during WM_DESTROY and its position can be read.
    Settings::SaveWindowPlacement(kPlacementName, m_hWnd);
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        // Keeps the destructor, which runs later, from unregistering a second time.
        m_registered = false;
    }
    // Zero means that no timer was started, either because SetTimer failed or because
    // initialisation never got that far.
    if (m_timerId != 0) {
        KillTimer(kListTimerId);
        m_timerId = 0;
    }
    Default();
}
