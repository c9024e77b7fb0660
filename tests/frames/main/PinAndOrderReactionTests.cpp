// The main frame's notifications 4 and 109: a view leaving pin state 2 closes, per working area,
// the embedded area over the first pane of a linked pair, and a study's new image order reaches
// the palettes, the segments that show the study and the active view's working area; both
// reached through the frame's notification map.
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pin_order_reaction_tests {

using viewfakes::As;
using viewfakes::View;

// Runs the frame's map entry for the code as the notification manager does; -1 without one.
INT_PTR Deliver(CMainFrame& frame, std::uint32_t code, UINT_PTR first, UINT_PTR second)
{
    for (const NotificationMap* map = &frame.GetNotificationMap(); map != nullptr; map = map->base) {
        for (const NotificationMapEntry* entry = map->entries; entry != nullptr && entry->handler != nullptr; ++entry) {
            if (entry->code == code)
                return entry->handler(frame, first, second);
        }
    }
    return -1;
}

// An owner of embedded areas that only carries its name and whether one is shown over it.
class Owner final : public CEmbeddedWorkingAreaGenericOwner {
public:
    explicit Owner(std::string ownerName) : name(std::move(ownerName)) {}
    CWnd* GetHostWindow() override { return nullptr; }
    CFrameWnd* GetFrame() override { return nullptr; }
    void OnEmbeddedWorkingAreaClosed() override {}
    IFrameWorkingArea* GetMainWorkingArea() override { return nullptr; }
    std::string name;
};

struct Record {
    std::map<const CEmbeddedWorkingAreaGenericOwner*, std::string> ownerNames;
    std::vector<std::string> closed; // "<owner> destroyed" or "<owner> kept"
    std::map<const viewfakes::Segment*, View*> firstViews;
    std::set<const View*> sections;
    viewfakes::FakeWorkingArea* inner = nullptr; // the working area inside the frame's embedded area
    // The owner whose embedded area holds `inner`: closing it for good destroys that area.
    CEmbeddedWorkingAreaGenericOwner* innerOwner = nullptr;
    std::set<const viewfakes::FakeWorkingArea*> destroyed;
    std::vector<std::string> resorts; // "<uid> <mode>" of each segment re-sort
};

Record& TheRecord()
{
    static Record record;
    return record;
}

// A working area that records being walked after it was destroyed.
class DestroyableArea final : public viewfakes::FakeWorkingArea {
public:
    void GetPanes(std::vector<IFramePane*>& out) const override
    {
        if (TheRecord().destroyed.contains(this))
            TheRecord().closed.push_back("walked a destroyed area");
        FakeWorkingArea::GetPanes(out);
    }
};

class Areas final : public viewfakes::FakeWorkingAreas {
public:
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy) override
    {
        TheRecord().closed.push_back(TheRecord().ownerNames[&owner] + (destroy ? " destroyed" : " kept"));
        if (destroy && &owner == TheRecord().innerOwner) {
            TheRecord().destroyed.insert(TheRecord().inner);
            owner.SetEmbeddedWorkingArea(nullptr);
        }
    }
    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd&) override { return TheRecord().inner; }
};

class Segments final : public framefakes::FakeScreenSegments {
public:
    Segments() : FakeScreenSegments(&viewfakes::TheWorld().segmentManager) {}
    IFrameView* GetFirstView(IFrameSegment& segment) override
    {
        const auto found = TheRecord().firstViews.find(static_cast<viewfakes::Segment*>(&segment));
        return found != TheRecord().firstViews.end() ? As<IFrameView>(found->second) : nullptr;
    }
    void ResortStudySegments(IFrameSegmentManager&, const std::string& uid, int mode) override
    {
        TheRecord().resorts.push_back(uid + " " + std::to_string(mode));
    }
};

class Sections final : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        return TheRecord().sections.contains(As<View>(&view)) ? As<CSectionView>(&view) : nullptr;
    }
};

