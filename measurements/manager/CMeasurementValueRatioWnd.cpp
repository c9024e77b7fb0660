// The value ratio window's life: its message and notification maps, creation with its two
// children, painting, closing and the choice of the statistic.
#include "measurements/manager/CMeasurementValueRatioWnd.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "measurements/manager/ValueRatioStatistics.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "ui/controls/ControlColorQueries.h"
#include "views/drawers/ResourceText.h"

namespace {

// The choice button's notification that the user chose another item.
constexpr UINT kSelectionChanged = 1;

}

CMeasurementValueRatioWnd::CMeasurementValueRatioWnd(CMeasurementValueRatio* owner, bool inMammography)
    : m_owner(owner), m_inMammography(inMammography)
{
}

CMeasurementValueRatioWnd::~CMeasurementValueRatioWnd()
{
    // The window goes while this class still answers its WM_DESTROY, which unregisters it.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// Messages without an entry here are looked up in CWnd's map, to which this one is chained.
const MessageMap* CMeasurementValueRatioWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CMeasurementValueRatioWnd::OnPaint>(),
        WindowMessageEntry<WM_CLOSE, &CMeasurementValueRatioWnd::OnClose>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CMeasurementValueRatioWnd::OnShowWindow>(),
        WindowMessageEntry<WM_CREATE, &CMeasurementValueRatioWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMeasurementValueRatioWnd::OnDestroy>(),
        WindowMessageEntry<WM_ERASEBKGND, &CMeasurementValueRatioWnd::OnEraseBkgnd>(),
        WindowMessageEntry<WM_KILLFOCUS, &CMeasurementValueRatioWnd::OnKillFocus>(),
        WindowMessageEntry<WM_SETFOCUS, &CMeasurementValueRatioWnd::OnSetFocus>(),
        ControlEntry<kSelectionChanged, IDC_VALUE_RATIO_CHOICE_BTN, &CMeasurementValueRatioWnd::OnStatisticChosen>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMeasurementValueRatioWnd::OnMouseMove>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CMeasurementValueRatioWnd::OnContextMenu>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CMeasurementValueRatioWnd::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CMeasurementValueRatioWnd::OnValuesChanged>(NotificationCode::MeasuredValuesChanged),
        NotificationEntry<&CMeasurementValueRatioWnd::OnValuesChanged>(NotificationCode::MeasurementUnitsChanged),
        NotificationEntry<&CMeasurementValueRatioWnd::OnFontsChanged>(NotificationCode::ViewTextsChanged),
        NotificationEntry<&CMeasurementValueRatioWnd::OnKeyNotification>(NotificationCode::KeyPressed),
        kEndOfNotificationMap,
    };
    // Chained to the root notification map. Changed values and changed units share one handler,
    // since both only call for the number to be written again.
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

void CMeasurementValueRatioWnd::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_VALUE_RATIO_CHOICE_BTN, m_choiceButton);
}

int CMeasurementValueRatioWnd::OnCreate(CREATESTRUCTW*)
{
    // Returning -1 from WM_CREATE makes Windows destroy the window and fail the creation; the
    // failures of the two children below use the same answer.
    if (Default() == -1)
        return -1;
    // The window keeps its size: only moving and closing stay in its system menu.
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE)) {
        // GetSystemMenu with FALSE gives this window its own copy of the menu, so the deletions do
        // not reach other windows.
        for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            ::DeleteMenu(menu, command, MF_BYCOMMAND);
    }

    if (!m_choiceButton.Create(L"", WS_CHILD | WS_VISIBLE | BS_FLAT, CRect(0, 0, 80, 20), this,
                               IDC_VALUE_RATIO_CHOICE_BTN))
        return -1;
    // The names are added in the order of the statistics, so an item's index serves directly as
    // the statistic's number. Reordering the names alone would make the button choose the wrong
    // value.
    for (const UINT name : measurements::kValueRatioStatisticNames)
        m_choiceButton.AddString(views::resourcetext::LoadString(name));
    // The stored choice is taken over before the first UpdateValue, so the window opens on the
    // statistic the user chose last.
    m_statistic = measurements::StoredValueRatioStatistic();
    m_choiceButton.SetCurSel(m_statistic);
    m_choiceButton.ShowWindow(SW_SHOW);

    // The label starts where the button ends, at 80; Layout then arranges the children once the
    // font and the text are set.
    if (!m_valueLabel.Create(L"", WS_CHILD | WS_VISIBLE, CRect(80, 0, 160, 20), this, kValueLabelId))
        return -1;

    // Registered only after both children exist, because the notification handlers update them.
    m_registered = NotificationManagerHolder::Get().Register(*this);
    ApplyFont();
    UpdateValue();
    Layout();
    return 0;
}

void CMeasurementValueRatioWnd::OnPaint()
{
    // Constructing the paint context validates the update region. Without it Windows would go on
    // sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetControlBackgroundColor(this));
}

// The default handling is not called, so closing goes entirely through the thread's ratio, which
// also drops the regions and redraws their views. When the thread has no ratio, the message has no
// effect.
void CMeasurementValueRatioWnd::OnClose()
{
    // Stopping destroys this window and deletes the object: nothing of it is touched after.
    if (CMeasurementValueRatio* ratio = measurements::FindThreadValueRatio())
        ratio->Stop();
}

void CMeasurementValueRatioWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CMeasurementValueRatioWnd::OnDestroy()
{
    // The flag keeps unregistering paired with a registration that succeeded, and clearing it
    // prevents a second attempt. The manager may no longer exist at this point, hence the null
    // check.
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        m_registered = false;
    }
    // The font is released here, with the window, rather than waiting for the object's destructor.
    m_font.Reset();
    Default();
}

BOOL CMeasurementValueRatioWnd::OnEraseBkgnd(HDC)
{
    // The paint fills the whole client area.
    return TRUE;
}

void CMeasurementValueRatioWnd::OnKillFocus(HWND)
{
    Default();
}

void CMeasurementValueRatioWnd::OnSetFocus(HWND)
{
    Default();
}

void CMeasurementValueRatioWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CMeasurementValueRatioWnd::OnStatisticChosen()
{
    const int chosen = m_choiceButton.GetCurSel();
    // No selection gives a negative index. An index outside 0 to kStatisticCount - 1 leaves the
    // shown statistic and the stored setting as they were.
    if (chosen < 0 || chosen >= kStatisticCount)
        return;
    m_statistic = chosen;
    // The setting is written on each choice, so that OnCreate finds it the next time a ratio
    // window opens.
    Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(m_statistic);
    UpdateValue();
    Layout();
}

void CMeasurementValueRatioWnd::OnValuesChanged(UINT_PTR, UINT_PTR)
{
    // The layout follows the new text, as its width can change with the number.
    UpdateValue();
    Layout();
}

void CMeasurementValueRatioWnd::OnFontsChanged(UINT_PTR, UINT_PTR)
{
    // The font goes first, so that the text and the layout after it already work with the new one;
    // OnCreate keeps the same order.
    ApplyFont();
    UpdateValue();
    Layout();
}
