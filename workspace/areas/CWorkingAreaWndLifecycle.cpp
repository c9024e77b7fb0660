// The working area emptied or shown as a whole, the analyses area's frame remembered, and the
// small queries by which frames, embedded areas and the accessibility code find panes and views.
#include "workspace/areas/CWorkingAreaWnd.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/LayoutStoreValues.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/IColorPaletteView.h"

#include <memory>
#include <string>

void CWorkingAreaWnd::ResetPanes(bool withPane)
{
    if (m_rootNodeId != -1)
        RemoveSubtree(m_rootNodeId, true);
    if (!withPane) {
        // 0 is never a node id: the area stays empty until a screen is applied.
        m_rootNodeId = 0;
        return;
    }
    CMultipleViewPane* pane = nullptr;
    const std::int32_t paneId = CreatePane(pane);
    // Without a pane the root names no node, so nothing is placed or walked.
    m_rootNodeId = paneId != -1 ? SetLeafNode(paneId, -1) : 0;
}

void CWorkingAreaWnd::ShowWorkingArea(bool show)
{
    for (const auto& [id, pane] : m_panes) {
        if (pane)
            pane->SetShown(show);
    }
    if (GetSafeHwnd() != nullptr)
        ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (!show)
        workspace::GetMeasurementServices().ReleaseWorkingArea(*this);
    NotificationManagerHolder::Get().Send(NotificationCode::WorkingAreasChanged, reinterpret_cast<UINT_PTR>(this));
}

void CWorkingAreaWnd::CloseQAWorkingArea()
{
    if (!m_qaWorkingArea)
        return;
    const auto first = m_panes.begin();
    CFrameWnd* frame = first != m_panes.end() && first->second ? first->second->GetOwnerFrame() : nullptr;
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
        RECT rect{};
        frame->GetWindowRect(&rect);
        Settings::SetLayoutsQAWorkingArea(rect);
    }
    m_qaWorkingArea = false;
    if (frame != nullptr) {
        const std::wstring title = LoadStringText(IDS_WORKING_AREA);
        frame->SetTitle(title.c_str());
        if (frame->GetSafeHwnd() != nullptr)
            frame->SetWindowText(title.c_str());
    }
}

ISegmentView* CWorkingAreaWnd::GetFirstView() const
{
    for (const auto& [id, pane] : m_panes) {
        if (!pane)
            continue;
        const std::int32_t cells = pane->GetColumns() * pane->GetRows();
        for (std::int32_t cell = 0; cell < cells; ++cell) {
            if (ISegmentView* view = pane->GetView(cell))
                return view;
        }
    }
    return nullptr;
}

CMultipleViewPane* CWorkingAreaWnd::GetPaneByOrder(std::int32_t nodeId, std::int32_t& n) const
{
    const auto node = m_nodes.find(nodeId);
    if (node == m_nodes.end())
        return nullptr;
    const LayoutNode& found = node->second;
    if (!found.columnSplits.empty() || !found.rowSplits.empty()) {
        // The cells the splits give; a damaged node with fewer cells has no more to visit.
        for (std::size_t row = 0; row <= found.rowSplits.size() && row < found.cells.size(); ++row) {
            const std::vector<std::int32_t>& cells = found.cells[row];
            for (std::size_t column = 0; column <= found.columnSplits.size() && column < cells.size(); ++column) {
                if (CMultipleViewPane* pane = GetPaneByOrder(cells[column], n))
                    return pane;
            }
        }
        return nullptr;
    }
    if (n == 0)
        return FindPane(found.paneId);
    --n;
    return nullptr;
}

IColorPaletteView* CWorkingAreaWnd::GetPaletteByOrder(std::int32_t nodeId, std::int32_t& n) const
{
    return GetColorPalette(GetPaneByOrder(nodeId, n), true);
}
