// The pane labels of the identify, link, remove and split modes over stand-in segments and panes
// listed by a real segment manager, the identify palette, its colour draw and the letter names.
#include "tests/workspace/PaneMappingServices.h"
#include "tests/workspace/PaneSegmentScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/panes/IdentifyPalette.h"
#include "workspace/segments/SegmentLetterName.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace panelabeltest {

using workspacetest::StandInPane;
using workspacetest::TestSegment;

// The label colours of the default settings (0x00BBGGRR).
constexpr std::uint32_t kBase = 0xC0FFC0;
constexpr std::uint32_t kLink = 0x80FF80;
// In 0x00BBGGRR the lowest byte is red: 0x8080FF is blue 80, green 80, red FF, a light red. Read
// as RGB it would be a light blue.
constexpr std::uint32_t kRemove = 0x8080FF;
// The same value as kBase, so an expected label in this colour does not show which of the two
// settings was read; the numbering tells the cases apart.
constexpr std::uint32_t kSplit1 = 0xC0FFC0;
constexpr std::uint32_t kSplit2 = 0x80FFFF;

// Flattens a label into one string, such as "a1 8080FF 'X'", so that a failed comparison prints in
// readable form. The wide text is narrowed character by character, which suffices for the letters,
// digits and dots used in labels.
std::string Describe(const std::string& pane, std::uint32_t colour, const std::wstring& text)
{
    char colourText[16];
    std::snprintf(colourText, sizeof colourText, "%06X", colour);
    return pane + " " + colourText + " '" + std::string(text.begin(), text.end()) + "'";
}

// Listed segments named by letters from "a", their panes "a0", "a1", ...; one more segment with
// a pane lives beside the manager, unknown to it.
class Scene {
public:
    // Builds the segments in order and names their panes for the expected strings. {1, 2} gives
    // "a0", "b0" and "b1", plus the pane "lost" outside the manager.
    explicit Scene(const std::vector<int>& paneCounts)
    {
        char name = 'a';
        for (const int count : paneCounts) {
            auto segment = std::make_unique<TestSegment>();
            for (int i = 0; i < count; ++i) {
                // A deque keeps the addresses of its elements when it grows at the end. The
                // segments and the name map hold pointers to these panes, which a growing vector
                // would invalidate.
                StandInPane& pane = m_panes.emplace_back();
                segment->AddPane(pane);
                m_names[&pane] = std::string(1, name) + std::to_string(i);
            }
            // The raw pointer has to be taken before the move below empties the unique_ptr.
            m_segments.push_back(segment.get());
            m_manager.AddSegment(std::move(segment));
            // The letter moves on for a segment without panes as well, so {1, 0, 1} names the
            // panes "a0" and "c0", in step with the places the identify labels count.
            ++name;
        }
        // This pane has a segment, but one never added to the manager. It stands for a cursor over
        // a pane that no listed segment holds.
        StandInPane& lost = m_panes.emplace_back();
        m_unlisted.AddPane(lost);
        m_names[&lost] = "lost";
    }

    const CSegmentManager& Manager() const { return m_manager; }
    CSegmentManager& Manager() { return m_manager; }
    ISegmentPane* Pane(std::size_t segment, std::size_t pane) const
    {
        return m_segments.at(segment)->GetPanes().at(pane);
    }
    ISegmentPane* UnlistedPane() const { return m_unlisted.GetPanes().front(); }
    std::string NameOf(const ISegmentPane* pane) const
    {
        const auto found = m_names.find(pane);
        // An unknown or null pane becomes "?", so a wrong label shows up as a differing string in
        // the comparison instead of an exception.
        return found != m_names.end() ? found->second : "?";
    }

    std::vector<std::string> Described(const std::vector<SyncPaneLabel>& labels) const
    {
        // Keeps the order of the labels, which is part of what the tests compare.
        std::vector<std::string> described;
        for (const SyncPaneLabel& label : labels)
            described.push_back(Describe(NameOf(label.pane), label.colour, label.text));
        return described;
    }

private:
    // Declared first so that they outlive the segments that point at them.
    std::deque<StandInPane> m_panes;
    std::map<const ISegmentPane*, std::string> m_names;
    // Non-owning: the manager owns these segments, and the pointers are good while it keeps them
    // listed.
    std::vector<TestSegment*> m_segments;
    TestSegment m_unlisted;
    CSegmentManager m_manager;
};

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------------------- letter names

