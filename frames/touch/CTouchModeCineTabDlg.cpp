/*
 * Runs the touch panel's cine controls against the active image view, which is held in m_view
 * without being owned. SyncFromActiveView picks the view and either disables the controls or calls
 * Refresh, which copies frame, rate and mode from the view into them. Button and slider handlers
 * go the other way: they change the view, and mode and speed are then passed on to the views in
 * the cells of its pane. Starting a cine saves the pane's grid and shrinks it to one cell, and
 * StopCine puts that grid back, so the saved columns and rows link the two. The controls must be
 * bound by the dialog's data exchange before layout or refresh does anything.
 */
#include "frames/touch/CTouchModeCineTabDlg.h"

#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "frames/touch/TouchPageContext.h"
#include "frames/touch/TouchRepeatConfiguration.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/GeneralTextSettings.h"
#include "ui/dialogs/PackTextFormat.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kCineTooltipWidth = 50;
// The application look that selects the dark pictures; with every other look the buttons take the
// ordinary ones.
constexpr int kCineDarkLook = 5;
// The room between the slider and the frame text below it.
constexpr int kCineFrameTextGap = 10;

// Ties a button's identifier to its control name, tooltip and two pictures. OnInitDialog uses the
// names and LayoutControls the rest, so a new button needs one row in the table as well as its
// binding and its place in the layout.
struct CineButtonLook {
    int id;
    const wchar_t* name;
    UINT tooltip;
    UINT darkImage;
    UINT image;
};

// Each row must name a CButtonEx, because LayoutControls casts whatever control it finds under the
// identifier to that type. The slider and the two texts are therefore named separately in
// OnInitDialog.
constexpr CineButtonLook kCineButtonLooks[] = {
    {CTouchModeCineTabDlg::kBackwardId, L"IDC_BTN_REV", IDS_BACKWARD, 439, 438},
    {CTouchModeCineTabDlg::kForwardId, L"IDC_BTN_FF", IDS_FORWARD, 436, 435},
    {CTouchModeCineTabDlg::kStopId, L"IDC_BTN_STOP", IDS_STOP, 441, 440},
    {CTouchModeCineTabDlg::kLoopingId, L"IDC_BTN_LOOPING", IDS_LOOPING_MODE, 720, 680},
    {CTouchModeCineTabDlg::kSweepingId, L"IDC_BTN_SWEEPING", IDS_SWEEPING_MODE, 721, 681},
    {CTouchModeCineTabDlg::kFrameRateDownId, L"IDC_BTN_FPS_SUB", IDS_DECREASE_FPS, 714, 679},
    {CTouchModeCineTabDlg::kFrameRateUpId, L"IDC_BTN_FPS_ADD", IDS_INCREASE_FPS, 713, 678},
};

// The size the template gave the control.
CSize CineControlSize(const CWnd& control)
{
    // The rectangle is in screen coordinates, but only its size is used, so no conversion to the
    // page's coordinates is needed.
    CRect rect;
    control.GetWindowRect(&rect);
    return rect.Size();
}

// Turns a cine interval in milliseconds into frames per second: 40 gives 25.0. Both -1 and 0 count
// as no interval and give 0.0, which also keeps the division away from zero.
double FrameRateOfInterval(int interval)
{
    return interval == -1 || interval == 0 ? 0.0 : 1000.0 / interval;
}

}

