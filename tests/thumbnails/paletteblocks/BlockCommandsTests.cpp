// The palette's commands over all its blocks: collapse and expand together (never with a single
// block), the toggle between them, and the selection commands with the counts and selected
// slices they leave, all over the expanded blocks only.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "objectmodel/VirtualSlice.h"

#include <list>

namespace paletteblockstest {
namespace {

class BlockCommands : public PaletteBlocksScene {
protected:
    // Blocks of loaded studies with one series of `images` images each, laid out.
    std::vector<CThmbStudyInfo*> Blocks(int count, int images = 2)
    {
        std::vector<StudyPtr> studies;
        for (int index = 0; index < count; ++index) {
            studies.push_back(LoadedStudy(std::to_string(index + 1)));
            AddSeries(studies.back(), 1, images);
        }
        palette->SyncBlocks(Listed(studies), false);
        std::vector<CThmbStudyInfo*> blocks;
        for (const StudyPtr& study : studies)
            blocks.push_back(palette->FindBlock(study));
        palette->m_layoutStale = false;
        return blocks;
    }
};

TEST_F(BlockCommands, CollapseAndExpandAllDoNothingWithASingleBlock)
{
    CThmbStudyInfo* block = Blocks(1).front();
    palette->CollapseBlocks(block);
    EXPECT_TRUE(block->m_expanded);
    EXPECT_TRUE(palette->m_collapsedBlocks.empty());
    EXPECT_FALSE(palette->m_layoutStale);

    block->SetExpanded(false);
    palette->ExpandAll();
    EXPECT_FALSE(block->m_expanded);
    EXPECT_FALSE(palette->m_layoutStale);

    palette->ToggleExpandAll();
    EXPECT_FALSE(block->m_expanded) << "the toggle is one of the two";
}

TEST_F(BlockCommands, CollapseRemembersTheBlocksItClosedAndExpandAllOpensEveryClosedBlock)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(3);
    // The one the user closed by hand is not remembered by a collapse without a block.
    blocks[2]->SetExpanded(false);
    palette->m_lastClickedBlock = blocks[1];
    palette->m_collapsedBlocks = {blocks[2]};
    palette->CollapseBlocks(nullptr);
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(palette->m_collapsedBlocks, (std::list<CThmbStudyInfo*>{blocks[0], blocks[1]}));
    EXPECT_EQ(palette->m_lastClickedBlock, blocks[1]) << "only the list is forgotten";
    EXPECT_TRUE(palette->m_layoutStale);

    palette->m_layoutStale = false;
    palette->ExpandAll();
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(palette->m_collapsedBlocks.empty());
    EXPECT_TRUE(palette->m_layoutStale);
}

// A double click first collapses the block under it as a single click, then collapses the rest
// with that block: all of them come back together at the next double click.
TEST_F(BlockCommands, TheGivenBlockIsRememberedEvenWhenItIsClosedAlready)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2);
    blocks[1]->SetExpanded(false);
    palette->m_lastClickedBlock = blocks[1];
    palette->CollapseBlocks(blocks[1]);
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false}));
    EXPECT_EQ(palette->m_collapsedBlocks, (std::list<CThmbStudyInfo*>{blocks[0], blocks[1]}));
    EXPECT_EQ(palette->m_lastClickedBlock, blocks[1]);
}

TEST_F(BlockCommands, TheToggleExpandsWhileAClosedBlockHasGridsElseCollapses)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2);
    palette->ToggleExpandAll();
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false}));
    palette->ToggleExpandAll();
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, true}));

    // A closed block without grids does not count: the toggle collapses the others.
    CThmbStudyInfo* empty = CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl);
    empty->SetExpanded(false);
    palette->m_blocks.push_back(empty);
    palette->ToggleExpandAll();
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, false}));
}

TEST_F(BlockCommands, SelectionCommandsAndCountsCoverTheExpandedBlocksOnly)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2, 2);
    EXPECT_EQ(palette->CountShownImages(), 4u);
    EXPECT_EQ(palette->CountSelectedItems(), 0u) << "nothing is selected yet";
    EXPECT_FALSE(palette->GetSelectedItems().has_value());

    palette->SelectAll();
    EXPECT_EQ(palette->CountSelectedItems(), 4u);
    const std::optional<SplicedList<odm::VirtualSlice>> both = palette->GetSelectedItems();
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->size(), 4u);

    blocks[1]->SetExpanded(false);
    EXPECT_EQ(palette->CountShownImages(), 2u);
    EXPECT_EQ(palette->CountSelectedItems(), 2u) << "a collapsed block's selection does not count";
    const std::optional<SplicedList<odm::VirtualSlice>> one = palette->GetSelectedItems();
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->size(), 2u);

    palette->DeselectAll();
    EXPECT_EQ(palette->CountSelectedItems(), 0u);
    blocks[1]->SetExpanded(true);
    EXPECT_EQ(palette->CountSelectedItems(), 2u) << "the collapsed block kept its selection";
    palette->InvertSelection();
    EXPECT_EQ(palette->CountSelectedItems(), 2u) << "the first block's items, the second's cleared";
}

}
}