TEST(SegmentLetterNames, CountInBijectiveBaseTwentySixWithoutOverflow)
{
    // Each length adds a power of 26: 26 names of one letter, 676 of two, so index 701 is ZZ and
    // 702 is AAA; 17576 more of three make 18277 ZZZ. The last case is the largest 64-bit index,
    // where adding 1 before dividing would wrap to 0.
    const std::vector<std::pair<std::size_t, std::wstring>> cases{
        {0, L"A"},     {1, L"B"},       {25, L"Z"},       {26, L"AA"},
        {27, L"AB"},   {51, L"AZ"},     {52, L"BA"},      {701, L"ZZ"},
        {702, L"AAA"}, {18277, L"ZZZ"}, {18278, L"AAAA"}, {std::numeric_limits<std::size_t>::max(), L"GKGWBYLWRXTLPP"}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(SegmentLetterName(index), name) << index;
}

// ---------------------------------------------------------------------------- identify palette

TEST(IdentifyPalette, HoldsTheBrightMixesInTheirOrder)
{
    const auto& palette = GetIdentifyPalette();
    // Five levels for three components make 125 mixes. Five of them are greys, and eight have no
    // component above 0x40, two of which are greys already. That leaves 125 - 5 - 6 = 114.
    ASSERT_EQ(palette.size(), 114U);
    // Red starts at its full level and blue at zero while green climbs through its five levels;
    // the sixth entry is the first step of blue, with green back at zero.
    EXPECT_EQ((std::vector<std::uint32_t>(palette.begin(), palette.begin() + 6)),
              (std::vector<std::uint32_t>{0x0000FF, 0x0040FF, 0x0080FF, 0x00C0FF, 0x00FFFF, 0x4000FF}));
    // Red falls last of all: the final entry is the brightest mix without red.
    EXPECT_EQ(palette.back(), 0xFFFF00U);
    const std::set<std::uint32_t> distinct(palette.begin(), palette.end());
    EXPECT_EQ(distinct.size(), palette.size());
    // Throughout: red falling outermost, then blue rising, then green rising.
    const auto orderOf = [](std::uint32_t colour) {
        return std::tuple{0xFF - (colour & 0xFF), (colour >> 16) & 0xFF, (colour >> 8) & 0xFF};
    };
    for (std::size_t i = 1; i < palette.size(); ++i)
        EXPECT_LT(orderOf(palette.at(i - 1)), orderOf(palette.at(i))) << i;
    for (const std::uint32_t colour : palette) {
        const std::uint32_t red = colour & 0xFF;
        const std::uint32_t green = (colour >> 8) & 0xFF;
        const std::uint32_t blue = (colour >> 16) & 0xFF;
        // The top byte must be clear, as the colours are laid out as 0x00BBGGRR.
        EXPECT_EQ(colour >> 24, 0U) << std::hex << colour;
        for (const std::uint32_t component : {red, green, blue})
            EXPECT_TRUE(component == 0x00 || component == 0x40 || component == 0x80 || component == 0xC0 ||
                        component == 0xFF)
                << std::hex << colour;
        // Equal components are a grey, and the next check rules out mixes too dark to have a
        // component above 0x40.
        EXPECT_FALSE(red == green && green == blue) << std::hex << colour;
        EXPECT_FALSE(red <= 0x40 && green <= 0x40 && blue <= 0x40) << std::hex << colour;
    }
}

// The C library's draw reaches 2^31 - 1 here: scaled as it comes, nearly every draw would be
// limited to the last colour.
TEST(IdentifyPalette, DrawsStayInsideThePaletteAndReachNearlyAllOfIt)
{
    const auto& palette = GetIdentifyPalette();
    for (const unsigned seed : {1U, 126U, 4711U}) {
        // Fixed seeds make the draws repeatable on a given C library, so a failure can be
        // reproduced with the seed it names.
        std::srand(seed);
        std::map<std::uint32_t, int> drawn;
        // An even draw would give about 10000 / 114, or 88, hits per colour. The limits below
        // leave wide room: at least 100 colours seen, and the last one drawn fewer than 1000
        // times.
        for (int i = 0; i < 10000; ++i)
            ++drawn[CSegmentManager::PickLabelColour()];
        for (const auto& [colour, count] : drawn)
            EXPECT_NE(std::find(palette.begin(), palette.end(), colour), palette.end()) << std::hex << colour;
        // The size has to be read before the next line, because operator[] there inserts an entry
        // for the last colour if it was never drawn and so would raise the count.
        EXPECT_GE(drawn.size(), 100U) << "seed " << seed;
        EXPECT_LT(drawn[palette.back()], 1000) << "seed " << seed;
    }
}

// ---------------------------------------------------------------------------- identify labels

TEST(IdentifyLabels, EachSegmentIsNamedByItsPlaceAndEachPaneOfASegmentWithSeveralByItsNumber)
{
    // "a" has two panes, "c" none; 28 segments in all.
    std::vector<int> counts(28, 1);
    // Two panes in the first segment and none in the third still add up to 28 labels: 2 + 1 + 0 +
    // 25. From index 3 on, a label's index is therefore again the index of its segment.
    counts[0] = 2;
    counts[2] = 0;
    Scene scene(counts);
    // Fixes the draws, so that the check below for more than one colour does not depend on chance
    // from run to run.
    std::srand(7);

    const std::vector<SyncPaneLabel> labels = scene.Manager().GetIdentifyLabels();

    ASSERT_EQ(labels.size(), 28U);
    std::vector<std::wstring> texts;
    for (const SyncPaneLabel& label : labels)
        texts.push_back(label.text);
    // The pane number appears when a segment has several panes; "B", with one pane, carries the
    // letter alone.
    EXPECT_EQ(texts.at(0), L"A.1");
    EXPECT_EQ(texts.at(1), L"A.2");
    EXPECT_EQ(texts.at(2), L"B");
    // The segment without panes keeps its letter: the next one is "D".
    EXPECT_EQ(texts.at(3), L"D");
    EXPECT_EQ(texts.at(25), L"Z");
    EXPECT_EQ(texts.at(26), L"AA");
    // The 28th segment.
    EXPECT_EQ(texts.at(27), L"AB");
    EXPECT_EQ(labels.at(27).pane, scene.Pane(27, 0));
    EXPECT_EQ(labels.at(0).pane, scene.Pane(0, 0));
    EXPECT_EQ(labels.at(1).pane, scene.Pane(0, 1));

    // The panes of one segment share its colour, a colour of the palette.
    EXPECT_EQ(labels.at(0).colour, labels.at(1).colour);
    const auto& palette = GetIdentifyPalette();
    std::set<std::uint32_t> colours;
    for (const SyncPaneLabel& label : labels) {
        EXPECT_NE(std::find(palette.begin(), palette.end(), label.colour), palette.end());
        colours.insert(label.colour);
    }
    // Each segment draws its own colour: 27 segments with labels do not all draw the same one.
    EXPECT_GT(colours.size(), 1U);
}

// An MPR segment pinned out of a segment remembers that segment's panes; the panes keep the
// names of the segment that owns them, each pane one label.
TEST(IdentifyLabels, AnMprSegmentNamesNoneOfThePanesItRemembers)
{
    Scene scene({2});
    auto mpr = std::make_unique<CSegment_MPR>();
    mpr->SetPanes({scene.Pane(0, 0), scene.Pane(0, 1)});
    scene.Manager().AddSegment(std::move(mpr));
    // Confirms that the MPR segment is really listed; otherwise the labels would come out right
    // without the rule being tested.
    ASSERT_EQ(scene.Manager().GetSegments().size(), 2U);
    std::srand(7);

    const std::vector<SyncPaneLabel> labels = scene.Manager().GetIdentifyLabels();

    // Labelling by remembered panes would give four labels, with the same two panes named a second
    // time under the letter B.
    ASSERT_EQ(labels.size(), 2U);
    EXPECT_EQ(labels.at(0).pane, scene.Pane(0, 0));
    EXPECT_EQ(labels.at(0).text, L"A.1");
    EXPECT_EQ(labels.at(1).pane, scene.Pane(0, 1));
    EXPECT_EQ(labels.at(1).text, L"A.2");
}

TEST(IdentifyLabels, NoSegmentsGiveNoLabels)
{
    // The scene still holds its unlisted segment with a pane, and that one must produce no label
    // either.
    const Scene scene({});
    EXPECT_TRUE(scene.Manager().GetIdentifyLabels().empty());
}

// ---------------------------------------------------------------------------- remove, split and link labels

struct CursorCase {
    std::string title;
    std::vector<int> paneCounts;
    int cursorSegment = 0; // -1: no pane, -2: a pane no listed segment holds
    std::size_t cursorPane = 0;
    Texts expected;
};

// Turns the case's numbers into a pane. The two negative codes must be handled before the cast,
// since a negative number would become a huge index and the lookup would throw.
ISegmentPane* CursorOf(const Scene& scene, const CursorCase& c)
{
    if (c.cursorSegment == -1)
        return nullptr;
    if (c.cursorSegment == -2)
        return scene.UnlistedPane();
    return scene.Pane(static_cast<std::size_t>(c.cursorSegment), c.cursorPane);
}

TEST(RemoveLabels, TheCursorPaneIsCrossedOutAndTheOthersNumberedAsTheyWouldRemain)
{
    // Numbers count the panes that would remain, so the crossed-out pane takes none: with the
    // cursor on a1, a2 gets 2 and not 3. A null pane or one outside the listed segments gives no
    // labels at all.
    const std::vector<CursorCase> cases{
        {"the second of three panes",
         {3},
         0,
         1,
         {Describe("a0", kBase, L"1"), Describe("a1", kRemove, L"X"), Describe("a2", kBase, L"2")}},
        {"the first of three panes",
         {3},
         0,
         0,
         {Describe("a0", kRemove, L"X"), Describe("a1", kBase, L"1"), Describe("a2", kBase, L"2")}},
        {"only the cursor pane's segment is labelled",
         {1, 2},
         1,
         1,
         {Describe("b0", kBase, L"1"), Describe("b1", kRemove, L"X")}},
        {"no pane", {2}, -1, 0, {}},
        {"a pane no listed segment holds", {2}, -2, 0, {}},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.title);
        const Scene scene(c.paneCounts);
        EXPECT_EQ(scene.Described(scene.Manager().GetRemoveLabels(CursorOf(scene, c))), c.expected);
    }
}