const MessageMap* CTouchModeCineTabDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kBackwardId, &CTouchModeCineTabDlg::OnBackward>(),
        ControlEntry<BN_CLICKED, kForwardId, &CTouchModeCineTabDlg::OnForward>(),
        ControlEntry<BN_CLICKED, kStopId, &CTouchModeCineTabDlg::OnStop>(),
        ControlEntry<BN_CLICKED, kLoopingId, &CTouchModeCineTabDlg::OnLooping>(),
        ControlEntry<BN_CLICKED, kSweepingId, &CTouchModeCineTabDlg::OnSweeping>(),
        ControlEntry<BN_CLICKED, kFrameRateDownId, &CTouchModeCineTabDlg::OnFrameRateDown>(),
        ControlEntry<BN_CLICKED, kFrameRateUpId, &CTouchModeCineTabDlg::OnFrameRateUp>(),
        WindowMessageEntry<WM_HSCROLL, &CTouchModeCineTabDlg::OnHScroll>(),
    };
    // Messages without an entry here go on to the tab page's map.
    static constexpr MessageMap map{&CTouchModeTabPage::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CTouchModeCineTabDlg::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CTouchModeCineTabDlg::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CTouchModeCineTabDlg::OnSubtractionChanged>(NotificationCode::SubtractionChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CTouchModeCineTabDlg::CTouchModeCineTabDlg() : CTouchModeTabPage(IDD_TOUCH_MODE_CINE_DLG) {}

CTouchModeCineTabDlg::~CTouchModeCineTabDlg() = default;

// False until DoDataExchange has attached every member to its window. Layout, refresh and enabling
// test it first, so calls that come before the dialog exists do nothing.
bool CTouchModeCineTabDlg::AllControlsBound() const
{
    for (const CWnd* control : {static_cast<const CWnd*>(&m_backward), static_cast<const CWnd*>(&m_forward),
                                static_cast<const CWnd*>(&m_stop), static_cast<const CWnd*>(&m_looping),
                                static_cast<const CWnd*>(&m_sweeping), static_cast<const CWnd*>(&m_frameRateDown),
                                static_cast<const CWnd*>(&m_frameRateUp), static_cast<const CWnd*>(&m_slider),
                                static_cast<const CWnd*>(&m_frameText), static_cast<const CWnd*>(&m_frameRateText)}) {
        if (control->m_hWnd == nullptr)
            return false;
    }
    return true;
}

void CTouchModeCineTabDlg::DoDataExchange(CDataExchange* exchange)
{
    CTouchModeTabPage::DoDataExchange(exchange);
    DDX_Control(exchange, kBackwardId, m_backward);
    DDX_Control(exchange, kForwardId, m_forward);
    DDX_Control(exchange, kStopId, m_stop);
    DDX_Control(exchange, kLoopingId, m_looping);
    DDX_Control(exchange, kSweepingId, m_sweeping);
    DDX_Control(exchange, kFrameRateDownId, m_frameRateDown);
    DDX_Control(exchange, kFrameRateUpId, m_frameRateUp);
    DDX_Control(exchange, kSliderId, m_slider);
    DDX_Control(exchange, kFrameTextId, m_frameText);
    DDX_Control(exchange, kFrameRateTextId, m_frameRateText);
}

BOOL CTouchModeCineTabDlg::OnInitDialog()
{
    // The base call runs the data exchange that binds the controls, so the check below makes sense
    // only after it.
    const BOOL result = CTouchModeTabPage::OnInitDialog();
    if (!AllControlsBound())
        return result;
    for (const CineButtonLook& look : kCineButtonLooks) {
        if (CWnd* control = GetDlgItem(look.id))
            control->SetControlName(look.name);
    }
    m_slider.SetControlName(L"IDC_SLIDER_SLICES");
    m_frameText.SetControlName(L"IDC_STATIC_SLICE");
    m_frameRateText.SetControlName(L"IDC_STATIC_FPS");
    // A view's cine loops until told to sweep; the marks move from here on as the views ask.
    m_looping.SetCheck(BST_CHECKED);
    // A thumb as high as most of the slider, easy to hit with a finger.
    CRect client;
    m_slider.GetClientRect(&client);
    // The style has to be set before the message below, since a trackbar ignores a thumb length
    // without it. A client height of 44 gives 39.6, cut to a thumb of 39.
    m_slider.ModifyStyle(0, TBS_FIXEDLENGTH);
    m_slider.SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(client.Height() * 0.9), 0);
    // Reached only when every control is bound; a page that lacks one returns earlier and is not
    // registered.
    RegisterPage();
    return result;
}

void CTouchModeCineTabDlg::LayoutControls()
{
    if (!AllControlsBound())
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    // One control of each sort is measured and stands for its group: all five push buttons take
    // the size of the backward button, and the frame text takes that of the rate text. The moves
    // below hand the sizes back unchanged, so running the layout again gives the same result.
    const CSize button = CineControlSize(m_backward);
    const CSize check = CineControlSize(m_looping);
    const CSize slider = CineControlSize(m_slider);
    const CSize text = CineControlSize(m_frameRateText);

    // Four rows with five equal gaps, above, between and below them; the slider and its text form
    // one row with a fixed room inside. With height 600, buttons 80, checks 60, slider 50 and text
    // 30 high, the gap is (600 - 160 - 60 - 50 - 30 - 10) / 5 = 58. The slider then starts at 196,
    // the checks at 344 and the rate row at 462, which ends at 542 and leaves 58 below.
    const int gap = (height - 2 * button.cy - check.cy - slider.cy - text.cy - kCineFrameTextGap) / 5;
    // Three buttons leave four gaps: width 400 and buttons of 80 give gaps of 40 and left edges at
    // 40, 160 and 280. The check and rate rows share out their width in the same way.
    const int transportGap = (width - 3 * button.cx) / 4;
    m_backward.MoveWindow(transportGap, gap, button.cx, button.cy);
    m_stop.MoveWindow(button.cx + 2 * transportGap, gap, button.cx, button.cy);
    m_forward.MoveWindow(2 * button.cx + 3 * transportGap, gap, button.cx, button.cy);

    const int sliderTop = button.cy + 2 * gap;
    m_slider.MoveWindow((width - slider.cx) / 2, sliderTop, slider.cx, slider.cy);
    m_frameText.MoveWindow((width - text.cx) / 2, sliderTop + slider.cy + kCineFrameTextGap, text.cx, text.cy);

    const int checkTop = button.cy + 3 * gap + slider.cy + text.cy + kCineFrameTextGap;
    const int checkGap = (width - 2 * check.cx) / 3;
    m_looping.MoveWindow(checkGap, checkTop, check.cx, check.cy);
    m_sweeping.MoveWindow(check.cx + 2 * checkGap, checkTop, check.cx, check.cy);

    const int rateTop = button.cy + 4 * gap + slider.cy + text.cy + check.cy + kCineFrameTextGap;
    const int rateGap = (width - 2 * button.cx - text.cx) / 4;
    m_frameRateDown.MoveWindow(rateGap, rateTop, button.cx, button.cy);
    // The text is lower than the buttons beside it, so half the difference in height centres it on
    // them.
    m_frameRateText.MoveWindow(button.cx + 2 * rateGap, rateTop + (button.cy - text.cy) / 2, text.cx, text.cy);
    m_frameRateUp.MoveWindow(button.cx + 3 * rateGap + text.cx, rateTop, button.cx, button.cy);

    const bool dark = Settings::GetApplicationLook() == kCineDarkLook;
    for (const CineButtonLook& look : kCineButtonLooks) {
        // The cast relies on the members being attached to these windows, which the check at the
        // top of the method ensures.
        auto* control = static_cast<CButtonEx*>(GetDlgItem(look.id));
        if (control == nullptr)
            continue;
        control->SetTooltip(look.tooltip, kCineTooltipWidth);
        control->LoadImages(dark ? look.darkImage : look.image);
    }
    const TouchRepeatValues repeat = ReadTouchRepeatValues(TouchRepeatGroup::Fps, 0.0);
    for (CButtonEx* rate : {&m_frameRateDown, &m_frameRateUp}) {
        // Both buttons get the same range, so they stop at the same ends; the bottom, 0, is the
        // rate that stands for no interval.
        rate->SetNumericRange(0.0, kMaxFrameRate);
        ApplyTouchRepeatValues(*rate, repeat, rate == &m_frameRateDown);
    }
}

// m_view is replaced first, whatever follows. It becomes null only when there is no touch frame or
// no active image view; for an empty or fusion view it stays set and just the controls go off.
void CTouchModeCineTabDlg::SyncFromActiveView()
{
    CTouchModeFrameWnd* frame = touch::GetTouchFrame();
    m_view = frame != nullptr ? touch::GetActiveImageView(*frame) : nullptr;
    if (m_view == nullptr) {
        EnableControls(false);
        return;
    }
    IFrameView* view = m_view->AsFrameView();
    if (view == nullptr || view->IsEmpty()) {
        EnableControls(false);
        return;
    }
    // The cine of a fusion image or fusion section view belongs to the fusion, so the page leaves
    // them alone.
    const frames::ViewType kind = frames::ToViewType(view->GetViewType());
    if (kind == frames::ViewType::FusionImage || kind == frames::ViewType::FusionSection) {
        EnableControls(false);
        return;
    }
    Refresh();
}

// The forward button's state stands for all ten, so they must be switched only together and only
// here. A call that changes nothing returns at once. Enabling does not fill in the range or the
// texts; Refresh does that right after.
void CTouchModeCineTabDlg::EnableControls(bool enable)
{
    if (!AllControlsBound() || (m_forward.IsWindowEnabled() != FALSE) == enable)
        return;
    for (CWnd* control :
         {static_cast<CWnd*>(&m_backward), static_cast<CWnd*>(&m_forward), static_cast<CWnd*>(&m_stop),
          static_cast<CWnd*>(&m_looping), static_cast<CWnd*>(&m_sweeping), static_cast<CWnd*>(&m_frameRateDown),
          static_cast<CWnd*>(&m_frameRateUp), static_cast<CWnd*>(&m_slider), static_cast<CWnd*>(&m_frameText),
          static_cast<CWnd*>(&m_frameRateText)})
        control->EnableWindow(enable ? TRUE : FALSE);
    if (enable)
        return;
    m_slider.SetRange(0, 1, TRUE);
    m_slider.SetPos(0);
    m_frameText.SetWindowText(L"");
    m_frameRateText.SetWindowText(L"");
}

// Callers use the result to decide whether there is a cine to go on with. Values are written to
// the slider and texts only where they differ, which spares needless redrawing when nothing has
// moved.
bool CTouchModeCineTabDlg::Refresh()
{
    if (m_view == nullptr || !AllControlsBound())
        return false;
    const int frames = static_cast<int>(m_view->GetCineFrameCount());
    if (frames <= 1) {
        EnableControls(false);
        return false;
    }
    EnableControls(true);
    const int frame = m_view->GetFrameNumber();
    // Frames count from 0 in the view and the slider but from 1 in the text: with 20 frames the
    // range is 0 to 19, and frame 4 is shown as 5 of 20. The range goes before the position,
    // because a trackbar holds a position within its current range.
    if (m_slider.GetRangeMin() != 0 || m_slider.GetRangeMax() != frames - 1)
        m_slider.SetRange(0, frames - 1, TRUE);
    if (m_slider.GetPos() != frame)
        m_slider.SetPos(frame);
    SetTextWhenDifferent(m_frameText, FormatPackText(LoadStringText(IDS_CINE__FRAME_X_X_), {frame + 1, frames}));

    ReadFrameRateFromView();
    // Both buttons get the view's rate, so the next step of either starts from what the view
    // really plays.
    m_frameRateDown.SetNumericValue(m_frameRate);
    m_frameRateUp.SetNumericValue(m_frameRate);

    const bool sweeping = m_view->GetCineMode() != 0;
    // The looping mark alone is tested, and the two marks change together, so exactly one remains
    // set after a change of mode. Any mode other than 0 counts as sweeping.
    const bool loopingMarked = m_looping.GetCheck() == BST_CHECKED;
    if (sweeping && loopingMarked) {
        m_looping.SetCheck(BST_UNCHECKED);
        m_sweeping.SetCheck(BST_CHECKED);
    } else if (!sweeping && !loopingMarked) {
        m_sweeping.SetCheck(BST_UNCHECKED);
        m_looping.SetCheck(BST_CHECKED);
    }
    return true;
}

void CTouchModeCineTabDlg::ReadFrameRateFromView()
{
    m_frameRate = m_view != nullptr ? FrameRateOfInterval(m_view->GetCineInterval()) : 0.0;
    ShowFrameRate();
}

void CTouchModeCineTabDlg::ShowFrameRate()
{
    wchar_t text[64] = {};
    std::swprintf(text, std::size(text), L"fps: %2.1f", m_frameRate);
    SetTextWhenDifferent(m_frameRateText, text);
}

void CTouchModeCineTabDlg::OnProcessingChanged()
{
    if (m_view == nullptr)
        return;
    IFrameView* view = m_view->AsFrameView();
    if (view == nullptr || !view->IsSubtractionOn())
        return;
    // Has to be read before the cine is held, as it decides whether to resume. If Refresh finds
    // fewer than two frames, the cine is not resumed.
    const bool playing = m_view->IsCinePlaying();
    m_view->SuspendCine(false);
    if (Refresh() && playing)
        m_view->ResumeCine();
}

INT_PTR CTouchModeCineTabDlg::OnActiveViewChanged(UINT_PTR, UINT_PTR)
{
    SyncFromActiveView();
    return 1;
}

INT_PTR CTouchModeCineTabDlg::OnSubtractionChanged(UINT_PTR, UINT_PTR)
{
    OnProcessingChanged();
    return 1;
}

void CTouchModeCineTabDlg::OnPageShown()
{
    SyncFromActiveView();
    if (CTouchModeFrameWnd* frame = touch::GetTouchFrame())
        frame->ApplyTabViewMode();
}

void CTouchModeCineTabDlg::OnBackward()
{
    StartCine(false);
}

void CTouchModeCineTabDlg::OnForward()
{
    StartCine(true);
}

// The grid is saved only when no cine is playing. Pressing forward during a backward cine would
// otherwise save the 1 by 1 grid over the real one, and stopping could no longer bring that back.
void CTouchModeCineTabDlg::StartCine(bool forward)
{
    if (m_view == nullptr)
        return;
    if (!m_view->IsCinePlaying()) {
        // The cine plays in a pane of one cell; stopping gives the pane its grid back.
        IFrameView* view = m_view->AsFrameView();
        IFramePane* pane = view != nullptr ? view->GetFramePane() : nullptr;
        if (pane != nullptr) {
            m_savedColumns = pane->GetColumns();
            m_savedRows = pane->GetRows();
            // A pane that already has one cell needs no new layout, but its 1 by 1 grid is still
            // saved, replacing values left from an earlier pane.
            if (m_savedColumns != 1 || m_savedRows != 1) {
                pane->SetGrid(1, 1);
                pane->UpdateWorkingArea();
            }
        }
    }
    if (forward)
        m_view->PlayCineForward(false);
    else
        m_view->PlayCineBackward(false);
}

void CTouchModeCineTabDlg::OnStop()
{
    StopCine();
}

// The active view is read afresh, so the stop goes to the view that is active now. A view can be
// found only through a frame, so past the check below the frame is not null either.
void CTouchModeCineTabDlg::StopCine()
{
    CTouchModeFrameWnd* frame = touch::GetTouchFrame();
    m_view = frame != nullptr ? touch::GetActiveImageView(*frame) : nullptr;
    if (m_view == nullptr || !m_view->IsCinePlaying())
        return;
    m_view->StopCine(true);
    RestoreSavedGrid();
    m_view = touch::GetActiveImageView(*frame);
    if (m_view != nullptr)
        frame->SyncLinkedViewsDisplay(m_view);
}

// Works on the pane of the view whose cine has just stopped, then reads the active view again once
// the grid is back. The panel update and the passing of mode and speed come last, so they meet the
// restored cells.
void CTouchModeCineTabDlg::RestoreSavedGrid()
{
    CTouchModeFrameWnd* frame = touch::GetTouchFrame();
    IFrameView* view = m_view != nullptr ? m_view->AsFrameView() : nullptr;
    IFramePane* pane = view != nullptr ? view->GetFramePane() : nullptr;
    if (pane != nullptr) {
        if (pane->GetColumns() != m_savedColumns || pane->GetRows() != m_savedRows) {
            pane->SetGrid(m_savedColumns, m_savedRows);
            pane->UpdateWorkingArea();
        }
    }
    if (frame == nullptr)
        return;
    m_view = touch::GetActiveImageView(*frame);
    if (CTouchModeGenericDlg* panel = frame->GetPanel())
        panel->UpdateControls(true);
    PassModeAndSpeedToOtherViews();
}

// Gathers the view of each cell, columns times rows, so a 2 by 2 pane gives cells 0 to 3. During a
// cine started here the pane has a single cell, which is why RestoreSavedGrid calls this again
// after the other cells return.
void CTouchModeCineTabDlg::PassModeAndSpeedToOtherViews()
{
    if (m_view == nullptr)
        return;
    IFrameView* view = m_view->AsFrameView();
    IFramePane* pane = view != nullptr ? view->GetFramePane() : nullptr;
    if (pane == nullptr)
        return;
    const int interval = m_view->GetCineInterval();
    const int mode = m_view->GetCineMode();
    const int cells = pane->GetColumns() * pane->GetRows();
    std::vector<IFrameView*> cellViews;
    for (int cell = 0; cell < cells; ++cell)
        cellViews.push_back(pane->GetCellView(cell));
    touch::PassCineToViews(cellViews, m_view, mode, interval);
}

void CTouchModeCineTabDlg::OnLooping()
{
    // Both marks are set outright, so pressing the mode that is already marked cannot clear it and
    // leave neither marked.
    m_looping.SetCheck(BST_CHECKED);
    m_sweeping.SetCheck(BST_UNCHECKED);
    SetCineModeOfView(0);
}

void CTouchModeCineTabDlg::OnSweeping()
{
    m_sweeping.SetCheck(BST_CHECKED);
    m_looping.SetCheck(BST_UNCHECKED);
    SetCineModeOfView(1);
}

void CTouchModeCineTabDlg::SetCineModeOfView(int mode)
{
    if (m_view == nullptr)
        return;
    m_view->SetCineMode(mode);
    PassModeAndSpeedToOtherViews();
}

void CTouchModeCineTabDlg::OnFrameRateDown()
{
    FrameRateStepped(m_frameRateDown, m_frameRateUp);
}

void CTouchModeCineTabDlg::OnFrameRateUp()
{
    FrameRateStepped(m_frameRateUp, m_frameRateDown);
}

void CTouchModeCineTabDlg::FrameRateStepped(CButtonEx& pressed, CButtonEx& other)
{
    // The click of the release repeats the last step's value: only the steps count.
    if (!pressed.IsNumericStep())
        return;
    m_frameRate = pressed.GetNumericValue();
    // The opposite button takes the new value too, so that reversing direction steps on from this
    // rate and not from its own older one.
    other.SetNumericValue(m_frameRate);
    if (m_view == nullptr)
        return;
    // The view takes whole milliseconds, so the rate is rounded: 30 fps gives 33. A rate of 0
    // becomes -1, which FrameRateOfInterval turns back into 0.
    const int interval = m_frameRate == 0.0 ? -1 : static_cast<int>(std::lround(1000.0 / m_frameRate));
    m_view->SetCineSpeed(interval);
    // The text shows the rate worked out from the interval the view reports, not the one asked
    // for: an interval of 33 is shown as 30.3 after a step to 30. The speed must be set before
    // this and before it is passed to the other views.
    ReadFrameRateFromView();
    PassModeAndSpeedToOtherViews();
}

void CTouchModeCineTabDlg::OnHScroll(UINT, UINT, HWND bar)
{
    if (bar == m_slider.m_hWnd && m_view != nullptr) {
        // The position comes from the slider itself, because the scroll message carries one only
        // for some of its codes. The comparison keeps messages that leave the slider on the
        // current frame from setting that frame again.
        const int position = m_slider.GetPos();
        if (position != m_view->GetFrameNumber())
            m_view->SetFrameNumber(position);
    }
    Default();
}
