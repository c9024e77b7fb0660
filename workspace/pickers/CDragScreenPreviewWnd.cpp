/*
 * Shows a layered pop-up with the outlines of a screen and its segments and moves it along with
 * the pointer. The constructor collects the frames in the source control's coordinates, Create
 * shifts them into the window's own and records the grab offset, MoveTo subtracts that offset, and
 * painting reads the shifted list. Create has to come before MoveTo and run once, since each run
 * shifts the stored frames.
 */
#include "workspace/pickers/CDragScreenPreviewWnd.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kScreenFrameColour = RGB(160, 160, 160);
constexpr COLORREF kSegmentFrameColour = RGB(192, 192, 192);

}

const CRuntimeClass CDragScreenPreviewWnd::kRuntimeClass =
    RuntimeClassFor<CDragScreenPreviewWnd, CWnd>("CDragScreenPreviewWnd");

const MessageMap* CDragScreenPreviewWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CDragScreenPreviewWnd::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CDragScreenPreviewWnd::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CDragScreenPreviewWnd::CDragScreenPreviewWnd(const Filler& filler)
{
    if (filler)
        filler(m_frames);
}

CDragScreenPreviewWnd::~CDragScreenPreviewWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CDragScreenPreviewWnd::Create(const RECT& screen, POINT press)
{
    // The origin lies one pixel outside the top left corner. A screen of (10, 20, 110, 80) gives
    // the origin (9, 19) and a window of 102 by 62; a press at (30, 40) gives the grab offset (21,
    // 21).
    const CPoint origin(screen.left - 1, screen.top - 1);
    m_grabOffset = CPoint(press.x - origin.x, press.y - origin.y);
    for (Frame& frame : m_frames)
        frame.rect.OffsetRect(-origin.x, -origin.y);
    const int width = screen.right - origin.x + 1;
    const int height = screen.bottom - origin.y + 1;
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_LAYERED, AfxRegisterWndClass(0), L"",
                  WS_POPUP, 0, 0, width, height, nullptr, nullptr))
        return FALSE;
    ModifyStyleEx(0, WS_EX_LAYERED);
    // A layered window stays invisible until its attributes are set, so a failure here fails the
    // whole call. The window exists even then, until the owner or the destructor destroys it.
    return ::SetLayeredWindowAttributes(m_hWnd, 0, kAlpha, LWA_ALPHA);
}

void CDragScreenPreviewWnd::MoveTo(POINT point) const
{
    SetWindowPos(nullptr, point.x - m_grabOffset.x, point.y - m_grabOffset.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDragScreenPreviewWnd::PreTranslateMessage(MSG* message)
{
    // Posted, not sent: the target's handler may delete this object, which is still needed for the
    // base call below.
    if (message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE &&
        m_escapeTarget != nullptr && m_escapeMessage != 0)
        ::PostMessageW(m_escapeTarget, m_escapeMessage, 0, 0);
    return CWnd::PreTranslateMessage(message);
}

void CDragScreenPreviewWnd::OnPaint()
{
    CPaintDC paint(this);
    const HDC dc = paint.GetSafeHdc();
    const platform::GdiHandle<HBRUSH> white(::CreateSolidBrush(kWhite));
    const platform::GdiHandle<HBRUSH> screenFrame(::CreateSolidBrush(m_whiteFrames ? kWhite : kScreenFrameColour));
    const platform::GdiHandle<HBRUSH> segmentFrame(::CreateSolidBrush(m_whiteFrames ? kWhite : kSegmentFrameColour));
    for (const Frame& frame : m_frames) {
        CRect rect = frame.rect;
        switch (frame.type) {
        case kScreenFrame:
            ::FrameRect(dc, &rect, screenFrame.Get());
            // The white line runs directly inside the coloured one, on a copy of the rectangle, so
            // the stored frame stays as it was for the next paint.
            rect.DeflateRect(1, 1);
            ::FrameRect(dc, &rect, white.Get());
            break;
        case kSegmentFrame:
            ::FrameRect(dc, &rect, segmentFrame.Get());
            break;
        default:
            break;
        }
    }
}

BOOL CDragScreenPreviewWnd::OnEraseBkgnd(HDC)
{
    return TRUE;
}
