// What the grids send their palette: a double click that hands the block's selection to the print
// composer frame, and the end of a gesture that clears the other grids' selections.
#include "tests/thumbnails/paletteinput/PaletteInputScene.h"
#include "tests/workspace/ThreadFrame.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "views/image/DPView.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/neighbours/PrintExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace paletteinputtest {
namespace {

// The print composer's calls, each with the number of items it was handed.
class RecordingComposer final : public print::PrintComposerStandIn {
public:
    void AddImages(CGenericFrameWnd& frame, const std::vector<CThumbItemInfo>& items) override
    {
        calls.push_back("add images " + std::to_string(items.size()));
        frames.push_back(&frame);
    }
    void UpdatePages(CGenericFrameWnd& frame) override
    {
        calls.emplace_back("update pages");
        frames.push_back(&frame);
    }
    void AddSelectedThumbnails(CGenericFrameWnd&) override { calls.emplace_back("add selected"); }
    void AddImage(CGenericFrameWnd&, const print::PrintImageRecord&) override { calls.emplace_back("add image"); }

    std::vector<std::string> calls;
    std::vector<CGenericFrameWnd*> frames;
};

class GridMessages : public PaletteInputScene {
protected:
    void TearDown() override
    {
        // The palette tells its frame when its window goes: before the frame.
        palette.reset();
        PaletteInputScene::TearDown();
    }
    // A palette made anew as the palette of a frame of `kind`, the thread's frame.
    void UseFrameOfKind(int kind)
    {
        palette.reset();
        m_threadFrame.reset();
        frame = std::make_unique<workspacetest::KindFrame>(kind);
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        palette = std::make_unique<CThumbnailPaletteWnd>(false);
        ASSERT_TRUE(palette->Create(&parent));
    }
    // A block per study, each with one series of `images` images (its grid in seriesGrids),
    // every grid's items selected.
    std::vector<CThmbStudyInfo*> SelectedBlocks(int count, int images)
    {
        std::vector<StudyPtr> studies;
        std::vector<SeriesPtr> series;
        for (int index = 1; index <= count; ++index) {
            studies.push_back(LoadedStudy(std::to_string(index)));
            series.push_back(AddSeries(studies.back(), 1, images));
        }
        const std::vector<CThmbStudyInfo*> blocks = Blocks(studies);
        for (CThmbStudyInfo* block : blocks)
            block->ApplySelection(false, true, nullptr);
        seriesGrids.clear();
        for (std::size_t index = 0; index < blocks.size(); ++index)
            seriesGrids.push_back(GridOf(*blocks[index], series[index]));
        return blocks;
    }
    LRESULT SendDoubleClick(const CThmbStudyInfo::GridPtr& grid)
    {
        return palette->SendMessage(CThumbnailPaletteWnd::kGridDoubleClickMessage,
                                    reinterpret_cast<WPARAM>(grid->GetSafeHwnd()), 0);
    }

    RecordingComposer composer;
    const app::ServiceOverride<print::PrintComposer> composerOverride = print::OverridePrintComposer(composer);
    std::unique_ptr<workspacetest::KindFrame> frame;
    std::vector<CThmbStudyInfo::GridPtr> seriesGrids;

private:
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
};

TEST_F(GridMessages, ADoubleClickInThePrintComposerHandsTheBlocksSelectionOver)
{
    UseFrameOfKind(frames::kDicomPrintFrameKind);
    SelectedBlocks(1, 3);
    const CThmbStudyInfo::GridPtr grid = seriesGrids.front();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetSelectedCount(), 3);
    SendDoubleClick(grid);
    EXPECT_EQ(composer.calls, (std::vector<std::string>{"add images 3", "update pages"}));
    EXPECT_EQ(composer.frames, (std::vector<CGenericFrameWnd*>{frame.get(), frame.get()}));
    EXPECT_EQ(grid->GetSelectedCount(), 0) << "the block's selection is cleared";
}

