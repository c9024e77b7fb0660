// What the frames ask of a working area beyond the area's own operations: its window made with
// a first pane, its panes as the frames' panes, the kind of the embedded area it is the inner
// area of, and the scroll bars switched with a fresh layout.
#include "workspace/areas/CWorkingAreaWnd.h"

#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <vector>

bool CWorkingAreaWnd::CreateAreaWindow(LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (Create(nullptr, windowName, style, rect, parent, id) == FALSE)
        return false;
    std::vector<CMultipleViewPane*> panes;
    GetPanes(panes);
    if (panes.empty()) {
        CMultipleViewPane* pane = nullptr;
        if (const std::int32_t paneId = CreatePane(pane); paneId != -1) {
            SetRootNodeId(SetLeafNode(paneId, -1));
            RecalcLayout(false, false, true);
        }
    }
    return true;
}

void CWorkingAreaWnd::GetPanes(std::vector<IFramePane*>& panes) const
{
    for (const auto& [id, pane] : m_panes) {
        if (pane)
            panes.push_back(pane.get());
    }
}

std::int32_t CWorkingAreaWnd::GetEmbeddedKind() const
{
    const CEmbeddedWorkingAreaGenericOwner* owner = GetEmbeddedWorkingAreaOwner(this);
    const CEmbeddedWorkingAreaWnd* embedded = owner != nullptr ? owner->GetEmbeddedWorkingArea() : nullptr;
    return embedded != nullptr && embedded->GetInnerWorkingArea() == this ? embedded->GetKind() : 0;
}

void CWorkingAreaWnd::ShowScrollBars(bool visible)
{
    SetScrollBarsVisible(visible);
    if (GetSafeHwnd() == nullptr)
        return;
    RecalcLayout(false, false, true);
    UpdateScrollBars();
}
