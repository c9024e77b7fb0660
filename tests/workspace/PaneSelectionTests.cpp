// Selecting a cell of a pane: which views are told, which cell frames are drawn anew.
#include "tests/frames/main/IdleCountingApplication.h"
#include "tests/workspace/PaneSelectionScene.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using paneselectiontest::PaneSelectionScene;

// One row of the table: the selection made first, the cell then asked for, and what must come of
// it. Both lists are compared whole and in order, so an extra or misplaced entry fails the case.
struct SelectionCase {
    const char* name;
    std::int32_t selectedBefore; // -1: none
    std::int32_t cell;
    bool answer;
    std::int32_t selectedAfter;
    std::vector<std::string> calls;
    std::vector<std::string> frames;
};

class PaneSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PaneSelection, TellsTheViewsAndDrawsTheFramesOfTheTwoCells)
{
    const SelectionCase& c = GetParam();
    PaneSelectionScene scene;
    if (!scene.Build(2, 2))
        FAIL() << "the pane built no grid of views";
    if (c.selectedBefore != -1) {
        ASSERT_TRUE(scene.pane->SelectView(c.selectedBefore));
        // The starting selection goes through SelectView too and is recorded like any other.
        // Without this step "TheSelectedCellAgain" would find "activate 2" where it expects
        // nothing.
        scene.Forget();
    }

    // The answer says whether the cell number was accepted, not whether anything changed: cell 1
    // chosen again gives true without a call, while 4 and -2 give false and leave cell 1 selected.
    EXPECT_EQ(scene.pane->SelectView(c.cell), c.answer);

    EXPECT_EQ(scene.pane->GetSelectedCell(), c.selectedAfter);
    EXPECT_EQ(scene.journal.calls, c.calls);
    EXPECT_EQ(scene.pane->frames, c.frames);
}

// Views 1 to 4 sit in cells 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaneSelection,
    ::testing::Values(
        SelectionCase{"TheSelectedCellAgain", 1, 1, true, 1, {}, {}},
        SelectionCase{"None", 1, -1, true, -1, {"deactivate 2"}, {"frame 1 plain"}},
        SelectionCase{"NoneWhileNoneIsSelected", -1, -1, true, -1, {}, {}},
        SelectionCase{
            "AnotherCell", 0, 3, true, 3, {"deactivate 1", "activate 4"}, {"frame 0 plain", "frame 3 selected"}},
        SelectionCase{"TheFirstSelection", -1, 2, true, 2, {"activate 3"}, {"frame 2 selected"}},
        SelectionCase{"PastTheLastCell", 1, 4, false, 1, {}, {}}, SelectionCase{"BelowNone", 1, -2, false, 1, {}, {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& param) { return std::string(param.param.name); });

// The cine controls follow the selected view in one idle pass, run only when either view plays.
struct CineCase {
    const char* name;
    bool oldPlays;
    bool newPlays;
    // One entry for each idle pass counted, so {0} expects exactly one pass and {} expects none.
    std::vector<LONG> idlePasses;
};

class PaneSelectionCine : public ::testing::TestWithParam<CineCase> {};

TEST_P(PaneSelectionCine, APlayingViewIsToldLikeAnyOtherAndTheCineControlsFollow)
{
    const CineCase& c = GetParam();
    // Declared before the scene, so it is still there when the scene and its views are destroyed.
    framestest::IdleCountingApplication application{L"Pane Selection"};
    PaneSelectionScene scene;
    if (!scene.Build(2, 1))
        FAIL() << "the pane built no grid of views";
    scene.ViewAt(0)->cinePlaying = c.oldPlays;
    scene.ViewAt(1)->cinePlaying = c.newPlays;
    ASSERT_TRUE(scene.pane->SelectView(0));
    // Only the passes are dropped here, so that those counted below belong to the change from cell
    // 0 to cell 1.
    application.idlePasses.clear();

    EXPECT_TRUE(scene.pane->SelectView(1));

    // The journal was not cleared after the first selection, which is why "activate 1" leads the
    // list. The flags change nothing here: all three cases expect the same calls.
    EXPECT_EQ(scene.journal.calls, (std::vector<std::string>{"activate 1", "deactivate 1", "activate 2"}));
    EXPECT_EQ(scene.pane->GetSelectedView(), scene.ViewAt(1));
    EXPECT_EQ(application.idlePasses, c.idlePasses);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaneSelectionCine,
                         ::testing::Values(CineCase{"TheOldViewPlays", true, false, {0}},
                                           CineCase{"TheNewViewPlays", false, true, {0}},
                                           CineCase{"NeitherPlays", false, false, {}}),
                         [](const ::testing::TestParamInfo<CineCase>& param) { return std::string(param.param.name); });

}
