// The default layouts of the layout store as the program carries them in its data pack: 23
// fixed-field blobs of version 7 back to back, read one after the other as the store imports them.
#include "tests/workspace/layouts/BuiltInTableSupport.h"
#include "workspace/layouts/BuiltInLayoutTables.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

struct DefaultTableEntry {
    const wchar_t* name;
    std::int32_t treeColumn; // monitor column of the screen with the tree (kind 0)
    std::int32_t secondKind; // the other monitor's screen: 2 without a working area, 1 an extra frame
    const char* tree;        // the main frame's tree
    const char* secondTree;  // the extra frame's tree, or null
};

// Splits at six digits; a pane of several cells shows its grid, steps other than (1, 1, 0, 1)
// follow a "~".
const DefaultTableEntry kDefaultTable[] = {
    {L"1x1 1S", 1, 2, "1@1,1", nullptr},
    {L"2x2 4S", 1, 2, "1:2x2@1,1(2@0.5,0.5 3@1,0.5 4@0.5,1 5@1,1)", nullptr},
    {L"3x2 6S", 1, 2,
     "1:3x1@1,1(2:1x2@0.333333,1(5@1,0.5~0,0,0,0 6@1,1) 3:1x2@0.666667,1(7@1,0.5 8@1,1) 4:1x2@1,1(9@1,0.5 10@1,1))",
     nullptr},
    {L"3x3 9S", 1, 2,
     "1:3x3@1,1(2@0.333333,0.333333 3@0.666667,0.333333 4@1,0.333333 5@0.333333,0.666667 6@0.666667,0.666667 "
     "7@1,0.666667 8@0.333333,1 9@0.666667,1 10@1,1)",
     nullptr},
    {L"1x2 2S", 1, 2, "1:1x2@1,1(2@1,0.5 3@1,1)", nullptr},
    {L"2x2 3S", 1, 2, "1:1x2@1,1(2@1,0.5 3:2x1@1,1(4@0.5,1 5@1,1))", nullptr},
    {L"2x2 4S H", 1, 2, "1:1x2@1,1(2@1,0.6546 3:3x1@1,1(4@0.333333,1 5@0.666667,1 6@1,1))", nullptr},
    {L"4x2 5S H", 1, 2, "1:1x2@1,1(2@1,0.7271 3:2x1@1,1(4:2x1@0.5,1(6@0.5,1 7@1,1) 5:2x1@1,1(8@0.5,1 9@1,1)))",
     nullptr},
    {L"1x4 4S", 1, 2, "1:1x2@1,1(2:1x2@1,0.5(4@1,0.5 5@1,1) 3:1x2@1,1(6@1,0.5 7@1,1))", nullptr},
    {L"4x1 4S", 1, 2, "1:2x1@1,1(2:2x1@0.5,1(4@0.5,1 5@1,1) 3:2x1@1,1(6@0.5,1 7@1,1))", nullptr},
    {L"2x1 2S", 1, 2, "1:2x1@1,1(2@0.5,1 3@1,1)", nullptr},
    {L"4x4 16S", 1, 2,
     "1:1x2@1,1(2:1x2@1,0.5(4:2x1@1,0.5(8:2x1@0.5,1(16@0.5,1 17@1,1) 9:2x1@1,1(18@0.5,1 19@1,1)) "
     "5:2x1@1,1(10:2x1@0.5,1(20@0.5,1 21@1,1) 11:2x1@1,1(22@0.5,1 23@1,1))) "
     "3:1x2@1,1(6:2x1@1,0.5(12:2x1@0.5,1(24@0.5,1 25@1,1) 13:2x1@1,1(26@0.5,1 27@1,1)) "
     "7:2x1@1,1(14:2x1@0.5,1(28@0.5,1 29@1,1) 15:2x1@1,1(30@0.5,1 31@1,1))))",
     nullptr},
    {L"3x3 5S V", 1, 2, "1:2x1@1,1(2:2x1@0.5,1(4@0.5,1 5@1,1) 3:1x3@1,1(6@1,0.333333 7@1,0.666667 8@1,1))", nullptr},
    {L"2x2 3S V", 1, 2, "1:2x1@1,1(2:1x2@0.5,1(4@1,0.5 5@1,1) 3@1,1)", nullptr},
    {L"2M 1S", 1, 1, "1@1,1", "2@1,1"},
    {L"2M 2S", 1, 1, "1:2x1@1,1(2@0.5,1 3@1,1)", "4:2x1@1,1(5@0.5,1 6@1,1)"},
    {L"2M 4S", 1, 1, "1:2x2@1,1(2@0.5,0.5 3@1,0.5 4@0.5,1 5@1,1)", "6:2x2@1,1(7@0.5,0.5 8@1,0.5 9@0.5,1 10@1,1)"},
    {L"1M 2S 2V", 1, 2, "1:1x2@1,1(2@1,0.5[2x1] 3@1,1[2x1])", nullptr},
    {L"1M 2S 4V", 1, 2, "1:1x2@1,1(2@1,0.5[4x2] 3@1,1[4x2])", nullptr},
    {L"1M 3S 4V", 1, 2, "1:1x3@1,1(2@1,0.333333[4x1] 3@1,0.666667[4x1] 4@1,1[4x1])", nullptr},
    {L"1M 4S 4V", 1, 2, "1:1x2@1,1(2:1x2@1,0.5(4@1,0.5[4x1] 5@1,1[4x1]) 3:1x2@1,1(6@1,0.5[4x1] 7@1,1[4x1]))", nullptr},
    {L"1M 5S 4V", 1, 2,
     "1:1x3@1,1(2@1,0.2072[4x1] 3@1,0.4009[4x1] 4:1x3@1,1(5@1,0.333333[4x1] 6@1,0.666667[4x1] 7@1,1[4x1]))", nullptr},
    {L"6x1 6S", 2, 2,
     "1:3x1@1,1(2:2x1@0.333333,1(5@0.5,1~0,0,0,0 6@1,1) 3:2x1@0.666667,1(7@0.5,1 8@1,1) 4:2x1@1,1(9@0.5,1 10@1,1))",
     nullptr},
};

