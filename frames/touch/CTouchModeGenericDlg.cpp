/*
 * Runs the touch panel: a tab control with its pages and a set of picture buttons, kept in step
 * with the frame's active view. Creation builds the controls from one computed layout, registers
 * for notifications and takes over the picture of the owner frame. The current series and image
 * are the shared state: notifications and the series buttons change them, and UpdateControls
 * derives the buttons' enabled state from the current series, the open studies and the active
 * view. Clicks arrive in OnCommand, which passes commands to the frame or steps through series and
 * images. Teardown has two stages: OnDestroy removes the windows and the registration, the
 * destructor deletes the page objects.
 */
#include "frames/touch/CTouchModeGenericDlg.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "frames/touch/CTouchModeCineTabDlg.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/CTouchModeLayoutTabDlg.h"
#include "frames/touch/CTouchModeWLTabDlg.h"
#include "frames/touch/CTouchModeZoomTabDlg.h"
#include "frames/touch/TouchRepeatConfiguration.h"
#include "frames/touch/TouchScaledIcon.h"
#include "frames/touch/TouchSeriesSequence.h"
#include "frames/touch/TouchTabIcons.h"
#include "objectmodel/ImageList_C.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CObject.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "settings/GeneralTextSettings.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CMyTabelator.h"
#include "ui/controls/ITabPage.h"
#include "ui/dialogs/SkinnedChildren.h"

namespace {

// The maximum width of the buttons' tips.
inline constexpr int kTouchTipWidth = 50;
// The tab icons' resources, in tab order: window/level, zoom, layout, cine.
inline constexpr UINT kTouchTabIcons[] = {660, 661, 659, 662};
// The dark look's value of the application look.
inline constexpr int kTouchDarkLook = 5;

// One row describes one button. CreateButtons uses the row's index both for the layout rectangle
// and for the slot in m_buttons, so the order of the rows must stay that of the enumeration.
struct TouchButtonResources {
    UINT id;
    const wchar_t* name;
    UINT tooltip;
    UINT darkImage;
    UINT lightImage;
};

// In the order of TouchPanelButton.
inline constexpr TouchButtonResources kTouchButtons[kTouchPanelButtonCount] = {
    {kTouchOpenStudiesButtonId, L"ID_TOUCH_OPEN_STUDIES", IDS_OPEN, 743, 686},
    {kTouchCloseStudiesButtonId, L"ID_TOUCH_CLOSE_STUDIES", IDS_CLOSE, 744, 687},
    {kTouchCloseButtonId, L"ID_TOUCH_CLOSE", IDS_EXIT, 745, 688},
    {kTouchPreviousSeriesButtonId, L"ID_TOUCH_PREV_SERIES", IDS_PREV_SERIES, 726, 685},
    {kTouchNextSeriesButtonId, L"ID_TOUCH_NEXT_SERIES", IDS_NEXT_SERIES, 725, 684},
    {kTouchPreviousImageButtonId, L"ID_TOUCH_PREV_IMAGE", IDS_PREV_IMAGE, 724, 683},
    {kTouchNextImageButtonId, L"ID_TOUCH_NEXT_IMAGE", IDS_NEXT_IMAGE, 723, 682},
};

// A null view and a view that shows no images both give null, so callers need only one test.
IFrameImageView* TouchImageViewOf(IFrameView* view)
{
    return view != nullptr ? view->AsFrameImageView() : nullptr;
}

// Gives null for a null series or one without an image list; callers then hand the series itself
// to the frame.
utility::intrusive_ptr<odm::Image> TouchFirstImageOf(const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    if (!series)
        return nullptr;
    const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
    return images ? images->GetFirst() : nullptr;
}

utility::intrusive_ptr<odm::SeriesBase_C> TouchSeriesOf(const utility::intrusive_ptr<odm::Series>& series)
{
    return series ? utility::downcast<odm::SeriesBase_C>(series) : nullptr;
}

}

const CRuntimeClass CTouchModeGenericDlg::kRuntimeClass =
    RuntimeClassFor<CTouchModeGenericDlg, CPane>("CTouchModeGenericDlg");

