#pragma once
// A pane of recording views in a pane host on the headless screen; the pane records the cell
// frames it draws instead of drawing them.
#include "frames/neighbours/ViewTypes.h"
#include "platform/mfc/core/CDC.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <cstdint>
#include <string>
#include <vector>

namespace paneselectiontest {

// "frame 3 selected" / "frame 3 plain".
class FrameRecordingPane : public CMultipleViewPane {
public:
    FrameRecordingPane(std::int32_t tag, std::int32_t kind) : CMultipleViewPane(tag, kind) {}
    void DrawCellFrame(CDC*, std::int32_t cell, bool selected) override
    {
        frames.push_back("frame " + std::to_string(cell) + (selected ? " selected" : " plain"));
    }

    std::vector<std::string> frames;
};

// One 400 x 300 pane of tag and kind 0 in a pane host, whose recording services make its views.
class PaneSelectionScene {
public:
    PaneSelectionScene() = default;
    ~PaneSelectionScene()
    {
        // A segment a test handed the pane is gone before the host takes the pane's window.
        if (pane != nullptr)
            pane->SetSegment(nullptr);
    }
    PaneSelectionScene(const PaneSelectionScene&) = delete;
    PaneSelectionScene& operator=(const PaneSelectionScene&) = delete;

    // The grid of views 1, 2, ... in cell order, nothing selected and nothing recorded; false
    // while the pane cannot build a grid of views.
    [[nodiscard]] bool Build(std::int32_t columns, std::int32_t rows)
    {
        if (!pane->SetGrid(columns, rows) || pane->GetView(0) == nullptr)
            return false;
        pane->SelectView(-1);
        Forget();
        return true;
    }
    workspacetest::WindowCellView* ViewAt(std::int32_t cell) const
    {
        return dynamic_cast<workspacetest::WindowCellView*>(pane->GetView(cell));
    }
    // The view numbers of the cells in cell order (0 for an empty cell).
    std::vector<int> CellViews() const
    {
        std::vector<int> numbers;
        for (std::int32_t cell = 0; cell < pane->GetColumns() * pane->GetRows(); ++cell)
            numbers.push_back(ViewAt(cell) != nullptr ? ViewAt(cell)->number : 0);
        return numbers;
    }
    // A further view, as a hidden child of the pane.
    [[nodiscard]] workspacetest::WindowCellView* NewView(std::int32_t kind = frames::ToKind(frames::ViewType::Image))
    {
        return workspacetest::WindowCellView::MakeIn(*pane, journal, kind);
    }
    void Forget()
    {
        journal.calls.clear();
        pane->frames.clear();
    }

private:
    workspacetest::PaneHost m_host;

public:
    workspacetest::CellViewJournal& journal = m_host.journal; // outlives every view
    workspacetest::CellViewServices* services = &m_host.UseCellViewServices();
    FrameRecordingPane* pane = m_host.MakePane<FrameRecordingPane>(0, 0, 400, 300);
};

}
