// A pane that takes a pinned view out of its cells and destroys it: the view's pinned segment goes
// with it, so that no listed segment keeps the view or, once the pane itself is gone, the pane.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewTypes.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

using workspacetest::WindowCellView;

// A recording view that keeps the pin the segments give it, as every view does.
class PinnableCellView : public WindowCellView {
public:
    using WindowCellView::WindowCellView;
    bool SetPinState(PinState state, CSegment* pinned) override
    {
        pinState = state;
        segment = state == PinState::NotPinned ? nullptr : pinned;
        return state != PinState::NotPinned;
    }
};

// The image views the pane's segment makes for its cells.
class PinnableViewServices : public workspacetest::WorkspaceNeighbours {
public:
    explicit PinnableViewServices(workspacetest::CellViewJournal& journal) : m_journal(journal) {}
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*) override
    {
        auto* multiple = dynamic_cast<CMultipleViewPane*>(&pane);
        return multiple != nullptr
                   ? WindowCellView::MakeViewIn(new PinnableCellView(m_journal, kImage), *multiple, m_journal)
                   : nullptr;
    }

    static constexpr std::int32_t kImage = 0xB;

private:
    workspacetest::CellViewJournal& m_journal;
    workspacetest::StandInValueRatio m_ratio;
};

// The screen segments registered while the fixture lives; it goes after the frame.
struct ScreenSegmentsRegistered {
    ScreenSegmentsRegistered() { RegisterScreenSegmentServices(); }
    ~ScreenSegmentsRegistered() { SetScreenSegmentServices(nullptr); }
};

// How the section view leaves the pane's cells.
enum class Leaving { PaneGoes, GridEmptied, GridShrinks };

struct LeavingCase {
    const char* name;
    Leaving leaving;
};

// The test thread's frame with its segment manager, and one pane of the frame's 2D image segment
// whose second cell of two a section view took: the section view stands pinned in an MPR segment.
class PaneTeardown : public ::testing::TestWithParam<LeavingCase> {
protected:
    void SetUp() override
    {
        manager = AsSegmentManager(frame.GetSegmentManager());
        ASSERT_NE(manager, nullptr);
        workspacetest::UseWorkspaceNeighbours(std::make_shared<PinnableViewServices>(host.journal));
        pane = host.MakePane(0, 0, 400, 300);
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->GetSegmentManager(), manager);
        paneSegment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, pane);
        ASSERT_NE(paneSegment, nullptr);
        // The cells' views are made anew by the segment.
        ASSERT_TRUE(pane->SetGrid(0, 0));
        ASSERT_TRUE(pane->SetGrid(2, 1));
        section = WindowCellView::MakeViewIn(
            new PinnableCellView(host.journal, frames::ToKind(frames::ViewType::Section)), *pane, host.journal);
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(pane->ReplaceView(1, section, true, true));
        mprSegment = section->GetSegment();
        ASSERT_NE(mprSegment, paneSegment);
        ASSERT_TRUE(manager->ContainsSegment(mprSegment));
        ASSERT_TRUE(mprSegment->HasPane(pane));
    }

    // The pane's window goes and the host lets go of the pane.
    void DestroyPane()
    {
        ASSERT_TRUE(pane->DestroyWindow());
        const auto held =
            std::find_if(host.panes.begin(), host.panes.end(),
                         [this](const std::unique_ptr<CMultipleViewPane>& owned) { return owned.get() == pane; });
        ASSERT_NE(held, host.panes.end());
        host.panes.erase(held);
    }

    // Whether a listed segment still holds the view or lists the pane.
    bool AnySegmentKeeps(const ISegmentView* view, const ISegmentPane* listed) const
    {
        const CSegmentManager::SegmentList segments = manager->GetSegments();
        return std::any_of(segments.begin(), segments.end(),
                           [&](const CSegment* segment) { return segment->HasView(view) || segment->HasPane(listed); });
    }

    const ScreenSegmentsRegistered registered;
    workspacetest::KindFrame frame{frames::kMainFrameKind};
    const workspacetest::ThreadFrame threadFrame{&frame};
    workspacetest::PaneHost host; // goes before the frame's manager deletes what is left
    CSegmentManager* manager = nullptr;
    CMultipleViewPane* pane = nullptr;
    CSegment* paneSegment = nullptr;
    WindowCellView* section = nullptr;
    CSegment* mprSegment = nullptr;
};

TEST_P(PaneTeardown, TheSectionViewTakesItsMprSegmentAlong)
{
    const ISegmentView* gone = section;
    const ISegmentPane* leftPane = pane;

    switch (GetParam().leaving) {
    case Leaving::PaneGoes:
        DestroyPane();
        break;
    case Leaving::GridEmptied:
        ASSERT_TRUE(pane->SetGrid(0, 0));
        break;
    case Leaving::GridShrinks:
        ASSERT_TRUE(pane->SetGrid(1, 1));
        break;
    }

    EXPECT_EQ(host.journal.alive.count(gone), 0U);
    EXPECT_FALSE(manager->ContainsSegment(mprSegment));
    if (GetParam().leaving == Leaving::PaneGoes) {
        EXPECT_FALSE(AnySegmentKeeps(gone, leftPane));
    } else {
        EXPECT_FALSE(AnySegmentKeeps(gone, nullptr));
        ASSERT_TRUE(manager->ContainsSegment(paneSegment));
        EXPECT_TRUE(paneSegment->HasPane(pane));
        EXPECT_TRUE(paneSegment->GetMprSegments().empty());
    }
    // A walk of the segments that asks their views meets none that went.
    EXPECT_EQ(manager->GetActiveSegment(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaneTeardown,
                         ::testing::Values(LeavingCase{"ThePaneGoes", Leaving::PaneGoes},
                                           LeavingCase{"TheGridIsEmptied", Leaving::GridEmptied},
                                           LeavingCase{"TheGridShrinks", Leaving::GridShrinks}),
                         [](const ::testing::TestParamInfo<LeavingCase>& param) { return param.param.name; });

}
