#pragma once
// A working area whose panes get segments from the real segment manager of a stand-in frame
// made the test thread's main window, with recording cell views that keep their own orientation
// and pin state, on the headless screen; and small builders of layout segment trees.
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Image.h"
#include "settings/GeneralTextSettings.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/layouts/Layouts.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace applyscreentest {

// A recording cell view that keeps the orientation and the pin state it is given.
class OrientedCellView : public workspacetest::WindowCellView {
public:
    using WindowCellView::WindowCellView;

    std::int32_t GetOrientation() const override { return ownOrientation; }
    void SetOrientation(std::int32_t code, bool) override
    {
        ownOrientation = code;
        ++orientationCalls;
    }
    bool SetPinState(PinState state, CSegment* pinnedSegment) override
    {
        pinState = state;
        segment = state != PinState::NotPinned ? pinnedSegment : nullptr;
        return IsPinned();
    }

    std::int32_t ownOrientation = 0;
    int orientationCalls = 0;
};

// Makes the oriented views for the panes' cells and counts the measurements ended.
class ApplyScreenServices : public workspacetest::WorkspaceNeighbours {
public:
    explicit ApplyScreenServices(workspacetest::CellViewJournal& journal) : m_journal(journal) {}

    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* CreateImageViewInPane(ISegmentPane& segmentPane, const ImageData::ViewSettings*) override
    {
        auto* pane = dynamic_cast<CMultipleViewPane*>(&segmentPane);
        if (pane == nullptr)
            return nullptr;
        auto* view = new OrientedCellView(m_journal, frames::ToKind(frames::ViewType::Image));
        view->pane = pane;
        if (!view->Create(nullptr, L"", WS_CHILD, RECT{}, pane, CMultipleViewPane::kViewControlId)) {
            delete view;
            return nullptr;
        }
        m_journal.alive.insert(view);
        return view;
    }
    void EndCurrentMeasurement(ISegmentView* view) override
    {
        ++measurementsEnded;
        lastEndedFor = view;
    }

    int measurementsEnded = 0;
    ISegmentView* lastEndedFor = reinterpret_cast<ISegmentView*>(1);

private:
    workspacetest::CellViewJournal& m_journal;
    workspacetest::StandInValueRatio m_ratio;
};

// The main frame's working area: panes of tag 1 (each gets a segment) and kind 0.
class SegmentedWorkingArea : public CWorkingAreaWnd {
public:
    SegmentedWorkingArea() : CWorkingAreaWnd(1, 0) {}
};

class ApplyScreenScene {
public:
    ApplyScreenScene()
    {
        workspacetest::UseWorkspaceNeighbours(services);
        created = area.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr,
                                0) != FALSE;
    }
    ~ApplyScreenScene()
    {
        if (area.GetSafeHwnd() != nullptr)
            area.DestroyWindow();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    ApplyScreenScene(const ApplyScreenScene&) = delete;
    ApplyScreenScene& operator=(const ApplyScreenScene&) = delete;

    OrientedCellView* ViewOf(const CMultipleViewPane* pane, std::int32_t cell) const
    {
        return pane != nullptr ? dynamic_cast<OrientedCellView*>(pane->GetView(cell)) : nullptr;
    }
    std::vector<CMultipleViewPane*> Panes() const
    {
        std::vector<CMultipleViewPane*> panes;
        area.GetPanes(panes);
        return panes;
    }

private:
    // The frame's segment manager is made and freed through the services: they outlive the frame.
    struct SegmentServicesScope {
        SegmentServicesScope() { RegisterScreenSegmentServices(); }
        ~SegmentServicesScope() { SetScreenSegmentServices(nullptr); }
        SegmentServicesScope(const SegmentServicesScope&) = delete;
        SegmentServicesScope& operator=(const SegmentServicesScope&) = delete;
    };

    std::shared_ptr<platform::DisplayHeadless> m_display = qvtest::UseHeadlessScreen();
    SegmentServicesScope m_segmentServices;
    workspacetest::KindFrame m_frame{0};
    workspacetest::ThreadFrame m_thread{&m_frame};

public:
    workspacetest::CellViewJournal journal; // outlives every view
    std::shared_ptr<ApplyScreenServices> services = std::make_shared<ApplyScreenServices>(journal);
    SegmentedWorkingArea area;
    bool created = false;
};

// --- Builders of segment trees

// A view slot (column, row), unpinned unless asked, of the orientation and the default display
// mode of new segments.
inline std::unique_ptr<Layouts::VIEW> Slot(std::int32_t column, std::int32_t row,
                                           std::int32_t orientation = Layouts::kNoRotationOrientation,
                                           std::int32_t pinned = 0, std::int32_t contentKind = 0)
{
    return std::make_unique<Layouts::VIEW>(column, row, pinned, orientation, contentKind,
                                           Settings::GetDefaultSegmentDisplayMode());
}

// A leaf of the id with a grid of columns x rows unpinned slots of orientation 17.
inline std::unique_ptr<Layouts::SEGMENT> Leaf(std::int32_t id, std::int32_t columns, std::int32_t rows,
                                              double splitX = 1.0, double splitY = 1.0)
{
    auto leaf = std::make_unique<Layouts::SEGMENT>();
    leaf->id = id;
    leaf->splitX = splitX;
    leaf->splitY = splitY;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column)
            leaf->views.push_back(Slot(column, row));
    }
    return leaf;
}

// An inner node of columns x rows that takes the children in stored order.
inline std::unique_ptr<Layouts::SEGMENT> Split(std::int32_t id, std::int32_t columns, std::int32_t rows,
                                               std::vector<std::unique_ptr<Layouts::SEGMENT>> children,
                                               double splitX = 1.0, double splitY = 1.0)
{
    auto node = std::make_unique<Layouts::SEGMENT>();
    node->id = id;
    node->columns = columns;
    node->rows = rows;
    node->splitX = splitX;
    node->splitY = splitY;
    node->children = std::move(children);
    return node;
}

template <typename... Nodes>
std::vector<std::unique_ptr<Layouts::SEGMENT>> Children(Nodes&&... children)
{
    std::vector<std::unique_ptr<Layouts::SEGMENT>> list;
    (list.push_back(std::forward<Nodes>(children)), ...);
    return list;
}

// A main-frame screen over the root.
inline std::unique_ptr<Layouts::SCREEN> ScreenOf(std::unique_ptr<Layouts::SEGMENT> root)
{
    return std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0, std::move(root));
}

}
