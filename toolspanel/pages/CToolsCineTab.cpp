/*
 * Sets up the cine page and keeps it in step with the active image view. Set-up prepares the
 * slider, tooltips, pictures and spin step, then reads the view. Notifications lead back to
 * ReadViewState, which fills the fields, while the controls wait for the idle update. The held
 * view pointer is not owned, so code that calls into the view goes through LiveView first. Both
 * cine sub-dialogs are made from this one class and differ by their identifier.
 */
#include "toolspanel/pages/CToolsCineTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "toolspanel/base/ActiveImageView.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "views/image/CImageView.h"

#include <memory>

namespace {

// The "Dark" look has pictures of its own: the number after each light one.
constexpr UINT kForwardImages = 435;
constexpr UINT kBackwardImages = 438;
constexpr UINT kStopImages = 440;
}

const MessageMap* CToolsCineTab::GetThisMessageMap()
{
    // The buttons and the edit report by control identifier and the spin through a notify message,
    // but a horizontal trackbar sends its parent WM_HSCROLL, so the slider needs the window
    // message entry.
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kForwardId, &CToolsCineTab::OnPlayForward>(),
        ControlEntry<BN_CLICKED, kBackwardId, &CToolsCineTab::OnPlayBackward>(),
        ControlEntry<BN_CLICKED, kStopId, &CToolsCineTab::OnStop>(),
        ControlEntry<BN_CLICKED, kLoopingId, &CToolsCineTab::OnLooping>(),
        ControlEntry<BN_CLICKED, kSweepingId, &CToolsCineTab::OnSweeping>(),
        ControlEntry<EN_CHANGE, kSpeedEditId, &CToolsCineTab::OnSpeedEditChanged>(),
        NotifyEntry<static_cast<int>(UDN_DELTAPOS), kSpinId, &CToolsCineTab::OnSpeedSpin>(),
        WindowMessageEntry<WM_HSCROLL, &CToolsCineTab::OnHScroll>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsCineTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsCineTab::OnViewsChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsCineTab::OnViewDataChanged>(NotificationCode::SubtractionChanged),
        NotificationEntry<&CToolsCineTab::OnSegmentChanged>(NotificationCode::SegmentImagesChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsCineTab::CToolsCineTab(int identifier) : CToolsRollUpSubDialog(IDD_TOOLS_CINE_TAB, identifier, nullptr) {}

CToolsCineTab::~CToolsCineTab() = default;

std::string CToolsCineTab::GetName()
{
    return GetIdentifier() == toolspanel::kCine2SubDialog ? "Cine2" : "Cine1";
}

void CToolsCineTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kSliderId, m_slider);
    DDX_Control(exchange, kForwardId, m_forward);
    DDX_Control(exchange, kBackwardId, m_backward);
    DDX_Control(exchange, kStopId, m_stop);
    DDX_Control(exchange, kSpinId, m_spin);
    DDX_Control(exchange, kLoopingId, m_looping);
    DDX_Control(exchange, kSweepingId, m_sweeping);
    DDX_Control(exchange, kSpeedEditId, m_speedEdit);
    DDX_Control(exchange, kFpsLabelId, m_fpsLabel);
    DDX_Control(exchange, kPositionTextId, m_positionText);
    DDX_Control(exchange, kPositionLabelId, m_positionLabel);
}

BOOL CToolsCineTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    SetWindowText(LoadResourceStringPart(IDS_CINE, -1).c_str());
    m_positionText.SetWindowText(L"");

    // A thumb nearly as high as the slider; every click beside it moves one frame.
    CRect client;
    m_slider.GetClientRect(&client);
    // The fixed-length style must be set before the thumb length, because a trackbar without it
    // ignores TBM_SETTHUMBLENGTH.
    m_slider.ModifyStyle(0, TBS_FIXEDLENGTH);
    // The cast drops the fraction: a client height of 25 gives 22.5 and so a thumb of 22.
    m_slider.SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(client.Height() * 0.9), 0);
    m_slider.SendMessage(TBM_SETPAGESIZE, 0, 1);

    m_forward.SetTooltip(LoadResourceStringPart(IDS_PLAY_FORWARD, -1).c_str(), toolspanel::kCommandTooltipWidth);
    m_backward.SetTooltip(LoadResourceStringPart(IDS_PLAY_BACKWARD, -1).c_str(), toolspanel::kCommandTooltipWidth);
    m_stop.SetTooltip(LoadResourceStringPart(IDS_STOP, -1).c_str(), toolspanel::kCommandTooltipWidth);
    LoadButtonImages(static_cast<UINT>(Settings::GetApplicationLook()));

    // Each press of an arrow is one step, however long it is held: the speed moves by halves.
    UDACCEL step{0, 1};
    m_spin.SetAccel(1, &step);

    // This fills fields, not controls. As m_dirty starts with every bit set, the first idle update
    // has everything to refresh.
    ReadViewState();
    return TRUE;
}

