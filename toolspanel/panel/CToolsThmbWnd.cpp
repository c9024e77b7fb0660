#include "toolspanel/panel/CToolsThmbWnd.h"

const CRuntimeClass CToolsThmbWnd::kRuntimeClass = RuntimeClassFor<CToolsThmbWnd, CWnd>("CToolsThmbWnd");

const MessageMap* CToolsThmbWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CToolsThmbWnd::OnSize>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CToolsThmbWnd::CToolsThmbWnd() = default;
CToolsThmbWnd::~CToolsThmbWnd() = default;

void CToolsThmbWnd::HostPalette(CWnd* palette)
{
    m_palette = palette;
}
CWnd* CToolsThmbWnd::ReleasePalette(CWnd*)
{
    CWnd* palette = m_palette;
    m_palette = nullptr;
    return palette;
}
void CToolsThmbWnd::OnSize(UINT, int, int) {}
