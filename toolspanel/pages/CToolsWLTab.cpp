// The window/level page's maps, life and commands.
#include "toolspanel/pages/CToolsWLTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Slice_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "views/base/CBaseView.h"

namespace {

// Whether a view named in a notification's argument is `view`: views name themselves by the
// address of their view class or of the frames' view role.
bool NamesView(UINT_PTR value, IFrameView* view)
{
    // Zero must be refused first: a view that is no CBaseView casts to null below, and a value of
    // 0 would then match it.
    if (value == 0 || view == nullptr)
        return false;
    // One object can have different addresses as an IFrameView and as a CBaseView, so the value is
    // compared with both before the view services are asked to resolve it.
    return value == reinterpret_cast<UINT_PTR>(view) ||
           value == reinterpret_cast<UINT_PTR>(dynamic_cast<CBaseView*>(view)) ||
           GetViewBaseServices().ViewFromMessageValue(value) == view;
}

}

const MessageMap* CToolsWLTab::GetThisMessageMap()
{
    // The function type choice has no entry here, because OnCommand takes its CBN_SELCHANGE before
    // passing anything on to the base.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_HSCROLL, &CToolsWLTab::OnHScroll>(),
        WindowMessageEntry<WM_DESTROY, &CToolsWLTab::OnDestroy>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsWLTab::OnShowWindow>(),
        ControlEntry<BN_CLICKED, kPresetsId, &CToolsWLTab::OnPresetsButton>(),
        ControlEntry<BN_CLICKED, kInvertId, &CToolsWLTab::OnInvert>(),
        ControlEntry<BN_CLICKED, kIndicatorId, &CToolsWLTab::OnColorMapChosen>(),
        MessageEntry<kImageEventMessage, &CToolsWLTab::OnImageEventMessage>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsWLTab::GetNotificationMap() const
{
    // The handlers differ in what they reset: a new active view, changed modality settings and a
    // window/level change of the selected, visible view also make the display mode undecided. The
    // others leave the mode as it stands and refresh.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsWLTab::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsWLTab::OnViewChanged>(NotificationCode::ViewModeChanged),
        NotificationEntry<&CToolsWLTab::OnViewInvertChanged>(NotificationCode::ViewWindowLevelChanged),
        NotificationEntry<&CToolsWLTab::OnRefreshNotification>(NotificationCode::VolumeRenderingChanged),
        NotificationEntry<&CToolsWLTab::OnRefreshNotification>(NotificationCode::WindowLevelPresetChanged),
        NotificationEntry<&CToolsWLTab::OnRefreshNotification>(NotificationCode::MeasurementUnitsChanged),
        NotificationEntry<&CToolsWLTab::OnModalitySettingsChanged>(NotificationCode::ModalityWindowLevelChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsWLTab::CToolsWLTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_WL_TAB, toolspanel::kWlSubDialog, nullptr),
      m_loadHandler([this](const utility::intrusive_ptr<odm::Image>& image) { OnImageEvent(image); }),
      m_newImageHandler([this](const utility::intrusive_ptr<Slice_C>& slice) {
          // The slice is passed on as its base class in a second intrusive_ptr. That shares
          // ownership correctly because the count lives in the object and not in the pointer.
          OnImageEvent(utility::intrusive_ptr<odm::Image>(static_cast<odm::Image*>(slice.get())));
      })
{
}

CToolsWLTab::~CToolsWLTab()
{
    // The handlers go before the selection they read.
    EndSubscriptions();
    std::lock_guard guard(m_watchLock);
    m_watched = {};
    m_watchedStudy = nullptr;
}

void CToolsWLTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kInvertId, m_invert);
    DDX_Check(exchange, kInvertId, m_inverted);
    DDX_Control(exchange, kIndicatorId, m_indicator);
    DDX_Control(exchange, kLevelTextId, m_levelText);
    DDX_Control(exchange, kWindowTextId, m_windowText);
    DDX_Control(exchange, kShapeTextId, m_shapeText);
    DDX_Control(exchange, kWindowSliderId, m_windowSlider);
    DDX_Control(exchange, kLevelSliderId, m_levelSlider);
    DDX_Control(exchange, kShapeSliderId, m_shapeSlider);
    DDX_Control(exchange, kPresetsId, m_presets);
    DDX_Control(exchange, kFunctionTypeId, m_functionType);
    DDX_Control(exchange, kWindowLabelId, m_windowLabel);
    DDX_Control(exchange, kLevelLabelId, m_levelLabel);
    DDX_Control(exchange, kShapeLabelId, m_shapeLabel);
    DDX_Control(exchange, kFunctionLabelId, m_functionLabel);
}

