// The layouts of the orthogonal MPR and the waveform working areas as the program carries them in
// its data pack: record-form blobs of version 10, read one after the other as the areas read them.
#include "tests/workspace/layouts/BuiltInTableSupport.h"
#include "workspace/layouts/BuiltInLayoutTables.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace {

// Row i is compared with layout i of the block, so the rows have to stand in stored order, and
// their number is also the expected number of layouts.
struct OrthogonalTableEntry {
    std::int32_t treeColumn; // monitor of the screen with the tree; the other screen is on the other
    // In "2@1,0.654587#0[0]" the leaf's right edge is 1, its lower edge 0.654587, its group 0 and
    // its content kind 0. A split node shows its grid as columns x rows and holds its children in
    // parentheses.
    const char* tree;        // panes give "#groupIndex[content kind]"; splits at six digits
    // The tree text rounds, so 0.6545866364665912 appears there as 0.654587; this field holds the
    // full double for an exact comparison. 0 skips that comparison.
    double boundary;         // the uneven boundary of the root's first child, 0 when even
    // Chooses which edge of the first child is compared: splitX when true, splitY when false. Not
    // read when boundary is 0.
    bool boundaryIsColumn;
};

// 7 axial, 8 coronal, 9 sagittal section view, 0 an ordinary view.
const OrthogonalTableEntry kOrthogonalTable[] = {
    {1, "1:3x1@1,1(2@0.333333,1#0[7] 3@0.666667,1#1[8] 4@1,1#2[9])", 0.0, false},
    {2, "1:2x2@1,1(2@0.5,0.5#0[8] 3@1,0.5#1[9] 4@0.5,1#2[7] 5@1,1#3[0])", 0.0, false},
    {2, "1:1x2@1,1(2@1,0.654587#0[0] 3:3x1@1,1(4@0.333333,1#1[7] 5@0.666667,1#2[8] 6@1,1#3[9]))", 0.6545866364665912,
     false},
    {2, "1:1x2@1,1(2:3x1@1,0.340217(4@0.333333,1#1[7] 5@0.666667,1#2[8] 6@1,1#3[9]) 3@1,1#0[0])", 0.3402173913043478,
     false},
    {2, "1:2x1@1,1(2:1x3@0.337617,1(4@1,0.333333#0[7] 5@1,0.666667#1[8] 6@1,1#2[9]) 3@1,1#3[0])", 0.33761682242990654,
     true},
    {2, "1:2x1@1,1(2@0.663551,1#0[0] 3:1x3@1,1(4@1,0.333333#1[7] 5@1,0.666667#2[8] 6@1,1#3[9]))", 0.6635514018691588,
     true},
};

// Groups are written into the text and so compared with it; cells and steps are left out because
// the walk over the nodes checks those fields one by one.
const builtintable::TreeText kAreaTreeText{.groups = true, .cells = false, .steps = false};