TEST_F(GridMessages, ADoubleClickHandsNothingOverOutsideThePrintComposerOrInACollapsedBlock)
{
    for (const int kind : {frames::kMainFrameKind, frames::kDicomPrintFrameKind}) {
        SCOPED_TRACE("frame kind " + std::to_string(kind));
        UseFrameOfKind(kind);
        const std::vector<CThmbStudyInfo*> blocks = SelectedBlocks(2, 2);
        blocks[1]->SetExpanded(false);
        SendDoubleClick(seriesGrids[1]);
        if (kind == frames::kMainFrameKind)
            SendDoubleClick(seriesGrids[0]);
        EXPECT_TRUE(composer.calls.empty());
        EXPECT_EQ(seriesGrids[0]->GetSelectedCount(), 2);
        // A window that is no grid of the palette.
        palette->SendMessage(CThumbnailPaletteWnd::kGridDoubleClickMessage,
                             reinterpret_cast<WPARAM>(parent.GetSafeHwnd()), 0);
        EXPECT_TRUE(composer.calls.empty());
    }
}

TEST_F(GridMessages, ClearingTheOtherSelectionsKeepsOnlyTheSendersGrid)
{
    SelectedBlocks(2, 2);
    const CThmbStudyInfo::GridPtr sender = seriesGrids[1];
    const CThmbStudyInfo::GridPtr other = seriesGrids[0];
    ASSERT_EQ(other->GetSelectedCount(), 2);
    palette->SendMessage(CThumbnailPaletteWnd::kClearOtherSelectionsMessage,
                         reinterpret_cast<WPARAM>(sender->GetSafeHwnd()), 0);
    EXPECT_EQ(sender->GetSelectedCount(), 2);
    EXPECT_EQ(other->GetSelectedCount(), 0);
}

// A caption dragged onto the print composer's view in its frame puts each image of the series on
// the films, then the palette's selection; a dragged key object selection puts its slices' images
// there; without an armed drag or outside the print frame nothing is added.
TEST_F(GridMessages, ACaptionDroppedOnThePrintViewAddsItsImagesThenTheSelection)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Films", WS_POPUP | WS_VISIBLE, RECT{400, 0, 700, 300}, nullptr, 0));
    DPView printView;
    ASSERT_TRUE(printView.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &host,
                                 CImageView::kImageViewControlId));
    const POINT onFilms{550, 150};

    for (const int kind : {frames::kDicomPrintFrameKind, frames::kMainFrameKind}) {
        SCOPED_TRACE("frame kind " + std::to_string(kind));
        UseFrameOfKind(kind);
        composer.calls.clear();
        const StudyPtr study = LoadedStudy(std::to_string(kind));
        const SeriesPtr series = AddSeries(study, 1, 3);
        CThmbStudyInfo* block = Blocks({study}).front();
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        LayOut();

        const POINT caption = CaptionOf(*block, GridOf(*block, series));
        mouse.Press(caption);
        mouse.Move(onFilms);
        mouse.Release(onFilms);
        const std::vector<std::string> printed{"add image", "add image", "add image", "add selected"};
        EXPECT_EQ(composer.calls, kind == frames::kDicomPrintFrameKind ? printed : std::vector<std::string>{});
        EXPECT_EQ(Global_C::Instance().GetDragSeries(), nullptr);

        // A key object selection of one image of the series, armed as its caption in a main
        // frame's palette arms it (the print composer's palette shows no selection grids).
        composer.calls.clear();
        const utility::intrusive_ptr<kos::KeyObjectSelection> selection =
            KeyObjects(study, series->GetSeriesUID(), series->GetSeriesUID() + ".92");
        Global_C::Instance().SetDragKeyObjectSelection(selection, study);
        palette->m_buttonDown = true;
        CPoint films(onFilms);
        palette->ScreenToClient(&films);
        palette->SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(films.x, films.y)));
        const std::vector<std::string> sliceImages{"add image", "add selected"};
        EXPECT_EQ(composer.calls, kind == frames::kDicomPrintFrameKind ? sliceImages : std::vector<std::string>{});
        EXPECT_EQ(Global_C::Instance().GetDragKeyObjectSelection(), nullptr);

        // A release over the films that ends no drag.
        composer.calls.clear();
        CPoint client(onFilms);
        palette->ScreenToClient(&client);
        palette->SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(client.x, client.y)));
        EXPECT_TRUE(composer.calls.empty());
    }
}
}
}