BOOL CToolsWLTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    // LoadIconW returns a shared icon, which must not be destroyed here. When the resource is not
    // found, the window's icon is left alone.
    if (HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPageIcon)))
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    m_shapeRange = {kShapeMinimum, kShapeMaximum};
    UpdateFromView();
    // The mode the refresh above may have settled on is dropped, so the next refresh decides it
    // anew.
    m_displayMode = kModeUndecided;
    // The choice starts again with Linear alone as item 0. SyncLutTypeChoice adds the other items
    // from whatever count it finds, but it relies on this first one being there.
    m_functionType.ResetContent();
    m_functionType.AddString(LoadResourceStringPart(IDS_GRAYWIN_LINEAR, -1), 0);
    m_presets.SetDropDownArrow(true, true);
    m_presets.UpdateFont();
    m_windowSlider.SetScrollRange(0, kSliderPositions, FALSE);
    m_windowSlider.SetScrollPos(0);
    m_levelSlider.SetScrollRange(0, kSliderPositions, FALSE);
    m_levelSlider.SetScrollPos(0);
    // This range runs from -100 to 100, so position 0 is its middle, while on the two sliders
    // above 0 is the lower end.
    m_shapeSlider.SetScrollRange(kShapeMinimum, kShapeMaximum, FALSE);
    m_shapeSlider.SetScrollPos(0);
    return TRUE;
}

void CToolsWLTab::OnDestroy()
{
    {
        // The block releases the lock before UnsubscribeAll. The event handlers take the same
        // non-recursive mutex, so the connections must not be ended while this thread holds it.
        std::lock_guard guard(m_watchLock);
        m_watched = {};
        m_watchedStudy = nullptr;
    }
    UnsubscribeAll();
    // The flags stand for the connections just dropped; left true, they would claim subscriptions
    // that no longer exist.
    m_loadConnected = false;
    m_newImageConnected = false;
    CToolsRollUpSubDialog::OnDestroy();
}

void CToolsWLTab::OnShowWindow(BOOL show, UINT status)
{
    const bool shown = show != FALSE;
    // Only the change from hidden to shown subscribes again. The test comes before the base
    // handles the message, so it sees m_shown as it was until now.
    if (shown && !m_shown) {
        m_displayMode = kModeUndecided;
        Resubscribe();
    } else if (!shown) {
        // A hide is not compared with m_shown, so StopWatching must also cope with being called
        // when nothing is watched.
        StopWatching();
    }
    CToolsRollUpSubDialog::OnShowWindow(show, status);
}

BOOL CToolsWLTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The function type choice tells a new selection with CBN_SELCHANGE, as a combo box does;
    // the button's own handling would take that code for itself.
    if (LOWORD(wParam) == kFunctionTypeId && HIWORD(wParam) == CBN_SELCHANGE) {
        OnLutTypeChanged();
        return TRUE;
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

void CToolsWLTab::OnInvert()
{
    ForwardCommand(ID_INVERT_VIEW, &m_invert);
}

CBaseView* CToolsWLTab::LiveView()
{
    // Only compared, never followed: the view the page last showed may be gone.
    if (m_view != nullptr && m_view == dynamic_cast<CBaseView*>(toolspanel::ActiveFrameView()))
        return m_view;
    // The old pointer is cleared before the refresh so that nothing can follow it. The caller gets
    // null even when the refresh finds a new view, so an action begun on the old view is not
    // carried out on another one.
    m_view = nullptr;
    UpdateFromView();
    return nullptr;
}

LRESULT CToolsWLTab::OnImageEventMessage(WPARAM, LPARAM)
{
    // A posted message is handled by the thread that owns the window, so the refresh runs there
    // whichever thread raised the image event.
    UpdateFromView();
    return 0;
}

INT_PTR CToolsWLTab::OnActiveViewChanged(UINT_PTR, UINT_PTR)
{
    // The result is null when there is no active view or when it is not a CBaseView.
    m_view = dynamic_cast<CBaseView*>(toolspanel::ActiveFrameView());
    m_displayMode = kModeUndecided;
    UpdateFromView();
    return 1;
}

INT_PTR CToolsWLTab::OnViewChanged(UINT_PTR sender, UINT_PTR view)
{
    IFrameView* active = toolspanel::ActiveFrameView();
    m_view = dynamic_cast<CBaseView*>(active);
    // m_view is taken anew in each case, but the refresh is skipped for a change without a sender,
    // for one this page sent itself and for one that names a view other than the active one.
    if (sender != 0 && sender != reinterpret_cast<UINT_PTR>(this) && NamesView(view, active))
        UpdateFromView();
    return 1;
}

INT_PTR CToolsWLTab::OnViewInvertChanged(UINT_PTR sender, UINT_PTR)
{
    // Here the sender is the view itself and is followed, not just compared. It must be the
    // address of the CBaseView: reinterpret_cast adjusts nothing, so the address of another base
    // of the same object would be wrong.
    auto* view = reinterpret_cast<CBaseView*>(sender);
    // A hidden page skips the refresh and catches up later, since OnShowWindow makes the mode
    // undecided when the page is shown again.
    if (view != nullptr && view->IsSelectedInPane() && ::IsWindow(m_hWnd) && IsWindowVisible()) {
        m_displayMode = kModeUndecided;
        UpdateFromView();
    }
    return 1;
}

INT_PTR CToolsWLTab::OnRefreshNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}

INT_PTR CToolsWLTab::OnModalitySettingsChanged(UINT_PTR, UINT_PTR)
{
    // The settings have a say in the display mode, so a mode decided under the old ones must not
    // outlast them.
    m_displayMode = kModeUndecided;
    UpdateFromView();
    return 1;
}
