// One wheel notch over a palette of 20 study blocks of 100 loaded cells each (2,000 images of
// 64 x 64 16-bit pixels, filed with their frame sources), 320 x 900 pixels on the headless
// screen: the wheel message scrolls the palette by 66 pixels, the hover follows the pointer and
// the palette with its grid windows paints at once, every cell from its kept thumbnail graph and
// its caption from the caption cache (one pass over the whole content fills both before timing).
// Beside it, in the same loop, the least a scroll can cost: the palette's client area moved by
// 66 pixels within its own back buffer with BitBlt and the uncovered band filled plainly. The
// notches go down and up in turn, so each round scrolls as far. The ratio counter is the notch
// over the plain move; it should stay at 4 or below.
// Measured in the release build at 11.6 to 12.1 (1,460 to 1,480 us against 121 to 128 us), above
// the target: the palette invalidates its whole client area and moves every grid window, so
// each notch repaints every visible cell, not the one row that came into view. Of the notch's
// time about two thirds is the grids' paint (half of that blending each cell's caption bitmap,
// which has the whole cell's size, 30 % the picture: the kept graph's output copied out and
// stretched), 11 % the block headers' texts, 6 % the hover update, 3 % the wheel handler.
#include "bench/imagedata/AlternateTiming.h"
#include "imagedata/MemoryBudgets.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ControlClasses.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/PaintFunctions.h"
#include "tests/views/frames/FramePhantom.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace palettescrollbench {