// A frame without a window whose own working area holds four panes and whose embedded area's
// inner working area two; each pane's cell 0 holds one view in a segment of its own.
class PinReaction : public ::testing::Test {
public:
    PinReaction()
    {
        SetWorkingAreaServices(std::make_unique<Areas>());
        SetScreenSegmentServices(std::make_unique<Segments>());
        SetSectionViewServices(std::make_unique<Sections>());
        Arrange();
        frame.emplace();
        // The frame's own embedded area is shown, so its inner area counts among its areas.
        frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&embeddedToken));
    }
    ~PinReaction() override
    {
        frame->SetEmbeddedWorkingArea(nullptr);
        frame.reset();
        SetSectionViewServices(nullptr);
    }

    // Every pane, view, segment and owner as the cases start from.
    void Arrange()
    {
        TheRecord() = Record{};
        const char* names[] = {"plain", "cpr", "pair", "second pair", "inner pair", "inner second pair"};
        for (int i = 0; i < 6; ++i) {
            views[i].name = names[i];
            views[i].pane = &panes[i];
            views[i].segment = &segments[i];
            panes[i].views = viewfakes::Cells({&views[i]});
            segments[i].linkedPair = i != 0;
            views[i].kind = 0;
            panes[i].layouts = 0;
        }
        views[1].kind = 0x803;
        area.panes = {&panes[0], &panes[1], &panes[2], &panes[3]};
        innerArea.panes = {&panes[4], &panes[5]};
        TheRecord().inner = &innerArea;
        viewfakes::TheWorld().areas = {&area};
        TheRecord().ownerNames = {{&mainOwner, "main"}, {&extraOwner, "extra"}};
        for (int i = 0; i < 4; ++i)
            panes[i].owner = &mainOwner;
        panes[4].owner = &extraOwner;
        panes[5].owner = &extraOwner;
        mainOwner.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&embeddedToken));
        extraOwner.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&embeddedToken));
    }

    viewfakes::FakeServices fakes;
    View views[6];
    viewfakes::FakePane panes[6];
    viewfakes::Segment segments[6];
    // The panes that laid their working area out, in pane order.
    std::vector<const viewfakes::FakePane*> Updated() const
    {
        std::vector<const viewfakes::FakePane*> updated;
        for (const viewfakes::FakePane& pane : panes) {
            for (int i = 0; i < pane.layouts; ++i)
                updated.push_back(&pane);
        }
        return updated;
    }

    DestroyableArea area;
    DestroyableArea innerArea;
    int embeddedToken = 0;
    Owner mainOwner{"main"};
    Owner extraOwner{"extra"};
    std::optional<CMainFrame> frame;
};

TEST_F(PinReaction, LeavingPinStateTwoClosesTheEmbeddedAreaOfEachWorkingAreasFirstPair)
{
    struct Case {
        const char* name;
        UINT_PTR before;
        UINT_PTR requested;
        std::function<void(PinReaction&)> arrange;
        std::vector<std::string> closed;
    };
    const Case cases[] = {
        {"2 to 0 closes once per working area, for its first linked pair",
         2,
         0,
         nullptr,
         {"main destroyed", "extra destroyed"}},
        {"1 to 0 closes nothing", 1, 0, nullptr, {}},
        {"pinning closes nothing", 0, 2, nullptr, {}},
        {"2 to 1 closes nothing", 2, 1, nullptr, {}},
        {"a pair that starts with a section view is passed over",
         2,
         0,
         [](PinReaction& t) {
             TheRecord().firstViews[&t.segments[4]] = &t.views[4];
             TheRecord().sections.insert(&t.views[4]);
         },
         {"main destroyed", "extra destroyed"}},
        {"a transversal curved-reformation view is passed over, and no pair is left in the inner area",
         2,
         0,
         [](PinReaction& t) {
             t.views[4].kind = 0x1003;
             t.segments[5].linkedPair = false;
         },
         {"main destroyed"}},
        {"an owner without a shown embedded area ends the area's walk",
         2,
         0,
         [](PinReaction& t) {
             t.extraOwner.SetEmbeddedWorkingArea(nullptr);
             t.panes[5].owner = &t.mainOwner;
         },
         {"main destroyed"}},
        {"an empty first cell is passed over",
         2,
         0,
         [](PinReaction& t) {
             t.panes[2].views.clear();
             t.panes[4].views.clear();
         },
         {"main destroyed", "extra destroyed"}},
        {"closing the frame's own embedded area for good leaves its inner area unwalked",
         2,
         0,
         [](PinReaction& t) {
             CEmbeddedWorkingAreaGenericOwner* self = &*t.frame;
             for (viewfakes::FakePane& pane : t.panes)
                 pane.owner = self;
             TheRecord().ownerNames[self] = "frame";
             TheRecord().innerOwner = self;
         },
         {"frame destroyed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange();
        frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&embeddedToken));
        if (c.arrange)
            c.arrange(*this);
        EXPECT_EQ(Deliver(*frame, 4, c.before, c.requested), 1);
        EXPECT_EQ(TheRecord().closed, c.closed);
    }
}

