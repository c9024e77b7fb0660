#pragma once
// A pane of recording views in a plain window on the headless screen, with the services that
// make its views; the pane records the cell frames it draws instead of drawing them.
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/CMultipleViewPane.h"
#include "workspace/WorkspaceServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace paneselectiontest {

// "frame 3 selected" / "frame 3 plain".
class FrameRecordingPane : public CMultipleViewPane {
public:
    FrameRecordingPane() : CMultipleViewPane(0, 0) {}
    void DrawCellFrame(CDC*, std::int32_t cell, bool selected) override
    {
        frames.push_back("frame " + std::to_string(cell) + (selected ? " selected" : " plain"));
    }

    std::vector<std::string> frames;
};

class PaneSelectionScene {
public:
    PaneSelectionScene()
        : m_screen(qvtest::UseHeadlessScreen()), services(std::make_shared<workspacetest::CellViewServices>(journal))
    {
        WorkspaceServices::Register(services);
        (void)host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        (void)pane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &host, 1);
    }
    ~PaneSelectionScene()
    {
        pane->SetSegment(nullptr);
        if (pane->GetSafeHwnd() != nullptr)
            (void)pane->DestroyWindow();
        pane.reset();
        if (host.GetSafeHwnd() != nullptr)
            (void)host.DestroyWindow();
        WorkspaceServices::Register(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    PaneSelectionScene(const PaneSelectionScene&) = delete;
    PaneSelectionScene& operator=(const PaneSelectionScene&) = delete;

    // The grid of views 1, 2, ... in cell order, nothing selected and nothing recorded; false
    // while the pane cannot build a grid of views.
    [[nodiscard]] bool Build(std::int32_t columns, std::int32_t rows)
    {
        if (!pane->SetGrid(columns, rows) || pane->GetView(0) == nullptr)
            return false;
        (void)pane->SelectView(-1);
        Forget();
        return true;
    }
    [[nodiscard]] workspacetest::WindowCellView* ViewAt(std::int32_t cell) const
    {
        return dynamic_cast<workspacetest::WindowCellView*>(pane->GetView(cell));
    }
    // The view numbers of the cells in cell order (0 for an empty cell).
    [[nodiscard]] std::vector<int> CellViews() const
    {
        std::vector<int> numbers;
        for (std::int32_t cell = 0; cell < pane->GetColumns() * pane->GetRows(); ++cell)
            numbers.push_back(ViewAt(cell) != nullptr ? ViewAt(cell)->number : 0);
        return numbers;
    }
    // A further view, as a hidden child of the pane.
    [[nodiscard]] workspacetest::WindowCellView* NewView(std::int32_t kind = ISegmentView::kImageViewKind)
    {
        return workspacetest::WindowCellView::MakeIn(*pane, journal, kind);
    }
    void Forget()
    {
        journal.calls.clear();
        pane->frames.clear();
    }

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;

public:
    workspacetest::CellViewJournal journal; // outlives every view
    std::shared_ptr<workspacetest::CellViewServices> services;
    CWnd host;
    std::unique_ptr<FrameRecordingPane> pane = std::make_unique<FrameRecordingPane>();
};

}