// Chained to CPane's map, so messages without an entry here are looked up there.
const MessageMap* CTouchModeGenericDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CTouchModeGenericDlg::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CTouchModeGenericDlg::OnDestroy>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CTouchModeGenericDlg::OnShowWindow>(),
        WindowMessageEntry<WM_ERASEBKGND, &CTouchModeGenericDlg::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CPane::GetThisMessageMap, entries};
    return &map;
}

// Both handlers ignore the values sent with the notification and read the view or page afresh. The
// map is static because a reference to it is returned.
const NotificationMap& CTouchModeGenericDlg::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CTouchModeGenericDlg::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CTouchModeGenericDlg::OnWindowLevelChanged>(NotificationCode::WindowLevelPresetChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CTouchModeGenericDlg::CTouchModeGenericDlg() = default;

CTouchModeGenericDlg::~CTouchModeGenericDlg()
{
    // Still set only if OnDestroy has not run, since that clears the flag. The manager may already
    // be gone, hence the lookup that can return null.
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
    // The pages are deleted here and not in OnDestroy, so between the two their pointers are valid
    // but have no window. That is why other methods test the page's window handle as well as the
    // pointer.
    delete m_windowLevelPage;
    delete m_zoomPage;
    delete m_layoutPage;
    delete m_cinePage;
}

BOOL CTouchModeGenericDlg::Create(CWnd* parentFrame, LPCWSTR name, UINT id, DWORD style, const RECT& rect)
{
    // Size and frame must be stored before CreateEx, because WM_CREATE arrives during that call
    // and OnCreate already uses them. A parent of another type leaves m_frame null, which the
    // handlers check for.
    m_width = rect.right - rect.left;
    m_height = rect.bottom - rect.top;
    m_frame = dynamic_cast<CGenericFrameWnd*>(parentFrame);
    if (!CPane::CreateEx(0, nullptr, style, rect, parentFrame, id, AFX_CBRS_FLOAT | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE))
        return FALSE;
    if (name != nullptr)
        SetWindowText(name);
    return TRUE;
}

CSize CTouchModeGenericDlg::CalcFixedLayout(BOOL, BOOL)
{
    RECT workArea{};
    // The height follows the primary monitor's work area, which excludes the taskbar: an area from
    // 0 to 1040 gives 1040. If the query fails, the last height stays. The width is the one given
    // to Create.
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0) != FALSE)
        m_height = workArea.bottom - workArea.top;
    return CSize{m_width, m_height};
}

CGenericFrameWnd* CTouchModeGenericDlg::Frame() const
{
    return m_frame;
}

// Null when the panel sits in another kind of frame; TakeOverOwnerPicture then does nothing.
CGenericFrameWnd* CTouchModeGenericDlg::OwnerFrame() const
{
    auto* touchFrame = dynamic_cast<CTouchModeFrameWnd*>(m_frame);
    return touchFrame != nullptr ? touchFrame->GetOwnerFrame() : nullptr;
}

// Only stores the pair: it neither shows the image nor updates the buttons, so a caller that needs
// them current must call UpdateControls.
void CTouchModeGenericDlg::SetCurrent(SeriesPtr series, ImagePtr image)
{
    m_currentSeries = std::move(series);
    m_currentImage = std::move(image);
}

// --- Creation -----------------------------------------------------------------------------------

