/*
 * Shows a square pop-up at the mouse position in which the followed view draws its image enlarged.
 * AttachToView places and shows the window; showing it starts a timer, hides the mouse cursor and
 * fits the size, and each move repaints it. The timer closes the window once the view loses the
 * mouse capture. The zoom, size and image graph live in m_info, which is handed to the view at
 * each paint; a change to zoom, size or inversion drops the graphs first. The object deletes
 * itself with its window, so it must be created with new.
 */
#include "frames/viewing/CMagnifierCursor.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "frames/viewing/MagnifierSizing.h"
#include "frames/viewing/ZoomManagerViews.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Graph.h"
#include "imagedata/ViewDataProvider.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/ViewToolSettings.h"
#include "ui/controls/drawing/CMemoryDC.h"

#include <cfenv>
#include <cstdio>
#include <cwchar>
#include <exception>

namespace {

constexpr UINT kMagnifierTick = 100; // ms
constexpr int kMagnifierCursorKind = 79;
constexpr WORD kInvertIconId = 10060;
// Only a starting size for the hidden window; FitSizeToView sets the real edge when it is shown.
constexpr int kFirstEdge = 15;

// The larger dimension of the monitor that holds the view's window; 0 when none is known.
int LargerMonitorDimension(IFrameView& view)
{
    CWnd* window = view.GetWnd();
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return 0;
    RECT rect{};
    window->GetWindowRect(&rect);
    // A window outside all monitors gives null and so 0, not the size of the nearest monitor.
    const HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || GetMonitorInfoW(monitor, &info) == FALSE)
        return 0;
    return std::max(info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top);
}

bool IsMammography(IFrameView* view)
{
    return view != nullptr && view->IsMammographyView();
}

}

const MessageMap* CMagnifierCursor::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CMagnifierCursor::OnPaint>(),
        WindowMessageEntry<WM_MOVE, &CMagnifierCursor::OnMove>(),
        WindowMessageEntry<WM_TIMER, &CMagnifierCursor::OnTimer>(),
        WindowMessageEntry<WM_DESTROY, &CMagnifierCursor::OnDestroy>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CMagnifierCursor::OnShowWindow>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CMagnifierCursor::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// Key presses arrive through the notification manager, so they are received only while the object
// is registered, which starts at the first showing.
const NotificationMap& CMagnifierCursor::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CMagnifierCursor::OnKeyPressed>(NotificationCode::KeyPressed),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// Both pointers lead into m_info, so a zoom or size written through them is what the view finds
// there at the next paint.
CMagnifierCursor::CMagnifierCursor() : m_zoom(&m_info.m_zoom), m_size(&m_info.m_size) {}

CMagnifierCursor::~CMagnifierCursor()
{
    // OnDestroy normally unregisters already; this covers an object that is deleted while still
    // registered. The manager may itself be gone by then, hence Existing.
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
    if (m_invertIcon != nullptr)
        DestroyIcon(m_invertIcon);
}

BOOL CMagnifierCursor::Create()
{
    LPCWSTR windowClass = AfxRegisterWndClass(0);
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass, L"", WS_POPUP, CRect(0, 0, kFirstEdge, kFirstEdge),
                  nullptr, 0))
        return FALSE;
    // Layered and fully opaque: the desktop composes it without the flicker of an ordinary pop-up.
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    return TRUE;
}

// Runs after the window's last message. Once DestroyWindow has returned, no member may be touched,
// which is why callers in this class return straight after it.
void CMagnifierCursor::PostNcDestroy()
{
    delete this;
}

