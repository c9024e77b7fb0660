#pragma once
// The scene of the embedded-area tests: the real main frame of the layout tests with a test kind
// of embedded working area (built-in layouts of one, two and three panes made with the layout
// records, a factory, a refusable close, a record of what the owner told it), helpers that open
// and close it over an owner, and readers of which panes and views the frame shows.
#include "app/notify/CNotificationManager.h"
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace embeddedscene {

// A built-in layout of `paneCount` panes side by side, one cell each.
inline std::unique_ptr<Layouts::LAYOUTINFO> SceneLayoutOfPanes(int paneCount, const std::wstring& name)
{
    std::unique_ptr<Layouts::SCREEN> screen = MakeDefaultScreen();
    screen->kind = Layouts::SCREEN::kMainFrameKind;
    if (paneCount > 1) {
        screen->root->columns = paneCount;
        screen->root->splitX = 1.0;
        screen->root->views.clear();
        for (int i = 0; i < paneCount; ++i) {
            std::unique_ptr<Layouts::SCREEN> leaf = MakeDefaultScreen();
            leaf->root->splitX = static_cast<double>(i + 1) / paneCount;
            leaf->root->splitY = 1.0;
            screen->root->children.push_back(std::move(leaf->root));
        }
    }
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->name = name;
    layout->builtIn = true;
    layout->screens.push_back(std::move(screen));
    return layout;
}

// The test kinds' layouts: index 0 one pane, 1 two panes, 2 three panes.
inline const std::vector<const Layouts::LAYOUTINFO*>& SceneLayouts()
{
    static const std::vector<std::unique_ptr<Layouts::LAYOUTINFO>> owned = [] {
        std::vector<std::unique_ptr<Layouts::LAYOUTINFO>> made;
        for (int panes = 1; panes <= 3; ++panes)
            made.push_back(SceneLayoutOfPanes(panes, L"Scene " + std::to_wstring(panes)));
        return made;
    }();
    static const std::vector<const Layouts::LAYOUTINFO*> layouts = [] {
        std::vector<const Layouts::LAYOUTINFO*> pointers;
        for (const auto& layout : owned)
            pointers.push_back(layout.get());
        return pointers;
    }();
    return layouts;
}

// A test kind of embedded area: its kind code, whether it may close, its initial layout and what
// the owner told it.
class SceneArea : public CEmbeddedWorkingAreaWnd {
public:
    explicit SceneArea(int kind = kKindOrthogonalMPR) : m_kind(kind) {}
    ~SceneArea() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    SceneArea(const SceneArea&) = delete;
    SceneArea& operator=(const SceneArea&) = delete;

    std::wstring GetTitle() override { return L"Scene area " + std::to_wstring(m_kind); }
    int GetKind() const override { return m_kind; }
    bool CanClose() override
    {
        ++canCloseCalls;
        return mayClose;
    }
    void OnClose(bool destroying) override
    {
        closes.push_back(destroying);
        CEmbeddedWorkingAreaWnd::OnClose(destroying);
    }
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override { return SceneLayouts(); }
    int GetInitialLayoutIndex() override { return initialLayout; }
    void OnLayoutApplied(int index) override { applied.push_back(index); }
    UINT GetContextMenuId() override { return 0; }

    bool mayClose = true;
    bool* destroyed = nullptr; // set when the area object goes
    int canCloseCalls = 0;
    int initialLayout = 0;
    std::vector<bool> closes; // the destroy flag of each OnClose
    std::vector<int> applied; // the index of each applied layout

private:
    int m_kind;
};

// Makes scene areas of one kind, counting them; `last` is the one made last.
class SceneFactory : public CEmbeddedWorkingAreaWnd::Factory {
public:
    explicit SceneFactory(int kind = CEmbeddedWorkingAreaWnd::kKindOrthogonalMPR) : m_kind(kind) {}
    bool IsKindOf(const CEmbeddedWorkingAreaWnd& area) const override
    {
        const auto* scene = dynamic_cast<const SceneArea*>(&area);
        return scene != nullptr && scene->GetKind() == m_kind;
    }
    [[nodiscard]] CEmbeddedWorkingAreaWnd* Create() const override
    {
        ++made;
        last = new SceneArea(m_kind);
        last->initialLayout = initialLayout;
        return last;
    }

    int initialLayout = 0;
    mutable int made = 0;
    mutable SceneArea* last = nullptr;

private:
    int m_kind;
};

// Counts, while it lives, the notification the frames repaint their views on (the owner's
// kEmbeddedWorkingAreaChanged).
class SceneAreaChanges : public CNotificationTarget {
public:
    SceneAreaChanges() { NotificationManagerHolder::Get().Register(*this); }
    ~SceneAreaChanges() override
    {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
    SceneAreaChanges(const SceneAreaChanges&) = delete;
    SceneAreaChanges& operator=(const SceneAreaChanges&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&SceneAreaChanges::OnChanged>(NotificationCode::MeasurementsChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }
    INT_PTR OnChanged(UINT_PTR, UINT_PTR)
    {
        ++count;
        return 0;
    }

    int count = 0;
};

class EmbeddedAreaScene : public layoutscene::MainFrameScene {
protected:
    void SetUp() override
    {
        MainFrameScene::SetUp();
        ASSERT_NE(LoadMainFrame(), nullptr);
        // The main working area shows three panes of one cell, the first selected.
        ASSERT_TRUE(GiveMainPanes(MainWorkingArea(), 3));
    }

    void TearDown() override
    {
        if (CMainFrame* frame = &MainFrame(); frame != nullptr)
            DestroyEmbeddedWorkingArea(*frame);
        MainFrameScene::TearDown();
    }

    // The working area gets `paneCount` panes, its first pane's cell selected.
    bool GiveMainPanes(CWorkingAreaWnd* area, int paneCount)
    {
        if (area == nullptr)
            return false;
        std::unique_ptr<Layouts::LAYOUTINFO> layout = SceneLayoutOfPanes(paneCount, L"Main");
        Layouts::PaneGroupTable table;
        area->ApplyScreen(layout->screens.front().get(), table, nullptr);
        const std::vector<CMultipleViewPane*> panes = PanesOf(area);
        if (static_cast<int>(panes.size()) != paneCount)
            return false;
        qvtest::DrainQueue();
        return panes.front()->SelectView(0);
    }

    // Opens a scene area through the factory over the owner.
    CEmbeddedWorkingAreaWnd* OpenScene(CEmbeddedWorkingAreaGenericOwner& owner, const SceneFactory& factory,
                                       const LayoutContent& content = {})
    {
        CEmbeddedWorkingAreaWnd* area = OpenWithFactory(owner, content, factory);
        qvtest::DrainQueue();
        return area;
    }

    static std::vector<CMultipleViewPane*> PanesOf(const CWorkingAreaWnd* area)
    {
        std::vector<CMultipleViewPane*> panes;
        if (area != nullptr)
            area->GetPanes(panes);
        return panes;
    }

    static bool Shown(const CWnd* window)
    {
        return window != nullptr && window->GetSafeHwnd() != nullptr &&
               ::IsWindowVisible(window->GetSafeHwnd()) != FALSE;
    }

    // The selected view of the pane at `position` of the area, or null.
    static ISegmentView* SelectedViewAt(const CWorkingAreaWnd* area, std::size_t position)
    {
        const std::vector<CMultipleViewPane*> panes = PanesOf(area);
        return position < panes.size() ? panes[position]->GetSelectedView() : nullptr;
    }

    // The position of the first pane of the area with a selected cell, or -1.
    static int SelectedPanePosition(const CWorkingAreaWnd* area)
    {
        const std::vector<CMultipleViewPane*> panes = PanesOf(area);
        for (std::size_t i = 0; i < panes.size(); ++i)
            if (panes[i]->GetSelectedCell() != -1)
                return static_cast<int>(i);
        return -1;
    }
};

}
