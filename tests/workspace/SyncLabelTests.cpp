// The pane labels of the synchronisation link and release modes, over stand-in segments and
// panes listed by a real segment manager, with links recorded as they stand (no matching).
#include "objectmodel/SeriesBase_C.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/PaneMappingServices.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace synclabeltest {

using workspacetest::PaneMappingServices;
using workspacetest::StandInPane;
using workspacetest::TestSegment;

// The label colours of the default settings (0x00BBGGRR).
constexpr std::uint32_t kBase = 0xC0FFC0;
// For panes that a click would link. With blue in the high byte, 0x80FF80 has full green and half
// blue and red, a light green.
constexpr std::uint32_t kLink = 0x80FF80;
// For panes that would be released, that cannot be linked, or whose primary would lose its last
// secondary. Red is the lowest byte, so this is a light red.
constexpr std::uint32_t kRemove = 0x8080FF;

// The defaults describe an ordinary listed segment with a grid, so most cases give only the name
// and the number of panes.
struct SegmentSetup {
    std::string name;
    int panes = 1;
    // False stands for a segment holding an analysis graph, which the create mode refuses with a
    // message of its own.
    bool allowsGrid = true;
    bool listed = true;
};

// The secondaries are linked in the order given here, and the numbers in labels such as Sec.1 and
// Sec.2 follow that order.
struct LinkSetup {
    std::string primary;
    std::vector<std::string> secondaries;
};

struct ExpectedLabel {
    std::string segment;
    int pane = 0;
    std::uint32_t colour = 0;
    std::wstring text;
};

// A pane of a named segment; an empty name is no pane.
struct PaneRef {
    // Used in both directions: the cases name a pane with it, and the scene turns a pane's address
    // back into it to describe a label.
    std::string segment;
    int pane = 0;
};

struct LabelCase {
    std::string title;
    std::vector<SegmentSetup> segments;
    std::vector<LinkSetup> links;
    // Selects which labels are asked for. The delete mode looks only at the cursor; the create
    // mode takes the future primary as well.
    bool deleteMode = false;
    PaneRef primary;
    PaneRef cursor;
    std::vector<ExpectedLabel> expected;
};

// Turns a label into one string, so that a failed comparison prints something readable: segment K,
// pane 1, kLink and Sec. give "K.1 80FF80 'Sec.'". The text is narrowed character by character,
// which is enough for the plain ASCII texts used here.
std::string Describe(const std::string& segment, int pane, std::uint32_t colour, const std::wstring& text)
{
    // A 32-bit value needs at most eight hex digits and the terminator, so 16 characters cannot
    // overflow.
    char colourText[16];
    std::snprintf(colourText, sizeof colourText, "%06X", colour);
    return segment + "." + std::to_string(pane) + " " + colourText + " '" + std::string(text.begin(), text.end()) + "'";
}

// The manager lists the listed segments; the others live beside it, unknown to it.
class Scene {
public:
    explicit Scene(const LabelCase& c)
    {
        for (const SegmentSetup& setup : c.segments) {
            auto segment = std::make_unique<TestSegment>();
            for (int i = 0; i < setup.panes; ++i) {
                // A deque keeps its elements in place while more are added at the end. In a
                // vector, growth would move the panes and break the pointers held by the segments
                // and by the name map.
                StandInPane& pane = m_panes.emplace_back();
                pane.allowsGrid = setup.allowsGrid;
                segment->AddPane(pane);
                m_paneNames[&pane] = {setup.name, i};
            }
            // The plain pointer is noted before the segment is moved to its owner, the manager or
            // the unlisted store. Later lookups by name work for both.
            m_segments[setup.name] = segment.get();
            if (setup.listed)
                m_manager.AddSegment(std::move(segment));
            else
                m_unlisted.push_back(std::move(segment));
        }
        // Links are made only when all segments exist, so a link may name them in any order. A
        // misspelt name throws from at() and does not quietly build a different scene.
        for (const LinkSetup& link : c.links)
            for (const std::string& secondary : link.secondaries)
                m_segments.at(secondary)->Follow(*m_segments.at(link.primary), true);
    }