int CTouchModeGenericDlg::OnCreate(CREATESTRUCTW*)
{
    const double scale = GetGlobalData().GetInterfaceScale();
    const TouchPanelLayout layout =
        ComputeTouchPanelLayout(scale, m_width, 5 * GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    // The order matters: the pages are added to the tab control made here, and the owner's picture
    // sets the current series that UpdateControls reads. A control that fails to be made does not
    // fail the panel, so 0 is returned in any case.
    CreateTabList(scale, layout);
    CreatePages();
    CreateButtons(scale, layout);
    m_registered = NotificationManagerHolder::Get().Register(*this);
    TakeOverOwnerPicture();
    ShowWindowLevelPage();
    UpdateControls(false);
    return 0;
}

void CTouchModeGenericDlg::CreateTabList(double scale, const TouchPanelLayout& layout)
{
    m_tabs = new CMyTabelator;
    if (!m_tabs->Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, layout.tabs, this, kTouchTabListId)) {
        // A null m_tabs marks the panel as having no tab control; the methods that use it test for
        // this.
        delete m_tabs;
        m_tabs = nullptr;
        return;
    }
    m_tabs->ShowWindow(SW_SHOW);
    m_tabs->SetControlName(L"ID_TOUCH_TABLIST");

    const int factor = TouchTabIconFactor(scale);
    const int side = TouchTabIconSide(scale);
    if (m_tabImages.Create(side, side, ILC_COLOR32 | ILC_MASK, 1, 1)) {
        const HINSTANCE module = AfxGetResourceHandle();
        for (const UINT icon : kTouchTabIcons) {
            // Icons are loaded at 48 pixels and enlarged only for a factor of 2 or more. The image
            // list keeps its own copy, so both the loaded and the scaled icon are destroyed here.
            const HICON loaded = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(icon), IMAGE_ICON, 48, 48, 0));
            if (loaded == nullptr)
                continue;
            if (factor >= 2) {
                if (const HICON scaled = frames::ScaleIconByFactor(loaded, factor); scaled != nullptr) {
                    m_tabImages.Add(scaled);
                    DestroyIcon(scaled);
                }
            } else {
                m_tabImages.Add(loaded);
            }
            DestroyIcon(loaded);
        }
        // A tab control does not own its image list, so the list is a member and must outlive the
        // control.
        m_tabs->SetImageList(&m_tabImages);
    }
    m_tabs->SetItemSize(CSize{layout.tabItemSide, layout.tabItemSide});
}

void CTouchModeGenericDlg::CreatePages()
{
    // The page objects are made even without a tab control; they then simply have no window.
    m_windowLevelPage = new CTouchModeWLTabDlg;
    m_zoomPage = new CTouchModeZoomTabDlg;
    m_layoutPage = new CTouchModeLayoutTabDlg;
    m_cinePage = new CTouchModeCineTabDlg;
    if (m_tabs == nullptr)
        return;
    const auto addPage = [this](CSetupPage& page, UINT templateId, int position, const auto& layOut) {
        // A language pack whose template lacks a control of the page fails the page's creation;
        // the panel then goes on without that tab.
        if (!page.Create(templateId, this))
            return;
        // The second argument is fixed for each page, while the third counts the tabs added so
        // far. If the zoom page fails, the layout page passes 2 and 1.
        if (!m_tabs->AddPage(&page, position, m_tabs->GetItemCount()))
            return;
        // Laying out needs the page's controls, so it happens only once the page has its window
        // and its tab.
        layOut();
    };
    addPage(*m_windowLevelPage, IDD_TOUCH_MODE_WL_DLG, 0, [this] { m_windowLevelPage->LayoutControls(); });
    addPage(*m_zoomPage, IDD_TOUCH_MODE_ZOOM_DLG, 1, [this] { m_zoomPage->LayoutControls(); });
    addPage(*m_layoutPage, IDD_TOUCH_MODE_LAYOUT_DLG, 2, [this] { m_layoutPage->LayoutControls(); });
    addPage(*m_cinePage, IDD_TOUCH_MODE_CINE_DLG, 3, [this] { m_cinePage->LayoutControls(); });
}

