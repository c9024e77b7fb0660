// What a print cell draws: its rendering for the printer equals its own paint on the screen,
// the film's background follows the fixed colour or the lowest value's colour, drawing without an
// image fails, and the output depth for 12-bit films recomputes the graph from the first stage
// that changed.
#include "imagedata/ColorMaps.h"
#include "imagedata/Graph.h"
#include "imagedata/Processing.h"
#include "imagedata/StageId.h"
#include "platform/mfc/core/CDC.h"
#include "settings/ViewKindSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/draw/MemoryPicture.h"
#include "tests/views/printcell/PrintCellScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace printcelltest;

// The rainbow colour map's identifier.
constexpr std::int32_t kRainbowColorMap = 6;

// A colour no picture of the tests has, so that a pixel left undrawn shows.
constexpr COLORREF kUndrawn = RGB(1, 2, 3);

// A memory picture to render into, read back as the drawing tests' picture.
class RenderTarget : public drawtest::MemoryPicture {
public:
    RenderTarget(int width, int height) : MemoryPicture(width, height, kUndrawn) {}
};

class PrintCellRender : public PrintCellScene {
protected:
    // CT_small in a print cell the pane's factory made, filling the scene's pane, painted once.
    DPView* ShowCtSmallInFactoryCell()
    {
        const ImagePtr image = ImportFile("CT_small.dcm");
        EXPECT_TRUE(image);
        if (!image)
            return nullptr;
        auto* made = dynamic_cast<DPView*>(CreatePrintViewInPane(pane));
        factoryView = made;
        if (made == nullptr)
            return nullptr;
        made->MoveWindow(0, 0, kCellSize, kCellSize, FALSE);
        made->ShowWindow(SW_SHOW);
        made->ShowObject(At(image), 0, false, false);
        Paint(*made);
        return made;
    }
};

TEST_F(PrintCellRender, ThePrinterRenderingEqualsTheCellsOwnPaint)
{
    struct Case {
        const char* name;
        COLORREF background;
        int height;
    };
    const Case cases[] = {
        {"the cell filled by the image", DPView::kNoBackgroundColor, kCellSize},
        {"the lowest value's colour beside the image", DPView::kNoBackgroundColor, 300},
        {"a fixed background beside the image", RGB(0x33, 0x66, 0x99), 300},
    };
    DPView* printCell = ShowCtSmallInFactoryCell();
    ASSERT_NE(printCell, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printCell->SetBackgroundColorValue(c.background);
        printCell->MoveWindow(0, 0, kCellSize, c.height, FALSE);
        Paint(*printCell);
        RenderTarget target(kCellSize, c.height);
        ASSERT_TRUE(target.IsValid());
        ASSERT_EQ(printCell->RenderForPrint(&target.dc), S_OK);
        const drawtest::Picture rendered = target.Whole();
        std::string first;
        EXPECT_EQ(CountDifferences(rendered, first), 0) << "first at " << first;
        // The image spreads over many grey levels, so that the comparison means something.
        std::vector<COLORREF> colours = rendered.pixels;
        std::sort(colours.begin(), colours.end());
        EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 100);
        // The square image is centred in a wider cell: the corner is film.
        if (c.height < kCellSize) {
            EXPECT_EQ(rendered.At(0, 0), c.background == DPView::kNoBackgroundColor ? RGB(0, 0, 0) : c.background);
        }
    }
    const std::filesystem::path file = qvtest::BesideThisProgram("views-print-cell-ct-small.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
}

TEST_F(PrintCellRender, WithoutAnImageNothingIsDrawnForThePrinter)
{
    ASSERT_TRUE(MakeCell());
    RenderTarget target(64, 64);
    ASSERT_TRUE(target.IsValid());
    EXPECT_EQ(cell->RenderForPrint(&target.dc), E_FAIL);
    EXPECT_EQ(cell->RenderForPrint12(&target.dc), E_FAIL);
    EXPECT_EQ(target.Whole().At(10, 10), kUndrawn);
    // On the screen the empty cell still shows its film, and answers the failure.
    EXPECT_EQ(cell->DrawContent(&target.dc, views::kDrawStateReady), E_FAIL);
}

TEST_F(PrintCellRender, TheFilmAroundTheImageShowsTheLowestValuesColourUnlessFixed)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    cell->ShowObject(At(image), 0, false, false);
    ImageData::Graph* graph = cell->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetStage(ImageData::kPostZoomWindowLevelStage), nullptr);
    EXPECT_EQ(cell->GetBackgroundColor(), RGB(0, 0, 0));
    cell->SetInvertQuiet(true);
    EXPECT_EQ(cell->GetBackgroundColor(), RGB(255, 255, 255));
    cell->SetBackgroundColorValue(RGB(10, 20, 30));
    EXPECT_EQ(cell->GetBackgroundColor(), RGB(10, 20, 30));
    // Under a colour map the film takes the colour of the map's lowest value: the rainbow starts
    // at pure red.
    cell->SetBackgroundColorValue(DPView::kNoBackgroundColor);
    cell->SetInvertQuiet(false);
    cell->SetColorMap(ColorMaps::GetColorMap(kRainbowColorMap));
    EXPECT_EQ(cell->GetBackgroundColor(), RGB(255, 0, 0));
}