    CSegmentManager& Manager() { return m_manager; }

    ISegmentPane* Pane(const PaneRef& ref) const
    {
        // An empty name gives null, which is how a case asks for labels without a future primary
        // or with the cursor over no pane.
        if (ref.segment.empty())
            return nullptr;
        return m_segments.at(ref.segment)->GetPanes().at(static_cast<std::size_t>(ref.pane));
    }

    std::vector<std::string> Labels(const LabelCase& c) const
    {
        const std::vector<SyncPaneLabel> labels = c.deleteMode
                                                      ? m_manager.GetDeleteSyncLabels(Pane(c.cursor))
                                                      : m_manager.GetCreateSyncLabels(Pane(c.primary), Pane(c.cursor));
        std::vector<std::string> described;
        for (const SyncPaneLabel& label : labels) {
            // A label for a pane outside the scene is described with a question mark, so it fails
            // the comparison in a readable way.
            const auto name = m_paneNames.find(label.pane);
            described.push_back(name == m_paneNames.end()
                                    ? Describe("?", 0, label.colour, label.text)
                                    : Describe(name->second.segment, name->second.pane, label.colour, label.text));
        }
        return described;
    }

private:
    // Declared first so that they outlive the segments that point at them.
    std::deque<StandInPane> m_panes;
    std::map<const ISegmentPane*, PaneRef> m_paneNames;
    // These pointers own nothing; the segments belong to the manager or to the unlisted store.
    std::map<std::string, TestSegment*> m_segments;
    std::vector<std::unique_ptr<TestSegment>> m_unlisted;
    CSegmentManager m_manager;
};

std::vector<std::string> Described(const std::vector<ExpectedLabel>& labels)
{
    std::vector<std::string> described;
    for (const ExpectedLabel& label : labels)
        described.push_back(Describe(label.segment, label.pane, label.colour, label.text));
    return described;
}

