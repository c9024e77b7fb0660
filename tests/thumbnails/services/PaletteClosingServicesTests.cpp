// Studies closing in the viewer: the main frame's study close removes the study's block from the
// palette of its thumbnails bar, and the palette that shows no block any more says so; a palette
// deleted once its bar's window went leaves nothing behind.
#include "tests/thumbnails/NoImagesText.h"
#include "tests/thumbnails/TooltipActivations.h"
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include "tests/TestProgramPaths.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <string>
#include <vector>

namespace servicestest {
namespace {

using thumbnailstest::ActivationSpy;

class PaletteClosingInTheViewer : public MainFramePaletteScene {
protected:
    void TearDown() override
    {
        ActivationSpy::activations.clear();
        MainFramePaletteScene::TearDown();
    }
};

TEST_F(PaletteClosingInTheViewer, TheFramesStudyCloseRemovesTheBlockAndTheLastSaysNoImagesLoaded)
{
    const StudyPtr first = OpenLoadedStudy("41");
    const StudyPtr second = OpenLoadedStudy("42");
    Services().UpdateStudies(*shown, true);
    ASSERT_EQ(shown->m_blocks.size(), 2u);
    ActivationSpy::SpyOn(*shown->m_tooltipCtrl);

    frame->OnBeforeCloseStudy(first->GetStudyInstanceUID());
    ASSERT_EQ(shown->m_blocks.size(), 1u);
    EXPECT_EQ(shown->m_blocks.front()->m_study, second);
    EXPECT_TRUE(ActivationSpy::activations.empty()) << "the tooltips stay while a block does";

    frame->OnBeforeCloseStudy(second->GetStudyInstanceUID());
    EXPECT_TRUE(shown->m_blocks.empty());
    EXPECT_EQ(ActivationSpy::activations, std::vector<bool>{false});

    // Narrow enough that the text wraps within 80 % of the width.
    constexpr int kWidth = 90;
    CRect client;
    shown->GetClientRect(&client);
    const int height = client.Height();
    shown->SetWindowPos(nullptr, 0, 0, kWidth, height, SWP_NOMOVE | SWP_NOZORDER);
    shown->Invalidate(TRUE);
    shown->UpdateWindow();
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(frame->m_hWnd, qvtest::BesideThisProgram("viewer_palette_closed.png"), error))
        << error;

    thumbnailstest::ExpectNoImagesTextWrappedAndCentred(*shown, kWidth, height);
}

TEST_F(PaletteClosingInTheViewer, APaletteDeletedAfterItsBarsWindowWentLeavesNothing)
{
    const HWND window = shown->m_hWnd;
    ASSERT_EQ(frame->GetThumbnailPalettes(), std::vector<CThumbnailPaletteWnd*>{shown});
    CImageThumbnailsBar::OwnedPalette taken = bar->TakePaletteWnd();
    ASSERT_EQ(taken.get(), shown);

    bar->DestroyWindow();
    qvtest::DrainQueue();
    EXPECT_EQ(::IsWindow(window), FALSE);
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty()) << "the palette left the frame's list while its window went";

    // Through the thumbnails' DeletePalette.
    taken.reset();
    qvtest::DrainQueue();
    EXPECT_EQ(::IsWindow(window), FALSE);
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty());
}

}
}
