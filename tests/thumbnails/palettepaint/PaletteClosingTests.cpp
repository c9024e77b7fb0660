// Closing studies in the palette: a study's UID removes its block, the last block takes the
// tooltips off, and the empty palette says that no images are loaded, wrapped and centred.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"
#include "tests/thumbnails/NoImagesText.h"
#include "tests/thumbnails/TooltipActivations.h"

#include <memory>
#include <string>
#include <vector>

namespace paletteblockstest {
namespace {

using thumbnailstest::ActivationSpy;

class PaletteClosing : public PaletteBlocksScene {
protected:
    ~PaletteClosing() override { ActivationSpy::activations.clear(); }
    void SpyOnTooltip() { ActivationSpy::SpyOn(*palette->m_tooltipCtrl); }
};

TEST_F(PaletteClosing, TheStudysUidRemovesItsBlockAndTheLastOneTakesTheTooltipsOff)
{
    const StudyPtr first = Study("1");
    const StudyPtr second = Study("2");
    ASSERT_NE(palette->GetOrCreateBlock(first), nullptr);
    ASSERT_NE(palette->GetOrCreateBlock(second), nullptr);
    palette->FindBlock(second)->SetExpanded(false);
    SpyOnTooltip();

    EXPECT_TRUE(palette->RemoveStudy(itemstest::kRoot + "9.3"));
    EXPECT_EQ(palette->m_blocks.size(), 2u) << "a UID no block has removes none";

    EXPECT_TRUE(palette->RemoveStudy(first->GetStudyInstanceUID()));
    ASSERT_EQ(palette->m_blocks.size(), 1u);
    EXPECT_EQ(palette->m_blocks.front()->m_study, second);
    EXPECT_TRUE(palette->m_blocks.front()->m_expanded) << "the one block left is expanded";
    EXPECT_TRUE(ActivationSpy::activations.empty());

    EXPECT_TRUE(palette->RemoveStudy(second->GetStudyInstanceUID()));
    EXPECT_TRUE(palette->m_blocks.empty());
    EXPECT_EQ(ActivationSpy::activations, std::vector<bool>{false});
    EXPECT_TRUE(palette->m_layoutStale);
}

// A UID no block has changes no block, also when only one is left, and the remembered blocks the
// next double click would use go with every removal.
TEST_F(PaletteClosing, AnUnknownUidLeavesALoneCollapsedBlockAndTheRememberedBlocksGo)
{
    CThmbStudyInfo* block = palette->GetOrCreateBlock(Study("1"));
    ASSERT_NE(block, nullptr);
    block->SetExpanded(false);
    palette->m_lastClickedBlock = block;
    palette->m_collapsedBlocks = {block};
    EXPECT_TRUE(palette->RemoveStudy(itemstest::kRoot + "9.3"));
    ASSERT_EQ(palette->m_blocks.size(), 1u);
    EXPECT_FALSE(block->m_expanded);
    EXPECT_EQ(palette->m_lastClickedBlock, nullptr);
    EXPECT_TRUE(palette->m_collapsedBlocks.empty());
}

TEST_F(PaletteClosing, WithoutAUidEveryBlockGoes)
{
    ASSERT_NE(palette->GetOrCreateBlock(Study("1")), nullptr);
    ASSERT_NE(palette->GetOrCreateBlock(Study("2")), nullptr);
    SpyOnTooltip();
    EXPECT_TRUE(palette->RemoveStudy());
    EXPECT_TRUE(palette->m_blocks.empty());
    EXPECT_EQ(palette->m_displayedSeries, nullptr);
    EXPECT_EQ(ActivationSpy::activations, std::vector<bool>{false});
}

// The text at 80 % of a narrow palette's width takes more than one line; its ink is centred in
// the palette both ways.
TEST_F(PaletteClosing, TheEmptyPaletteSaysNoImagesLoadedWrappedAndCentred)
{
    constexpr int kWidth = 90;
    parent.SetWindowPos(nullptr, 0, 0, kWidth, kParentHeight, SWP_NOMOVE | SWP_NOZORDER);
    palette->SetWindowPos(nullptr, 0, 0, kWidth, kParentHeight, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_NE(palette->GetOrCreateBlock(Study("1")), nullptr);
    ASSERT_TRUE(palette->RemoveStudy(itemstest::kRoot + "9.1"));
    ASSERT_TRUE(palette->m_blocks.empty());
    palette->Invalidate(TRUE);
    palette->UpdateWindow();
    qvtest::DrainQueue();

    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_NE(screen, nullptr);
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(parent.m_hWnd, qvtest::BesideThisProgram("palette_no_images.png"), error))
        << error;

    thumbnailstest::ExpectNoImagesTextWrappedAndCentred(*palette, kWidth, kParentHeight);
}

}
}
