/*
 * Draws the picture that MemoryMap::DrawPicture writes straight into the bits of an 8-bit DIB
 * section, and answers the mouse from those same bits. Create makes the window, then the section,
 * then the first picture; until the section exists m_pixels is null, and refreshing, painting and
 * the tip look-up stop early. Showing or hiding the window, a left click and F5 lead to Refresh,
 * which redraws the bits, renames the caption and invalidates the window. Mouse moves feed
 * UpdateToolTip, which finds the block under the point and steers one tracking tooltip, made on
 * first need.
 */
#include "ui/diagnostics/CMemoryMapWnd.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "settings/WindowPlacement.h"
#include "ui/diagnostics/MemoryMapPicture.h"

namespace {

// Serves both as the window's first title and as the key its placement is stored under. Refresh
// replaces the title, but the key must stay the same for saving and restoring to meet.
constexpr const wchar_t* kPlacementName = L"Memory Map";
constexpr int kSide = MemoryMap::kSide;
constexpr int kTipOffset = 16;
constexpr LPARAM kMaxTipWidth = 250;

struct PaletteEntry {
    BYTE red, green, blue;
};

// The colour of each pixel value: a region's first page is drawn like the rest of it, except
// that a reservation's first page is black, which marks where reservations begin.
PaletteEntry ColourOf(int value)
{
    // Value 2 is light green, but 3 has no case and reaches the black default: that is the mark of
    // a reservation's first page. 254 and 255 end up black too.
    switch (value) {
    case 0:
    case 1:
        return {255, 255, 255};
    case 2:
        return {128, 255, 128};
    case 4:
    case 5:
        return {0, 0, 255};
    case 6:
    case 7:
        return {255, 0, 0};
    case 8:
    case 9:
        return {128, 0, 128};
    case 10:
    case 11:
        return {255, 128, 255};
    case 12:
    case 13:
        return {128, 128, 0};
    default:
        return {0, 0, 0};
    }
}

}

const MessageMap* CMemoryMapWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CMemoryMapWnd::OnPaint>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CMemoryMapWnd::OnShowWindow>(),
        WindowMessageEntry<WM_CREATE, &CMemoryMapWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMemoryMapWnd::OnDestroy>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMemoryMapWnd::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMemoryMapWnd::OnLButtonDown>(),
    };
    // A message without an entry goes on to CWnd's map. WM_MOUSELEAVE has none because WindowProc
    // takes it before the map is consulted.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CMemoryMapWnd::~CMemoryMapWnd()
{
    // The window goes while this object can still answer its last messages.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Deleted only after the window is gone, since OnPaint reads the section's bits through
    // m_pixels.
    if (m_section != nullptr)
        ::DeleteObject(m_section);
}

bool CMemoryMapWnd::Create(CWnd* parent)
{
    // CS_SAVEBITS is taken as given; the window manager here keeps no saved bits.
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (className == nullptr)
        return false;
    // Created without WS_VISIBLE, so nothing shows before the picture exists. The 100 x 100 size
    // is provisional; the last step of this method sets the real one.
    if (!CreateEx(WS_EX_TOOLWINDOW, className, kPlacementName, WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100,
                  parent != nullptr ? parent->GetSafeHwnd() : nullptr, nullptr))
        return false;
    if (!CreatePicture()) {
        DestroyWindow();
        return false;
    }
    Refresh();
    // Restored hidden, so that the window first appears at its stored place. The ShowWindow call
    // after it sends WM_SHOWWINDOW, whose handler draws the picture once more.
    Settings::RestoreWindowPlacement(kPlacementName, m_hWnd, Settings::RestoreVisibility::Hidden);
    ShowWindow(SW_SHOWNORMAL);
    RECT window{};
    RECT client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame's share is measured from the real window, not computed from its style. If the
    // window is 300 x 200 and its client area 284 x 161, the frame takes 16 and 39, and the window
    // becomes 528 x 551. SWP_NOMOVE keeps the restored position.
    m_nonClientWidth = (window.right - window.left) - (client.right - client.left);
    m_nonClientHeight = (window.bottom - window.top) - (client.bottom - client.top);
    SetWindowPos(nullptr, 0, 0, kSide + m_nonClientWidth, kSide + m_nonClientHeight, SWP_NOMOVE | SWP_NOZORDER);
    return true;
}

