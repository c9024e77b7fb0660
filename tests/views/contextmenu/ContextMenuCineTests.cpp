// A right click into a view whose cine plays: the cine pauses while the menu is built and goes
// on afterwards on its schedule, shifted by the time the pause took.
#include "tests/views/cine/CineScene.h"
#include "tests/views/contextmenu/ContextMenuScene.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace contextmenutest {
namespace {

// Asked while the toolbar is built: records whether the cine runs then, and lets the test clock
// move on as building a menu takes its time.
class BuildingServices final : public viewstest::ViewNeighbours {
public:
    explicit BuildingServices(CImageView& view) : m_view(view) {}
    int GetSectionCacheCount() override
    {
        runningWhileBuilt.push_back(m_view.IsCineRunning());
        cinetest::g_clock += 400;
        return 0;
    }
    std::vector<bool> runningWhileBuilt;

private:
    CImageView& m_view;
};

class ContextMenuCine : public cinetest::CineScene {
protected:
    void SetUp() override
    {
        menuFrame = new MenuFrame;
        ASSERT_TRUE(menuFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(menuFrame);
    }
    void TearDown() override
    {
        viewNeighbours.reset();
        if (::IsWindow(menuFrame->m_hWnd))
            menuFrame->DestroyWindow();
        m_threadFrame.reset();
    }

    MenuFrame* menuFrame = nullptr; // Deletes itself with its window.
    CContextMenuManager manager;
    std::optional<viewstest::ViewNeighboursScope> viewNeighbours;

private:
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
};

TEST_F(ContextMenuCine, ThePlayingCinePausesWhileTheMenuIsBuiltAndGoesOnAfterwards)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    cinetest::g_clock = 1000;
    view->PlayCineForward(false);
    ASSERT_TRUE(view->IsCineRunning());
    CImageView::CineState& cine = view->GetCineState();
    const std::uint32_t started = cine.startTime;

    auto services = std::make_unique<BuildingServices>(*view);
    BuildingServices& building = *services;
    viewNeighbours.emplace(std::move(services));
    CViewContextMenu::Open(100, 100, 236, view.get());

    EXPECT_EQ(building.runningWhileBuilt, std::vector<bool>{false});
    EXPECT_TRUE(view->IsCinePlaying());
    EXPECT_TRUE(view->IsCineRunning());
    // The 400 of the pause do not count as played.
    EXPECT_EQ(cine.startTime, started + 400);
    // The popup is not modal: the menu stays open after the cine went on, until it is closed.
    EXPECT_NE(CViewContextMenu::GetCurrent(), nullptr);
    qvtest::CloseOpenPopups();
    EXPECT_EQ(CViewContextMenu::GetCurrent(), nullptr);
}

}
}
