// The ruler's window, its pixel size with the parent's notification, the origin with its limits
// and bands, the dialog code and the cursor.
#include "measurements/objects/CCalibrationRuler.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CEditEx.h"

#include <algorithm>
#include <cmath>

const CRuntimeClass CCalibrationRuler::kRuntimeClass = RuntimeClassFor<CCalibrationRuler, CWnd>("CCalibrationRuler");

const MessageMap* CCalibrationRuler::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CCalibrationRuler::OnCreate>(),
        WindowMessageEntry<WM_SIZE, &CCalibrationRuler::OnSize>(),
        WindowMessageEntry<WM_PAINT, &CCalibrationRuler::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CCalibrationRuler::OnEraseBkgnd>(),
        WindowMessageEntry<WM_GETDLGCODE, &CCalibrationRuler::OnGetDlgCode>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CCalibrationRuler::OnLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CCalibrationRuler::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONUP, &CCalibrationRuler::OnLButtonUp>(),
        WindowMessageEntry<WM_KEYDOWN, &CCalibrationRuler::OnKeyDown>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CCalibrationRuler::OnCaptureChanged>(),
        WindowMessageEntry<WM_SETCURSOR, &CCalibrationRuler::OnSetCursor>(),
        WindowMessageEntry<WM_ENABLE, &CCalibrationRuler::OnEnable>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Screen pixels per 10 mm at `pixelSize` millimetres per pixel; below 2 the ticks would merge.
double TickSpacingFor(double pixelSize)
{
    return std::max(10.0 / pixelSize, 2.0);
}

// The band of the horizontal or the vertical scale for `text`, the size of its widest label.
RECT BandFor(SIZE text, bool horizontal)
{
    if (horizontal)
        return RECT{0, 0, std::max<LONG>(text.cx, 30), text.cy != 0 ? 2 * text.cy + 50 : 30};
    return RECT{0, 0, text.cx != 0 ? 2 * text.cx + 50 : 30, std::max<LONG>(text.cy, 30)};
}
}

CCalibrationRuler::CCalibrationRuler() : m_tickSpacing(TickSpacingFor(kInitialPixelSize)) {}

CCalibrationRuler::~CCalibrationRuler()
{
    // The window goes while this object can still answer its last messages.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CCalibrationRuler::Create(CWnd* parent, const RECT& rect, UINT id)
{
    const LPCWSTR className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (className == nullptr || parent == nullptr)
        return false;
    return CreateEx(0, className, L"", WS_CHILD | WS_CLIPSIBLINGS, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) != FALSE;
}

// A window made by Create comes here twice: the creation hook calls PreSubclassWindow before the
// window has had WM_NCCREATE, and OnCreate follows. Setting the bit again changes nothing; a
// window taken over with SubclassWindow has only the first call.
void CCalibrationRuler::MakeOwnerDrawn()
{
    ModifyStyle(0, SS_OWNERDRAW);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

void CCalibrationRuler::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    MakeOwnerDrawn();
}

int CCalibrationRuler::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    MakeOwnerDrawn();
    return 0;
}

void CCalibrationRuler::OnSize(UINT, int, int)
{
    const CPoint origin = m_origin;
    const RECT horizontal = m_horizontalBand;
    const RECT vertical = m_verticalBand;
    Layout();
    // The class redraws nothing on a resize by itself: a shrink that moves the origin would
    // leave the old picture standing in what stays of the client area.
    if (m_origin != origin || m_horizontalBand != horizontal || m_verticalBand != vertical)
        Invalidate(FALSE);
}

void CCalibrationRuler::SetPixelSize(double pixelSize, bool notify)
{
    // NaN would pass the clamp below and turn into undefined tick offsets; the host hands over
    // whatever the user typed.
    if (!std::isfinite(pixelSize))
        return;
    const double clamped = std::clamp(pixelSize, kMinimumPixelSize, kMaximumPixelSize);
    if (clamped == m_pixelSize)
        return;
    m_pixelSize = clamped;
    m_tickSpacing = TickSpacingFor(clamped);
    m_labelStep = -1;
    if (m_hWnd == nullptr)
        return;
    Invalidate(FALSE);
    if (!notify)
        return;
    if (const HWND parent = ::GetParent(m_hWnd); parent != nullptr)
        ::SendMessageW(parent, WM_COMMAND,
                       static_cast<WPARAM>(MAKELONG(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(EN_UPDATE))),
                       reinterpret_cast<LPARAM>(m_hWnd));
}