bool CMemoryMapWnd::CreatePicture()
{
    const DWORD colourTableBytes = 256 * sizeof(RGBQUAD);
    const DWORD pixelOffset = 14 + sizeof(BITMAPINFOHEADER) + colourTableBytes;
    m_fileHeader.type = 0x4D42; // "BM"
    m_fileHeader.size = pixelOffset + MemoryMap::kPixelCount;
    m_fileHeader.pixelOffset = pixelOffset;

    BITMAPINFOHEADER& header = m_info.bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = kSide;
    header.biHeight = kSide; // bottom-up
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(MemoryMap::kPixelCount);
    header.biClrUsed = 256;
    for (int value = 0; value < 256; ++value) {
        const PaletteEntry colour = ColourOf(value);
        // RGBQUAD stores blue first, hence the reversed order. All 256 entries are filled, so
        // whatever byte a pixel holds has a defined colour.
        m_info.bmiColors[value] = RGBQUAD{colour.blue, colour.green, colour.red, 0};
    }
    void* bits = nullptr;
    m_section =
        ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&m_info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_section == nullptr || bits == nullptr)
        return false;
    // Set only once both the section and its bits are there: a non-null m_pixels is what the other
    // methods take as proof that there is a picture. The memory belongs to m_section and is not
    // freed separately.
    m_pixels = static_cast<std::uint8_t*>(bits);
    return true;
}

void CMemoryMapWnd::Refresh()
{
    // WM_SHOWWINDOW can call this when CreatePicture has not succeeded, so a missing picture is a
    // normal case here.
    if (m_pixels == nullptr)
        return;
    const auto runs = MemoryMap::DrawPicture(MemoryMap::Pixels(m_pixels, MemoryMap::kPixelCount));
    SetWindowText(MemoryMap::CaptionFor(runs).c_str());
    Invalidate();
}

int CMemoryMapWnd::OnCreate(CREATESTRUCTW*)
{
    // The base handling comes first; passing its -1 on makes the window's creation fail.
    if (Default() == -1)
        return -1;
    // A tool window of fixed size: it is neither minimised, maximised nor restored.
    if (const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE); menu != nullptr) {
        for (const WPARAM command : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            ::RemoveMenu(menu, static_cast<UINT>(command), MF_BYCOMMAND);
    }
    return 0;
}

void CMemoryMapWnd::OnDestroy()
{
    // The handle is cleared along with the window because EnsureToolTip takes a non-null handle as
    // a usable tooltip. The shown flag goes with it, or a later tip would never be activated.
    if (m_toolTip != nullptr) {
        ::DestroyWindow(m_toolTip);
        m_toolTip = nullptr;
        m_toolTipShown = false;
    }
    // Saved while m_hWnd still names a window whose position can be read, before the default
    // handling.
    Settings::SaveWindowPlacement(kPlacementName, m_hWnd);
    Default();
}

void CMemoryMapWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_pixels == nullptr)
        return;
    // The bits run bottom-up; drawn mirrored, picture row 0 comes out on top.
    ::StretchDIBits(dc.GetSafeHdc(), 0, kSide - 1, kSide, -kSide, 0, 0, kSide, kSide, m_pixels,
                    reinterpret_cast<const BITMAPINFO*>(&m_info), DIB_RGB_COLORS, SRCCOPY);
}

void CMemoryMapWnd::OnShowWindow(BOOL, UINT)
{
    Refresh();
    Default();
}

void CMemoryMapWnd::OnMouseMove(UINT, POINT point)
{
    // Windows also sends WM_MOUSEMOVE when the mouse has not moved, for instance when a window
    // appears or vanishes under the cursor. Comparing with the last point spares those the block
    // search and the tooltip messages.
    if (point.x != m_lastPoint.x || point.y != m_lastPoint.y) {
        m_lastPoint = point;
        UpdateToolTip(point);
    }
    Default();
}

