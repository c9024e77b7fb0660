// The cut-lines submenu of a view and the cut-line state a segment's views share: which series
// are offered (the registered partners of the view's series, then that series), which are
// checked, the automatic item, and the emptying and copying of the state. Series are imported
// through the study model (pydicom's files and stacks written with DCMTK); the study browser's
// menu builder is a stand-in that records what it was given.
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "tests/views/selection/SelectionScene.h"
#include "tests/views/viewstate/ViewStateScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/image/CImageView.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/base/ViewSelection.h"
#include "workspace/segments/ISegmentView.h"

#include <memory>
#include <string>
#include <vector>

namespace cutlinesmenutest {
namespace {

using viewstatetest::ContextView;

// The series builder of the study browser: one item per candidate, checked when chosen.
class RecordingSeriesMenu : public viewstest::ViewNeighbours {
public:
    struct Call {
        views::SeriesRefList candidates;
        views::SeriesRefList chosen;
        UINT baseCommand = 0;
    };
    bool BuildSeriesMenu(CMenu& menu, const views::SeriesRefList& candidates, const views::SeriesRefList& chosen,
                         UINT baseCommand, const PictureProvider&) override
    {
        Call call{candidates, chosen, baseCommand};
        for (std::size_t i = 0; i < call.candidates.size(); ++i) {
            const bool checked =
                std::find(call.chosen.begin(), call.chosen.end(), call.candidates[i]) != call.chosen.end();
            AppendMenuW(menu.GetSafeHmenu(), MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED),
                        baseCommand + static_cast<UINT>(i), L"series");
        }
        const bool added = !call.candidates.empty();
        calls->push_back(std::move(call));
        return added;
    }
    std::vector<Call>* calls = nullptr;
};

// One item of the rebuilt submenu: its command (0 for a separator) and check mark.
struct Item {
    UINT command;
    bool checked;
    friend bool operator==(const Item&, const Item&) = default;
};

std::vector<Item> ItemsOf(const CMenu& menu)
{
    std::vector<Item> items;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
        const bool separator = (state & MF_SEPARATOR) != 0;
        items.push_back({separator ? 0u : menu.GetMenuItemID(static_cast<int>(i)), (state & MF_CHECKED) != 0});
    }
    return items;
}

class CutLinesMenu : public selectiontest::SelectionScene {
protected:
    CutLinesMenu()
    {
        auto services = std::make_unique<RecordingSeriesMenu>();
        services->calls = &calls;
        m_viewNeighbours.emplace(std::move(services));
    }
    ~CutLinesMenu() override { m_viewNeighbours.reset(); }

    // The submenu as the context menu hands it over: its first item, then what an earlier
    // opening left behind.
    void FillStale()
    {
        menu.DestroyMenu();
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_NONE_CUT_LINES, L"None"));
        ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
        ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_CHECKED, ID_MENUITEM_CUTLINES + 4, L"left over"));
    }

    CMenu menu;
    std::vector<RecordingSeriesMenu::Call> calls;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
};

TEST_F(CutLinesMenu, AViewWhoseSeriesHasNoRegisteredPartnerListsOnlyItsOwnSeries)
{
    const selectiontest::SeriesPtr own = ImportPydicomFile("CT_small.dcm");
    const selectiontest::SeriesPtr other = ImportPydicomFile("MR_small.dcm");
    ASSERT_TRUE(own && other);
    ContextView view;
    view.shown = own;
    view.source = own;
    FillStale();
    view.UpdateCutLinesMenu(&menu, false);
    EXPECT_EQ(ItemsOf(menu),
              (std::vector<Item>{{ID_NONE_CUT_LINES, false}, {0, false}, {ID_MENUITEM_CUTLINES, false}}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].candidates, views::SeriesRefList{own});
    EXPECT_TRUE(calls[0].chosen.empty());
    EXPECT_EQ(calls[0].baseCommand, static_cast<UINT>(ID_MENUITEM_CUTLINES));
}

TEST_F(CutLinesMenu, RegisteredPartnersComeFirstAndTheViewsSourcesAreChecked)
{
    const selectiontest::SeriesPtr partner = ImportStack({.uidRoot = "1.2.826.0.1.3680043.8.498.61"});
    const selectiontest::SeriesPtr own = ImportPydicomFile("CT_small.dcm");
    const selectiontest::SeriesPtr registeredTheOtherWay = ImportStack({.uidRoot = "1.2.826.0.1.3680043.8.498.62"});
    const selectiontest::SeriesPtr unregistered = ImportPydicomFile("MR_small.dcm");
    ASSERT_TRUE(partner && own && registeredTheOtherWay && unregistered);
    // Only a registration that carries the partner into the view's series makes it a candidate.
    selectiontest::PairRegistrations::Register(partner, own);
    selectiontest::PairRegistrations::Register(own, registeredTheOtherWay);
    ContextView view;
    view.source = own;
    // Switched on first: switching the automatic cut lines on drops the chosen sources.
    view.SetAutoCutLines(true);
    view.AddCutLineSource(partner);
    view.AddCutLineSource(unregistered);
    FillStale();
    view.UpdateCutLinesMenu(&menu, true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].candidates, (views::SeriesRefList{partner, own}));
    // The unregistered source is no candidate, so it is not marked either.
    EXPECT_EQ(calls[0].chosen, views::SeriesRefList{partner});
    EXPECT_EQ(ItemsOf(menu), (std::vector<Item>{{ID_NONE_CUT_LINES, false},
                                                {ID_AUTO_CUT_LINES, true},
                                                {0, false},
                                                {ID_MENUITEM_CUTLINES, true},
                                                {ID_MENUITEM_CUTLINES + 1, false}}));
    std::wstring text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, LoadStringText(IDS_AM_AUTO));
    EXPECT_FALSE(text.empty());
}

