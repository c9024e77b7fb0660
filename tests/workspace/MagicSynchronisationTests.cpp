// The segment manager's magic synchronisation over stand-in segments with panes in a working
// area, the frames' commands through the screen-segment services, and the process's notification
// manager with a recording receiver.
#include "app/notify/NotificationCode.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace magicsynctest {

using workspacetest::AreaPane;
using workspacetest::CountingArea;
using workspacetest::StandInSectionSide;
using workspacetest::StandInView;
using workspacetest::TestSegment;

using SegmentsChangedRecorder = framestest::NotificationRecorder<NotificationCode::SegmentDisplayModeChanged>;

constexpr std::int32_t kAutomaticMode = 1;
constexpr std::int32_t kManualMode = 2;

// A segment of a chosen kind that may refuse links and records its view-map rebuilds.
class MagicSegment : public TestSegment {
public:
    std::int32_t GetSegmentType() const override { return kind; }
    bool RefusesSynchronisation(std::int32_t) const override { return refuses; }
    void RebuildViewMap(bool restorePosition) override
    {
        viewMapRebuilds.push_back(restorePosition);
        TestSegment::RebuildViewMap(restorePosition);
    }

    std::int32_t kind = 0;
    bool refuses = false;
    std::vector<bool> viewMapRebuilds;
};

// A pane in a working area that records the grids it is given.
class GridPane : public AreaPane {
public:
    bool SetGrid(std::int32_t columns, std::int32_t rows) override
    {
        grids.emplace_back(columns, rows);
        return true;
    }
    std::int32_t GetColumns() const override { return columns; }
    std::int32_t GetRows() const override { return rows; }

    std::vector<std::pair<std::int32_t, std::int32_t>> grids;
    std::int32_t columns = 1;
    std::int32_t rows = 1;
};

// A working area of a chosen kind that lists the panes it was given.
class ListingArea : public CountingArea {
public:
    void GetPanes(std::vector<ISegmentPane*>& panes) const override
    {
        panes.insert(panes.end(), list.begin(), list.end());
    }
    std::int32_t GetKind() const override { return kind; }
    std::vector<ISegmentPane*> list;
    std::int32_t kind = 0;
};

// The transversal section view of a curved reformation.
class TransversalView : public StandInView, public StandInSectionSide {
public:
    std::int32_t GetSectionOrientation() const override { return 3; }
};

struct SegmentSetup {
    std::string name;
    int panes = 2;
    bool allowsGrid = true;
    std::int32_t linkFlags = 0;
    bool refuses = false;
    bool active = false;
    std::int32_t kind = 0;
};

// Segments with panes in one working area, listed by a manager in the order given (segments
// added later join like any new segment).
class MagicScene {
public:
    explicit MagicScene(const std::vector<SegmentSetup>& setups)
    {
        for (const SegmentSetup& setup : setups)
            Add(setup);
    }

    MagicSegment& Add(const SegmentSetup& setup)
    {
        auto ownedSegment = std::make_unique<MagicSegment>();
        auto* segment = ownedSegment.get();
        segment->kind = setup.kind;
        segment->refuses = setup.refuses;
        segment->SetLinkFlags(setup.linkFlags);
        for (int i = 0; i < setup.panes; ++i) {
            GridPane& pane = m_panes.emplace_back();
            pane.area = &area;
            pane.allowsGrid = setup.allowsGrid;
            segment->AddPane(pane);
            area.list.push_back(&pane);
        }
        if (setup.active) {
            StandInView& view = m_views.emplace_back();
            view.selected = true;
            view.segment = segment;
            if (setup.panes > 0) {
                auto& first = static_cast<GridPane&>(*segment->GetPanes().front());
                view.pane = &first;
                first.views.push_back(&view);
            }
            segment->Place(view, {0, 0});
            segment->SetGrid({1, 1});
        }
        m_segments[setup.name] = segment;
        manager.AddSegment(std::move(ownedSegment));
        return *segment;
    }

