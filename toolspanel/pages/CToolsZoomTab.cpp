/*
 * Shows the active view's zoom on a slider with a percentage text, and turns slider, mode list and
 * magnifier input into changes of that view. Notifications and mode changes lead to one refresh
 * that reads everything back from the view and its frame's zoom manager. The slider runs on a
 * logarithmic scale, so the same distance multiplies the factor by the same amount anywhere on it.
 * Slider input goes the other way: position to factor, snapped near one to one, then to the active
 * view at once. The scope or segment around that view hears of it later, from a timer that further
 * slider events restart.
 */
#include "toolspanel/pages/CToolsZoomTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/viewing/CZoomManager.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

using toolspanel::SetEnabledWhenDifferent;
using toolspanel::SetPositionWhenDifferent;

// Refuses zero, negative, infinite and NaN limits: BoundOfLimit takes a logarithm and converts it
// to int, which needs a positive, finite number.
bool IsUsableLimit(double limit)
{
    return std::isfinite(limit) && limit > 0;
}

// Line steps snap to one to one within 5 %, page steps within 15 %, thumb positions within 1 %.
double SnapToOne(double zoom, double tolerance)
{
    // The tolerance has to stay smaller than the step it is used with, or the slider could not
    // leave one to one. A line step from 1 gives 1.1 or 0.909, outside 0.95 to 1.05; a page step
    // gives 1.2 or 0.833, outside 0.85 to 1.15. Coming back, a page step from 1.3 gives 1.083,
    // which becomes 1.
    return zoom > 1 - tolerance && zoom < 1 + tolerance ? 1.0 : zoom;
}

}

// The row order is the order shown in the list, and the first row is the one selected before the
// view's mode is known. The mode travels as item data, so rows can be reordered without touching
// the handlers.
const CToolsZoomTab::ZoomModeItem CToolsZoomTab::kZoomModeItems[kZoomModeCount] = {
    {ID_FIT_TO_VIEW, CZoomManager::kFitToView},
    {ID_TRUESIZE_ZOOM, CZoomManager::kTrueSize},
    {ID_RIGHTSIZE_ZOOM, CZoomManager::kRightSize},
    {ID_1_TO_1, CZoomManager::kOneToOne},
};

const MessageMap* CToolsZoomTab::GetThisMessageMap()
{
    // The zoom mode button has no entry here, because OnCommand picks its selection message out
    // before the maps are searched.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_HSCROLL, &CToolsZoomTab::OnHScroll>(),
        WindowMessageEntry<WM_TIMER, &CToolsZoomTab::OnTimer>(),
        ControlEntry<BN_CLICKED, IDC_MAGNIFY, &CToolsZoomTab::OnMagnify>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsZoomTab::GetNotificationMap() const
{
    // New entries belong before the end marker, which closes the list.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsZoomTab::OnRefreshNotification>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CToolsZoomTab::OnRefreshNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsZoomTab::OnRefreshNotification>(NotificationCode::ZoomModeChanged),
        NotificationEntry<&CToolsZoomTab::OnRefreshNotification>(NotificationCode::ZoomManagerModeChanged),
        NotificationEntry<&CToolsZoomTab::OnRefreshNotification>(NotificationCode::StudyContentChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsZoomTab::CToolsZoomTab() : CToolsRollUpSubDialog(IDD_TOOLS_ZOOM_TAB, toolspanel::kZoomSubDialog, nullptr) {}

CToolsZoomTab::~CToolsZoomTab() = default;

void CToolsZoomTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_ZOOM_TXT, m_zoomText);
    DDX_Control(exchange, IDC_ZOOM_SCROLL, m_zoomSlider);
    DDX_Control(exchange, IDC_MAGNIFY, m_magnify);
    DDX_Control(exchange, IDC_STATIC_FACTOR, m_factorLabel);
    DDX_Control(exchange, IDC_ZOOM_MODE_BTN, m_zoomMode);
}

BOOL CToolsZoomTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    if (HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPageIcon)))
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    const std::wstring tooltip = LoadResourceStringPart(ID_MAGNIFY, toolspanel::kFirstPromptPart);
    m_magnify.SetTooltip(tooltip.c_str(), toolspanel::kCommandTooltipWidth);
    SetMagnifierImage();
    m_zoomMode.ResetContent();
    // UpdateFromView and OnZoomModeChanged both read the mode from the item data stored here, not
    // from the item's index.
    for (const ZoomModeItem& item : kZoomModeItems)
        m_zoomMode.AddString(LoadResourceStringPart(item.text, -1), static_cast<DWORD_PTR>(item.mode));
    // Gives the list a selection even if the refresh below finds no view or no zoom manager.
    m_zoomMode.SetCurSel(0);
    UpdateFromView();
    return TRUE;
}

