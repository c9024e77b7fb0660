// The orthogonal MPR working area: its six built-in layouts as read from the program's data, its
// title, and the layout it opens with.
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/resources/StringTable.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "tests/workspace/layouts/CellContentStandIns.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The panes of a tree in id order as "groupIndex:contentKind" separated by blanks.
void CollectOrthogonalPanes(const Layouts::SEGMENT& segment, std::vector<const Layouts::SEGMENT*>& panes)
{
    if (segment.children.empty()) {
        panes.push_back(&segment);
        return;
    }
    for (const auto& child : segment.children)
        CollectOrthogonalPanes(*child, panes);
}

std::string OrthogonalPaneText(const Layouts::SEGMENT& root)
{
    std::vector<const Layouts::SEGMENT*> panes;
    CollectOrthogonalPanes(root, panes);
    std::sort(panes.begin(), panes.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    std::ostringstream out;
    for (const Layouts::SEGMENT* pane : panes) {
        out << (out.tellp() > 0 ? " " : "") << pane->groupIndex << ':';
        for (const auto& view : pane->views)
            out << view->contentKind;
    }
    return out.str();
}

struct OrthogonalLayoutCase {
    int treeColumn;
    const char* panes; // in id order (breadth first)
};

// 7 axial, 8 coronal, 9 sagittal, 0 an ordinary view.
const OrthogonalLayoutCase kOrthogonalLayoutCases[] = {
    {1, "0:7 1:8 2:9"},     {2, "0:8 1:9 2:7 3:0"}, {2, "0:0 1:7 2:8 3:9"},
    {2, "0:0 1:7 2:8 3:9"}, {2, "3:0 0:7 1:8 2:9"}, {2, "0:0 1:7 2:8 3:9"},
};

TEST(OrthogonalArea, ReadsTheSixLayoutsOnceWithTheirScreensPanesAndContents)
{
    const auto& layouts = COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
    ASSERT_EQ(layouts.size(), std::size(kOrthogonalLayoutCases));
    EXPECT_EQ(&COrthogonalMPRWorkingArea().GetLayouts(), &layouts);
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE("layout " + std::to_string(i));
        const OrthogonalLayoutCase& c = kOrthogonalLayoutCases[i];
        const Layouts::LAYOUTINFO& layout = *layouts[i];
        EXPECT_EQ(layout.name, L"");
        EXPECT_TRUE(layout.builtIn);
        ASSERT_EQ(layout.screens.size(), 2u);
        const Layouts::SCREEN& first = *layout.screens[0];
        const Layouts::SCREEN& second = *layout.screens[1];
        EXPECT_EQ(first.kind, 0);
        EXPECT_EQ(first.monitorColumn, c.treeColumn);
        EXPECT_EQ(first.monitorRow, 1);
        EXPECT_DOUBLE_EQ(first.aspectX, 1.0);
        EXPECT_DOUBLE_EQ(first.aspectY, 0.8);
        EXPECT_EQ(second.kind, 2);
        EXPECT_EQ(second.monitorColumn, c.treeColumn == 1 ? 2 : 1);
        EXPECT_DOUBLE_EQ(second.aspectX, 1.0);
        EXPECT_DOUBLE_EQ(second.aspectY, 1.0);
        EXPECT_EQ(second.root, nullptr);
        ASSERT_NE(first.root, nullptr);
        EXPECT_EQ(OrthogonalPaneText(*first.root), c.panes);
    }
}

TEST(OrthogonalArea, IsTitledByItsTextAndAnswersItsKindAndMenu)
{
    COrthogonalMPRWorkingArea area;
    EXPECT_EQ(area.GetTitle(), LoadStringText(19019));
    EXPECT_FALSE(area.GetTitle().empty());
    EXPECT_EQ(area.GetKind(), 1);
    EXPECT_EQ(area.GetContextMenuId(), 885u);
    EXPECT_TRUE(area.CanClose());
    // Without panes there is no section view to work on.
    EXPECT_FALSE(area.GetImageSelection().series);
}

// A "Settings" integer removed before and after the test, so that its default is read first.
class OrthogonalIndexScope {
public:
    explicit OrthogonalIndexScope(const wchar_t* name) : m_name(name) { Clear(); }
    ~OrthogonalIndexScope() { Clear(); }
    OrthogonalIndexScope(const OrthogonalIndexScope&) = delete;
    OrthogonalIndexScope& operator=(const OrthogonalIndexScope&) = delete;

private:
    void Clear()
    {
        Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    const wchar_t* m_name;
};

TEST(OrthogonalArea, OpensWithLayoutOneFirstThenWithTheLastApplied)
{
    OrthogonalIndexScope scope(L"LastMultiplanarLayoutIdx");
    COrthogonalMPRWorkingArea area;
    EXPECT_EQ(area.GetInitialLayoutIndex(), 1);

    area.OnLayoutApplied(4);

    EXPECT_EQ(area.GetInitialLayoutIndex(), 4);
    EXPECT_EQ(COrthogonalMPRWorkingArea().GetInitialLayoutIndex(), 4);
    EXPECT_EQ(static_cast<int>(Profile::ReadInt(L"Settings", L"LastMultiplanarLayoutIdx", -1)), 4);
    // Read again from the store.
    Settings::ResetCache();
    EXPECT_EQ(area.GetInitialLayoutIndex(), 4);
}

// Views made in panes are section views (or image views) whose selection the services know.
class OrthogonalSelectionServices : public workspacetest::WorkspaceNeighbours {
public:
    explicit OrthogonalSelectionServices(workspacetest::CellViewJournal& journal) : m_journal(journal) {}
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* CreateImageViewInPane(ISegmentPane& segmentPane, const ImageData::ViewSettings*) override
    {
        auto* pane = dynamic_cast<CMultipleViewPane*>(&segmentPane);
        if (pane == nullptr)
            return nullptr;
        if (!makeSections)
            return workspacetest::WindowCellView::MakeIn(*pane, m_journal);
        return workspacetest::WindowCellView::MakeViewIn(new contenttest::ContentSectionView(m_journal), *pane,
                                                         m_journal);
    }
    ImageSelection GetViewImageSelection(const ISegmentView&) override { return ImageSelection(series, {}); }

    bool makeSections = true;
    utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);

private:
    workspacetest::CellViewJournal& m_journal;
    workspacetest::StandInValueRatio m_ratio;
};

class OrthogonalSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        workspacetest::UseWorkspaceNeighbours(services);
    }
    void TearDown() override
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    workspacetest::CellViewJournal journal;
    std::shared_ptr<OrthogonalSelectionServices> services = std::make_shared<OrthogonalSelectionServices>(journal);
};

TEST_F(OrthogonalSelectionTest, TheAreaWorksOnTheSelectionOfItsFirstSectionView)
{
    embeddedwindowtest::WindowTestScene<COrthogonalMPRWorkingArea> scene;
    ASSERT_TRUE(scene.created);
    EXPECT_EQ(scene.area->GetImageSelection().series, services->series);
}

TEST_F(OrthogonalSelectionTest, WithoutASectionViewTheSelectionIsEmpty)
{
    services->makeSections = false;
    embeddedwindowtest::WindowTestScene<COrthogonalMPRWorkingArea> scene;
    ASSERT_TRUE(scene.created);
    EXPECT_FALSE(scene.area->GetImageSelection().series);
}

}