    MagicSegment& operator[](const std::string& name) const { return *m_segments.at(name); }

    std::string NameOf(const CSegment* segment) const
    {
        if (segment == nullptr)
            return "";
        for (const auto& [name, each] : m_segments)
            if (each == segment)
                return name;
        return "?";
    }

    std::vector<std::string> Names(const std::vector<CSegment*>& segments) const
    {
        std::vector<std::string> names;
        for (const CSegment* segment : segments)
            names.push_back(NameOf(segment));
        return names;
    }

    // The secondaries of the segment's group in link order with their link types.
    std::vector<std::string> LinksOf(const std::string& name) const
    {
        std::vector<std::string> links;
        if (const CSegmentSyncGroup* group = (*this)[name].GetSyncGroup())
            for (const SyncLink& link : group->GetLinks())
                links.push_back(NameOf(link.secondary) + ":" + std::to_string(link.syncType));
        return links;
    }

    // The names of the segments that lead a group, in list order.
    std::vector<std::string> Primaries() const
    {
        std::vector<std::string> names;
        for (const CSegment* segment : manager.GetSegments())
            if (segment->GetSyncGroup() != nullptr)
                names.push_back(NameOf(segment));
        return names;
    }

    // Declared first so that they outlive the segments that point at them.
    ListingArea area;
    std::deque<GridPane> m_panes;
    std::deque<StandInView> m_views;
    std::map<std::string, MagicSegment*> m_segments;
    CSegmentManager manager;
};

// What the frame's handler of a magic command does: the active mode's command stops it, the
// other starts it with relink.
void MagicCommand(CSegmentManager& manager, std::int32_t mode)
{
    if (manager.GetSynchronisationMode() == static_cast<std::uint32_t>(mode))
        manager.StopSynchronisation();
    else
        manager.StartMagicSynchronisation(mode, true);
}

// ------------------------------------------------------------------ searches of the manager

TEST(MagicSynchronisationSearches, ThePartnerIsTheActiveOrFirstFreeSegmentThatCanTakeALink)
{
    struct PartnerCase {
        const char* title;
        std::vector<SegmentSetup> segments;
        // Recorded links: primary, secondary.
        std::vector<std::pair<std::string, std::string>> links;
        int paneCount;
        std::string expected;
    };
    const std::vector<PartnerCase> cases{
        {"the active segment comes first", {{"A"}, {"B", 2, true, 0, false, true}}, {}, 2, "B"},
        {"without an active segment the first listed", {{"A"}, {"B"}}, {}, 2, "A"},
        {"the pane count must match", {{"A", 1}, {"B", 2, true, 0, false, true}}, {}, 1, "A"},
        {"a synchronised active segment is passed over",
         {{"A"}, {"B"}, {"C", 2, true, 0, false, true}, {"D"}},
         {{"B", "C"}},
         2,
         "A"},
        {"primaries and secondaries are never partners",
         {{"A"}, {"B"}, {"C"}, {"D"}},
         {{"A", "B"}, {"A", "C"}},
         2,
         "D"},
        {"every segment synchronised", {{"A"}, {"B"}}, {{"A", "B"}}, 2, ""},
        {"an active segment that refuses the type", {{"A"}, {"B", 2, true, 0, true, true}}, {}, 2, "A"},
        {"a pane that must stand alone", {{"A", 2, false}, {"B"}}, {}, 2, "B"},
        {"a waveform pair", {{"A", 2, true, 0b011}, {"B", 2, true, 0b011, false, true}}, {}, 2, ""},
    };
    for (const PartnerCase& c : cases) {
        SCOPED_TRACE(c.title);
        MagicScene scene(c.segments);
        for (const auto& [primary, secondary] : c.links)
            scene[secondary].Follow(scene[primary], true);
        EXPECT_EQ(scene.NameOf(scene.manager.FindSyncPartner(c.paneCount, SyncLink::kAutomatic)), c.expected);
    }
}

