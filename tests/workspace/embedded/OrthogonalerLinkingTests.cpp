// Applying a screen links the three section views an embedded area builds: the first three of
// kinds 7 to 9, keeping them orthogonal in a curved-MPR area and by "KeepOrthogonal" elsewhere;
// two orientations, or an area that is not embedded, link nothing.
#include "objectmodel/SeriesBase_C.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/embedded/LinkedSectionViews.h"
#include "tests/workspace/layouts/ApplyScreenScene.h"
#include "tests/workspace/layouts/CellContentStandIns.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using applyscreentest::ApplyScreenScene;
using applyscreentest::Children;
using applyscreentest::Leaf;
using applyscreentest::ScreenOf;
using applyscreentest::Split;
using linkedsections::LinkedSectionView;

// The new cells get section views with real planes, placed through their volume's centre.
class LinkingServices : public applyscreentest::ApplyScreenServices {
public:
    explicit LinkingServices(workspacetest::CellViewJournal& journal) : ApplyScreenServices(journal), m_journal(journal)
    {
    }

    ISegmentView* CreateImageViewInPane(ISegmentPane& segmentPane, const ImageData::ViewSettings*) override
    {
        auto* pane = dynamic_cast<CMultipleViewPane*>(&segmentPane);
        if (pane == nullptr)
            return nullptr;
        return workspacetest::WindowCellView::MakeViewIn(new LinkedSectionView(m_journal, 1), *pane, m_journal);
    }
    bool GetSectionVolumeCenter(const ISegmentView& view, zolib::Point3& center) override
    {
        const auto* section = dynamic_cast<const LinkedSectionView*>(&view);
        return section != nullptr && section->GetVolumeCentre(center);
    }

private:
    workspacetest::CellViewJournal& m_journal;
};

// A curved-MPR or another embedded area that the applied working area lies in.
class LinkingEmbeddedArea final : public CEmbeddedWorkingAreaWnd {
public:
    explicit LinkingEmbeddedArea(int kind) : m_kind(kind) {}
    std::wstring GetTitle() override { return L"Linking"; }
    int GetKind() const override { return m_kind; }
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override { return m_layouts; }
    UINT GetContextMenuId() override { return 0; }

private:
    int m_kind;
    std::vector<const Layouts::LAYOUTINFO*> m_layouts;
};

std::unique_ptr<Layouts::SEGMENT> LinkingLeaf(std::int32_t id, std::int32_t kind, double splitX)
{
    auto leaf = Leaf(id, 1, 1, splitX);
    leaf->views[0]->contentKind = kind;
    return leaf;
}

// One row of three panes asking for the kinds from left to right.
std::unique_ptr<Layouts::SCREEN> LinkingRow(std::int32_t left, std::int32_t middle, std::int32_t right)
{
    return ScreenOf(Split(
        1, 3, 1,
        Children(LinkingLeaf(2, left, 1.0 / 3.0), LinkingLeaf(3, middle, 2.0 / 3.0), LinkingLeaf(4, right, 1.0))));
}

struct LinkingCase {
    const char* name;
    std::int32_t hostMode;
    int embeddedKind; // 0: no embedded area around the working area
    bool setting;
    std::int32_t kinds[3];
    bool linked;
    bool keep;
};

TEST(OrthogonalerLinking, TheThreeSectionsAnEmbeddedAreaBuildsAreLinked)
{
    const LinkingCase cases[] = {
        {"an embedded area with the setting off", 2, 0, false, {7, 8, 9}, true, false},
        {"an embedded area with the setting on", 2, 0, true, {8, 9, 7}, true, true},
        {"the orthogonal area follows the setting",
         2,
         CEmbeddedWorkingAreaWnd::kKindOrthogonalMPR,
         false,
         {7, 8, 9},
         true,
         false},
        {"the curved-MPR area keeps them orthogonal",
         2,
         CEmbeddedWorkingAreaWnd::kKindCurvedMPR,
         false,
         {7, 8, 9},
         true,
         true},
        {"two orientations", 2, 0, true, {7, 8, 0}, false, false},
        {"two views of one orientation", 2, 0, true, {7, 8, 8}, false, false},
        {"an ordinary working area", 0, 0, true, {7, 8, 9}, false, false},
    };
    for (const LinkingCase& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::ProfileSettingScope setting(L"KeepOrthogonal", c.setting);
        contenttest::ContentMainFrame mainFrame;
        ApplyScreenScene scene;
        ASSERT_TRUE(scene.created);
        auto services = std::make_shared<LinkingServices>(scene.journal);
        workspacetest::UseWorkspaceNeighbours(services);
        LinkingEmbeddedArea embedded(c.embeddedKind);
        if (c.embeddedKind != 0) {
            ASSERT_TRUE(embedded.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, RECT{0, 0, 800, 600}, nullptr, 0));
            scene.area.SetParent(&embedded);
        }
        scene.area.SetHostMode(c.hostMode);
        workspacetest::SeriesKeeper keeper;
        LayoutContent content;
        content.primary = ImageSelection{keeper.NewSeries()};

        const auto screen = LinkingRow(c.kinds[0], c.kinds[1], c.kinds[2]);
        Layouts::PaneGroupTable table;
        ASSERT_TRUE(scene.area.ApplyScreen(screen.get(), table, &content));
        const std::vector<CMultipleViewPane*> panes = scene.Panes();
        ASSERT_EQ(panes.size(), 3U);
        std::vector<LinkedSectionView*> views;
        for (CMultipleViewPane* pane : panes) {
            views.push_back(dynamic_cast<LinkedSectionView*>(pane->GetView(0)));
            ASSERT_NE(views.back(), nullptr);
        }

        COrthogonaler* linker = views[0]->linker.get();
        if (!c.linked) {
            for (const LinkedSectionView* view : views)
                EXPECT_EQ(view->linker, nullptr);
        } else {
            ASSERT_NE(linker, nullptr);
            EXPECT_EQ(views[1]->linker.get(), linker);
            EXPECT_EQ(views[2]->linker.get(), linker);
            EXPECT_EQ(linker->IsKeepOrthogonal(), c.keep);
            // The roles follow the orientations the kinds asked for (7 axial, 8 coronal, 9 sagittal).
            for (std::size_t index = 0; index < 3; ++index) {
                const std::int32_t kind = c.kinds[index];
                ISectionView* role = kind == 7   ? linker->GetAxial()
                                     : kind == 8 ? linker->GetCoronal()
                                                 : linker->GetSagittal();
                EXPECT_EQ(role, views[index]) << "pane " << index;
            }
            const zolib::Point3 centre = linker->GetCentre();
            EXPECT_EQ(centre, (zolib::Point3{50.0, 50.0, 50.0})) << "the volume centre";
            // A rotation of one view now turns the others (or not) by the mode.
            views[0]->placed.clear();
            views[1]->placed.clear();
            views[2]->placed.clear();
            ISectionView* axial = linker->GetAxial();
            axial->SetPlane(zolib::Plane(centre, zolib::Point3{0.0, -0.8, 0.6}), true, nullptr);
            const auto* coronal = dynamic_cast<const LinkedSectionView*>(linker->GetCoronal());
            ASSERT_NE(coronal, nullptr);
            EXPECT_EQ(coronal->placed.empty(), !c.keep);
        }
        for (LinkedSectionView* view : views)
            view->SetOrthogonaler(nullptr);
        if (c.embeddedKind != 0) {
            scene.area.SetParent(nullptr);
            embedded.DestroyWindow();
        }
    }
}

}
