#pragma once
// A series grid painted on the headless screen: the item scene's study and series with images
// of pydicom's CT_small, a grid of one row of 66-pixel cells in a 300 x 200 window, made while
// the thread's frame is a frame whose active pane the test arranges (the grid finds its frame
// when it is constructed), an image view that shows what the test gives it with a segment that
// reports the slices the test gives it, and pixel probes of the grid's client area.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/window/PaintFunctions.h"
#include "settings/PaneFrameSettings.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/thumbnails/cache/CaptionCacheScope.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/thumbnails/items/ItemScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "platform/gdi/BitmapFunctions.h"
#include "ui/controls/drawing/PixelBuffer.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gridpainttest {

using itemstest::ImagePtr;

// A frame whose active pane is the test's.
class PaneFrame final : public CGenericFrameWnd {
public:
    PaneFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    IFramePane* GetActivePane() override { return pane; }
    IFramePane* pane = nullptr;
};

// A segment that reports the slices the test gives it for every view.
class ReportingSegment final : public workspacetest::TestSegment {
public:
    std::map<odm::VirtualSlice, std::uint32_t> GetShownSlices(const ISegmentView*) const override { return shown; }
    std::map<odm::VirtualSlice, std::uint32_t> shown;
};

// An image view that shows the image the test gives it, of that image's series, in the segment
// the test gives it.
class ShowingView final : public CImageView {
public:
    void Show(const ImagePtr& image) { m_shownPosition.image = image; }
    CSegment* GetSegment() const override { return segment; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override
    {
        return m_shownPosition.image ? m_shownPosition.image->GetSeries() : nullptr;
    }
    CSegment* segment = nullptr;
};

inline COLORREF SettingColour(bool (*getter)(Settings::Colour&))
{
    Settings::Colour colour = 0;
    getter(colour);
    return static_cast<COLORREF>(colour);
}

// A memory DC over a 32-bit section whose pixels the test reads back.
class ProbeDC {
public:
    ProbeDC(int width, int height)
    {
        EXPECT_TRUE(m_buffer.Create(width, height));
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        m_old = dc.SelectObject(static_cast<HGDIOBJ>(m_buffer.GetSection()));
    }
    ~ProbeDC() { dc.SelectObject(m_old); }
    ProbeDC(const ProbeDC&) = delete;
    ProbeDC& operator=(const ProbeDC&) = delete;

    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        const std::uint32_t pixel = m_buffer.GetPixels()[y * m_buffer.GetWidth() + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    CDC dc;

private:
    PixelBuffer m_buffer;
    HGDIOBJ m_old = nullptr;
};

class GridPaintScene : public itemstest::ItemScene {
public:
    static constexpr int kCell = 66;

protected:
    GridPaintScene()
    {
        Thumbs::detail::SetBitsCacheClock(&cachetest::ManualClock::Now);
        cachetest::StoreDefaultCaptionSettings();
        (void)cache.Find(L"", RECT{});
        cache.Clear();
        m_previousThread = AfxGetThread();
        platform::SetCurrentThreadObject(&m_thread);
        m_thread.m_pMainWnd = &frame;
        EXPECT_TRUE(parent.CreateEx(0, nullptr, L"Grid", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
        for (int i = 0; i < 3; ++i)
            images.push_back(AddImage());
    }
    ~GridPaintScene() override
    {
        if (grid)
            grid->Close();
        grid.reset();
        parent.DestroyWindow();
        qvtest::DrainQueue();
        m_thread.m_pMainWnd = nullptr;
        platform::SetCurrentThreadObject(m_previousThread);
        cache.Clear();
        Thumbs::detail::SetBitsCacheClock(nullptr);
        cachetest::StoreDefaultCaptionSettings();
        Settings::ResetCache();
    }

    // A grid over `items` (one group), laid out in the window's width and shown.
    void MakeGrid(CThumbGrid::ItemList items, int imageMode = CThumbGrid::kImageModeAll,
                  std::int32_t kind = CThumbGridInfo::kSeriesGrid, CThumbGrid::GroupEnds ends = {})
    {
        grid =
            gridtest::MakeShownGrid(parent, RECT{0, 0, 300, 200}, std::move(items), imageMode, kind, std::move(ends));
        ASSERT_TRUE(grid);
        Paint();
    }
    CThumbGrid::ItemList ImageItems() const { return gridtest::ImageItems(images); }

    // The pane of the thread's frame shows `view`, selected.
    void ShowInPane(CImageView& view)
    {
        pane.views = {&view};
        pane.selected = 0;
        frame.pane = &pane;
    }

    // Repaints the whole window, or only `update`, now.
    void Paint(const RECT* update = nullptr)
    {
        ::InvalidateRect(grid->m_hWnd, update, FALSE);
        ::UpdateWindow(grid->m_hWnd);
        qvtest::DrainQueue();
    }

    COLORREF Pixel(int x, int y) const { return qvtest::ScreenPixel(grid->m_hWnd, POINT{x, y}); }
    // The top edge of cell `cell`'s ring, half-way along.
    COLORREF Ring(int cell) const { return Pixel(cell * kCell + kCell / 2, 0); }
    // A pixel of cell `cell`'s interior away from its caption.
    COLORREF Interior(int cell) const { return Pixel(cell * kCell + kCell - 8, kCell - 8); }

    void SavePng(const char* name)
    {
        std::string error;
        EXPECT_TRUE(display->SaveWindowScreenshot(parent.m_hWnd, qvtest::BesideThisProgram(name), error)) << error;
    }

    std::shared_ptr<platform::DisplayHeadless> display =
        platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
    gridtest::UnitScale scale;
    Thumbs::BitsCache& cache = Thumbs::BitsCache::Instance();
    PaneFrame frame;
    framestest::FakePane pane;
    CWnd parent;
    std::vector<ImagePtr> images;
    gridtest::GridPtr grid;

private:
    CWinThread m_thread;
    CWinThread* m_previousThread = nullptr;
};

}