TEST(SplitLabels, ThePanesBeforeTheCursorAndFromItOnAreNumberedApart)
{
    // The cursor's pane opens the second group, and the numbers start again at 1 there. With the
    // cursor on the first pane the first group is empty and the three panes are numbered 1 to 3 in
    // the second colour.
    const std::vector<CursorCase> cases{
        {"the second of three panes",
         {3},
         0,
         1,
         {Describe("a0", kSplit1, L"1"), Describe("a1", kSplit2, L"1"), Describe("a2", kSplit2, L"2")}},
        {"the first pane: nothing stays",
         {3},
         0,
         0,
         {Describe("a0", kSplit2, L"1"), Describe("a1", kSplit2, L"2"), Describe("a2", kSplit2, L"3")}},
        {"the last of three panes",
         {1, 3},
         1,
         2,
         {Describe("b0", kSplit1, L"1"), Describe("b1", kSplit1, L"2"), Describe("b2", kSplit2, L"1")}},
        {"no pane", {2}, -1, 0, {}},
        {"a pane no listed segment holds", {2}, -2, 0, {}},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.title);
        const Scene scene(c.paneCounts);
        EXPECT_EQ(scene.Described(scene.Manager().GetSplitLabels(CursorOf(scene, c))), c.expected);
    }
}