void CToolsCineTab::OnApplicationLookChanged(UINT)
{
    // The skinned dialog passes the notification, not the look: the look is read anew.
    LoadButtonImages(static_cast<UINT>(Settings::GetApplicationLook()));
    CToolsRollUpSubDialog::OnApplicationLookChanged(0);
}

void CToolsCineTab::LoadButtonImages(UINT look)
{
    // Any look other than the dark one takes the light pictures. For the backward button that
    // means 438, or 439 in the dark look.
    const UINT dark = look == static_cast<UINT>(frames::kDarkLook) ? 1 : 0;
    m_forward.LoadImages(kForwardImages + dark);
    m_backward.LoadImages(kBackwardImages + dark);
    m_stop.LoadImages(kStopImages + dark);
}

// --- The main frame and its active view ----------------------------------------------------------------

CImageView* CToolsCineTab::LiveView()
{
    // Only addresses are compared, so a held view that no longer exists is not touched.
    return m_view != nullptr && m_view == toolspanel::ActiveImageView() ? m_view : nullptr;
}

bool CToolsCineTab::IsCineEnabled()
{
    // The cast gives null both when there is no main window and when it is of another class, and
    // either way cine counts as disabled.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr && LiveView() != nullptr && frame->ActiveViewHasFrames();
}

// --- Notifications --------------------------------------------------------------------------------------

INT_PTR CToolsCineTab::OnViewsChanged(UINT_PTR, UINT_PTR)
{
    ReadViewState();
    return 1;
}

INT_PTR CToolsCineTab::OnViewDataChanged(UINT_PTR, UINT_PTR)
{
    // This tests the held pointer, not LiveView: a page whose view is no longer the active one
    // still goes on to read its state anew.
    if (m_view == nullptr)
        return 1;
    // The bit is set without comparing anything, since changed data can change whether there are
    // frames to play.
    m_dirty |= kDirtyEnabled;
    // A playing cine starts over on the changed data: its prepared frames show the old data.
    if (IsCineEnabled()) {
        // IsCineEnabled has just found LiveView to be non-null, so the pointer is used without
        // another test.
        CImageView* view = LiveView();
        // Both answers must be true, so a stopped cine is not set going by a data change.
        if (view->IsCinePlaying() && view->IsCineRunning()) {
            view->SuspendCine(true);
            view->ResumeCine();
        }
    }
    // Reading comes after the restart, so the fields take the state the view has then.
    ReadViewState();
    return 1;
}

INT_PTR CToolsCineTab::OnSegmentChanged(UINT_PTR segment, UINT_PTR)
{
    // The segment arrives as an address in an integer and is compared, never dereferenced. Zero is
    // refused explicitly, since it would otherwise match a view whose segment is null.
    CImageView* view = LiveView();
    if (view != nullptr && ::IsWindow(view->GetSafeHwnd()) != FALSE && segment != 0 &&
        reinterpret_cast<UINT_PTR>(view->GetSegment()) == segment)
        ReadViewState();
    return 1;
}

// --- Registration ------------------------------------------------------------------------------------------

namespace toolspanel {

void RegisterCineTab()
{
    // The maker receives the identifier as its argument, so one lambda without captures serves
    // both pages. Each call returns a new page, owned by the caller.
    for (const int identifier : {kCine1SubDialog, kCine2SubDialog})
        RegisterSubDialogMaker(identifier, [](int made) { return std::make_unique<CToolsCineTab>(made); });
}

}
