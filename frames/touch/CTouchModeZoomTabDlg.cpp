/*
 * Drives the touch panel's zoom page: button presses change the zoom or pan of the active image
 * view, and the page's controls are brought back in step with it. LookUpView caches the current
 * view in m_view and its zoom in m_zoom; it runs at the end of LayoutControls and on each
 * ActiveViewChanged notification. The click handlers work on that cached pair, suspend cine while
 * they change the view, redraw it and then hand the result to the segment. UpdateControls derives
 * the enabled states and the percentage text from the same two members.
 */
#include "frames/touch/CTouchModeZoomTabDlg.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/roles/IFrameBitmapView.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/TouchPageContext.h"
#include "frames/touch/TouchPageView.h"
#include "frames/touch/TouchRepeatConfiguration.h"
#include "frames/touch/TouchScaledIcon.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowFunctions.h"
#include "settings/GeneralTextSettings.h"
#include "ui/dialogs/PackTextFormat.h"

#include <cstdint>

namespace {

// The ids mean something only within this page: 1685 is zoom in here but level add on the
// window/level page. A control bound in DoDataExchange needs its row here too. The zoom text has a
// row but no member, so UpdateControls fetches it by id.
constexpr frames::TouchPageControl kZoomControls[] = {
    {CTouchModeZoomTabDlg::kZoomInId, L"IDC_BTN_ZOOM_ADD"},  {CTouchModeZoomTabDlg::kZoomOutId, L"IDC_BTN_ZOOM_SUB"},
    {CTouchModeZoomTabDlg::kPanUpId, L"IDC_BTN_PAN_UP"},     {CTouchModeZoomTabDlg::kPanDownId, L"IDC_BTN_PAN_DOWN"},
    {CTouchModeZoomTabDlg::kPanLeftId, L"IDC_BTN_PAN_LEFT"}, {CTouchModeZoomTabDlg::kPanRightId, L"IDC_BTN_PAN_RIGHT"},
    {CTouchModeZoomTabDlg::kResetId, L"IDC_BTN_RESET"},      {CTouchModeZoomTabDlg::kZoomTextId, L"IDC_STATIC_ZOOM"},
};

}

const MessageMap* CTouchModeZoomTabDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kZoomInId, &CTouchModeZoomTabDlg::OnZoomIn>(),
        CommandEntry<kZoomOutId, &CTouchModeZoomTabDlg::OnZoomOut>(),
        CommandEntry<kPanUpId, &CTouchModeZoomTabDlg::OnPanUp>(),
        CommandEntry<kPanDownId, &CTouchModeZoomTabDlg::OnPanDown>(),
        CommandEntry<kPanLeftId, &CTouchModeZoomTabDlg::OnPanLeft>(),
        CommandEntry<kPanRightId, &CTouchModeZoomTabDlg::OnPanRight>(),
        CommandEntry<kResetId, &CTouchModeZoomTabDlg::OnReset>(),
    };
    static constexpr MessageMap map{&CTouchModeTabPage::GetThisMessageMap, entries};
    return &map;
}