void CTouchModeGenericDlg::CreateButtons(double scale, const TouchPanelLayout& layout)
{
    const bool dark = Settings::GetApplicationLook() == kTouchDarkLook;
    for (int i = 0; i < kTouchPanelButtonCount; ++i) {
        const TouchButtonResources& resources = kTouchButtons[i];
        auto* button = new CButtonEx;
        if (!button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_ICON,
                            layout.buttons[static_cast<std::size_t>(i)], this, resources.id)) {
            // The slot in m_buttons is not filled, and the users of GetButton test for null, so
            // one failed button does not disturb the rest.
            delete button;
            continue;
        }
        m_buttons[static_cast<std::size_t>(i)] = button;
        button->SetControlName(resources.name);
        button->SetTooltip(resources.tooltip, kTouchTipWidth);
        button->SetIconResource(dark ? resources.darkImage : resources.lightImage, true);
        // Pictures to be found under a finger: twice the bars' size.
        button->SetIconSize(static_cast<int>(32 * scale), true);
    }
    // Only the two image buttons get repeat values; the series buttons act once per click.
    for (const TouchPanelButton stepping : {TouchPanelButton::PreviousImage, TouchPanelButton::NextImage}) {
        CButtonEx* button = GetButton(stepping);
        if (button == nullptr)
            continue;
        // Both count upwards: the handler gives the direction.
        ApplyTouchRepeatValues(*button, ReadTouchRepeatValues(TouchRepeatGroup::Image, 0.0), false);
    }
}

void CTouchModeGenericDlg::TakeOverOwnerPicture()
{
    CGenericFrameWnd* owner = OwnerFrame();
    CGenericFrameWnd* frame = Frame();
    if (owner == nullptr || frame == nullptr || owner->GetActivePane() == nullptr)
        return;
    IFrameView* ownerView = owner->GetActiveView();
    CViewContext* context = ownerView != nullptr ? ownerView->GetViewContext() : nullptr;
    // The first choice is the image the owner's active view shows. Its series comes from the
    // view's context, or from the image if the context has none. If nothing is shown, the first
    // series of the last open study is taken.
    ImagePtr shown = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (shown) {
        m_currentImage = shown;
        m_currentSeries = TouchSeriesOf(context->GetCurrentSeries());
        if (!m_currentSeries)
            m_currentSeries = TouchSeriesOf(shown->GetSeries());
    } else if (const SeriesPtr last = TouchSeriesSequence::OfOpenStudies().FirstSeriesOfLastStudy(); last) {
        m_currentSeries = last;
        m_currentImage = TouchFirstImageOf(last);
    }

    IFramePane* pane = frame->GetActivePane();
    IFrameView* first = pane != nullptr ? pane->GetCellView(0) : nullptr;
    // This test also covers the unchecked use of the same view as an image view at the end.
    if (first == nullptr || TouchImageViewOf(first) == nullptr)
        return;
    // A series without a first image is left to the frame to display; there is no cine state to
    // copy in that case.
    if (m_currentSeries && !m_currentImage) {
        frame->DisplayImage(first, nullptr, m_currentSeries, 0);
        return;
    }
    if (!m_currentImage)
        return;
    // The guard must stay a named local: it lives to the end of the method, so the cine stays
    // suspended while the image is replaced and the cine state copied.
    frames::ResumeCineOnExit resume = frame->SuspendCineOfView(first);
    const SeriesPtr viewSeries = first->GetCurrentSeriesBase();
    // False as well when the view has no series yet, so two null series do not count as the same.
    const bool sameSeries = viewSeries && viewSeries == m_currentSeries;
    ShowImageInView(first, m_currentImage, sameSeries, true);
    if (IFrameImageView* source = TouchImageViewOf(ownerView))
        TouchImageViewOf(first)->CopyCineState(*source);
}