constexpr int kWidth = 320;
constexpr int kHeight = 900;
constexpr int kBlocks = 20;
constexpr int kCellsPerBlock = 100;
constexpr int kPictureSide = 64;
// Thumbnails of 64 pixels at the interface scale 1.0 and their 2-pixel gap.
constexpr int kNotchPixels = 66;

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// A palette in its top-level window holding the blocks, each of one series grid of loaded
// images, laid out and painted once over its whole length.
struct ScrolledPalette {
    ScrolledPalette()
    {
        // A headless screen larger than the window, so that all of the window is on it.
        display = platform::UseHeadlessDisplay({{{0, 0, 800, 1000}, {0, 0, 800, 1000}, true}});
        platform::RegisterControlClasses();
        GetGlobalData().SetInterfaceScale(1.0);
        // Every image keeps its decoded frame and its thumbnail graph.
        ImageData::SetMemoryBudgets(std::uint64_t{1} << 30, std::uint64_t{1} << 30, std::uint64_t{1} << 30);
        parentOk = parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight},
                                   nullptr, 0) != FALSE;
        paletteOk = parentOk && palette->Create(&parent);
        if (!paletteOk)
            return;
        palette->MoveWindow(0, 0, kWidth, kHeight);
        for (int b = 0; b < kBlocks && imagesOk; ++b)
            AddBlock(b);
        if (!imagesOk)
            return;
        palette->InvalidateFrom(0);
        palette->RecalcLayout();
        // Every cell painted once: the graphs are built and kept, the captions cached.
        SCROLLINFO info{};
        (void)palette->m_vScrollBar.GetScrollInfo(&info, SIF_ALL);
        for (int position = 0; position <= info.nMax; position += kHeight / 2)
            ScrollTo(position);
        // The notches start in the middle of the content.
        ScrollTo(info.nMax / 2);
    }
    ~ScrolledPalette()
    {
        palette.reset();
        parent.DestroyWindow();
        for (const SeriesPtr& made : series)
            made->Clear();
    }
    ScrolledPalette(const ScrolledPalette&) = delete;
    ScrolledPalette& operator=(const ScrolledPalette&) = delete;

    void AddBlock(int number)
    {
        const SeriesPtr made = odm::SeriesBase_C::Create(nullptr);
        made->SetModality("OT");
        made->SetSeriesNumber(1);
        CThmbStudyInfo::ItemList items;
        for (int k = 0; k < kCellsPerBlock; ++k) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.columns = kPictureSide;
            spec.rows = kPictureSide;
            spec.value = [number, k](int, int x, int y) {
                return static_cast<std::uint16_t>((x * 37 + y * 11 + number * 101 + k * 7) % 4096);
            };
            spec.windowCentre = "2048";
            spec.windowWidth = "4096";
            const std::string path = framestest::WritePhantom(
                store, "cell-" + std::to_string(number) + "-" + std::to_string(k) + ".dcm", spec);
            const utility::intrusive_ptr<odm::Image> image =
                path.empty() ? nullptr : framestest::EnterImage(store, path, made);
            if (!image) {
                imagesOk = false;
                return;
            }
            items.emplace_back(ThumbObject(image));
        }
        CThmbStudyInfo* block = CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl);
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        const utility::intrusive_ptr<CThumbGridInfo> record(
            new CThumbGridInfo(nullptr, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
        record->SetSeries(made);
        const CThmbStudyInfo::GridPtr grid = CThumbGrid::CreateThumbGrid(block, record, CThumbGrid::kImageModeAll);
        CThmbStudyInfo::GroupEnds ends{kCellsPerBlock - 1};
        grid->SetItems(items, ends);
        block->m_grids.push_back(grid);
        block->AddGridTab(record);
        block->m_tabs.SelectGridTab(grid);
        palette->m_blocks.push_back(block);
        series.push_back(made);
    }

    // The thumb moved to `position` and released there, then painted.
    void ScrollTo(int position)
    {
        (void)palette->m_vScrollBar.SetScrollPos(position, FALSE);
        palette->SendMessage(WM_VSCROLL, MAKELONG(static_cast<WORD>(SB_THUMBPOSITION), 0),
                             reinterpret_cast<LPARAM>(palette->m_vScrollBar.m_hWnd));
        PaintNow();
    }
    // The palette and its grid windows paint what is invalid, now.
    void PaintNow() { ::RedrawWindow(palette->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

    std::shared_ptr<platform::DisplayHeadless> display;
    qvtest::TemporaryStore store;
    CWnd parent;
    bool parentOk = false;
    bool paletteOk = false;
    bool imagesOk = true;
    std::unique_ptr<CThumbnailPaletteWnd> palette = std::make_unique<CThumbnailPaletteWnd>(true);
    std::vector<SeriesPtr> series;
};

void WheelNotchBesideBufferScroll(benchmark::State& state)
{
    ScrolledPalette scene;
    if (!scene.paletteOk || !scene.imagesOk) {
        state.SkipWithError(!scene.parentOk    ? "no top-level window"
                            : !scene.paletteOk ? "no palette window"
                                               : "the images could not be filed");
        return;
    }
    CThumbnailPaletteWnd& palette = *scene.palette;
    CRect client;
    palette.GetClientRect(&client);

    // The back buffer of the plain side holds what the palette shows.
    CClientDC screen(&palette);
    CDC buffer;
    CBitmap bitmap;
    buffer.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    const HBITMAP previous = buffer.SelectObject(&bitmap);
    buffer.BitBlt(0, 0, client.Width(), client.Height(), &screen, 0, 0, SRCCOPY);
    const COLORREF face = GetGlobalData().clrBarFace;

    // Over the middle of the palette's content, in screen and client coordinates.
    const CPoint pointer(client.Width() / 2, client.Height() / 2);
    CPoint screenPointer = pointer;
    palette.ClientToScreen(&screenPointer);
    bool down = true;
    QvBench::Alternate(
        state, "wheel_notch", "buffer_scroll",
        [&] {
            const int before = palette.m_scrollPos;
            const short delta = down ? -WHEEL_DELTA : WHEEL_DELTA;
            palette.SendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(delta)),
                                MAKELONG(static_cast<WORD>(screenPointer.x), static_cast<WORD>(screenPointer.y)));
            palette.UpdateHover(pointer);
            scene.PaintNow();
            return palette.m_scrollPos - before == (down ? kNotchPixels : -kNotchPixels);
        },
        [&] {
            const int width = client.Width();
            const int kept = client.Height() - kNotchPixels;
            if (down) {
                buffer.BitBlt(0, 0, width, kept, &buffer, 0, kNotchPixels, SRCCOPY);
                buffer.FillSolidRect(0, kept, width, kNotchPixels, face);
            } else {
                buffer.BitBlt(0, kNotchPixels, width, kept, &buffer, 0, 0, SRCCOPY);
                buffer.FillSolidRect(0, 0, width, kNotchPixels, face);
            }
            down = !down;
            return true;
        });
    buffer.SelectObject(previous);
}

BENCHMARK(WheelNotchBesideBufferScroll)->Unit(benchmark::kMicrosecond);

}
