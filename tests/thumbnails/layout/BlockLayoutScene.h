#pragma once
// What the tests of a study block's layout, painting, header and queries share: the item scene's
// study in a temporary store with three series of pydicom copies (CT_small, MR_small; the first
// with a series description), a palette made by Create as the child of a 320 x 900 top-level
// window on a headless screen tall enough for it, a block of the study made with CreateBlock and
// its series grids with UpdateSeriesGrid, extra grids of other kinds, the block laid out with
// the line height 12, and the palette's pixels written as PNG beside the test program.
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/thumbnails/items/ItemScene.h"

#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace blocklayouttest {

using GridPtr = CThmbStudyInfo::GridPtr;
using RecordPtr = CThmbStudyInfo::RecordPtr;
using itemstest::ImagePtr;
using itemstest::SelectionPtr;
using itemstest::SeriesPtr;

// A rectangle given along the palette's axis and across it, as the vertical palette has it; the
// horizontal palette has x and y exchanged.
inline RECT Along(bool vertical, LONG acrossNear, LONG alongNear, LONG acrossFar, LONG alongFar)
{
    return vertical ? RECT{acrossNear, alongNear, acrossFar, alongFar}
                    : RECT{alongNear, acrossNear, alongFar, acrossFar};
}

class BlockLayoutScene : public itemstest::ItemScene {
public:
    static constexpr int kWindowWidth = 320;
    static constexpr int kWindowHeight = 900;
    static constexpr int kLineHeight = 12;
    // The first series' description, which gives its header strip a second line.
    static constexpr const wchar_t* kDescription = L"Chest 5 mm";

protected:
    BlockLayoutScene()
    {
        EXPECT_TRUE(parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE,
                                    RECT{0, 0, kWindowWidth, kWindowHeight}, nullptr, 0));
        EXPECT_TRUE(palette->Create(&parent));
        // Series 1 (the item scene's) with three CT copies and a description, series 2 with two
        // MR copies, series 3 with four CT copies.
        seriesList.push_back(series);
        series->SetSeriesDescription(kDescription);
        AddImages(series, 3, "CT_small.dcm");
        seriesList.push_back(AddSeries(2, 2, "MR_small.dcm"));
        seriesList.push_back(AddSeries(3, 4, "CT_small.dcm"));
        NewBlock(true);
    }
    ~BlockLayoutScene() override
    {
        block.reset();
        palette->m_frame = nullptr;
        palette.reset();
        parent.DestroyWindow();
        qvtest::DrainQueue();
    }

    // A series of the study with `images` copies of the sample.
    SeriesPtr AddSeries(int number, int images, const std::string& sample)
    {
        const SeriesPtr added = studytest::SampleStore::MakeSeries(
            study, itemstest::kRoot + "1." + std::to_string(number), number, sample == "MR_small.dcm" ? "MR" : "CT");
        AddImages(added, images, sample);
        return added;
    }

    // A new block of the study in place of the scene's block; with `withSeries` a series grid per
    // series of seriesList, the first tab selected. Tabbed stays Tabbed whatever the single-mode
    // setting says.
    void NewBlock(bool withSeries)
    {
        block.reset(CThmbStudyInfo::CreateBlock(study, palette.get(), palette->m_tooltipCtrl));
        if (withSeries)
            for (const SeriesPtr& each : seriesList)
                (void)block->UpdateSeriesGrid(each);
        block->m_singleImageSeries = false;
        block->m_singleSeries = false;
        if (!block->BaseGrids().empty())
            block->m_tabs.SelectGridTab(block->BaseGrids().front());
    }

    // A grid of another kind (waveforms, key objects, a signature sub-kind) put into the block by
    // the grid order with its tab, its items the images given (SetGridImages). A key-object grid gets a
    // selection of its own unless one is given.
    GridPtr AddGrid(std::int32_t kind, const std::vector<ImagePtr>& images,
                    std::int32_t subKind = CThumbGridInfo::kNoSubKind, SelectionPtr selection = nullptr)
    {
        const RecordPtr record(new CThumbGridInfo(study, kind, subKind));
        if (kind == CThumbGridInfo::kKeyObjectGrid)
            record->SetKeyObjectSelection(selection != nullptr ? selection
                                                               : SelectionPtr(new itemstest::StandInSelection()));
        if (kind == CThumbGridInfo::kSeriesGrid)
            record->SetSeries(seriesList.front());
        GridPtr grid = CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll);
        SetGridImages(grid, images);
        block->InsertGrid(grid);
        block->AddGridTab(record);
        return grid;
    }

    // Hands the grid items of the images, one group. The block's rebuilds replace them with what
    // the study gives.
    static void SetGridImages(const GridPtr& grid, const std::vector<ImagePtr>& images)
    {
        CThmbStudyInfo::ItemList items;
        for (const ImagePtr& image : images)
            items.emplace_back(image);
        CThmbStudyInfo::GroupEnds groupEnds{static_cast<int>(items.size()) - 1};
        grid->SetItems(items, groupEnds);
    }

    // The series grid of series `index` of seriesList; null when it has none.
    GridPtr SeriesGrid(std::size_t index) const
    {
        return index < seriesList.size() ? block->FindGrid(GridMatch(seriesList[index], CThumbGridInfo::kNoSubKind))
                                         : nullptr;
    }

    // Lays the block out at `origin` of the palette's content with the line height 12.
    void LayOut(POINT origin = {0, 0}) { block->Layout(origin, kLineHeight); }

    // The headless screen's picture of the palette's window, beside the test program.
    void SavePng(const char* name)
    {
        qvtest::DrainQueue();
        std::string error;
        EXPECT_TRUE(display->SaveWindowScreenshot(parent.m_hWnd, qvtest::BesideThisProgram(name), error)) << error;
    }

    // Taller than the window, so that the whole window is on the screen.
    std::shared_ptr<platform::DisplayHeadless> display =
        platform::UseHeadlessDisplay({{{0, 0, 800, 1000}, {0, 0, 800, 1000}, true}});
    CWnd parent;
    std::unique_ptr<CThumbnailPaletteWnd> palette = std::make_unique<CThumbnailPaletteWnd>(true);
    std::vector<SeriesPtr> seriesList;
    // Every image made, series after series.
    std::vector<ImagePtr> images;
    thumbnailstest::BlockPtr block;

private:
    void AddImages(const SeriesPtr& into, int count, const std::string& sample)
    {
        for (int i = 0; i < count; ++i) {
            studytest::CopySpec copy;
            copy.sample = sample;
            copy.studyUid = study->GetStudyInstanceUID();
            copy.seriesUid = into->GetUIDKey().GetUID();
            copy.sopUid = itemstest::kRoot + "8." + std::to_string(++m_images);
            copy.instanceNumber = i + 1;
            if (const studytest::ObjectPtr object = store.Add(copy))
                images.push_back(studytest::SampleStore::AddImage(into, object));
        }
    }

    int m_images = 0;
};

}