// The map chains straight to the root map, so a notification added to the tab page base class
// would not reach this page through it.
const NotificationMap& CTouchModeZoomTabDlg::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CTouchModeZoomTabDlg::OnViewChanged>(NotificationCode::ActiveViewChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CTouchModeZoomTabDlg::CTouchModeZoomTabDlg() : CTouchModeTabPage(IDD_TOUCH_MODE_ZOOM_DLG, kZoomControls) {}

CTouchModeZoomTabDlg::~CTouchModeZoomTabDlg() = default;

void CTouchModeZoomTabDlg::DoDataExchange(CDataExchange* exchange)
{
    CTouchModeTabPage::DoDataExchange(exchange);
    DDX_Control(exchange, kZoomInId, m_zoomIn);
    DDX_Control(exchange, kZoomOutId, m_zoomOut);
    DDX_Control(exchange, kPanUpId, m_panUp);
    DDX_Control(exchange, kPanDownId, m_panDown);
    DDX_Control(exchange, kPanLeftId, m_panLeft);
    DDX_Control(exchange, kPanRightId, m_panRight);
    DDX_Control(exchange, kResetId, m_reset);
}

BOOL CTouchModeZoomTabDlg::OnInitDialog()
{
    const BOOL result = CTouchModeTabPage::OnInitDialog();
    // A language pack's template that lacks a control the page binds gives no page.
    if (!AllControlsBound())
        return result;
    for (CButtonEx* button : {&m_zoomIn, &m_zoomOut, &m_panUp, &m_panDown, &m_panLeft, &m_panRight, &m_reset})
        button->EnableWindow(FALSE);
    // Reached only when every control is bound, so a page with an incomplete template is not
    // registered here.
    RegisterPage();
    return result;
}

// An id that belongs to none of the buttons yields the zoom in button, so a caller cannot detect a
// wrong id from the result.
CButtonEx& CTouchModeZoomTabDlg::GetButton(int id)
{
    switch (id) {
    case kZoomOutId:
        return m_zoomOut;
    case kPanUpId:
        return m_panUp;
    case kPanDownId:
        return m_panDown;
    case kPanLeftId:
        return m_panLeft;
    case kPanRightId:
        return m_panRight;
    case kResetId:
        return m_reset;
    default:
        return m_zoomIn;
    }
}

void CTouchModeZoomTabDlg::LayoutControls()
{
    if (m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        const CRect button = ChildRect(kZoomInId);
        const CRect text = ChildRect(kZoomTextId);
        const int bw = button.Width(), bh = button.Height();
        const int th = text.Height();
        const int width = client.right - 5 - client.left;
        const int height = client.Height();

        // Three button columns with gaps of 10 are centred, d being the margin on either side.
        // With width 300 and bw 60, d is 50 and the columns start at 50, 120 and 190, which leaves
        // 50 on the right.
        const int d = (width - 3 * bw - 20) / 2;
        const int middle = bw + d + 10;
        // The height left after four button rows, the text and three gaps of 10 is split into
        // three equal spaces: above the zoom row, between text and pan block, and below pan down.
        // With height 400, bh 50, th 20 and a top of 0, h is 50; the rows start at 50, 110, 180,
        // 240 and 300, and the last ends at 350.
        const int h = (height - 4 * bh - client.top - 30 - th) / 3;
        const int zoomOutX = (width - 2 * bw) / 3;
        PlaceChild(kZoomOutId, zoomOutX, h);
        PlaceChild(kZoomInId, bw + 2 * zoomOutX, h);
        PlaceChild(kZoomTextId, (width - text.Width()) / 2, bh + h + 10);
        PlaceChild(kPanUpId, middle, bh + 2 * h + th + 10);
        const int middleRow = 2 * bh + 2 * h + th + 20;
        PlaceChild(kPanLeftId, d, middleRow);
        PlaceChild(kResetId, middle, middleRow);
        PlaceChild(kPanRightId, middle + bw + 10, middleRow);
        PlaceChild(kPanDownId, middle, 3 * bh + 2 * h + th + 30);

        const bool dark = Settings::GetApplicationLook() == 5;
        constexpr int kTipWidth = 50;
        const auto setUp = [&](CButtonEx& control, UINT darkImage, UINT image, UINT tip) {
            control.SetIconResource(dark ? darkImage : image, true);
            control.SetIconSize(frames::TouchButtonIconSize(), false);
            control.SetTooltip(tip, kTipWidth);
            control.UpdateFont();
        };
        setUp(m_zoomIn, 697, 670, IDS_ZOOM_IN);
        setUp(m_zoomOut, 698, 671, IDS_ZOOM_OUT);
        setUp(m_panUp, 695, 663, IDS_PAN_UP);
        setUp(m_panDown, 696, 664, IDS_PAN_DOWN);
        setUp(m_panLeft, 708, 673, IDS_PAN_LEFT);
        setUp(m_panRight, 699, 672, IDS_PAN_RIGHT);
    }

    // From here on nothing depends on the page's own window, so the repeat settings are applied
    // even without one. The ranges are in place before LookUpView hands the buttons the current
    // zoom.
    const TouchRepeatValues zoom = ReadTouchRepeatValues(TouchRepeatGroup::Zoom, 0);
    ApplyTouchRepeatValues(m_zoomIn, zoom, false);
    ApplyTouchRepeatValues(m_zoomOut, zoom, true);
    m_zoomIn.SetNumericRange(kSmallestZoom, kLargestZoom);
    m_zoomOut.SetNumericRange(kSmallestZoom, kLargestZoom);
    // All four pan buttons get identical settings; the direction comes from the signs their
    // handlers pass to OnPanClicked.
    const TouchRepeatValues pan = ReadTouchRepeatValues(TouchRepeatGroup::Pan, 0);
    for (CButtonEx* button : {&m_panUp, &m_panDown, &m_panLeft, &m_panRight})
        ApplyTouchRepeatValues(*button, pan, false);
    LookUpView();
}

void CTouchModeZoomTabDlg::OnViewChanged(UINT_PTR, UINT_PTR)
{
    LookUpView();
}

bool CTouchModeZoomTabDlg::ViewShowsObject() const
{
    return m_view != nullptr && !m_view->IsEmpty();
}

// The only place that assigns m_view. The pointer is not owned, so this has to run whenever the
// active view changes, or the handlers would go on using the previous view.
void CTouchModeZoomTabDlg::LookUpView()
{
    CGenericFrameWnd* frame = frames::GetTouchPageFrame();
    m_view = frames::FindTouchPageView(frame);
    if (ViewShowsObject()) {
        // A view that is not a bitmap view leaves m_zoom at its last value, and the buttons are
        // given that value.
        if (BitmapView() != nullptr)
            m_zoom = m_view->GetZoom();
        m_zoomIn.SetNumericValue(m_zoom);
        m_zoomOut.SetNumericValue(m_zoom);
        frames::FollowTouchPageViewMode(*this, frame, *m_view, frames::VM_MOVE);
    }
    // A view that went away leaves the buttons disabled, as they are without one.
    if (m_zoomIn.GetSafeHwnd() != nullptr)
        UpdateControls(false);
}

void CTouchModeZoomTabDlg::UpdateControls(bool lookUpView)
{
    if (lookUpView) {
        LookUpView();
        return;
    }
    if (m_hWnd == nullptr)
        return;
    const BOOL enable = ViewShowsObject() ? TRUE : FALSE;
    for (CButtonEx* button : {&m_zoomIn, &m_zoomOut, &m_panUp, &m_panDown, &m_panLeft, &m_panRight, &m_reset})
        button->EnableWindow(enable);
    // The cast drops the fraction, so a zoom of 1.256 shows as 125.
    const auto percent = static_cast<std::uint32_t>(m_zoom * 100);
    if (CWnd* text = GetDlgItem(kZoomTextId))
        SetTextWhenDifferent(*text, FormatPackText(LoadResourceStringPart(IDS_ZOOM_X_PERC, -1), {percent}));
}

void CTouchModeZoomTabDlg::PassZoomPanToSegment()
{
    if (CTouchModeFrameWnd* frame = touch::GetTouchFrame())
        frame->ApplyViewZoomPanToSegment(m_view);
}

IFrameBitmapView* CTouchModeZoomTabDlg::BitmapView() const
{
    return m_view != nullptr ? m_view->AsFrameBitmapView() : nullptr;
}

// The caller must keep the returned object in a local variable, because cine resumes when it is
// destroyed. Without a frame an empty holder is returned and the change goes ahead just the same.
frames::ResumeCineOnExit CTouchModeZoomTabDlg::SuspendCine() const
{
    CGenericFrameWnd* frame = frames::GetTouchPageFrame();
    return frame != nullptr ? frame->SuspendCineOfView(m_view) : frames::ResumeCineOnExit();
}

void CTouchModeZoomTabDlg::OnZoomClicked(CButtonEx& pressed, CButtonEx& other)
{
    // BitmapView returns null when m_view is null, so this one test also covers the uses of m_view
    // below.
    IFrameBitmapView* bitmap = BitmapView();
    if (bitmap == nullptr)
        return;
    const frames::ResumeCineOnExit cine = SuspendCine();
    m_zoom = pressed.GetNumericValue();
    // Each zoom button holds its own value. Without this copy, zooming in to 2.0 and then pressing
    // zoom out would start from the old value.
    other.SetNumericValue(m_zoom);
    m_view->SetZoom(m_zoom);
    m_view->Invalidate(FALSE);
    m_view->RedrawView();
    PassZoomPanToSegment();
    UpdateControls(false);
}

void CTouchModeZoomTabDlg::OnPanClicked(CButtonEx& pressed, double xSign, double ySign)
{
    // The release click moves nothing: only the press and its repeats do.
    if (!pressed.IsNumericStep())
        return;
    IFrameBitmapView* bitmap = BitmapView();
    // The zoom is a divisor below, so zero must not get through.
    if (bitmap == nullptr || m_zoom <= 0)
        return;
    const frames::ResumeCineOnExit cine = SuspendCine();
    double x = 0, y = 0;
    bitmap->GetPan(x, y);
    // Dividing by the zoom makes the offset change smaller as the image is enlarged: a current
    // step of 10 gives 0.1 at zoom 1 and 0.05 at zoom 2. Pan left adds this to x and pan right
    // subtracts it; up adds to y and down subtracts.
    const double step = pressed.GetCurrentStep() * 0.01 / m_zoom;
    bitmap->SetPan(x + xSign * step, y + ySign * step);
    m_view->Invalidate(FALSE);
    m_view->RedrawView();
    PassZoomPanToSegment();
}

void CTouchModeZoomTabDlg::OnReset()
{
    IFrameBitmapView* bitmap = BitmapView();
    if (bitmap == nullptr)
        return;
    const frames::ResumeCineOnExit cine = SuspendCine();
    m_zoom = 1.0;
    m_view->SetZoom(1.0);
    m_view->Invalidate(FALSE);
    bitmap->SetPan(0, 0);
    m_view->Invalidate(FALSE);
    m_view->RedrawView();
    // Both buttons restart from 1.0 too; otherwise the next press would step on from the zoom
    // before the reset.
    m_zoomIn.SetNumericValue(1.0);
    m_zoomOut.SetNumericValue(1.0);
    PassZoomPanToSegment();
    UpdateControls(false);
}