void CTouchModeGenericDlg::ShowWindowLevelPage()
{
    if (m_tabs == nullptr)
        return;
    // Only the selected tab's page shows; the window/level page is selected first (the first tab
    // there is when a language pack failed it).
    int selected = 0;
    // Hides the pages of all tabs and notes the window/level page's tab on the way. If that page
    // has no tab, index 0 stays selected.
    for (int tab = 0; tab < m_tabs->GetItemCount(); ++tab) {
        CWnd* page = m_tabs->GetPage(tab) != nullptr ? m_tabs->GetPage(tab)->GetPageWnd() : nullptr;
        if (page == m_windowLevelPage)
            selected = tab;
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->ShowWindow(SW_HIDE);
    }
    if (m_tabs->GetItemCount() == 0)
        return;
    m_tabs->SelectPage(selected);
    // Shows the page and raises it above its sibling windows, keeping its place and size.
    if (CWnd* page = m_tabs->GetPage(selected)->GetPageWnd(); page != nullptr && page->GetSafeHwnd() != nullptr)
        ::SetWindowPos(page->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

// --- Destruction, showing, background -----------------------------------------------------------

void CTouchModeGenericDlg::OnDestroy()
{
    // Taken by reference so that the slot itself becomes null; a later EnableButton then finds no
    // button instead of a deleted one.
    for (CButtonEx*& button : m_buttons) {
        if (button != nullptr) {
            button->DestroyWindow();
            delete button;
            button = nullptr;
        }
    }
    // Only the windows go here, before the tab control is deleted; the page objects stay until the
    // destructor.
    for (CWnd* page : std::initializer_list<CWnd*>{m_windowLevelPage, m_zoomPage, m_layoutPage, m_cinePage}) {
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
    }
    if (m_tabs != nullptr) {
        m_tabs->DestroyWindow();
        delete m_tabs;
        m_tabs = nullptr;
    }
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        // Cleared so that the destructor does not unregister a second time.
        m_registered = false;
    }
    Default();
}

void CTouchModeGenericDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    // The pages are refreshed as well, since views and studies may have changed while the panel
    // was hidden.
    if (show != FALSE)
        UpdateControls(true);
}

HBRUSH CTouchModeGenericDlg::GetBackgroundBrush(CWnd*)
{
    const HBRUSH brush = static_cast<HBRUSH>(GetGlobalData().brBtnFace.GetSafeHandle());
    // The fallback is a system brush, which must not be deleted; callers own neither of the two.
    return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

BOOL CTouchModeGenericDlg::OnEraseBkgnd(HDC dc)
{
    EraseAroundSkinnedChildren(m_hWnd, dc, GetBackgroundBrush(this));
    // Tells Windows that the background is done, so no default erasing paints over it.
    return TRUE;
}

// --- Commands -----------------------------------------------------------------------------------

BOOL CTouchModeGenericDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    CGenericFrameWnd* frame = Frame();
    switch (id) {
    case kTouchCloseButtonId:
        // Sent and not posted, so the frame may have been destroyed, and this panel with it, when
        // the call returns. No member may be used after it.
        if (frame != nullptr)
            frame->SendMessage(WM_CLOSE, 0, 0);
        return TRUE;
    case kTouchOpenStudiesButtonId:
        // The cine is stopped before the command is queued. As the command is posted, the opening
        // starts only after this click has been handled.
        if (auto* touchFrame = dynamic_cast<CTouchModeFrameWnd*>(frame))
            touchFrame->StopCineForPanel();
        if (frame != nullptr)
            frame->PostMessage(WM_COMMAND, ID_OPEN_STUDY, 0);
        return TRUE;
    case kTouchCloseStudiesButtonId:
        CloseStudies();
        return TRUE;
    case kTouchNextImageButtonId:
    case kTouchPreviousImageButtonId: {
        const bool forwards = id == kTouchNextImageButtonId;
        CButtonEx* button = GetButton(forwards ? TouchPanelButton::NextImage : TouchPanelButton::PreviousImage);
        // Only the press and its repeats step; the click of the release does not.
        if (code == BN_CLICKED && button != nullptr && reinterpret_cast<HWND>(lParam) == button->GetSafeHwnd() &&
            button->IsNumericStep())
            StepImages(*button, forwards);
        // The click is consumed even when it does not step, so the one from the release goes no
        // further.
        return TRUE;
    }
    case kTouchNextSeriesButtonId:
        StepSeries(true);
        return TRUE;
    case kTouchPreviousSeriesButtonId:
        StepSeries(false);
        return TRUE;
    // Consumed without action: CloseStudies sends this command straight to the frame's window.
    case ID_CLOSE_PAT:
        return TRUE;
    default:
        return CPane::OnCommand(wParam, lParam);
    }
}