TEST_F(CutLinesMenu, AViewWithoutSeriesKeepsOnlyTheFirstItemAndTheAutomaticOne)
{
    ASSERT_TRUE(ImportPydicomFile("CT_small.dcm"));
    ContextView view;
    struct Case {
        bool addAuto;
        bool autoOn;
        std::vector<Item> items;
    };
    const Case cases[] = {
        {false, true, {{ID_NONE_CUT_LINES, false}}},
        {true, false, {{ID_NONE_CUT_LINES, false}, {ID_AUTO_CUT_LINES, false}}},
        {true, true, {{ID_NONE_CUT_LINES, false}, {ID_AUTO_CUT_LINES, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.addAuto) + std::to_string(c.autoOn));
        view.SetAutoCutLines(c.autoOn);
        FillStale();
        view.UpdateCutLinesMenu(&menu, c.addAuto);
        EXPECT_EQ(ItemsOf(menu), c.items);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(CutLinesMenu, TheStateIsEmptiedAndCopiedWholeAndOntoItselfChangesNothing)
{
    const selectiontest::SeriesPtr first = ImportPydicomFile("CT_small.dcm");
    const selectiontest::SeriesPtr second = ImportPydicomFile("MR_small.dcm");
    ASSERT_TRUE(first && second);
    ContextView source;
    source.SetAutoCutLines(true);
    source.AddCutLineSource(first);
    source.AddCutLineSource(second);
    source.HoldCutLineSeries(first);
    ContextView target;
    target.AddCutLineSource(second);
    target.HoldCutLineSeries(second);

    // A segments' view of another folder has no cut-line state to give.
    const workspacetest::PlainView foreign;
    target.CopyCutLineState(foreign);
    ASSERT_EQ(target.GetCutLineSourceCount(), 1u);
    EXPECT_FALSE(target.GetAutoCutLines());
    EXPECT_EQ(target.GetHeldCutLineSeries(), second);

    target.CopyCutLineState(source);
    ASSERT_EQ(target.GetCutLineSourceCount(), 2u);
    EXPECT_EQ(target.GetCutLineSource(0), first);
    EXPECT_EQ(target.GetCutLineSource(1), second);
    EXPECT_TRUE(target.GetAutoCutLines());
    EXPECT_EQ(target.GetHeldCutLineSeries(), first);
    // The copy holds references of its own: the source's later changes stay its own.
    source.ClearCutLineSources();
    EXPECT_EQ(source.GetCutLineSourceCount(), 0u);
    EXPECT_EQ(source.GetHeldCutLineSeries(), nullptr);
    EXPECT_EQ(target.GetCutLineSourceCount(), 2u);
    EXPECT_EQ(target.GetHeldCutLineSeries(), first);

    target.CopyCutLineState(target);
    EXPECT_EQ(target.GetCutLineSourceCount(), 2u);
    EXPECT_TRUE(target.GetAutoCutLines());
    EXPECT_EQ(target.GetHeldCutLineSeries(), first);

    // Emptied, the view holds no series and lists its series but checks none.
    target.ClearCutLineSources();
    EXPECT_EQ(target.GetHeldCutLineSeries(), nullptr);
    target.source = first;
    FillStale();
    target.UpdateCutLinesMenu(&menu, false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].chosen.empty());
}

}
}

namespace {

// A segment hands one view's cut-line state to its other views as the segments' views they are:
// the plane the bitmap views draw goes with the sources and the flag.
TEST(CutLineStateOfSegment, TheSegmentsViewCopiesThePlaneWithTheSources)
{
    CImageView source;
    CImageView target;
    source.SetAutoCutLines(true);
    source.SetCutLinePlane(zolib::Plane(0.0, 0.0, 1.0, -12.5));
    ASSERT_EQ(target.GetCutLinePlane().D(), views::FarPlane().D());

    ISegmentView& asSegmentView = target;
    asSegmentView.CopyCutLineState(source);

    EXPECT_TRUE(target.GetAutoCutLines());
    EXPECT_EQ(target.GetCutLinePlane().C(), 1.0);
    EXPECT_EQ(target.GetCutLinePlane().D(), -12.5);
}

}