TEST_F(PrintCellRender, TheColourFlagFollowsThePrintFrameAtEveryDraw)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    cell->ShowObject(At(image), 0, false, false);
    RenderTarget target(kCellSize, kCellSize);
    ASSERT_TRUE(target.IsValid());
    scope.services->printFrame = true;
    scope.services->frameColour = true;
    EXPECT_EQ(cell->DrawContent(&target.dc, views::kDrawStateReady), S_OK);
    EXPECT_TRUE(cell->GetColorPrint());
    scope.services->frameColour = false;
    EXPECT_EQ(cell->DrawContent(&target.dc, views::kDrawStateReady), S_OK);
    EXPECT_FALSE(cell->GetColorPrint());
    // Outside the print frame the flag stays as the dialog set it.
    scope.services->printFrame = false;
    cell->SetColorPrint(true);
    EXPECT_EQ(cell->DrawContent(&target.dc, views::kDrawStateReady), S_OK);
    EXPECT_TRUE(cell->GetColorPrint());
}

TEST_F(PrintCellRender, OutputBitsRecomputeTheGraphFromTheFirstWindowLevelStageThatChanged)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    cell->ShowObject(At(image), 0, false, false);
    ImageData::Graph* graph = cell->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    ImageData::Processing* before = graph->GetPreWindowLevelStage();
    ImageData::Processing* pre = graph->GetStage(ImageData::kPreZoomWindowLevelStage);
    ImageData::Processing* post = graph->GetStage(ImageData::kPostZoomWindowLevelStage);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(pre, nullptr);
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(graph->GetOutputFrame().IsValid());
    ASSERT_TRUE(before->IsComputed());
    ASSERT_TRUE(pre->IsComputed());
    ASSERT_TRUE(post->IsComputed());
    ASSERT_EQ(graph->GetOutputBitsAllocated(), 8U);

    // Both stages take the depth; the graph is recomputed from the pre-zoom stage on.
    cell->SetOutputBits(12);
    EXPECT_TRUE(before->IsComputed());
    EXPECT_FALSE(pre->IsComputed());
    EXPECT_FALSE(post->IsComputed());
    ASSERT_EQ(cell->RenderForPrint12(nullptr), S_OK);
    EXPECT_TRUE(pre->IsComputed());
    EXPECT_TRUE(post->IsComputed());
    EXPECT_EQ(graph->GetOutputBitsAllocated(), 16U);

    // The same depth again changes nothing.
    cell->SetOutputBits(12);
    EXPECT_TRUE(pre->IsComputed());
    EXPECT_TRUE(post->IsComputed());
}

TEST_F(PrintCellRender, ForTheFilmTheCornerTextsFollowTheirSwitchAndA12BitFilmGetsNoBitmap)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    cell->ShowObject(At(image), 0, false, false);
    // Ruler, cut lines, graphic annotations, measurements, corner texts.
    const std::vector<int> all{1, 1, 1, 1, 1};
    const std::vector<int> withoutTexts{1, 1, 1, 1, 0};
    const bool textsBefore = Settings::GetTextsVisibile(&stepFrame, Settings::TouchMode::OwnKeys);
    struct Case {
        bool texts;
        std::vector<int> printed;
    };
    const Case cases[] = {{true, all}, {false, withoutTexts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts ? "texts on" : "texts off");
        Settings::SetTextsVisibile(c.texts, &stepFrame, Settings::TouchMode::OwnKeys);
        RenderTarget target(kCellSize, kCellSize);
        ASSERT_TRUE(target.IsValid());
        cell->TakePaints();
        ASSERT_EQ(cell->RenderForPrint(&target.dc), S_OK);
        EXPECT_EQ(cell->TakePaints(), c.printed);
        ASSERT_EQ(cell->RenderForPrint12(&target.dc), S_OK);
        EXPECT_EQ(cell->TakePaints(), c.printed);
        // The dialog reads the 12-bit film's pixels from the graph: nothing is drawn under the
        // overlays.
        RenderTarget film(kCellSize, kCellSize);
        ASSERT_TRUE(film.IsValid());
        ASSERT_EQ(cell->RenderForPrint12(&film.dc), S_OK);
        EXPECT_EQ(film.Whole().At(256, 256), kUndrawn);
        cell->TakePaints();
        // The screen shows every drawer.
        ASSERT_EQ(cell->DrawContent(&target.dc, views::kDrawStateReady), S_OK);
        EXPECT_EQ(cell->TakePaints(), all);
    }
    Settings::SetTextsVisibile(textsBefore, &stepFrame, Settings::TouchMode::OwnKeys);
}

}