const builtintable::TreeText kDefaultTreeText{.groups = false, .cells = true, .steps = true};

void ExpectWholeMonitor(const Layouts::SCREEN& screen)
{
    EXPECT_EQ(screen.monitorRow, 1);
    EXPECT_EQ(screen.aspectX, 1.0);
    EXPECT_EQ(screen.aspectY, 1.0);
    EXPECT_EQ(screen.left, 0.0);
    EXPECT_EQ(screen.top, 0.0);
    EXPECT_EQ(screen.width, 1.0);
    EXPECT_EQ(screen.height, 1.0);
}

// What the table leaves at the initial values: no groups, no rotation, cells row by row, one
// ordinary unpinned view per cell.
void ExpectInitialNodeValues(const Layouts::SEGMENT& root)
{
    for (const Layouts::SEGMENT* node : builtintable::NodesOf(root)) {
        SCOPED_TRACE("segment " + std::to_string(node->id));
        EXPECT_EQ(node->groupIndex, -1);
        EXPECT_EQ(node->groupPart, -1);
        EXPECT_EQ(node->groupExtra, -1);
        EXPECT_EQ(node->orientation, 17);
        EXPECT_EQ(node->columnMajor, 0);
        EXPECT_EQ(node->views.empty(), !node->children.empty());
        const std::int32_t columns = node->views.empty() ? 1 : node->views.back()->column + 1;
        for (std::size_t i = 0; i < node->views.size(); ++i) {
            const Layouts::VIEW& view = *node->views[i];
            EXPECT_EQ(view.column, static_cast<std::int32_t>(i) % columns);
            EXPECT_EQ(view.row, static_cast<std::int32_t>(i) / columns);
            EXPECT_EQ(view.pinned, 0);
            EXPECT_EQ(view.orientation, 17);
            EXPECT_EQ(view.contentKind, 0);
        }
    }
}

TEST(BuiltInTableDefault, ThePackHoldsTwentyThreeVersion7BlobsOf22859BytesBackToBack)
{
    const auto block = Layouts::DefaultLayoutTable();
    ASSERT_EQ(block.size(), 22859u);
    const builtintable::TableRead read = builtintable::ReadTable(block);
    ASSERT_EQ(read.layouts.size(), std::size(kDefaultTable));
    EXPECT_EQ(read.consumed, block.size()) << "each blob ends where the next begins, the last at the block's end";
    // Each is a "ver" blob of version 7: no length field, the 256-byte UID field right after the
    // version, zero behind its text, then the name's unit count and its units, the last one the
    // terminator.
    std::size_t start = 0;
    for (std::size_t i = 0; i < read.sizes.size(); start += read.sizes[i], ++i) {
        SCOPED_TRACE("blob " + std::to_string(i));
        const std::uint8_t* blob = block.data() + start;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob), 3), "ver");
        EXPECT_EQ(blob[3], 7);
        EXPECT_EQ(blob[4] | blob[5] | blob[6], 0);
        const std::string uid = std::string(Layouts::kLayoutUidRoot) + "." + std::to_string(i + 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob + 7), uid.size()), uid)
            << "the UID text starts at offset 7";
        EXPECT_TRUE(std::all_of(blob + 7 + uid.size(), blob + 7 + 256, [](std::uint8_t b) { return b == 0; }))
            << "the UID field is zero up to its 256th byte";
        const std::size_t units = blob[263] | (blob[264] << 8) | (blob[265] << 16) | (blob[266] << 24);
        const std::wstring name = kDefaultTable[i].name;
        ASSERT_EQ(units, name.size() + 1);
        for (std::size_t unit = 0; unit < units; ++unit) {
            const wchar_t expected = unit < name.size() ? name[unit] : L'\0';
            EXPECT_EQ(blob[267 + 2 * unit] | (blob[268 + 2 * unit] << 8), static_cast<int>(expected)) << unit;
        }
    }
}