void CCalibrationRuler::SetOrigin(POINT origin)
{
    if (origin.x == m_origin.x && origin.y == m_origin.y)
        return;
    m_origin = origin;
    Layout();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CCalibrationRuler::SetOriginLimits(SIZE size)
{
    const SIZE text = MeasureBandText();
    // Sizes of zero or below end at the floor as well.
    m_originLimit.x =
        std::max(static_cast<int>(size.cx) - static_cast<int>(BandFor(text, false).right) + kOriginInset, kOriginInset);
    m_originLimit.y =
        std::max(static_cast<int>(size.cy) - static_cast<int>(BandFor(text, true).bottom) + kOriginInset, kOriginInset);
    m_limitsApply = true;
    Layout();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

SIZE CCalibrationRuler::MeasureBandText() const
{
    // Without a window the screen's DC measures.
    const HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return SIZE{0, 0};
    const auto font = m_hWnd != nullptr ? reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
    const HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    RECT text{};
    ::DrawTextW(dc, L"0000 mm", -1, &text, DT_CALCRECT | DT_NOPREFIX);
    if (previous != nullptr)
        ::SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
    return SIZE{text.right - text.left, text.bottom - text.top};
}

RECT CCalibrationRuler::GetBandSize(bool horizontal) const
{
    return BandFor(MeasureBandText(), horizontal);
}

void CCalibrationRuler::Layout()
{
    if (m_hWnd == nullptr) {
        m_origin = CPoint(kOriginInset, kOriginInset);
        m_horizontalBand = RECT{};
        m_verticalBand = RECT{};
        return;
    }
    const SIZE text = MeasureBandText();
    const RECT horizontal = BandFor(text, true);
    const RECT vertical = BandFor(text, false);
    RECT client{};
    GetClientRect(&client);
    if (m_limitsApply) {
        m_origin.x = std::min(m_origin.x, m_originLimit.x);
        m_origin.y = std::min(m_origin.y, m_originLimit.y);
    }
    // Half a band from the right and bottom edges, so that a band around the origin fits; the
    // inset from the left and top wins where the client area is too small for both.
    m_origin.x = std::min(m_origin.x, client.right - vertical.right / 2);
    if (m_origin.x < kOriginInset + 1)
        m_origin.x = kOriginInset;
    m_origin.y = std::min(m_origin.y, client.bottom - horizontal.bottom / 2);
    if (m_origin.y < kOriginInset + 1)
        m_origin.y = kOriginInset;

    const int bandHeight = std::min(horizontal.bottom, client.bottom - client.top);
    m_horizontalBand =
        RECT{client.left, m_origin.y - bandHeight / 2, client.right, m_origin.y - bandHeight / 2 + bandHeight};
    const int bandWidth = std::min(vertical.right, client.right - client.left);
    m_verticalBand =
        RECT{m_origin.x - bandWidth / 2, client.top, m_origin.x - bandWidth / 2 + bandWidth, client.bottom};
}

void CCalibrationRuler::UpdateLabelStep(int labelRoom)
{
    if (m_labelStep >= 5)
        return;
    m_labelStep = 50;
    for (int step = 5; step <= 45; step += 5) {
        if (static_cast<int>(step * m_tickSpacing) > labelRoom) {
            m_labelStep = step;
            return;
        }
    }
}

BOOL CCalibrationRuler::OnEraseBkgnd(HDC)
{
    // The paint fills the whole client area from an off-screen copy.
    return TRUE;
}

UINT CCalibrationRuler::OnGetDlgCode()
{
    // Escape has to reach the control inside a dialog to cancel a drag.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CCalibrationRuler::ReleaseMouse()
{
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const HWND focus = m_focusWindow;
    m_focusWindow = nullptr;
    if (focus == nullptr || !::IsWindow(focus))
        return;
    ::SetFocus(focus);
    // Back in the host's edit box the user goes on typing after the new value.
    if (dynamic_cast<CEditEx*>(CWnd::FromHandlePermanent(focus)) != nullptr) {
        const int length = ::GetWindowTextLengthW(focus);
        ::SendMessageW(focus, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
        ::SendMessageW(focus, EM_SCROLLCARET, 0, 0);
    }
}

bool CCalibrationRuler::UpdateCursor()
{
    POINT point{};
    if (m_hWnd == nullptr || !IsWindowEnabled() || !::GetCursorPos(&point))
        return false;
    ScreenToClient(&point);
    if (HitHorizontalBand(point) || HitVerticalBand(point)) {
        const WORD id = m_dragging ? kDragCursor : kBandCursor;
        ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
    } else {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    return true;
}

BOOL CCalibrationRuler::OnSetCursor(HWND, UINT, UINT)
{
    if (UpdateCursor())
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CCalibrationRuler::OnEnable(BOOL)
{
    UpdateCursor();
    // Lines and texts turn grey or back.
    Invalidate(FALSE);
}