// In create mode the future primary's panes read Pri., the panes to be linked Sec., and the
// secondaries it already has are numbered. In the first case C leads C1 and C2, and the cursor is
// on K, which leads K1. K and K1 would both join, so their four panes read Sec. in the link
// colour, and C1 and C2 follow as Sec.1 and Sec.2 in the base colour.
TEST(SyncLabels, EachPaneGetsTheColourAndTextOfWhatAClickWouldDo)
{
    // In delete mode on a primary everything linked is marked for removal, and the secondaries are
    // numbered only if there are several. On a secondary only that one is marked, and the others
    // keep their numbers: with S removed from [S, T], T still reads Sec.2.
    const std::vector<LabelCase> cases{
        {"the cursor segment is itself a primary: it and its secondaries would be linked",
         {{"C", 2}, {"C1", 2}, {"C2", 2}, {"K", 2}, {"K1", 2}},
         {{"C", {"C1", "C2"}}, {"K", {"K1"}}},
         false,
         {"C", 0},
         {"K", 1},
         {{"C", 0, kBase, L"Pri."},
          {"C", 1, kBase, L"Pri."},
          {"K", 0, kLink, L"Sec."},
          {"K", 1, kLink, L"Sec."},
          {"K1", 0, kLink, L"Sec."},
          {"K1", 1, kLink, L"Sec."},
          {"C1", 0, kBase, L"Sec.1"},
          {"C1", 1, kBase, L"Sec.1"},
          {"C2", 0, kBase, L"Sec.2"},
          {"C2", 1, kBase, L"Sec.2"}}},
        {"different pane counts",
         {{"C", 1}, {"K", 2}},
         {},
         false,
         {"C", 0},
         {"K", 0},
         {{"C", 0, kBase, L"Pri."},
          {"K", 0, kRemove, L"#NA_SYNC_SGM_COUNT_MISMATCH"},
          {"K", 1, kRemove, L"#NA_SYNC_SGM_COUNT_MISMATCH"}}},
        {"the cursor segment holds an analysis graph",
         {{"C", 1}, {"K", 1, false}},
         {},
         false,
         {"C", 0},
         {"K", 0},
         {{"C", 0, kBase, L"Pri."}, {"K", 0, kRemove, L"#NA_SYNC_SGM_QA_GRAPH"}}},
        {"the future primary holds an analysis graph: the cursor is ignored",
         {{"C", 1, false}, {"K", 1}},
         {},
         false,
         {"C", 0},
         {"K", 0},
         {{"C", 0, kRemove, L"#NA_SYNC_SGM_QA_GRAPH"}}},
        {"linking away the only secondary leaves its primary alone",
         {{"C", 1}, {"Q", 1}, {"K", 1}},
         {{"Q", {"K"}}},
         false,
         {"C", 0},
         {"K", 0},
         {{"C", 0, kBase, L"Pri."}, {"Q", 0, kRemove, L" X "}, {"K", 0, kLink, L"Sec."}}},
        {"a primary with two secondaries keeps links when one goes",
         {{"C", 1}, {"Q", 1}, {"K", 1}, {"L", 1}},
         {{"Q", {"K", "L"}}},
         false,
         {"C", 0},
         {"K", 0},
         {{"C", 0, kBase, L"Pri."}, {"K", 0, kLink, L"Sec."}}},
        {"a secondary as the future primary labels its own primary, itself counted",
         {{"P", 1}, {"C", 1}, {"K", 1}},
         {{"P", {"C"}}},
         false,
         {"C", 0},
         {"K", 0},
         {{"P", 0, kBase, L"Pri."}, {"K", 0, kLink, L"Sec."}, {"C", 0, kBase, L"Sec.1"}}},
        {"the cursor over the future primary itself",
         {{"C", 1}, {"C1", 1}},
         {{"C", {"C1"}}},
         false,
         {"C", 0},
         {"C", 0},
         {{"C", 0, kBase, L"Pri."}, {"C1", 0, kBase, L"Sec.1"}}},
        {"the cursor over one of the future primary's secondaries",
         {{"C", 1}, {"C1", 1}, {"C2", 1}},
         {{"C", {"C1", "C2"}}},
         false,
         {"C", 0},
         {"C2", 0},
         {{"C", 0, kBase, L"Pri."}, {"C2", 0, kLink, L"Sec."}, {"C1", 0, kBase, L"Sec.1"}}},
        {"without a future primary the cursor segment reads a message",
         {{"K", 1}},
         {},
         false,
         {},
         {"K", 0},
         {{"K", 0, kRemove, L"#NA_SYNC_SGM_COUNT_MISMATCH"}}},
        {"a pane the manager does not list",
         {{"C", 1}, {"K", 1, true, false}},
         {},
         false,
         {"C", 0},
         {"K", 0},
         {{"C", 0, kBase, L"Pri."}}},
        {"delete on a primary with one secondary",
         {{"P", 1}, {"S", 2}},
         {{"P", {"S"}}},
         true,
         {},
         {"P", 0},
         {{"P", 0, kRemove, L"Pri."}, {"S", 0, kRemove, L"Sec."}, {"S", 1, kRemove, L"Sec."}}},
        {"delete on a primary with two secondaries numbers them",
         {{"P", 1}, {"S", 1}, {"T", 1}},
         {{"P", {"S", "T"}}},
         true,
         {},
         {"P", 0},
         {{"P", 0, kRemove, L"Pri."}, {"S", 0, kRemove, L"Sec.1"}, {"T", 0, kRemove, L"Sec.2"}}},
        {"delete on a secondary S of [S, T]",
         {{"P", 1}, {"S", 1}, {"T", 1}},
         {{"P", {"S", "T"}}},
         true,
         {},
         {"S", 0},
         {{"S", 0, kRemove, L"Sec."}, {"T", 0, kBase, L"Sec.2"}, {"P", 0, kBase, L"Pri."}}},
        {"delete on a segment without synchronisation", {{"P", 1}, {"S", 1}}, {}, true, {}, {"S", 0}, {}},
        {"delete over no pane", {{"P", 1}, {"S", 1}}, {{"P", {"S"}}}, true, {}, {}, {}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.title);
        const Scene scene(c);
        // Whole lists are compared, so the order of the labels counts, and a missing or extra
        // label fails as well.
        EXPECT_EQ(scene.Labels(c), Described(c.expected));
    }
}

