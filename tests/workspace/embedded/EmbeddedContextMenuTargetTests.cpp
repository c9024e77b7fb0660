// Which embedded area a view lies in, and which view the frame's commands act on while an area's
// caption menu is open.
#include "frames/neighbours/WorkingAreas.h"
#include "platform/resources/ResourceModule.h"
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/embedded/EmbeddedDragScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using embeddeddragtest::EmbeddedDragScene;

// Each segment view has a frames' view of its own, made on first ask.
class MenuTargetBridge : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    IFrameView* AsFrameView(ISegmentView& view) override
    {
        std::unique_ptr<framestest::FakeView>& frameView = m_views[&view];
        if (!frameView)
            frameView = std::make_unique<framestest::FakeView>();
        return frameView.get();
    }
    ISegmentView* AsSegmentView(IFrameView& view) override
    {
        for (const auto& [segmentView, frameView] : m_views) {
            if (frameView.get() == &view)
                return segmentView;
        }
        return nullptr;
    }

private:
    workspacetest::StandInValueRatio m_ratio{true};
    std::map<ISegmentView*, std::unique_ptr<framestest::FakeView>> m_views;
};

IFrameView* MenuTargetFrameView(ISegmentView* view)
{
    return view != nullptr ? workspace::GetViewServices().AsFrameView(*view) : nullptr;
}

CMultipleViewPane* FirstPaneOf(const CWorkingAreaWnd& area)
{
    std::vector<CMultipleViewPane*> panes;
    area.GetPanes(panes);
    return panes.empty() ? nullptr : panes.front();
}

class EmbeddedContextMenuTarget : public EmbeddedDragScene {
protected:
    void SetUp() override
    {
        workspacetest::UseWorkspaceNeighbours(std::make_shared<MenuTargetBridge>());
        EmbeddedDragScene::SetUp();
        // The owner gives the inner working area's panes its frame when it takes the area.
        if (CMultipleViewPane* pane = FirstPaneOf(*Area().GetInnerWorkingArea()))
            pane->SetOwnerFrame(&MainFrame());
    }
    void TearDown() override
    {
        EmbeddedDragScene::TearDown();
        workspacetest::UseWorkspaceNeighbours(nullptr);
    }
};

TEST_F(EmbeddedContextMenuTarget, AViewLiesInTheAreaWhoseInnerWorkingAreaHoldsItsPane)
{
    CMultipleViewPane* inner = FirstPaneOf(*Area().GetInnerWorkingArea());
    CMultipleViewPane* main = FirstPaneOf(*MainWorkingArea());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(inner->GetView(0), nullptr);
    ASSERT_NE(main->GetView(0), nullptr);
    EXPECT_EQ(CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(MenuTargetFrameView(inner->GetView(0))), &Area());
    EXPECT_EQ(CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(MenuTargetFrameView(main->GetView(0))), nullptr);
    EXPECT_EQ(CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(nullptr), nullptr);
    // Both working areas belong to the main frame's owner.
    EXPECT_EQ(CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(Area().GetInnerWorkingArea()),
              static_cast<CEmbeddedWorkingAreaGenericOwner*>(&MainFrame()));
    EXPECT_EQ(CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(MainWorkingArea()),
              static_cast<CEmbeddedWorkingAreaGenericOwner*>(&MainFrame()));
    EXPECT_EQ(CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(nullptr), nullptr);
}

TEST_F(EmbeddedContextMenuTarget, AWorkingAreaOfAnExtraFrameBelongsToThatFramesOwner)
{
    CWorkingAreaWnd* extra = ExtraWorkingArea();
    CMultipleViewPane* pane = FirstPaneOf(*extra);
    ASSERT_NE(pane, nullptr);
    pane->SetOwnerFrame(&Extra());
    EXPECT_EQ(CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(extra),
              static_cast<CEmbeddedWorkingAreaGenericOwner*>(&Extra()));
    // A pane of no frame belongs to no owner.
    pane->SetOwnerFrame(nullptr);
    EXPECT_EQ(CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(extra), nullptr);
}

TEST_F(EmbeddedContextMenuTarget, WhileTheMenuIsOpenTheFramesCommandsActOnTheAreasView)
{
    CMultipleViewPane* inner = FirstPaneOf(*Area().GetInnerWorkingArea());
    CMultipleViewPane* main = FirstPaneOf(*MainWorkingArea());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(main, nullptr);
    // The main working area's view is the selected one of the frame, the inner one is not.
    main->SelectView(0);
    inner->SelectView(-1);
    ASSERT_EQ(MainFrame().GetActiveView(), MenuTargetFrameView(main->GetView(0)));
    EXPECT_EQ(MainFrame().GetCommandTargetView(), MainFrame().GetActiveView());

    // While the menu is open: without a selected (or section) view in the area the frame's
    // active view stays the target, then the area's selected view is. The menu is the main
    // frame's own of the English pack, which always loads.
    std::vector<IFrameView*> targets;
    Area().menuId = 771;
    {
        qvtest::MenuScript script({[&](HWND) {
            targets.push_back(MainFrame().GetCommandTargetView());
            inner->SelectView(0);
            targets.push_back(MainFrame().GetCommandTargetView());
            qvtest::InjectKey(VK_ESCAPE);
        }});
        const CPoint at = CaptionPoint();
        Area().SendMessage(WM_NCRBUTTONUP, HTCAPTION, embeddeddragtest::DragPointParam(at));
        qvtest::DrainQueue();
    }
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], MainFrame().GetActiveView()) << "no view of the area is selected";
    EXPECT_EQ(targets[1], MenuTargetFrameView(inner->GetView(0)));
    // Closed: the frame's active view again.
    EXPECT_EQ(MainFrame().GetCommandTargetView(), MainFrame().GetActiveView());
}

}