struct LinkCase {
    std::string title;
    int chosenSegment = 0; // -1: no pane, -2: a pane no listed segment holds
    std::size_t chosenPane = 0;
    int cursorSegment = 0;
    std::size_t cursorPane = 0;
    Texts expected;
};

// The labels number the panes in the order the link would give them: the cursor segment's
// panes right after the chosen pane.
TEST(LinkLabels, PreviewTheJoinedPaneOrder)
{
    // The cursor's whole segment is inserted, whichever of its panes the cursor is on: with a0
    // chosen and the cursor on b1 the order is a0, b0, b1, a1. Without a cursor pane, or with one
    // in the chosen segment, nothing would join and the chosen segment keeps its own numbers.
    const std::vector<LinkCase> cases{
        {"chosen first pane, cursor in a two-pane segment",
         0,
         0,
         1,
         1,
         {Describe("a0", kBase, L"1"), Describe("b0", kLink, L"2"), Describe("b1", kLink, L"3"),
          Describe("a1", kBase, L"4")}},
        {"chosen last pane",
         0,
         1,
         1,
         0,
         {Describe("a0", kBase, L"1"), Describe("a1", kBase, L"2"), Describe("b0", kLink, L"3"),
          Describe("b1", kLink, L"4")}},
        {"cursor in the chosen pane's own segment",
         0,
         0,
         0,
         1,
         {Describe("a0", kBase, L"1"), Describe("a1", kBase, L"2")}},
        {"no cursor pane", 0, 1, -1, 0, {Describe("a0", kBase, L"1"), Describe("a1", kBase, L"2")}},
        {"a chosen pane no listed segment holds: the cursor segment's panes alone",
         -2,
         0,
         2,
         0,
         {Describe("c0", kLink, L"1")}},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.title);
        const Scene scene({2, 2, 1});
        // Wraps the pair in a CursorCase just so that CursorOf can resolve it; the title, counts
        // and expected texts play no part.
        const CursorCase chosen{"", {}, c.chosenSegment, c.chosenPane, {}};
        const CursorCase cursor{"", {}, c.cursorSegment, c.cursorPane, {}};
        EXPECT_EQ(scene.Described(scene.Manager().GetLinkLabels(CursorOf(scene, chosen), CursorOf(scene, cursor))),
                  c.expected);
    }
}