void CMemoryMapWnd::OnLButtonDown(UINT, POINT)
{
    RefreshAtCursor();
    Default();
}

BOOL CMemoryMapWnd::PreTranslateMessage(MSG* message)
{
    // Each WM_KEYDOWN is consumed, not just F5: TRUE keeps it from being translated and
    // dispatched. F5 refreshes only while the Pause key is up; the 0x8000 bit tells that a key is
    // down at this moment.
    if (message->message == WM_KEYDOWN) {
        if (message->wParam == VK_F5 && (::GetAsyncKeyState(VK_PAUSE) & 0x8000) == 0)
            RefreshAtCursor();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(message);
}

LRESULT CMemoryMapWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSELEAVE) {
        HideToolTip();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Goes to UpdateToolTip directly, past the last-point test in OnMouseMove: after a redraw the
// block under a resting mouse may be another one.
void CMemoryMapWnd::RefreshAtCursor()
{
    Refresh();
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    UpdateToolTip(cursor);
}

void CMemoryMapWnd::UpdateToolTip(POINT client)
{
    // A point beside the picture (the border may have been dragged wider) has no block.
    if (m_pixels == nullptr || client.x < 0 || client.y < 0 || client.x >= kSide || client.y >= kSide) {
        HideToolTip();
        return;
    }
    // Pixel index = y * 512 + x, which fits the way OnPaint puts row 0 on top. The client point
    // (3, 2) is pixel 1027, whose address is 1027 * 16 KiB = 0x0100C000.
    const MemoryMap::ConstPixels pixels(m_pixels, MemoryMap::kPixelCount);
    const std::wstring text =
        MemoryMap::TipTextFor(MemoryMap::BlockAt(pixels, static_cast<std::size_t>(client.y) * kSide + client.x));
    if (!EnsureToolTip())
        return;
    if (text.empty()) {
        HideToolTip();
    } else {
        // The text is kept in a member because m_tool points into it for later messages too.
        // Assigning may move the string's storage, so the pointer is taken again each time.
        m_toolTipText = text;
        m_tool.lpszText = m_toolTipText.data();
        ::SendMessageW(m_toolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&m_tool));
        POINT screen = client;
        ClientToScreen(&screen);
        ::SendMessageW(
            m_toolTip, TTM_TRACKPOSITION, 0,
            static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x + kTipOffset), static_cast<WORD>(screen.y))));
        // Activated after text and position are set, so that the tip does not flash up with old
        // contents or at an old place. Once shown, it needs only the two messages above to follow
        // the mouse.
        if (!m_toolTipShown) {
            ::SendMessageW(m_toolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_tool));
            m_toolTipShown = true;
        }
    }
    // A request for WM_MOUSELEAVE is used up when the message is delivered, so it is renewed on
    // each update. Without that message the tip would stay up after the mouse has left.
    platform::TrackMouseLeave(m_hWnd);
}

void CMemoryMapWnd::HideToolTip()
{
    if (m_toolTip == nullptr || !m_toolTipShown)
        return;
    ::SendMessageW(m_toolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_tool));
    m_toolTipShown = false;
}

bool CMemoryMapWnd::EnsureToolTip()
{
    if (m_toolTip != nullptr)
        return true;
    m_toolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr,
                                  nullptr);
    if (m_toolTip == nullptr)
        return false;
    m_tool = TOOLINFOW{};
    m_tool.cbSize = sizeof(TOOLINFOW);
    // TTF_TRACK leaves showing and hiding to TTM_TRACKACTIVATE, and TTF_ABSOLUTE puts the tip
    // exactly at the coordinates given by TTM_TRACKPOSITION.
    m_tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    m_tool.hwnd = m_hWnd;
    m_tool.uId = 0;
    m_toolTipText.clear();
    m_tool.lpszText = m_toolTipText.data();
    ::SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_tool));
    ::SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    EnableToolTips(TRUE);
    return true;
}