TEST(BuiltInTableDefault, EachLayoutReadBackIsTheEntryOfTheTable)
{
    const builtintable::TableRead read = builtintable::ReadTable(Layouts::DefaultLayoutTable());
    ASSERT_EQ(read.layouts.size(), std::size(kDefaultTable));
    for (std::size_t i = 0; i < read.layouts.size(); ++i) {
        const DefaultTableEntry& entry = kDefaultTable[i];
        const Layouts::LAYOUTINFO& layout = *read.layouts[i];
        SCOPED_TRACE(std::string(entry.name, entry.name + std::wcslen(entry.name)));
        EXPECT_EQ(layout.name, entry.name);
        EXPECT_EQ(layout.nameLength, std::wcslen(entry.name) + 1) << "the name is stored with its terminator";
        // The UIDs follow the table's order under the layouts' root; the field is zero behind it.
        EXPECT_EQ(builtintable::UidOf(layout), std::string(Layouts::kLayoutUidRoot) + "." + std::to_string(i + 1));
        ASSERT_NE(layout.uid, nullptr);
        EXPECT_EQ((*layout.uid)[255], 0);
        EXPECT_EQ(layout.monitorConfigs.size(), 0u);

        ASSERT_EQ(layout.screens.size(), 2u);
        const Layouts::SCREEN& first = *layout.screens[0];
        const Layouts::SCREEN& second = *layout.screens[1];
        EXPECT_EQ(first.kind, Layouts::SCREEN::kMainFrameKind);
        EXPECT_EQ(first.monitorColumn, entry.treeColumn);
        EXPECT_EQ(second.kind, entry.secondKind);
        EXPECT_EQ(second.monitorColumn, entry.treeColumn == 1 ? 2 : 1);
        ExpectWholeMonitor(first);
        ExpectWholeMonitor(second);

        ASSERT_NE(first.root, nullptr);
        EXPECT_EQ(builtintable::DescribeTree(*first.root, kDefaultTreeText), entry.tree);
        ExpectInitialNodeValues(*first.root);
        if (entry.secondTree == nullptr) {
            EXPECT_EQ(second.root, nullptr);
        } else {
            ASSERT_NE(second.root, nullptr);
            EXPECT_EQ(builtintable::DescribeTree(*second.root, kDefaultTreeText), entry.secondTree);
            ExpectInitialNodeValues(*second.root);
        }
    }
}

TEST(BuiltInTableDefault, TheUnevenRowsSitExactlyAtTheirBoundaries)
{
    // Six digits above hide a boundary stored as 0.65459 or written from a float: compare the
    // stored doubles with the table's values, and the thirds with 1/3 and 2/3 as doubles.
    const builtintable::TableRead read = builtintable::ReadTable(Layouts::DefaultLayoutTable());
    ASSERT_EQ(read.layouts.size(), std::size(kDefaultTable));
    const auto rootOf = [&](std::size_t index) -> const Layouts::SEGMENT& {
        return *read.layouts[index]->screens[0]->root;
    };
    EXPECT_EQ(rootOf(6).children[0]->splitY, 0.6546);
    EXPECT_EQ(rootOf(7).children[0]->splitY, 0.7271);
    EXPECT_EQ(rootOf(21).children[0]->splitY, 0.2072);
    EXPECT_EQ(rootOf(21).children[1]->splitY, 0.4009);
    EXPECT_EQ(rootOf(21).children[2]->splitY, 1.0);
    EXPECT_EQ(rootOf(3).children[0]->splitX, 1.0 / 3.0);
    EXPECT_EQ(rootOf(3).children[4]->splitY, 2.0 / 3.0);
}

}