void CTouchModeGenericDlg::CloseStudies()
{
    // Sent synchronously, so the refreshes below see the state after the command and not before
    // it.
    if (CGenericFrameWnd* frame = Frame())
        frame->SendMessage(WM_COMMAND, ID_CLOSE_PAT, 0);
    // The two pages are refreshed by hand because UpdateControls returns before its page refresh
    // when no series is open, which is the usual state after closing.
    RefreshWindowLevelPage();
    if (m_zoomPage != nullptr && m_zoomPage->GetSafeHwnd() != nullptr)
        m_zoomPage->UpdateControls(true);
    UpdateControls(true);
}

void CTouchModeGenericDlg::StepImages(CButtonEx& button, bool forwards)
{
    CGenericFrameWnd* frame = Frame();
    if (frame == nullptr || frame->GetActiveView() == nullptr)
        return;
    // The button's step is cut to a whole number and only its sign gives the direction: a step of
    // 3 scrolls by 3 forwards and by -3 backwards.
    const int step = static_cast<int>(button.GetCurrentStep());
    frame->ScrollImages(forwards ? step : -step, 0, 1);
}

void CTouchModeGenericDlg::StepSeries(bool forwards)
{
    if (!m_currentSeries)
        return;
    // The current series is the starting point, so without one there is no step. A null result
    // leaves the views and the current series untouched.
    const SeriesPtr next = TouchSeriesSequence::OfOpenStudies().Step(m_currentSeries.get(), forwards);
    if (!next)
        return;
    CGenericFrameWnd* frame = Frame();
    if (frame == nullptr)
        return;
    // The clearing is sent so that it is finished before the new series is shown; the active view
    // is fetched only afterwards.
    frame->SendMessage(WM_COMMAND, ID_CLEAR_TM_ALL_VIEWS, 0);
    IFrameView* view = frame->GetActiveView();
    if (TouchImageViewOf(view) == nullptr)
        return;
    frames::ResumeCineOnExit resume = frame->SuspendCineOfView(view);
    // The view's image processing and the page's presets are both reset, so that settings made for
    // the previous series do not carry over to the next.
    view->ResetImageProcessing();
    if (m_windowLevelPage != nullptr)
        m_windowLevelPage->ResetPresets();
    m_currentSeries = next;
    if (const ImagePtr first = TouchFirstImageOf(next)) {
        m_currentImage = first;
        ShowImageInView(view, first, false, false);
    } else {
        frame->DisplayImage(view, nullptr, next, 0);
    }
}

void CTouchModeGenericDlg::ShowImageInView(IFrameView* view, const ImagePtr& image, bool sameSeries, bool keepPosition)
{
    if (view == nullptr)
        return;
    IFramePane* pane = view->GetFramePane();
    if (pane == nullptr)
        return;
    // A view in a segment is filled through the segment services, and keepPosition is not passed
    // on there; it counts only for a view without a segment.
    IFrameSegment* segment = view->GetFrameSegment();
    if (segment == nullptr) {
        pane->ShowTouchImage(*view, image, sameSeries, keepPosition);
        return;
    }
    GetScreenSegmentServices().ShowImageAtViewPosition(*segment, *view, image, sameSeries, -1);
}

// --- Following the views ------------------------------------------------------------------------

void CTouchModeGenericDlg::SyncFromActiveView()
{
    CGenericFrameWnd* frame = Frame();
    IFrameView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    // The current pair is replaced only when the active view really shows an image. With an empty
    // view the last series stays, so the series buttons still have a starting point.
    if (TouchImageViewOf(view) != nullptr) {
        if (CViewContext* context = view->GetViewContext()) {
            if (const ImagePtr image = context->GetCurrentImage()) {
                m_currentImage = image;
                m_currentSeries = view->GetCurrentSeriesBase();
            }
        }
    }
    // The false argument leaves the window/level, zoom and layout pages alone; the cine page is
    // brought up to date directly.
    UpdateControls(false);
    if (m_cinePage != nullptr)
        m_cinePage->SyncFromActiveView();
}