// Each layout is checked twice: its raw bytes, for what the parsed object no longer shows, and
// then the object itself.
TEST(BuiltInTableArea, TheSixOrthogonalLayoutsReadBackNamelessWithTheirPanesAndContents)
{
    const auto block = Layouts::OrthogonalLayoutTable();
    ASSERT_FALSE(block.empty());
    const builtintable::TableRead read = builtintable::ReadTable(block);
    // Has to stop the test on a mismatch: the loop uses the same index for the expected rows, and
    // a seventh layout would read past their end.
    ASSERT_EQ(read.layouts.size(), std::size(kOrthogonalTable));
    // The six blobs fill the block exactly, with no bytes left over after the last.
    EXPECT_EQ(read.consumed, block.size());
    std::size_t start = 0;
    // The size of the layout just checked is added before i moves on; the other way round, start
    // would advance by the next layout's size and miss the blob's beginning.
    for (std::size_t i = 0; i < read.layouts.size(); start += read.sizes[i], ++i) {
        const OrthogonalTableEntry& entry = kOrthogonalTable[i];
        const Layouts::LAYOUTINFO& layout = *read.layouts[i];
        SCOPED_TRACE("orthogonal layout " + std::to_string(i));
        // The record form; the eight blanks stored first give way to the empty name stored after
        // them.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + start), 3), "LAY");
        EXPECT_EQ(block[start + 3], 10);
        // Eight blank units and the terminator, then the empty name's record right behind: its
        // header byte, tag 81, length 2 and the terminator.
        const std::string blob(reinterpret_cast<const char*>(block.data() + start), read.sizes[i]);
        std::string blanks;
        // The explicit length 2 keeps the zero byte, which a plain C string would drop. Eight
        // units give 16 bytes, 18 with the terminator.
        for (int unit = 0; unit < 8; ++unit)
            blanks += std::string("\x20\0", 2);
        blanks += std::string(2, '\0');
        const std::size_t blankName = blob.find(blanks);
        ASSERT_NE(blankName, std::string::npos) << "the name of eight blanks is stored";
        // The + 1 steps over the record's header byte, whose value is not compared. The four bytes
        // are then tag 0x51 (81), length 2 and the two zero bytes that length counts.
        EXPECT_EQ(blob.substr(blankName + blanks.size() + 1, 4), std::string("\x51\x02\0\0", 4))
            << "the empty name follows it";
        EXPECT_EQ(layout.name, L"");
        // The last part runs from 101 for the first layout to 106 for the sixth; the waveform
        // layout carries on with 107.
        EXPECT_EQ(builtintable::UidOf(layout), std::string(Layouts::kLayoutUidRoot) + "." + std::to_string(101 + i));
        // Marking them built in is their reader's part: the stored form has no field for it.
        EXPECT_FALSE(layout.builtIn);

        ASSERT_EQ(layout.screens.size(), 2u);
        const Layouts::SCREEN& first = *layout.screens[0];
        const Layouts::SCREEN& second = *layout.screens[1];
        EXPECT_EQ(first.kind, Layouts::SCREEN::kMainFrameKind);
        EXPECT_EQ(first.monitorColumn, entry.treeColumn);
        EXPECT_EQ(first.monitorRow, 1);
        EXPECT_EQ(first.aspectX, 1.0);
        EXPECT_EQ(first.aspectY, 0.8);
        EXPECT_EQ(second.kind, Layouts::SCREEN::kNoWorkingAreaKind);
        // The two screens share monitor row 1 and take columns 1 and 2 between them, so a tree in
        // column 2 leaves column 1 to the empty screen.
        EXPECT_EQ(second.monitorColumn, entry.treeColumn == 1 ? 2 : 1);
        EXPECT_EQ(second.monitorRow, 1);
        EXPECT_EQ(second.aspectX, 1.0);
        EXPECT_EQ(second.aspectY, 1.0);
        EXPECT_EQ(second.root, nullptr);
        for (const Layouts::SCREEN* screen : {&first, &second}) {
            EXPECT_EQ(screen->left, 0.0);
            EXPECT_EQ(screen->top, 0.0);
            EXPECT_EQ(screen->width, 1.0);
            EXPECT_EQ(screen->height, 1.0);
        }

        ASSERT_NE(first.root, nullptr);
        const Layouts::SEGMENT& root = *first.root;
        EXPECT_EQ(builtintable::DescribeTree(root, kAreaTreeText), entry.tree);
        if (entry.boundary != 0.0) {
            EXPECT_EQ(entry.boundaryIsColumn ? root.children[0]->splitX : root.children[0]->splitY, entry.boundary);
        }
        // The walk includes the root itself, which the step check at the end of the loop relies
        // on.
        for (const Layouts::SEGMENT* node : builtintable::NodesOf(root)) {
            SCOPED_TRACE("segment " + std::to_string(node->id));
            EXPECT_EQ(node->orientation, 17);
            EXPECT_EQ(node->columnMajor, 0);
            EXPECT_EQ(node->stepMode2, 0);
            // Holds for split nodes and leaves alike, unlike groupIndex and groupPart, which are
            // -1 on split nodes only.
            EXPECT_EQ(node->groupExtra, -1);
            if (node->children.empty()) {
                EXPECT_TRUE(builtintable::HasInitialSteps(*node));
                EXPECT_EQ(node->groupPart, 0);
                ASSERT_EQ(node->views.size(), 1u);
                const Layouts::VIEW& view = *node->views[0];
                EXPECT_EQ(view.column, 0);
                EXPECT_EQ(view.row, 0);
                EXPECT_EQ(view.pinned, 0);
                EXPECT_EQ(view.orientation, 17);
                EXPECT_EQ(view.displayMode, 0);
                // A leaf is done here; the checks below are for split nodes.
                continue;
            }
            EXPECT_EQ(node->groupIndex, -1);
            EXPECT_EQ(node->groupPart, -1);
            // Split segments step nothing, except the root of the row of three.
            const std::int32_t step = (i == 0 && node == &root) ? 1 : 0;
            // Layout 0's root expects 1 in these three fields, other split nodes 0. stepMode2 is 0
            // even for that root, as checked above.
            EXPECT_EQ(node->stepMode1, step);
            EXPECT_EQ(node->stepMultiplier1, step);
            EXPECT_EQ(node->stepMultiplier2, step);
        }
    }
}