void CToolsZoomTab::OnApplicationLookChanged(UINT code)
{
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
    SetMagnifierImage();
}

void CToolsZoomTab::SetMagnifierImage()
{
    // A look change can call this while the button has no window; OnInitDialog calls it again once
    // the controls are there.
    if (m_magnify.GetSafeHwnd() == nullptr)
        return;
    // A pack without the command's picture leaves the button its short name rather than blank.
    if (!m_magnify.SetImageFromCommand(ID_MAGNIFY))
        m_magnify.SetWindowText(toolspanel::PromptAfterFirstBreak(ID_MAGNIFY).c_str());
    m_magnify.Invalidate(FALSE);
}

BOOL CToolsZoomTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The zoom mode choice tells a new selection with CBN_SELCHANGE, as a combo box does; the
    // button's own handling would take that code for itself.
    if (LOWORD(wParam) == IDC_ZOOM_MODE_BTN && HIWORD(wParam) == CBN_SELCHANGE) {
        OnZoomModeChanged();
        return TRUE;
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

// --- The scale -------------------------------------------------------------------------------------

double CToolsZoomTab::FactorOfPosition(int position)
{
    // Computes 2^(position / 1000): position 0 is factor 1, 1000 is 2 and -1000 is 0.5.
    return std::exp(position * std::log(2.0) * 0.001);
}

int CToolsZoomTab::BoundOfLimit(double limit)
{
    // The inverse of FactorOfPosition, rounded to the nearest whole position. A limit of 10 gives
    // 3321.93 and so 3322; a limit of 0.1 gives -3322. The limit must be above 0, which GetLimits
    // sees to.
    return static_cast<int>(std::floor(1000 * std::log2(limit) + 0.5));
}

int CToolsZoomTab::PositionOfFactor(double zoom, int minimum, int maximum)
{
    // A factor of 0 or below (native size answers 0) stands at the lower end; held in doubles
    // first, so that no value beyond an int's range is converted.
    const double position = zoom > 0 ? std::trunc(1000 * std::log2(zoom) + 0.5) : -HUGE_VAL;
    // The clamp needs minimum <= maximum. With room on both sides, a factor of 1.1 gives 137.5 +
    // 0.5 and stands at 138.
    return static_cast<int>(std::clamp(position, static_cast<double>(minimum), static_cast<double>(maximum)));
}

void CToolsZoomTab::GetLimits(CBaseView& view, double& minimum, double& maximum)
{
    // The defaults remain for a view that is not a bitmap view.
    minimum = kDefaultMinimumZoom;
    maximum = kDefaultMaximumZoom;
    auto* bitmap = dynamic_cast<CBitmapView*>(&view);
    if (bitmap == nullptr)
        return;
    bitmap->GetZoomLimits(minimum, maximum);
    // A view without a graph can answer 0; its logarithm would stand the slider nowhere.
    // Limits that leave no room between them would stand the slider's bounds the wrong way round.
    if (!IsUsableLimit(minimum) || !IsUsableLimit(maximum) || minimum >= maximum) {
        // Both limits are replaced even if one alone is unusable, so that the pair keeps its
        // order.
        minimum = kDefaultMinimumZoom;
        maximum = kDefaultMaximumZoom;
    }
}

// --- The refresh -----------------------------------------------------------------------------------

CBaseView* CToolsZoomTab::ActiveView()
{
    CGenericFrameWnd* frame = toolspanel::ActiveMainFrame();
    if (frame == nullptr || frame->GetActivePane() == nullptr)
        return nullptr;
    return dynamic_cast<CBaseView*>(frame->GetActiveView());
}

void CToolsZoomTab::UpdateFromView()
{
    if (m_hWnd == nullptr)
        return;
    // Asked before the view is looked up, so the magnifier's state is refreshed even when no view
    // is active. The other controls then stay as they were.
    QueryMainFrameCommandUI(ID_MAGNIFY, &m_magnify);
    CBaseView* view = ActiveView();
    if (view == nullptr)
        return;
    // Stays -1 without a zoom manager: the list keeps its selection, and the view's capability
    // alone decides whether the slider is enabled.
    int mode = -1;
    CGenericFrameWnd* viewFrame = view->GetFrame();
    if (CZoomManager* manager = viewFrame != nullptr ? viewFrame->GetZoomManager() : nullptr) {
        mode = manager->GetMode();
        for (int item = 0; item < m_zoomMode.GetCount(); ++item) {
            if (m_zoomMode.GetItemData(item) != static_cast<DWORD_PTR>(mode))
                continue;
            if (m_zoomMode.GetCurSel() != item)
                m_zoomMode.SetCurSel(item);
            break;
        }
    }
    SetEnabledWhenDifferent(m_zoomMode, true);

    double zoom = kNoFactor;
    // In one-to-one mode the slider is disabled and the factor text cleared, even for a view that
    // can zoom.
    const bool zooms = view->Supports(views::ViewCapability::Zoom) && mode != CZoomManager::kOneToOne;
    SetEnabledWhenDifferent(m_zoomText, zooms);
    SetEnabledWhenDifferent(m_zoomSlider, zooms);
    SetEnabledWhenDifferent(m_factorLabel, zooms);
    if (zooms) {
        zoom = view->GetZoom();
        double minimum = 0;
        double maximum = 0;
        GetLimits(*view, minimum, maximum);
        const int lower = BoundOfLimit(minimum);
        const int upper = BoundOfLimit(maximum);
        int shownLower = 0;
        int shownUpper = 0;
        // The range is set before the position, since a scroll bar holds a new position inside its
        // current range.
        m_zoomSlider.GetScrollRange(&shownLower, &shownUpper);
        if (shownLower != lower || shownUpper != upper)
            m_zoomSlider.SetScrollRange(lower, upper, TRUE);
        // A factor that is not finite has no place on the slider.
        if (std::isfinite(zoom))
            SetPositionWhenDifferent(m_zoomSlider, PositionOfFactor(zoom, lower, upper));
    }
    ShowZoomFactor(zoom);
}

void CToolsZoomTab::ShowZoomFactor(double zoom)
{
    // A factor that is not finite is shown as none: no text, and nothing to compare with later.
    if (!std::isfinite(zoom))
        zoom = kNoFactor;
    // Compares four truncated decimals to spare the control needless writes: 1.23456 after 1.23451
    // changes nothing.
    if (std::trunc(zoom * 10000) == std::trunc(m_shownZoom * 10000))
        return;
    std::wstring text;
    if (zoom != kNoFactor) {
        wchar_t buffer[64];
        // Rounds to tenths of a percent: 1.2347 becomes 1235 and is shown as 123.5 %.
        std::swprintf(buffer, std::size(buffer), L"%02.1f %%", std::trunc(zoom * 1000 + 0.5) * 0.1);
        text = buffer;
    }
    if (m_zoomText.GetSafeHwnd() != nullptr)
        m_zoomText.SetWindowText(text.c_str());
    m_shownZoom = zoom;
}

// --- Slider, timer, mode and magnifier -----------------------------------------------------------

void CToolsZoomTab::OnHScroll(UINT code, UINT, HWND bar)
{
    if (bar == nullptr || bar != m_zoomSlider.GetSafeHwnd()) {
        Default();
        return;
    }
    // Every slider event starts the delay anew: the other views follow once it has passed.
    if (m_timerId != 0)
        KillTimer(m_timerId);
    // An id of 0 means that no timer is pending; OnTimer relies on this too.
    m_timerId = SetTimer(kZoomTimer, static_cast<UINT>(m_timerDelay), nullptr);

    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    m_zoomSlider.GetScrollInfo(&info, SIF_ALL);
    // Line and page steps start from the slider's own position, not from the view's zoom.
    double zoom = FactorOfPosition(info.nPos);
    switch (code) {
    case SB_LINELEFT:
    case SB_LINERIGHT:
        zoom = SnapToOne(code == SB_LINELEFT ? zoom / 1.1 : zoom * 1.1, 0.05);
        break;
    case SB_PAGELEFT:
    case SB_PAGERIGHT:
        zoom = SnapToOne(code == SB_PAGELEFT ? zoom / 1.2 : zoom * 1.2, 0.15);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb's place is the bar's track position: the message's word holds 16 bits
        // without sign, and the positions below one to one are negative.
        zoom = SnapToOne(FactorOfPosition(std::clamp(info.nTrackPos, info.nMin, info.nMax)), 0.01);
        break;
    default:
        // Other codes, such as the end of a scroll, have restarted the delay above but change no
        // zoom.
        Default();
        return;
    }
    SetPositionWhenDifferent(m_zoomSlider, PositionOfFactor(zoom, info.nMin, info.nMax));

    CBaseView* view = ActiveView();
    if (view == nullptr) {
        Default();
        return;
    }
    // Read back from the slider so that view and thumb agree on a whole position: a step to 1.1
    // stands at 138 and is applied as 1.1004.
    const double applied = FactorOfPosition(m_zoomSlider.GetScrollPos());
    if (dynamic_cast<CBitmapView*>(view) != nullptr) {
        double minimum = 0;
        double maximum = 0;
        GetLimits(*view, minimum, maximum);
        // Rounded bounds can lie slightly outside the limits: a maximum of 10 ends at position
        // 3322, whose factor is 10.0005. Such a factor is not handed to the view; the text shows
        // the limit.
        if (applied < minimum || applied > maximum) {
            ShowZoomFactor(applied < minimum ? minimum : maximum);
            Default();
            return;
        }
    }
    view->SetZoom(applied);
    view->RequestRedraw(1);
    view->Invalidate(FALSE);
    // Shows the zoom the view reports after the change, which need not be the one asked for.
    ShowZoomFactor(view->GetZoom());
    Default();
}

void CToolsZoomTab::OnTimer(UINT_PTR id)
{
    if (m_timerId == 0 || id != m_timerId) {
        Default();
        return;
    }
    // Killed first: it fires once, and what follows may refresh pages or pump messages.
    KillTimer(m_timerId);
    m_timerId = 0;
    auto* view = dynamic_cast<CBitmapView*>(toolspanel::ActiveFrameView());
    if (view == nullptr)
        return;
    CScopeManager* scope = view->GetScopeManager();
    // The segment is told only when there is no scope or the scope answers that it did not apply
    // the change.
    if (scope == nullptr || !scope->ApplyViewZoomAndPan(view))
        if (CSegment* segment = view->GetSegment())
            segment->OnViewZoomPanChanged(view);
}

void CToolsZoomTab::OnZoomModeChanged()
{
    const int item = m_zoomMode.GetCurSel();
    if (item < 0)
        return;
    const auto mode = static_cast<int>(m_zoomMode.GetItemData(item));
    if (CBaseView* view = ActiveView())
        if (CGenericFrameWnd* frame = view->GetFrame())
            frame->SetZoomMode(mode);
    // Reads the manager's mode back into the list and enables or disables the slider to suit it.
    UpdateFromView();
}

void CToolsZoomTab::OnMagnify()
{
    // The command's own refresh of the page follows it.
    ForwardCommand(ID_MAGNIFY, &m_magnify);
}

// The arguments are not needed, because the refresh reads its whole state from the active view
// whichever notification came.
INT_PTR CToolsZoomTab::OnRefreshNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