std::vector<std::string> DescribeMarkers(const std::vector<PaneMarker>& markers,
                                         const std::map<IFramePane*, std::string>& names)
{
    std::vector<std::string> described;
    // A marker has no colour field of its own; its kind must carry the label's colour unchanged.
    // The frame pane's name already includes the pane number, so 0 is passed for the pane.
    for (const PaneMarker& marker : markers) {
        const auto name = names.find(marker.pane);
        described.push_back(Describe(name != names.end() ? name->second : "?", 0, marker.kind, marker.text));
    }
    return described;
}

TEST(SyncLabels, TheFramesMarkersCarryEachLabelsColourToTheFramesPane)
{
    // Only the segments and their link matter here. The panes are named in the calls below, so the
    // references stay empty.
    const LabelCase setup{
        "a primary with a two-pane secondary", {{"P", 2}, {"S", 2}}, {{"P", {"S"}}}, true, {}, {}, {}};
    Scene scene(setup);
    // The frames' panes are opaque to the segments: only their addresses matter here.
    std::array<std::max_align_t, 4> handles{};
    // Each array element lends its address as one frame pane. The addresses are distinct and
    // suitably aligned, and this test does not read through them.
    const auto framePane = [&handles](std::size_t index) { return reinterpret_cast<IFramePane*>(&handles.at(index)); };
    const std::map<IFramePane*, std::string> names{
        {framePane(0), "P0"}, {framePane(1), "P1"}, {framePane(2), "S0"}, {framePane(3), "lost"}};

    {
        SCOPED_TRACE("without the workspace services there are no markers");
        // This has to run before the services are put in place below, since it checks the answer
        // without them.
        EXPECT_TRUE(scene.Manager().GetDeleteSyncMarkers(framePane(0)).empty());
    }

    auto services = std::make_shared<PaneMappingServices>();
    // The three mapped handles are P0, P1 and S0. The fourth stays unmapped and serves at the end
    // as a frame pane that belongs to no segment.
    services->Map(framePane(0), scene.Pane({"P", 0}));
    services->Map(framePane(1), scene.Pane({"P", 1}));
    // The secondary's second pane has no frame pane: its label is dropped.
    services->Map(framePane(2), scene.Pane({"S", 0}));
    workspacetest::UseWorkspaceNeighbours(services);

    // The cursor is on the only secondary, so S is marked for removal and both panes of P keep the
    // base colour. S has two labels, but only the one with a frame pane arrives.
    EXPECT_EQ(DescribeMarkers(scene.Manager().GetDeleteSyncMarkers(framePane(2)), names),
              (std::vector<std::string>{Describe("S0", 0, kRemove, L"Sec."), Describe("P0", 0, kBase, L"Pri."),
                                        Describe("P1", 0, kBase, L"Pri.")}));
    // Both frame panes belong to P, so the cursor is over the future primary itself. Nothing new
    // would be linked, and the existing link is shown in the base colour.
    EXPECT_EQ(DescribeMarkers(scene.Manager().GetCreateSyncMarkers(framePane(0), framePane(1), 1), names),
              (std::vector<std::string>{Describe("P0", 0, kBase, L"Pri."), Describe("P1", 0, kBase, L"Pri."),
                                        Describe("S0", 0, kBase, L"Sec.1")}));
    // A frame pane the segments do not know gets no labels.
    EXPECT_TRUE(scene.Manager().GetDeleteSyncMarkers(framePane(3)).empty());
    // The services stay installed beyond this scope, so they are taken out again for tests that
    // expect none.
    workspacetest::UseWorkspaceNeighbours(nullptr);
}
}
