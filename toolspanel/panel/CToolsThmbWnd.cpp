#include "toolspanel/panel/CToolsThmbWnd.h"

#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"

const CRuntimeClass CToolsThmbWnd::kRuntimeClass = RuntimeClassFor<CToolsThmbWnd, CWnd>("CToolsThmbWnd");

const MessageMap* CToolsThmbWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CToolsThmbWnd::OnSize>(),
        WindowMessageEntry<WM_DESTROY, &CToolsThmbWnd::OnDestroy>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CToolsThmbWnd::CToolsThmbWnd() = default;
CToolsThmbWnd::~CToolsThmbWnd() = default;

BOOL CToolsThmbWnd::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    const LPCWSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                                    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::Create(windowClass, L"THMB", style, rect, parent, id);
}

void CToolsThmbWnd::HostPalette(CWnd* palette)
{
    if (palette == nullptr || palette == m_palette || palette->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    if (m_palette != nullptr)
        ReleasePalette(nullptr);
    m_paletteOwner = ::GetParent(palette->GetSafeHwnd());
    palette->SetParent(this);
    m_palette = palette;
    CRect client;
    GetClientRect(&client);
    m_palette->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CToolsThmbWnd::ReleasePalette(CWnd* newParent)
{
    CWnd* palette = m_palette;
    const HWND owner = m_paletteOwner;
    m_palette = nullptr;
    m_paletteOwner = nullptr;
    if (palette == nullptr || palette->GetSafeHwnd() == nullptr)
        return palette;
    if (newParent != nullptr)
        palette->SetParent(newParent);
    else if (owner != nullptr && ::IsWindow(owner) != FALSE)
        ::SetParent(palette->GetSafeHwnd(), owner);
    return palette;
}

void CToolsThmbWnd::OnSize(UINT, int width, int height)
{
    Default();
    if (m_palette != nullptr && m_palette->GetSafeHwnd() != nullptr) {
        m_palette->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        m_palette->Invalidate();
    }
}

void CToolsThmbWnd::OnDestroy()
{
    // The palette is the main frame's: it must not go down with the page's window.
    ReleasePalette(nullptr);
    Default();
}