TEST(BuiltInTableArea, TheWaveformLayoutIsOnePaneAskingForTheWaveformView)
{
    const auto block = Layouts::WaveformLayoutTable();
    const builtintable::TableRead read = builtintable::ReadTable(block);
    // Exactly one layout, so the whole block is a single blob and its header stands at offset 0.
    ASSERT_EQ(read.layouts.size(), 1u);
    EXPECT_EQ(read.consumed, block.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), 3), "LAY");
    EXPECT_EQ(block[3], 10);
    const Layouts::LAYOUTINFO& layout = *read.layouts[0];
    EXPECT_EQ(layout.name, L"Waveform");
    EXPECT_EQ(builtintable::UidOf(layout), std::string(Layouts::kLayoutUidRoot) + ".107");
    ASSERT_EQ(layout.screens.size(), 1u);
    const Layouts::SCREEN& screen = *layout.screens[0];
    EXPECT_EQ(screen.kind, Layouts::SCREEN::kMainFrameKind);
    EXPECT_EQ(screen.monitorColumn, 1);
    EXPECT_EQ(screen.monitorRow, 1);
    EXPECT_EQ(screen.aspectX, 1.0);
    EXPECT_EQ(screen.aspectY, 0.76875);
    // Unlike the orthogonal screens, which run from 0 to 1 both ways, this one leaves a margin on
    // every side: left plus width is 0.953125, top plus height about 0.946.
    EXPECT_EQ(screen.left, 0.0265625);
    EXPECT_EQ(screen.top, 0.054878048780487805);
    EXPECT_EQ(screen.width, 0.9265625);
    EXPECT_EQ(screen.height, 0.891260162601626);
    ASSERT_NE(screen.root, nullptr);
    const Layouts::SEGMENT& pane = *screen.root;
    EXPECT_EQ(pane.id, 1);
    EXPECT_EQ(pane.columns, 1);
    EXPECT_EQ(pane.rows, 1);
    EXPECT_EQ(pane.splitX, 1.0);
    EXPECT_EQ(pane.splitY, 1.0);
    EXPECT_EQ(pane.orientation, 17);
    EXPECT_EQ(pane.columnMajor, 0);
    EXPECT_TRUE(builtintable::HasInitialSteps(pane));
    EXPECT_EQ(pane.groupExtra, -1);
    // The single pane is the root and a leaf at once, so it carries group 0 and part 0 where a
    // split root would have -1.
    EXPECT_EQ(pane.groupIndex, 0);
    EXPECT_EQ(pane.groupPart, 0);
    EXPECT_TRUE(pane.children.empty());
    ASSERT_EQ(pane.views.size(), 1u);
    const Layouts::VIEW& view = *pane.views[0];
    EXPECT_EQ(view.column, 0);
    EXPECT_EQ(view.row, 0);
    EXPECT_EQ(view.pinned, 0);
    EXPECT_EQ(view.orientation, 17);
    // The kind stored in the view is what asks for the waveform; the pane's other values are those
    // of an ordinary one-cell leaf.
    EXPECT_EQ(view.contentKind, 12);
    EXPECT_EQ(view.displayMode, 0);
}

}
