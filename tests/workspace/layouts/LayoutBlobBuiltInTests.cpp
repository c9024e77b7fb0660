// The layouts the program carries in its own data (generated from
// tools/layouts/BuiltInLayouts.table): the five 3D layouts as version 8 blobs back to back and
// the analysis layout as one version 10 blob, read here and through the frames' layout services,
// and re-written in the current form.
#include "frames/main/BuiltInLayoutData.h"
#include "frames/neighbours/Layouts.h"
#include "tests/workspace/layouts/BuiltInTableSupport.h"
#include "tests/workspace/layouts/LayoutBlobSupport.h"
#include "workspace/layouts/LayoutRecordServices.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// The tree as text: an inner node "id:CxR@splitX,splitY(children)", a leaf
// "id@splitX,splitY#groupIndex[content kinds]".
std::string DescribeBuiltInTree(const Layouts::SEGMENT& segment)
{
    return builtintable::DescribeTree(segment, {.groups = true, .cells = false, .steps = false});
}

struct BuiltInLayout {
    const wchar_t* name;
    const char* uidSuffix;
    std::size_t size;
    const char* tree;
};

const BuiltInLayout kThe3DLayouts[] = {
    {L"3D Layout 2x2 4S", "118631654824167096431709656379083886939", 845,
     "1:2x2@1,1(2@0.5,0.5#3[4] 3@1,0.5#2[1] 4@0.5,1#1[2] 5@1,1#0[3])"},
    {L"3D Layout 4S HT", "10729584072415747085396593612129174663", 911,
     "1:1x2@1,1(2@1,0.654587#0[4] 3:3x1@1,1(4@0.333333,1#1[1] 5@0.666667,1#2[2] 6@1,1#3[3]))"},
    {L"3D Layout 4S HB", "141199159890390577311014387271815965965", 911,
     "1:1x2@1,1(2:3x1@1,0.340217(4@0.333333,1#1[1] 5@0.666667,1#2[2] 6@1,1#3[3]) 3@1,1#0[4])"},
    {L"3D Layout 4S VR", "14346851077855227306651437456701186720", 911,
     "1:2x1@1,1(2:1x3@0.337617,1(4@1,0.333333#0[1] 5@1,0.666667#1[2] 6@1,1#2[3]) 3@1,1#3[4])"},
    {L"3D Layout 4S VL", "77115520822460609962885106611959319971", 911,
     "1:2x1@1,1(2@0.663551,1#0[4] 3:1x3@1,1(4@1,0.333333#1[1] 5@1,0.666667#2[2] 6@1,1#3[3]))"},
};

// The main frame's screen of the built-in layouts and the monitor beside it without a working
// area.
void ExpectBuiltInScreens(const Layouts::LAYOUTINFO& layout, double aspectY, std::int32_t mainColumn)
{
    ASSERT_EQ(layout.screens.size(), 2u);
    const Layouts::SCREEN& main = *layout.screens[0];
    EXPECT_EQ(main.kind, Layouts::SCREEN::kMainFrameKind);
    EXPECT_EQ(main.monitorColumn, mainColumn);
    EXPECT_EQ(main.monitorRow, 1);
    EXPECT_EQ(main.aspectX, 1.0);
    EXPECT_EQ(main.aspectY, aspectY);
    EXPECT_EQ(main.width, 1.0);
    const Layouts::SCREEN& other = *layout.screens[1];
    EXPECT_EQ(other.kind, Layouts::SCREEN::kNoWorkingAreaKind);
    EXPECT_EQ(other.monitorColumn, mainColumn == 1 ? 2 : 1);
    EXPECT_EQ(other.root, nullptr);
}

TEST(LayoutBlobBuiltIn, TheFive3DLayoutsReadBackWithTheirNamesTreesAndSizes)
{
    const builtintable::TableRead read = builtintable::ReadTable(frames::BuiltInLayoutBlock());
    const auto& layouts = read.layouts;
    const auto& sizes = read.sizes;
    ASSERT_EQ(layouts.size(), std::size(kThe3DLayouts));
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const BuiltInLayout& expected = kThe3DLayouts[i];
        const Layouts::LAYOUTINFO& layout = *layouts[i];
        SCOPED_TRACE(expected.tree);
        EXPECT_EQ(sizes[i], expected.size);
        EXPECT_EQ(layout.name, expected.name);
        EXPECT_EQ(layout.nameLength, std::wcslen(expected.name) + 1);
        EXPECT_EQ(builtintable::UidOf(layout), std::string(Layouts::kLayoutUidRoot) + "." + expected.uidSuffix);
        // The generator pads the UID buffer behind its terminator; the buffer is kept whole.
        EXPECT_EQ(static_cast<unsigned char>((*layout.uid)[200]), 0xCD);
        ExpectBuiltInScreens(layout, 0.8, 2);
        ASSERT_NE(layout.screens[0]->root, nullptr);
        EXPECT_EQ(DescribeBuiltInTree(*layout.screens[0]->root), expected.tree);
        // Inner nodes carry no pane settings; panes keep the initial ones; version 8 has no
        // segment orientation.
        const Layouts::SEGMENT& root = *layout.screens[0]->root;
        EXPECT_EQ(root.stepMode1, 0);
        EXPECT_EQ(root.stepMultiplier1, 0);
        EXPECT_EQ(root.orientation, 17);
        const Layouts::SEGMENT& firstPane =
            root.children[0]->children.empty() ? *root.children[0] : *root.children[0]->children[0];
        EXPECT_EQ(firstPane.stepMode1, 1);
        EXPECT_EQ(firstPane.stepMultiplier2, 1);
        EXPECT_EQ(firstPane.groupExtra, -1);
        EXPECT_EQ(firstPane.views.at(0)->orientation, 17);
    }
}