TEST(MagicSynchronisationSearches, AnActivePinnedOrCurvedSegmentStandsForTheSegmentOfItsView)
{
    {
        SCOPED_TRACE("a plain pinned segment: the segment of its view's pane");
        MagicScene scene({{"A"}, {"B"}});
        MagicSegment& pinned = scene.Add({"Pin", 0, true, 0, false, false, CSegmentManager::kPinnedSegment});
        StandInView view;
        view.selected = true;
        view.pane = scene["B"].GetPanes().front();
        pinned.Place(view, {0, 0});
        pinned.SetGrid({1, 1});
        EXPECT_EQ(scene.NameOf(scene.manager.FindSyncPartner(2, SyncLink::kAutomatic)), "B");
        pinned.RemoveViewFromGrid(&view);
    }
    {
        SCOPED_TRACE("a curved pair: the segment of the area's transversal section view");
        MagicScene scene({{"A"}, {"Cpr", 1, true, 0b111, false, true}, {"X"}});
        TransversalView transversal;
        transversal.segment = &scene["X"];
        auto* pane = dynamic_cast<GridPane*>(scene["X"].GetPanes().back());
        ASSERT_NE(pane, nullptr);
        pane->views.push_back(&transversal);
        EXPECT_EQ(scene.NameOf(scene.manager.FindSyncPartner(2, SyncLink::kAutomatic)), "X");
        pane->views.clear();
    }
}

TEST(MagicSynchronisationSearches, PrimariesByPaneCountAndTheAutomaticLinksAreTakenInListOrder)
{
    MagicScene scene({{"A"}, {"B"}, {"C"}, {"D", 1}, {"E", 1}, {"F"}, {"G"}});
    scene["A"].LeadSyncGroup().RecordLink(scene["B"], SyncLink::kAutomatic, true);
    scene["A"].LeadSyncGroup().RecordLink(scene["C"], SyncLink::kManual, true);
    scene["D"].LeadSyncGroup().RecordLink(scene["E"], SyncLink::kAutomatic, false);
    scene["F"].LeadSyncGroup().RecordLink(scene["G"], SyncLink::kManual, true);

    std::map<std::int32_t, CSegment*> primaries{{7, nullptr}};
    scene.manager.MapPrimariesByPaneCount(primaries);
    EXPECT_EQ(primaries, (std::map<std::int32_t, CSegment*>{{1, &scene["D"]}, {2, &scene["A"]}}));

    std::vector<CSegmentManager::AutomaticSynchronisation> list(1);
    scene.manager.GetAutomaticSynchronisations(list);
    std::vector<std::string> described;
    for (const CSegmentManager::AutomaticSynchronisation& record : list) {
        std::string line = scene.NameOf(record.primary) + ":";
        for (const std::string& name : scene.Names(record.secondaries))
            line += " " + name;
        described.push_back(line);
    }
    EXPECT_EQ(described, (std::vector<std::string>{"A: B", "D: E", "F:"}));
}

// ------------------------------------------------------------------ the magic commands

TEST(MagicSynchronisationCommands, TheAutomaticCommandTwiceLeavesNoModeAndNoGroup)
{
    MagicScene scene({{"A"}, {"B"}, {"C"}});
    SegmentsChangedRecorder changes;

    MagicCommand(scene.manager, kAutomaticMode);
    EXPECT_EQ(scene.manager.GetSynchronisationMode(), 1u);
    EXPECT_EQ(scene.LinksOf("A"), (std::vector<std::string>{"B:1", "C:1"}));
    EXPECT_EQ(changes.received.size(), 1u);

    MagicCommand(scene.manager, kAutomaticMode);
    EXPECT_EQ(scene.manager.GetSynchronisationMode(), 0u);
    EXPECT_TRUE(scene.Primaries().empty());
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(scene[name].GetPrimarySegment(), nullptr) << name;
}