void CMagnifierCursor::AttachToView(IFrameView* view, bool force)
{
    if (view != m_view || force) {
        // A view is asked whether it can draw a magnified image, by a call without a target, only
        // when none was followed before. A refusal counts as no view and closes the window below.
        if (m_view == nullptr && view != nullptr && !view->DrawMagnifiedImage(nullptr, nullptr))
            view = nullptr;
        m_view = view;
        m_info.ReleaseGraphs();
    }
    m_suspended = false;
    if (m_view == nullptr) {
        DestroyWindow();
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    CRect rect;
    GetWindowRect(&rect);
    // Centres the window on the mouse: a 200-pixel window with the mouse at x = 500 goes to 400.
    // It is neither resized nor activated here.
    SetWindowPos(nullptr, cursor.x - rect.Width() / 2, cursor.y - rect.Height() / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The first showing sends WM_SHOWWINDOW, so OnShowWindow starts the timer and sets the size.
    ShowWindow(SW_SHOWNA);
    // A forced call may leave the window where it was, and then no WM_MOVE would cause the
    // repaint.
    if (force)
        Invalidate(FALSE);
}

// Despite the name, true suspends: OnPaint then draws nothing until this is called with false or
// AttachToView clears the flag. Suspending also drops the graphs.
void CMagnifierCursor::Enable(bool suspend)
{
    m_suspended = suspend;
    if (suspend)
        m_info.ReleaseGraphs();
}

// Builds the graph the magnified image is drawn from, using the view's current properties. The old
// graphs go first, so a failure leaves none behind; false means there was no node or provider, or
// a node that is neither a source nor a processing step.
bool CMagnifierCursor::UpdateFromView(CMagnifierInfo& info, ImageData::Data* dataNode, IFrameView& view,
                                      ImageData::Data* subtractionNode, IFrameView* secondView)
{
    (void)subtractionNode;
    info.ReleaseGraphs();
    ImageData::ViewDataProvider* provider = view.GetDataProvider();
    if (dataNode == nullptr || provider == nullptr)
        return false;
    ImageData::DataProperties properties = provider->GetDataProperties();
    properties.ReadFromView(*provider);
    const bool mammography = IsMammography(&view) || IsMammography(secondView);
    const bool invert = mammography ? Settings::GetMammographyMagnifierInvert() : Settings::GetMagnifierInvert();
    // Inversion is relative to the view: over an image that is already inverted the magnifier
    // shows the normal one.
    if (invert)
        properties.SetInverted(!provider->IsInverted(), ImageData::MarkDirty::Yes);
    properties.EnableStage(ImageData::kZoomPanStage);
    if (IFrameImageView* imageView = view.AsFrameImageView())
        properties.frameIndex = imageView->GetFrameNumber();
    if (auto* source = dynamic_cast<ImageData::Source*>(dataNode))
        info.m_mainGraph = utility::intrusive_ptr<ImageData::Graph>(
            new ImageData::Graph(properties, utility::intrusive_ptr<ImageData::Source>(source)));
    else if (auto* processing = dynamic_cast<ImageData::Processing*>(dataNode))
        info.m_mainGraph = utility::intrusive_ptr<ImageData::Graph>(new ImageData::Graph(properties, processing));
    return info.m_mainGraph != nullptr;
}

void CMagnifierCursor::ChangeZoom(int steps)
{
    const double zoom = *m_zoom + frames::magnifier::kZoomStep * steps;
    // A step that would leave the allowed range is dropped whole, not cut to the limit, and then
    // neither the setting nor the text changes.
    if (zoom < frames::magnifier::kSmallestZoom || zoom > frames::magnifier::kLargestZoom)
        return;
    Settings::SetMagnifierZoom(zoom);
    *m_zoom = zoom;
    // The graphs belong to the old zoom, so they are dropped before the repaint asked for below.
    m_info.ReleaseGraphs();
    m_zoomTextCountdown = ZoomTextTicks();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CMagnifierCursor::ChangeSize(int steps)
{
    if (!Settings::GetExperimentalMagnifierResizing() || m_view == nullptr)
        return;
    // The stored size is the one already limited to the monitor, so the setting cannot run ahead
    // of what can be shown.
    const int size = frames::magnifier::FitToMonitor(frames::magnifier::ResizedSize(*m_size, steps),
                                                     LargerMonitorDimension(*m_view));
    Settings::SetMagnifierSize(size);
    *m_size = size;
    m_info.ReleaseGraphs();
    if (GetSafeHwnd() == nullptr)
        return;
    Invalidate(FALSE);
    // The window is already shown, so this mainly applies the new size and restarts the zoom text.
    StartShowing();
}

// The setting counts in seconds: at ten ticks of 100 ms each, a delay of 3 gives 30 ticks.
int CMagnifierCursor::ZoomTextTicks()
{
    return Settings::GetMagnifierDelay() * 10;
}

void CMagnifierCursor::OnShowWindow(BOOL show, UINT status)
{
    Default();
    // A nonzero status means the change did not come from a ShowWindow call on this window, and it
    // is ignored.
    if (status != 0)
        return;
    // Hiding ends the magnifier for good; showing it again takes a new object.
    if (!show) {
        DestroyWindow();
        return;
    }
    StartShowing();
    if (!m_registered)
        m_registered = NotificationManagerHolder::Get().Register(*this);
}

// May run repeatedly while the window is up, since ChangeSize calls it too; the timer and cursor
// checks keep the first two steps from being done twice.
void CMagnifierCursor::StartShowing()
{
    if (m_timer == 0)
        m_timer = SetTimer(reinterpret_cast<UINT_PTR>(m_hWnd), kMagnifierTick, nullptr);
    // ShowCursor keeps a counter, so each hide needs exactly one matching show; m_cursorShown
    // records which is due.
    if (m_cursorShown) {
        ShowCursor(FALSE);
        m_cursorShown = false;
    }
    m_zoomTextCountdown = ZoomTextTicks();
    FitSizeToView();
}

void CMagnifierCursor::FitSizeToView()
{
    if (m_view == nullptr)
        return;
    int edge = *m_size;
    if (IsMammographyView()) {
        CRect client;
        if (CWnd* window = m_view->GetWnd(); window != nullptr && window->GetSafeHwnd())
            window->GetClientRect(&client);
        // The mammography edge follows the view's client area and is not written to *m_size, so
        // the ordinary size survives a visit to such a view.
        edge = frames::magnifier::MammographyEdge(Settings::GetMammographyMagnifierSize(),
                                                  Settings::GetMammographyMagnifierMinimalSize(), client.Width(),
                                                  client.Height());
    } else {
        *m_size = frames::magnifier::FitToMonitor(*m_size, LargerMonitorDimension(*m_view));
        edge = *m_size;
    }
    CRect rect;
    GetWindowRect(&rect);
    if (rect.Width() == edge && rect.Height() == edge)
        return;
    // Keeps the centre in place: growing from 15 to 215 pixels at left 100 gives 100 + (15 - 215)
    // / 2 = 0.
    SetWindowPos(nullptr, rect.left + (rect.Width() - edge) / 2, rect.top + (rect.Height() - edge) / 2, edge, edge,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The capture stands for the held mouse button: while the view's window has it, the magnifier
// stays open.
bool CMagnifierCursor::ViewHasCapture() const
{
    if (m_view == nullptr)
        return false;
    CWnd* window = m_view->GetWnd();
    return window != nullptr && window->GetSafeHwnd() != nullptr && ::GetCapture() == window->GetSafeHwnd();
}

void CMagnifierCursor::OnTimer(UINT_PTR id)
{
    if (id != reinterpret_cast<UINT_PTR>(m_hWnd) || m_timer == 0) {
        Default();
        return;
    }
    if (!ViewHasCapture()) {
        // The mouse button was released (or the view went): the magnifier closes.
        DestroyWindow();
        return;
    }
    // The repaint comes only on the tick that reaches 0, to remove the zoom text; later ticks
    // leave the picture alone.
    if (m_zoomTextCountdown > 0 && --m_zoomTextCountdown == 0)
        Invalidate(FALSE);
}

// Undoes what showing set up, while the object still exists; PostNcDestroy deletes it later. The
// view is used for its cursor before m_view is cleared.
void CMagnifierCursor::OnDestroy()
{
    if (m_timer != 0) {
        KillTimer(m_timer);
        m_timer = 0;
    }
    m_info.ReleaseGraphs();
    if (!m_cursorShown) {
        ShowCursor(TRUE);
        m_cursorShown = true;
    }
    if (m_view != nullptr && m_view->GetCursorActionCode() == kMagnifierCursorKind)
        m_view->RefreshCursor();
    m_view = nullptr;
    m_zoomTextCountdown = 0;
    // The frame must drop its pointer now, since the object is about to delete itself.
    if (CGenericFrameWnd* frame = frames::zoom::GetThreadFrame())
        frame->ForgetMagnifier(this);
    if (m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        m_registered = false;
    }
    Default();
}

void CMagnifierCursor::OnMove(int, int)
{
    Default();
    // The picture depends on where the window lies on the screen, so every move needs a full
    // repaint.
    Invalidate(FALSE);
}

BOOL CMagnifierCursor::OnMouseWheel(UINT, short, CPoint)
{
    // The followed view handles the wheel as if it had been turned over it.
    CWnd* window = m_view != nullptr ? m_view->GetWnd() : nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    // The original parameters are passed on unchanged; the wheel position is in screen coordinates
    // and needs no conversion.
    const MSG* message = GetCurrentMessage();
    return static_cast<BOOL>(::SendMessageW(window->GetSafeHwnd(), WM_MOUSEWHEEL, message->wParam, message->lParam));
}

// Tab switches the inversion while the magnifier is visible. Only then is the result 0; other keys
// give 1.
INT_PTR CMagnifierCursor::OnKeyPressed(UINT_PTR key, UINT_PTR)
{
    if (key != VK_TAB || GetSafeHwnd() == nullptr || !IsWindowVisible())
        return 1;
    m_info.ReleaseGraphs();
    // Both settings are flipped, whichever kind of view is followed, so if they differed before
    // they still differ.
    Settings::SetMammographyMagnifierInvert(!Settings::GetMammographyMagnifierInvert());
    Settings::SetMagnifierInvert(!Settings::GetMagnifierInvert());
    Invalidate(FALSE);
    return 0;
}

bool CMagnifierCursor::IsMammographyView() const
{
    return IsMammography(m_view);
}

bool CMagnifierCursor::IsInvertOn() const
{
    return IsMammographyView() ? Settings::GetMammographyMagnifierInvert() : Settings::GetMagnifierInvert();
}

void CMagnifierCursor::OnPaint()
{
    // Made before the early return, because it validates the window; otherwise Windows would keep
    // sending WM_PAINT while drawing is suspended.
    CPaintDC paint(this);
    if (m_suspended || m_view == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    try {
        CMemoryDC buffer(&paint);
        // Without a memory context the drawing goes straight to the window.
        CDC& dc = buffer.IsMemoryDC() ? static_cast<CDC&>(buffer) : static_cast<CDC&>(paint);
        DrawPicture(dc.GetSafeHdc(), client);
    } catch (...) {
        // A view that fails to draw leaves the magnifier as it was; the next paint tries again.
        std::feclearexcept(FE_ALL_EXCEPT);
    }
}

// Draws from back to front, so the text, mark, frame and icon lie over the image. The caller has
// checked that m_view is not null.
void CMagnifierCursor::DrawPicture(HDC dc, const RECT& client)
{
    // The view's background.
    const HBRUSH background = CreateSolidBrush(m_view->GetBackgroundColor());
    FillRect(dc, &client, background);
    DeleteObject(background);
    // The magnified area inside the frame.
    CRect area(client);
    area.DeflateRect(1, 1);
    // The view gets the target twice: the corner in window coordinates, (1, 1) for a client area
    // starting at 0, and the whole area in screen coordinates. Both must be set before the call.
    m_info.m_corner = POINT{area.left, area.top};
    CRect onScreen(area);
    ClientToScreen(&onScreen);
    m_info.m_area = onScreen;
    m_view->DrawMagnifiedImage(dc, &m_info);
    // The zoom factor, for a while.
    if (m_zoomTextCountdown > 0)
        DrawZoomText(dc, client);
    // The mammography scale mark, which moves the icon right of it.
    int offset = 0;
    if (IsMammographyView()) {
        const RECT markRect{client.left + 1, client.top, client.right, client.bottom - 2};
        // For a 200-pixel square the mark area is 199 by 198, so the icon moves right by 0.04 *
        // 198 = 7 pixels.
        if (m_view->DrawScaleMark(dc, markRect, m_info.m_mainGraph.get()))
            offset = static_cast<int>(0.04 * std::min(markRect.right - markRect.left, markRect.bottom - markRect.top));
    }
    // The 3-D frame.
    CDC frame;
    frame.Attach(dc);
    frame.Draw3dRect(&client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // Without this the CDC destructor would delete a context that belongs to the caller.
    frame.Detach();
    // The inversion mark.
    if (IsInvertOn())
        DrawInvertIcon(dc, offset);
}

void CMagnifierCursor::DrawZoomText(HDC dc, RECT rect)
{
    CRect inner(rect);
    inner.DeflateRect(2, 2);
    LOGFONTW font{};
    if (!m_view->GetTextFont(font))
        Settings::GetDynamicTextFont(&font);
    const HFONT made = CreateFontIndirectW(&font);
    const HGDIOBJ previousFont = SelectObject(dc, made);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = GetTextColor(dc);
    wchar_t text[32];
    std::swprintf(text, std::size(text), L"x %.1lf", *m_zoom);
    constexpr UINT kFormat = DT_RIGHT | DT_NOPREFIX;
    // Draws the text moved by a few pixels; black copies go first and the coloured text last, on
    // top, which keeps it readable on any image.
    const auto drawAt = [&](int dx, int dy) {
        CRect shifted(inner);
        shifted.OffsetRect(dx, dy);
        DrawTextW(dc, text, -1, &shifted, kFormat);
    };
    SetTextColor(dc, RGB(0, 0, 0));
    if (Settings::GetDynamicTextStyle() != 0) {
        // An outline.
        drawAt(-1, 0);
        drawAt(1, 0);
        drawAt(0, -1);
        drawAt(0, 1);
    } else {
        // A shadow.
        drawAt(1, 1);
    }
    Settings::Colour colour = 0xFFFFFF;
    Settings::GetDynamicTextFontColor(colour);
    SetTextColor(dc, static_cast<COLORREF>(colour));
    drawAt(0, 0);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    // The font has to be out of the context before it can be deleted.
    SelectObject(dc, previousFont);
    DeleteObject(made);
}

// Keeps one icon per view and size, so that painting does not load it each time. The icon stays
// owned by this object; callers must not destroy it.
HICON CMagnifierCursor::InvertIcon()
{
    const int size = m_view->GetIconSize();
    if (m_invertIcon != nullptr && m_iconView == m_view && m_iconSize == size)
        return m_invertIcon;
    if (m_invertIcon != nullptr)
        DestroyIcon(m_invertIcon);
    m_invertIcon = static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kInvertIconId), IMAGE_ICON, size, size, 0));
    m_iconView = m_view;
    m_iconSize = size;
    return m_invertIcon;
}

void CMagnifierCursor::DrawInvertIcon(HDC dc, int offset)
{
    const HICON icon = InvertIcon();
    if (icon == nullptr)
        return; // a language pack without the icon: no mark
    ICONINFO info{};
    int width = 0;
    int height = 0;
    if (GetIconInfo(icon, &info) != FALSE) {
        // An icon's hotspot is its centre, so twice its coordinates give the size: 16 becomes 32.
        // If the query fails, 0 makes DrawIconEx use the icon's own size.
        width = static_cast<int>(info.xHotspot) * 2;
        height = static_cast<int>(info.yHotspot) * 2;
        // GetIconInfo returns copies of the bitmaps, which would leak at every paint.
        if (info.hbmMask != nullptr)
            DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            DeleteObject(info.hbmColor);
    }
    DrawIconEx(dc, GetSystemMetrics(SM_CXBORDER) + offset, GetSystemMetrics(SM_CYBORDER), icon, width, height, 0,
               nullptr, DI_NORMAL);
}
