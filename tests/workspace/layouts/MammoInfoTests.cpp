/*
 * Checks how a stored layout with two used screens is classified into a status and a packed code
 * with one nibble per screen, and which panes are reported to a callback on the way. MammoLayout
 * builds an accepted layout, and most tests alter a newly built one before passing it to
 * MAMMO_INFO::FromLayout. The screens are taken in monitor order rather than stored order, and the
 * first check that fails sets the status and ends the classification. The layouts are plain
 * objects in memory, so no window or display is involved.
 */
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Layouts::LAYOUTINFO;
using Layouts::MAMMO_INFO;
using Layouts::SCREEN;
using Layouts::SEGMENT;
using Layouts::VIEW;

// Constructing the segment advances the counter, so panes get consecutive ids in the order they
// are made. The single unpinned view in an ungrouped pane is what the classification accepts.
std::unique_ptr<SEGMENT> MammoPane(std::int32_t& counter)
{
    auto pane = std::make_unique<SEGMENT>(counter);
    pane->views.push_back(std::make_unique<VIEW>(0, 0, 0, 17, 0, 0));
    return pane;
}

// Stored order on purpose not the monitor order: the 2 x 2 screen on monitor 2 comes first, the
// single pane on monitor 1 second, and a screen without working area last.
LAYOUTINFO MammoLayout()
{
    LAYOUTINFO layout;
    std::int32_t counter = 0;
    // The root is made before its panes and the single pane after them, which fixes the ids that
    // the callback test expects.
    auto grid = std::make_unique<SEGMENT>(counter);
    grid->columns = 2;
    grid->rows = 2;
    for (int index = 0; index < 4; ++index)
        grid->children.push_back(MammoPane(counter));
    layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kExtraFrameKind, 2, 1, 1.0, 1.0, std::move(grid)));
    layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0, MammoPane(counter)));
    // This screen has no tree and must not be counted: if it were, the unchanged layout would fail
    // as having three used screens.
    layout.screens.push_back(std::make_unique<SCREEN>(SCREEN::kNoWorkingAreaKind, 3, 1, 1.0, 1.0, nullptr));
    return layout;
}

// One callback invocation, its five arguments in order. The defaulted comparison goes member by
// member, so whole call sequences can be compared as vectors.
struct MammoCall {
    std::int32_t position, id, groupIndex, fourth, fifth;
    friend bool operator==(const MammoCall&, const MammoCall&) = default;
};

// Lets a failed comparison print the calls as readable tuples.
std::ostream& operator<<(std::ostream& out, const MammoCall& call)
{
    return out << "(" << call.position << ", " << call.id << ", " << call.groupIndex << ", " << call.fourth << ", "
               << call.fifth << ")";
}

TEST(MammoInfo, ConstructorPutsTheSecondCodeInTheHighNibble)
{
    struct Case {
        std::int32_t second, first;
        std::uint32_t modes;
    };
    // Only the low four bits of either code survive: 0x12 gives 2 and 0x1F gives F, hence 0x2F.
    // Without the masking, an oversized first code would spill into the second one's nibble.
    const Case cases[] = {{4, 1, 0x41}, {1, 2, 0x12}, {0x12, 0x1F, 0x2F}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.second << "/" << c.first);
        const MAMMO_INFO info(c.second, c.first);
        EXPECT_EQ(info.modes, c.modes);
        EXPECT_EQ(info.status, MAMMO_INFO::kMammography);
    }
}

TEST(MammoInfo, SinglePaneBesideTwoByTwoIsAMammographyLayout)
{
    const LAYOUTINFO layout = MammoLayout();
    std::vector<MammoCall> calls;
    // The callback reports the panes one by one, while the returned value carries the status and
    // the code: 1 for the single pane in the low nibble, 4 for the 2 x 2 grid in the high one.
    const MAMMO_INFO info = MAMMO_INFO::FromLayout(
        &layout, [&calls](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e) {
            calls.push_back({a, b, c, d, e});
        });
    EXPECT_EQ(info.status, MAMMO_INFO::kMammography);
    EXPECT_EQ(info.modes, 0x41u);
    // Ids: the grid root 1, its panes 2 to 5, the single pane 6. The monitor-1 screen comes
    // first; the grid's image numbers sit in the second nibble.
    const std::vector<MammoCall> expected = {
        {1, 6, -1, -1, -1}, {0x10, 2, -1, -1, -1}, {0x20, 3, -1, -1, -1}, {0x30, 4, -1, -1, -1}, {0x40, 5, -1, -1, -1},
    };
    EXPECT_EQ(calls, expected);
    // An empty callback is allowed and does not alter the code.
    EXPECT_EQ(MAMMO_INFO::FromLayout(&layout, {}).modes, 0x41u);
}