TEST(MagicSynchronisationCommands, TheManualCommandAfterTheAutomaticLeavesOnlyManualLinks)
{
    MagicScene scene({{"A"}, {"B"}, {"C"}});
    SegmentsChangedRecorder changes;

    MagicCommand(scene.manager, kAutomaticMode);
    MagicCommand(scene.manager, kManualMode);
    EXPECT_EQ(scene.manager.GetSynchronisationMode(), 2u);
    EXPECT_EQ(scene.Primaries(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(scene.LinksOf("A"), (std::vector<std::string>{"B:2", "C:2"}));
    EXPECT_EQ(changes.received.size(), 2u);
}

TEST(MagicSynchronisationCommands, EachPaneCountGetsOnePrimaryAndALonelySegmentStaysAlone)
{
    struct PairingCase {
        const char* title;
        std::vector<SegmentSetup> segments;
        std::string primary;
        std::vector<std::string> links;
    };
    const std::vector<PairingCase> cases{
        {"the first eligible segment leads", {{"A"}, {"B"}, {"C"}, {"D", 1}}, "A", {"B:1", "C:1"}},
        {"the active segment leads", {{"A"}, {"B"}, {"C", 2, true, 0, false, true}, {"D", 1}}, "C", {"A:1", "B:1"}},
        {"a segment with a pane that must stand alone is left out",
         {{"A"}, {"B", 2, false}, {"C"}, {"D", 1}},
         "A",
         {"C:1"}},
    };
    for (const PairingCase& c : cases) {
        SCOPED_TRACE(c.title);
        MagicScene scene(c.segments);
        scene.manager.StartMagicSynchronisation(kAutomaticMode, true);
        EXPECT_EQ(scene.Primaries(), (std::vector<std::string>{c.primary}));
        EXPECT_EQ(scene.LinksOf(c.primary), c.links);
        EXPECT_EQ(scene["D"].GetSyncGroup(), nullptr);
        EXPECT_EQ(scene["D"].GetPrimarySegment(), nullptr);
    }
}

TEST(MagicSynchronisationCommands, ALaterPrimaryOfTheSamePaneCountLosesItsGroup)
{
    MagicScene scene({{"A"}, {"B"}, {"C"}, {"D"}});
    scene["B"].Follow(scene["A"], true);
    scene["D"].Follow(scene["C"], true);

    scene.manager.StartMagicSynchronisation(kAutomaticMode, true);
    EXPECT_EQ(scene.Primaries(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(scene.LinksOf("A"), (std::vector<std::string>{"B:1", "C:1", "D:1"}));
}

TEST(MagicSynchronisationCommands, WithoutRelinkOrASecondSegmentOnlyTheModeIsSet)
{
    SegmentsChangedRecorder changes;
    MagicScene lonely({{"A"}});
    lonely.manager.StartMagicSynchronisation(kManualMode, true);
    EXPECT_EQ(lonely.manager.GetSynchronisationMode(), 2u);

    MagicScene pair({{"A"}, {"B"}});
    pair.manager.StartMagicSynchronisation(kAutomaticMode, false);
    EXPECT_EQ(pair.manager.GetSynchronisationMode(), 1u);
    EXPECT_TRUE(pair.Primaries().empty());
    EXPECT_TRUE(changes.received.empty());

    // A mode that is neither of the two changes nothing.
    pair.manager.StartMagicSynchronisation(3, true);
    EXPECT_EQ(pair.manager.GetSynchronisationMode(), 1u);
    EXPECT_TRUE(pair.Primaries().empty());
}

TEST(MagicSynchronisationCommands, StoppingWithoutAModeLeavesInteractiveLinks)
{
    MagicScene scene({{"A"}, {"B"}});
    scene["B"].Follow(scene["A"], true);
    scene.manager.StopSynchronisation();
    EXPECT_EQ(scene["B"].GetPrimarySegment(), &scene["A"]);
}

// ------------------------------------------------------------------ joining a running synchronisation

TEST(MagicSynchronisationJoining, ANewSegmentWithAPrimarysPaneCountBecomesItsSecondaryAtOnce)
{
    MagicScene scene({{"A"}, {"B"}});
    scene.manager.StartMagicSynchronisation(kManualMode, true);
    ASSERT_EQ(scene.LinksOf("A"), (std::vector<std::string>{"B:2"}));

    MagicSegment& joining = scene.Add({"E"});
    EXPECT_EQ(joining.GetPrimarySegment(), &scene["A"]);
    EXPECT_EQ(scene.LinksOf("A"), (std::vector<std::string>{"B:2", "E:2"}));

    // A plain pinned segment and a waveform pair never join.
    MagicSegment& pinned = scene.Add({"Pin", 2, true, 0, false, false, CSegmentManager::kPinnedSegment});
    MagicSegment& waveform = scene.Add({"Wave", 2, true, 0b011});
    EXPECT_EQ(pinned.GetPrimarySegment(), nullptr);
    EXPECT_EQ(waveform.GetPrimarySegment(), nullptr);
    EXPECT_EQ(scene.LinksOf("A"), (std::vector<std::string>{"B:2", "E:2"}));
}

TEST(MagicSynchronisationJoining, InsideAnEmbeddedAreaOnlyAPairMemberJoinsAndWithoutAModeNothing)
{
    MagicScene embedded({{"A"}, {"B"}});
    embedded.area.kind = 2;
    embedded.manager.StartMagicSynchronisation(kAutomaticMode, true);
    MagicSegment& inner = embedded.Add({"Inner"});
    MagicSegment& member = embedded.Add({"Member", 2, true, 0b001});
    EXPECT_EQ(inner.GetPrimarySegment(), nullptr);
    EXPECT_EQ(member.GetPrimarySegment(), &embedded["A"]);

    MagicScene off({{"A"}, {"B"}});
    off["B"].Follow(off["A"], true);
    MagicSegment& later = off.Add({"C"});
    EXPECT_EQ(later.GetPrimarySegment(), nullptr);
}

// ------------------------------------------------------------------ the synchronised-views options

TEST(MagicSynchronisationOptions, EveryPrimaryReappliesTheSynchronisedViewsMode)
{
    MagicScene scene({{"A", 2, true, 0, false, true}, {"B"}, {"C"}, {"D", 2, true, 0, false, true}});
    scene["B"].Follow(scene["A"], true);
    scene["C"].Follow(scene["A"], false);
    auto& primaryPane = static_cast<GridPane&>(*scene["A"].GetPanes().back());
    primaryPane.columns = 3;
    primaryPane.rows = 2;
    StandInView& primaryView = scene.m_views.front();
    StandInView& loneView = scene.m_views.back();

    // All views, options read again without copying grids: the synced secondary rebuilds and
    // follows; only a primary's views are redrawn.
    scene.manager.ApplySyncViewsMode(true, false);
    EXPECT_GE(primaryView.invalidations, 1);
    EXPECT_EQ(loneView.invalidations, 0);
    EXPECT_EQ(scene["B"].viewMapRebuilds, std::vector<bool>{false});
    EXPECT_TRUE(scene["C"].viewMapRebuilds.empty());

    // Copying the grids reaches every secondary, synced or not, and redraws nothing without the
    // redraw flag.
    const int invalidations = primaryView.invalidations;
    scene.manager.ApplySyncViewsMode(false, true);
    for (const char* name : {"B", "C"}) {
        const auto& pane = static_cast<const GridPane&>(*scene[name].GetPanes().back());
        EXPECT_EQ(pane.grids, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 2}})) << name;
    }
    EXPECT_EQ(primaryView.invalidations, invalidations);
}

}
