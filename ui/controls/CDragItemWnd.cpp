#include "ui/controls/CDragItemWnd.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>

const CRuntimeClass CDragItemWnd::kRuntimeClass = RuntimeClassFor<CDragItemWnd, CWnd>("CDragItemWnd");

namespace {

// A pop-up that floats over everything and lets the pointer through to the lists below.
constexpr DWORD kFloatingExStyle = WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;

}

const MessageMap* CDragItemWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CDragItemWnd::OnPaint>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CDragItemWnd::CDragItemWnd() = default;

CDragItemWnd::~CDragItemWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDragItemWnd::Create(const std::wstring& text, HFONT font, const CRect& itemOnScreen)
{
    m_text = text;
    LOGFONTW description{};
    const HGDIOBJ source = font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT);
    if (GetObjectW(source, sizeof description, &description) != 0)
        m_font.Reset(CreateFontIndirectW(&description));

    CRect rect = itemOnScreen;
    SIZE extent{0, 0};
    if (const HDC screen = ::GetDC(nullptr); screen != nullptr) {
        const HGDIOBJ old = SelectObject(screen, m_font ? static_cast<HGDIOBJ>(m_font.Get()) : source);
        GetTextExtentPoint32W(screen, m_text.c_str(), static_cast<int>(m_text.size()), &extent);
        SelectObject(screen, old);
        ::ReleaseDC(nullptr, screen);
    }
    rect.right = std::max(rect.right, rect.left + extent.cx + kTextMargin);

    if (!CWnd::CreateEx(kFloatingExStyle | WS_EX_LAYERED, AfxRegisterWndClass(0), L"", WS_POPUP, rect.left, rect.top,
                        rect.Width(), rect.Height(), nullptr, nullptr))
        return FALSE;
    // Without the attributes the window stays opaque, which still shows the item.
    SetLayeredWindowAttributes(m_hWnd, 0, kOpacity, LWA_ALPHA);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CDragItemWnd::OnPaint()
{
    PAINTSTRUCT painting{};
    const HDC dc = BeginPaint(m_hWnd, &painting);
    if (dc == nullptr)
        return;
    const CGlobalData& colours = GetGlobalData();
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, static_cast<HBRUSH>(colours.brHilite.GetSafeHandle()));
    const HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font.Get()) : nullptr;
    SetTextColor(dc, colours.clrTextHilite);
    SetBkColor(dc, colours.clrHilite);
    ExtTextOutW(dc, kTextLeft, 0, 0, nullptr, m_text.c_str(), static_cast<UINT>(m_text.size()), nullptr);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &painting);
}