TEST(MammoInfo, EachDepartureGivesItsStatus)
{
    struct Case {
        const char* name;
        std::function<void(LAYOUTINFO&)> change;
        std::int32_t status;
    };
    // Picks the grid's third pane, so the two panes before it pass and the expected status has to
    // come from a check made on a later pane. It needs the grid still stored first and its four
    // children in place.
    auto gridPane = [](LAYOUTINFO& layout) -> SEGMENT& { return *layout.screens[0]->root->children[2]; };
    const Case cases[] = {
        {"third used screen", [](LAYOUTINFO& layout) { layout.screens[2]->kind = SCREEN::kExtraFrameKind; },
         MAMMO_INFO::kNotTwoScreens},
        {"screen without tree", [](LAYOUTINFO& layout) { layout.screens[1]->root.reset(); },
         MAMMO_INFO::kScreenWithoutTree},
        {"three columns", [](LAYOUTINFO& layout) { layout.screens[0]->root->columns = 3; },
         MAMMO_INFO::kUnsupportedGrid},
        {"nested child",
         [gridPane](LAYOUTINFO& layout) { gridPane(layout).children.push_back(std::make_unique<SEGMENT>()); },
         MAMMO_INFO::kUnsupportedGrid},
        {"pane with two views",
         [gridPane](LAYOUTINFO& layout) {
             gridPane(layout).views.push_back(std::make_unique<VIEW>(1, 0, 0, 17, 0, 0));
         },
         MAMMO_INFO::kNotOneView},
        {"pinned view", [gridPane](LAYOUTINFO& layout) { gridPane(layout).views[0]->pinned = 1; },
         MAMMO_INFO::kPinnedView},
        {"view of a content kind", [](LAYOUTINFO& layout) { layout.screens[1]->root->views[0]->contentKind = 4; },
         MAMMO_INFO::kContentKindView},
        {"grouped grid pane", [gridPane](LAYOUTINFO& layout) { gridPane(layout).groupIndex = 0; },
         MAMMO_INFO::kGroupedNode},
        {"grouped root", [](LAYOUTINFO& layout) { layout.screens[1]->root->groupExtra = 3; }, MAMMO_INFO::kGroupedNode},
        {"root with children and views",
         [](LAYOUTINFO& layout) { layout.screens[0]->root->views.push_back(std::make_unique<VIEW>()); },
         MAMMO_INFO::kNoLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change works on the layout in place, so a new one is built per case to keep
        // departures from adding up.
        LAYOUTINFO layout = MammoLayout();
        c.change(layout);
        EXPECT_EQ(MAMMO_INFO::FromLayout(&layout, {}).status, c.status);
    }
    // A null layout is answered with a status instead of being read, the same one as for a root
    // that has both children and views.
    EXPECT_EQ(MAMMO_INFO::FromLayout(nullptr, {}).status, MAMMO_INFO::kNoLayout);
}

// Pins the order of the checks by giving each layout two faults and expecting the status of the
// one tested first. Reordering the checks in FromLayout would keep the single-fault cases green
// but fail here.
TEST(MammoInfo, WhenSeveralDeparturesMeetTheFirstCheckDecides)
{
    struct Case {
        const char* name;
        std::function<void(LAYOUTINFO&)> change;
        std::int32_t status;
    };
    auto gridPane = [](LAYOUTINFO& layout) -> SEGMENT& { return *layout.screens[0]->root->children[2]; };
    const Case cases[] = {
        {"third used screen without tree",
         [](LAYOUTINFO& layout) {
             // The screens are counted before any tree is looked at, so the missing tree on
             // monitor 1 goes unnoticed.
             layout.screens[2]->kind = SCREEN::kExtraFrameKind;
             layout.screens[1]->root.reset();
         },
         MAMMO_INFO::kNotTwoScreens},
        // The monitor-1 screen is classified first although it is stored second.
        {"first screen without tree, second grouped",
         [](LAYOUTINFO& layout) {
             layout.screens[1]->root.reset();
             layout.screens[0]->root->groupPart = 0;
         },
         MAMMO_INFO::kScreenWithoutTree},
        {"grouped root with children and views",
         [](LAYOUTINFO& layout) {
             // For a root, grouping is tested before the mix of children and views.
             layout.screens[0]->root->groupIndex = 1;
             layout.screens[0]->root->views.push_back(std::make_unique<VIEW>());
         },
         MAMMO_INFO::kGroupedNode},
        {"root with children and views over three columns",
         [](LAYOUTINFO& layout) {
             // The mix of children and views is in turn tested before the shape of the grid.
             layout.screens[0]->root->columns = 3;
             layout.screens[0]->root->views.push_back(std::make_unique<VIEW>());
         },
         MAMMO_INFO::kNoLayout},
        {"nested child that is grouped",
         [gridPane](LAYOUTINFO& layout) {
             // Inside the grid the order differs from the root's: a pane with children is refused
             // as an unsupported grid before its grouping is read.
             gridPane(layout).children.push_back(std::make_unique<SEGMENT>());
             gridPane(layout).groupIndex = 0;
         },
         MAMMO_INFO::kUnsupportedGrid},
        {"grouped pane with two views",
         [gridPane](LAYOUTINFO& layout) {
             // A pane's grouping is tested before its views are counted.
             gridPane(layout).groupExtra = 1;
             gridPane(layout).views.push_back(std::make_unique<VIEW>(1, 0, 0, 17, 0, 0));
         },
         MAMMO_INFO::kGroupedNode},
        {"two views, the first pinned",
         [gridPane](LAYOUTINFO& layout) {
             // The views are counted before the first one is examined, so its pin does not matter
             // here.
             gridPane(layout).views[0]->pinned = 1;
             gridPane(layout).views.push_back(std::make_unique<VIEW>(1, 0, 0, 17, 0, 0));
         },
         MAMMO_INFO::kNotOneView},
        {"pinned view of a content kind",
         [](LAYOUTINFO& layout) {
             // On a single view, the pin is tested before the content kind.
             layout.screens[1]->root->views[0]->pinned = 1;
             layout.screens[1]->root->views[0]->contentKind = 4;
         },
         MAMMO_INFO::kPinnedView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LAYOUTINFO layout = MammoLayout();
        c.change(layout);
        EXPECT_EQ(MAMMO_INFO::FromLayout(&layout, {}).status, c.status);
    }
}

TEST(MammoInfo, TwoSideBySideAndEqualColumnsInStoredOrder)
{
    // Both screens on monitor column 1: the stored order decides, so the 2 x 1 grid fills the
    // first nibble and the single pane the second.
    LAYOUTINFO layout = MammoLayout();
    SEGMENT& grid = *layout.screens[0]->root;
    grid.rows = 1;
    // Dropping the last two panes keeps the child count equal to columns times rows, now 2 x 1.
    grid.children.resize(2);
    layout.screens[0]->monitorColumn = 1;
    const MAMMO_INFO info = MAMMO_INFO::FromLayout(&layout, {});
    EXPECT_EQ(info.status, MAMMO_INFO::kMammography);
    EXPECT_EQ(info.modes, 0x12u);
}

TEST(MammoInfo, ClassificationStopsAtTheFirstFaultyPane)
{
    LAYOUTINFO layout = MammoLayout();
    // The fault sits in the grid's second pane, so one grid pane is still reported before the
    // classification ends.
    layout.screens[0]->root->children[1]->views[0]->pinned = 1;
    std::vector<std::int32_t> positions;
    const MAMMO_INFO info =
        MAMMO_INFO::FromLayout(&layout, [&positions](std::int32_t position, std::int32_t, std::int32_t, std::int32_t,
                                                     std::int32_t) { positions.push_back(position); });
    EXPECT_EQ(info.status, MAMMO_INFO::kPinnedView);
    // The single pane of the first screen was classified, and the grid's first image.
    EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 0x10}));
    // The first screen's code is kept, but the grid adds nothing to the high nibble because it was
    // not completed.
    EXPECT_EQ(info.modes, 0x01u);
}

}