void CTouchModeGenericDlg::OnActiveViewChanged(UINT_PTR, UINT_PTR)
{
    SyncFromActiveView();
}

void CTouchModeGenericDlg::OnWindowLevelChanged(UINT_PTR, UINT_PTR)
{
    RefreshWindowLevelPage();
}

void CTouchModeGenericDlg::RefreshWindowLevelPage()
{
    // The page may have failed to get a window or may have lost it in OnDestroy, so the pointer
    // alone is not enough.
    if (m_windowLevelPage != nullptr && m_windowLevelPage->GetSafeHwnd() != nullptr)
        m_windowLevelPage->RefreshFromView();
}

CSetupPage* CTouchModeGenericDlg::GetSelectedPage() const
{
    if (m_tabs == nullptr || m_tabs->GetSafeHwnd() == nullptr)
        return nullptr;
    // The tab control reports -1 when no tab is selected; the result is then null and the caller
    // keeps the view mode.
    const int selected = m_tabs->GetCurSel();
    return selected >= 0 ? dynamic_cast<CSetupPage*>(m_tabs->GetPage(selected)) : nullptr;
}

void CTouchModeGenericDlg::EnableButton(TouchPanelButton which, bool enable)
{
    // A button that was not made or is already destroyed is passed over, so callers need not
    // check.
    if (CButtonEx* button = GetButton(which); button != nullptr && button->GetSafeHwnd() != nullptr)
        button->EnableWindow(enable ? TRUE : FALSE);
}

void CTouchModeGenericDlg::UpdateControls(bool refreshPages)
{
    const bool hasStudy = CQuenryApp::HasCurrentStudy();
    const TouchSeriesSequence sequence = TouchSeriesSequence::OfOpenStudies();
    // Without any series the stepping buttons go off. The close button is only switched off here,
    // when there is no current study; with one that has no series it keeps its state.
    if (sequence.empty()) {
        for (const TouchPanelButton off : {TouchPanelButton::NextSeries, TouchPanelButton::PreviousSeries,
                                           TouchPanelButton::NextImage, TouchPanelButton::PreviousImage})
            EnableButton(off, false);
        if (!hasStudy)
            EnableButton(TouchPanelButton::CloseStudies, false);
        return;
    }
    EnableButton(TouchPanelButton::CloseStudies, hasStudy);
    // With three series, position 0 disables the previous button and position 2 the next one, as 2
    // + 1 is not below 3. If the current series is not in the sequence, both keep their state.
    if (const int at = sequence.Find(m_currentSeries.get()); at >= 0) {
        EnableButton(TouchPanelButton::PreviousSeries, at > 0);
        EnableButton(TouchPanelButton::NextSeries, at + 1 < static_cast<int>(sequence.size()));
    }
    if (!m_currentSeries) {
        EnableButton(TouchPanelButton::NextImage, false);
        EnableButton(TouchPanelButton::PreviousImage, false);
        return;
    }
    CGenericFrameWnd* frame = Frame();
    IFrameView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    IFrameSegment* segment = view != nullptr ? view->GetFrameSegment() : nullptr;
    // The flag of CanScroll is true for scrolling backwards. A segment is found only through a
    // view, so testing the segment also covers the use of the view. Without a segment both buttons
    // go off.
    EnableButton(TouchPanelButton::NextImage, segment != nullptr && segment->CanScroll(*view, false));
    EnableButton(TouchPanelButton::PreviousImage, segment != nullptr && segment->CanScroll(*view, true));
    // Reached only with open studies and a current series; the earlier returns skip the pages even
    // when refreshPages is true.
    if (!refreshPages)
        return;
    RefreshWindowLevelPage();
    if (m_zoomPage != nullptr && m_zoomPage->GetSafeHwnd() != nullptr)
        m_zoomPage->UpdateControls(true);
    if (m_layoutPage != nullptr && m_layoutPage->GetSafeHwnd() != nullptr)
        m_layoutPage->UpdateChecks();
}
