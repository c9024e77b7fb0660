// A study block of ten series grids in Separated mode painting itself into a 320 x 900 palette
// (the grids area's background, each grid's header strip and label, the study header), beside,
// in the same run, the plainest drawing of the same strips: each rectangle filled with
// FillSolidRect and its texts drawn with TextOutW straight onto a memory device context. The grid
// windows are placed by the first paint and stay where they are, so neither side paints cells.
// The ratio counter is the block's paint over the plain drawing; it should stay at 2 or below.
// Measured in the release build at 1.26 (1,095 us against 870 us).
#include "bench/imagedata/AlternateTiming.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/controls/ControlClasses.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace blockpaintbench {

constexpr int kWidth = 320;
constexpr int kHeight = 900;
constexpr int kSeries = 10;
constexpr int kImagesPerSeries = 3;
constexpr std::int32_t kLineHeight = 12;

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

struct BlockDeleter {
    void operator()(CThmbStudyInfo* block) const
    {
        block->DestroyGrids();
        block->DestroyBlock();
    }
};

// A palette in its top-level window with one block of ten series grids, every other series
// described, each grid holding a few placeholders so that it has cells to lay out.
struct PaintedBlock {
    PaintedBlock()
    {
        // A headless screen taller than the window, so that the whole window is on it.
        display = platform::UseHeadlessDisplay({{{0, 0, 800, 1000}, {0, 0, 800, 1000}, true}});
        // Series grids show their header strips only with this setting, which the program's own
        // home beside it keeps away from the user's.
        Profile::WriteInt(L"Settings", L"ThumbnailsShowSeriesInfo", 1);
        Settings::ResetCache();
        // The palette's tooltip and scroll bars are controls, registered as the program does.
        platform::RegisterControlClasses();
        parentOk = parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight},
                                   nullptr, 0) != FALSE;
        paletteOk = parentOk && palette->Create(&parent);
        if (paletteOk)
            palette->MoveWindow(0, 0, kWidth, kHeight);
        block.reset(CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl));
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        for (int i = 0; i < kSeries; ++i) {
            SeriesPtr made = odm::SeriesBase_C::Create(nullptr);
            made->SetModality("CT");
            made->SetSeriesNumber(i + 1);
            if (i % 2 == 0)
                made->SetSeriesDescription(L"Series " + std::to_wstring(i + 1));
            const utility::intrusive_ptr<CThumbGridInfo> record(
                new CThumbGridInfo(nullptr, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
            record->SetSeries(made);
            const CThmbStudyInfo::GridPtr grid =
                CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll);
            CThmbStudyInfo::ItemList items;
            for (int k = 0; k < kImagesPerSeries; ++k)
                items.emplace_back(ThumbObject(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
                    "1.2.840.10008.5.1.4.1.1.2", "1.2.826.0.1.3680043.10.543.114." + std::to_string(i * 10 + k), k + 1,
                    made, nullptr, nullptr))));
            CThmbStudyInfo::GroupEnds ends{kImagesPerSeries};
            grid->SetItems(items, ends);
            block->m_grids.push_back(grid);
            block->AddGridTab(record);
            series.push_back(made);
        }
        // A block lays out its grids only while a tab is selected.
        block->m_tabs.SelectGridTab(block->m_grids.front());
        block->Layout(POINT{0, 0}, kLineHeight);
    }
    ~PaintedBlock()
    {
        block.reset();
        palette.reset();
        parent.DestroyWindow();
    }
    PaintedBlock(const PaintedBlock&) = delete;
    PaintedBlock& operator=(const PaintedBlock&) = delete;

    std::shared_ptr<platform::DisplayHeadless> display;
    CWnd parent;
    bool parentOk = false;
    bool paletteOk = false;
    std::unique_ptr<CThumbnailPaletteWnd> palette = std::make_unique<CThumbnailPaletteWnd>(true);
    std::unique_ptr<CThmbStudyInfo, BlockDeleter> block;
    std::vector<SeriesPtr> series;
};

// One strip of the plain drawing: its rectangle in palette coordinates and its texts.
struct PlainStrip {
    RECT rect{};
    std::vector<std::wstring> texts;
};

void BlockPaintBesidePlainStrips(benchmark::State& state)
{
    PaintedBlock scene;
    if (!scene.paletteOk) {
        state.SkipWithError(scene.parentOk ? "no palette window" : "no top-level window");
        return;
    }
    CClientDC screen(scene.palette.get());
    CDC memory;
    CBitmap bitmap;
    memory.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    const HBITMAP previous = memory.SelectObject(&bitmap);
    CThumbnailPaletteWnd& palette = *scene.palette;
    CThmbStudyInfo& block = *scene.block;

    // The same rectangles the block paints, and the same texts. The block lies at the palette's
    // unscrolled start, so its coordinates are the palette's.
    std::vector<PlainStrip> strips;
    strips.push_back({block.GetHeaderBandRect(), {L"Study", L"2024-01-01"}});
    for (const CThmbStudyInfo::GridPtr& grid : block.m_grids) {
        std::int32_t cut = 0;
        PlainStrip header{block.GetGridHeaderRect(grid, cut), {}};
        std::wstring first;
        std::wstring second;
        block.GetGridHeaderLines(grid, first, second);
        header.texts = {first, second};
        strips.push_back(header);
        const std::wstring label = odm::SeriesBase_C::FormatLabel(grid->GetGridInfo()->GetSeries().get(), 15, L" ");
        strips.push_back({block.GetGridLabelRect(grid, cut), {L" " + label + L" "}});
    }
    CGlobalData& global = GetGlobalData();
    // Paint places the grid windows once; from then on both sides draw strips only.
    block.Paint(memory, palette.m_headerFont.get(), palette.m_waiting);

    QvBench::Alternate(
        state, "block_paint", "plain_strips",
        [&] {
            block.Paint(memory, palette.m_headerFont.get(), palette.m_waiting);
            return true;
        },
        [&] {
            const HGDIOBJ font = memory.SelectObject(palette.m_headerFont.get());
            memory.SetBkMode(TRANSPARENT);
            for (const PlainStrip& strip : strips) {
                memory.FillSolidRect(&strip.rect, global.clrBarFace);
                int y = strip.rect.top + 2;
                for (const std::wstring& text : strip.texts) {
                    ::TextOutW(memory.GetSafeHdc(), strip.rect.left + 5, y, text.c_str(),
                               static_cast<int>(text.size()));
                    y += kLineHeight;
                }
            }
            memory.SelectObject(font);
            return true;
        });
    memory.SelectObject(previous);
}

BENCHMARK(BlockPaintBesidePlainStrips)->Unit(benchmark::kMicrosecond);

}