TEST_F(PinReaction, ANewImageOrderResortsTheStudysSegmentsAndLaysOutTheActiveViewsArea)
{
    dimensiontest::StudySeries study;
    study.study->studyInstanceUid = "1.2.826.0.1.3680043.10.543.165.30";
    const utility::intrusive_ptr<odm::SeriesBase_C> series = study.AddSeries();
    viewfakes::Show(views[2], series);
    panes[2].selected = 0;
    const std::string uid = study.study->studyInstanceUid;
    const std::string other = "1.2.826.0.1.3680043.10.543.165.31";

    // No segment manager yet: nothing to re-sort, but the view's area follows.
    EXPECT_EQ(Deliver(*frame, 109, reinterpret_cast<UINT_PTR>(&uid), 3), 1);
    EXPECT_TRUE(TheRecord().resorts.empty());
    EXPECT_EQ(Updated(), std::vector<const viewfakes::FakePane*>{&panes[2]});

    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    panes[2].layouts = 0;
    EXPECT_EQ(Deliver(*frame, 109, reinterpret_cast<UINT_PTR>(&other), 5), 1);
    EXPECT_EQ(TheRecord().resorts, std::vector<std::string>{other + " 5"});
    EXPECT_TRUE(Updated().empty()) << "the active view shows another study";
    EXPECT_EQ(Deliver(*frame, 109, 0, 1), 1) << "without a UID every answer is still 1";
}

// The palettes are those of the frame's thumbnails bars, so this frame is made with its window.
class PaletteOrderReaction : public framestest::MainFrameTest {};

class SortingPalettes final : public ThumbnailPaletteStandIn {
public:
    explicit SortingPalettes(std::vector<std::tuple<CThumbnailPaletteWnd*, std::string, int>>& calls) : m_calls(calls)
    {
    }
    void SetImagesSortMode(CThumbnailPaletteWnd& palette, const std::string& uid, int mode) override
    {
        m_calls.emplace_back(&palette, uid, mode);
    }

private:
    std::vector<std::tuple<CThumbnailPaletteWnd*, std::string, int>>& m_calls;
};

TEST_F(PaletteOrderReaction, EveryPaletteSortsTheStudysBlockAgain)
{
    std::vector<std::tuple<CThumbnailPaletteWnd*, std::string, int>> calls;
    SetThumbnailPaletteServices(std::make_unique<SortingPalettes>(calls));
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    CImageThumbnailsBar* further = frame->CreateThumbnailsBar(true, false);
    ASSERT_NE(further, nullptr);
    CThumbnailPaletteWnd* first = GetBarsPaneServices().GetPaletteOf(*frame->GetMainThumbnailsBar());
    CThumbnailPaletteWnd* second = GetBarsPaneServices().GetPaletteOf(*further);
    CNotificationManager& manager = NotificationManagerHolder::Get();
    ASSERT_TRUE(manager.Register(*frame));
    const std::string uid = "1.2.826.0.1.3680043.10.543.165.40";
    manager.Send(109, reinterpret_cast<UINT_PTR>(&uid), 2);
    manager.Unregister(*frame);
    SetThumbnailPaletteServices(nullptr);
    const std::vector<std::tuple<CThumbnailPaletteWnd*, std::string, int>> expected{{first, uid, 2}, {second, uid, 2}};
    EXPECT_EQ(calls, expected);
}

}