TEST(LayoutBlobBuiltIn, TheAnalysisLayoutReadsBackAsTwoStackedPanes)
{
    const builtintable::TableRead read = builtintable::ReadTable(frames::AnalysisLayoutRecord());
    const auto& layouts = read.layouts;
    const auto& sizes = read.sizes;
    ASSERT_EQ(layouts.size(), 1u);
    const Layouts::LAYOUTINFO& layout = *layouts[0];
    EXPECT_EQ(sizes[0], frames::AnalysisLayoutRecord().size());
    EXPECT_EQ(layout.name, L"predefQA");
    EXPECT_EQ(layout.nameLength, 0u);
    EXPECT_EQ(builtintable::UidOf(layout),
              std::string(Layouts::kLayoutUidRoot) + ".47039654471875353792483606153388675");
    ExpectBuiltInScreens(layout, 0.76875, 1);
    EXPECT_EQ(DescribeBuiltInTree(*layout.screens[0]->root), "1:1x2@1,1(2@1,0.5#0[0] 3@1,1#1[6])");
}

TEST(LayoutBlobBuiltIn, EachBuiltInLayoutRewrittenInTheCurrentFormReadsBackEqual)
{
    for (const std::span<const std::uint8_t> block : {frames::BuiltInLayoutBlock(), frames::AnalysisLayoutRecord()}) {
        for (const auto& layout : builtintable::ReadTable(block).layouts) {
            SCOPED_TRACE(std::string(layout->name.begin(), layout->name.end()));
            std::vector<std::uint8_t> blob;
            ASSERT_TRUE(layout->AppendTo(blob));
            Layouts::LAYOUTINFO reread;
            const layoutblob::ReadOutcome outcome = layoutblob::ReadCopy(blob, reread);
            EXPECT_FALSE(outcome.error);
            EXPECT_EQ(outcome.taken, blob.size());
            layoutblob::ExpectSameLayout(*layout, reread);
        }
    }
}

TEST(LayoutBlobBuiltIn, TheAnalysisLayoutIsWrittenAgainByteForByteAsTheGeneratorWroteIt)
{
    // The generator writes the record form on its own, in the order of the stored form, so the
    // writer's record of the same layout (no UID padding, no screens set-up) must equal it; only
    // the version in the header differs. A reader that accepts children in any order would not
    // see a writer that puts them out of order.
    const std::span<const std::uint8_t> stored = frames::AnalysisLayoutRecord();
    Layouts::LAYOUTINFO layout;
    ASSERT_TRUE(layoutblob::ReadCopy(stored.data(), stored.size(), layout).valid);
    std::vector<std::uint8_t> rewritten;
    ASSERT_TRUE(layout.AppendTo(rewritten));
    ASSERT_EQ(rewritten.size(), stored.size());
    EXPECT_EQ(layoutblob::IntAt(rewritten, 3), 11);
    EXPECT_EQ(std::vector<std::uint8_t>(stored.begin() + 3, stored.begin() + 7),
              (std::vector<std::uint8_t>{10, 0, 0, 0}));
    EXPECT_TRUE(std::equal(stored.begin() + 7, stored.end(), rewritten.begin() + 7));
}

TEST(LayoutBlobBuiltIn, TheLayoutRecordServicesMakeReadAndMarkTheBuiltInLayouts)
{
    const std::unique_ptr<LayoutServices> services = MakeLayoutRecordServices();
    const std::span<const std::uint8_t> block = frames::BuiltInLayoutBlock();
    std::size_t position = 0;
    std::vector<std::wstring> names;
    while (position < block.size()) {
        Layouts::LAYOUTINFO* layout = services->NewLayoutInfo();
        ASSERT_NE(layout, nullptr);
        bool error = true;
        const std::size_t taken = services->Read(*layout, block.subspan(position), error);
        EXPECT_FALSE(error);
        ASSERT_GT(taken, 0u);
        services->SetBuiltIn(*layout);
        EXPECT_TRUE(layout->builtIn);
        names.push_back(layout->name);
        services->DeleteLayoutInfo(layout);
        position += taken;
    }
    EXPECT_EQ(position, block.size());
    ASSERT_EQ(names.size(), std::size(kThe3DLayouts));
    EXPECT_EQ(names[4], L"3D Layout 4S VL");

    // An empty span is an error and takes nothing; the rest keeps the stand-in's answers.
    Layouts::LAYOUTINFO layout;
    bool error = false;
    EXPECT_EQ(services->Read(layout, {}, error), 0u);
    EXPECT_TRUE(error);
    EXPECT_EQ(services->GetCount(false), 0);
}

}