// The click the labels preview joins the panes in the order the labels number them, whichever
// segment survives (two real 2D segments of three and two panes, one showing CT5N, the other
// nothing).
class LinkLabelsOfRealSegments : public workspacetest::PaneSegmentScene {};

TEST_F(LinkLabelsOfRealSegments, NumberThePanesInTheOrderTheLinkJoinsThem)
{
    struct Click {
        bool chosenInFirst;
        std::size_t chosenPane;
        std::size_t cursorPane;
        bool firstShows;
    };
    // With panes p0 to p2 in the first segment and q0, q1 in the second, the clicks should give p0
    // q0 q1 p1 p2, then p0 p1 p2 q0 q1, then q0 p0 p1 p2 q1, and last q0 q1 p0 p1 p2. Which side
    // shows the series alternates as well.
    const std::vector<Click> clicks{{true, 0, 1, true}, {true, 2, 0, false}, {false, 0, 2, true}, {false, 1, 1, false}};
    for (const Click& click : clicks) {
        SCOPED_TRACE(std::string(click.chosenInFirst ? "chosen in the first" : "chosen in the second") + " at " +
                     std::to_string(click.chosenPane) + ", cursor at " + std::to_string(click.cursorPane) +
                     (click.firstShows ? ", the first shows" : ", the second shows"));
        CSegment* first = MakeSegment(CSegmentManager::kImageSegment, 3, click.firstShows ? ct5n : nullptr);
        CSegment* second = MakeSegment(CSegmentManager::kImageSegment, 2, click.firstShows ? nullptr : ct5n);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        CSegment* chosenSegment = click.chosenInFirst ? first : second;
        CSegment* cursorSegment = click.chosenInFirst ? second : first;
        ISegmentPane* chosen = chosenSegment->GetPanes().at(click.chosenPane);
        ISegmentPane* cursor = cursorSegment->GetPanes().at(click.cursorPane);
        // The preview must be collected before the link, as LinkPanes changes the very pane lists
        // it is built from.
        std::vector<ISegmentPane*> previewed;
        for (const SyncPaneLabel& label : manager.GetLinkLabels(chosen, cursor))
            previewed.push_back(label.pane);

        // LinkPanes takes the cursor's pane first and the chosen pane second, the reverse of
        // GetLinkLabels above. Swapping them would insert the panes the other way round.
        ASSERT_TRUE(manager.LinkPanes(cursor, chosen));

        ASSERT_TRUE(chosen->GetSegment());
        // The surviving segment is reached through the chosen pane, since either of the two may be
        // the one that is kept; the pointers taken before the link are not used again.
        EXPECT_EQ(chosen->GetSegment()->GetPanes(), previewed);
        EXPECT_EQ(previewed.size(), 5U);
    }
}

TEST(PaneLabels, MadeLabelsCarryTheColourAndNoText)
{
    const Scene scene({2});
    // The null entry is skipped without leaving a gap, and the order of the list is kept: a1 comes
    // before a0 because it was passed first.
    EXPECT_EQ(scene.Described(CSegmentManager::MakePaneLabels({scene.Pane(0, 1), nullptr, scene.Pane(0, 0)}, 0x123456)),
              (Texts{Describe("a1", 0x123456, L""), Describe("a0", 0x123456, L"")}));
}

// ---------------------------------------------------------------------------- the frames' markers

TEST(PaneLabels, TheFramesMarkersCarryTheLabelsToTheFramesPanes)
{
    Scene scene({3});
    // Supplies three distinct, aligned addresses to stand for frame panes. The test uses them
    // purely as identities, as map keys and for comparison, and never reads through them.
    std::array<std::max_align_t, 3> handles{};
    const auto framePane = [&handles](std::size_t index) { return reinterpret_cast<IFramePane*>(&handles.at(index)); };
    const std::map<IFramePane*, std::string> names{{framePane(0), "A"}, {framePane(1), "B"}, {framePane(2), "C"}};
    const auto described = [&names](const std::vector<PaneMarker>& markers) {
        Texts texts;
        for (const PaneMarker& marker : markers)
            texts.push_back(Describe(names.at(marker.pane), marker.kind, marker.text));
        return texts;
    };
    // Before the mapping services are registered a frame pane leads to no segment pane, so there
    // is nothing to mark.
    EXPECT_TRUE(scene.Manager().GetSplitSequenceMarkers(framePane(1)).empty());

    auto services = std::make_shared<workspacetest::PaneMappingServices>();
    for (std::size_t i = 0; i < 3; ++i)
        services->Map(framePane(i), scene.Pane(0, i));
    workspacetest::UseWorkspaceNeighbours(services);
    // Unregisters the services when the scope ends, also when an ASSERT below returns early, so
    // the mapping to this test's panes does not reach later tests.
    struct Unregister {
        ~Unregister() { workspacetest::UseWorkspaceNeighbours(nullptr); }
    } unregister;

    // Frame pane B maps to the second pane of the segment, so A stays as 1 and B and C become 1
    // and 2 of the split-off part, the same result as in the split label cases.
    EXPECT_EQ(described(scene.Manager().GetSplitSequenceMarkers(framePane(1))),
              (Texts{Describe("A", kSplit1, L"1"), Describe("B", kSplit2, L"1"), Describe("C", kSplit2, L"2")}));
    EXPECT_EQ(described(scene.Manager().GetRemoveSequenceMarkers(framePane(1))),
              (Texts{Describe("A", kBase, L"1"), Describe("B", kRemove, L"X"), Describe("C", kBase, L"2")}));
    // Both frame panes belong to one segment, so the link would join nothing and the three panes
    // keep their numbers in the base colour.
    EXPECT_EQ(described(scene.Manager().GetLinkSequenceMarkers(framePane(2), framePane(0))),
              (Texts{Describe("A", kBase, L"1"), Describe("B", kBase, L"2"), Describe("C", kBase, L"3")}));
    const std::vector<PaneMarker> identify = scene.Manager().GetIdentifySequenceMarkers();
    ASSERT_EQ(identify.size(), 3U);
    EXPECT_EQ(identify.at(2).pane, framePane(2));
    EXPECT_EQ(identify.at(2).text, L"A.3");
    // With the services in place, a null frame pane still gives no markers.
    EXPECT_TRUE(scene.Manager().GetSplitSequenceMarkers(nullptr).empty());
}

}
