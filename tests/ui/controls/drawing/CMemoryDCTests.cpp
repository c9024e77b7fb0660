// The off-screen context: it covers the target's clip box in the target's coordinates, copies
// that box back only when asked, draws into a caller's bitmap without taking it, and over a
// printer draws on the printer itself.
#include "ui/controls/drawing/CMemoryDC.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CBitmap.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/platform/print/PrinterDcTestSupport.h"

#include <gtest/gtest.h>

namespace memory_dc_tests {

using gditest::MemorySurface;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A target CDC over a white 40 x 30 surface, clipped to (10, 5)-(30, 25).
struct ClippedTarget {
    MemorySurface surface{40, 30};
    CDC dc;
    ClippedTarget()
    {
        dc.Attach(surface.Dc());
        dc.IntersectClipRect(10, 5, 30, 25);
    }
    ~ClippedTarget() { dc.Detach(); }
};

void Paint(CDC& dc, const RECT& box, COLORREF colour)
{
    const platform::GdiHandle<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(dc.GetSafeHdc(), &box, brush.Get());
}

TEST(CMemoryDC, DrawsInTheTargetsCoordinatesAndCopiesTheClipBoxBack)
{
    ClippedTarget target;
    {
        CMemoryDC memory(&target.dc);
        ASSERT_TRUE(memory.IsMemoryDC());
        EXPECT_NE(memory.GetSafeHdc(), target.dc.GetSafeHdc());
        EXPECT_EQ(memory.GetArea(), CRect(10, 5, 30, 25));
        EXPECT_EQ(memory.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
        EXPECT_EQ(target.dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
        // A 24-bit bitmap of the clip box, rows bottom-up.
        BITMAP buffer{};
        ASSERT_EQ(GetObjectW(GetCurrentObject(memory.GetSafeHdc(), OBJ_BITMAP), sizeof buffer, &buffer),
                  static_cast<int>(sizeof buffer));
        EXPECT_EQ(buffer.bmBitsPixel, 24);
        EXPECT_EQ(buffer.bmWidth, 20);
        EXPECT_EQ(buffer.bmHeight, 20);
        // Drawn in the buffer only, until the object goes.
        Paint(memory, RECT{10, 5, 11, 6}, kRed);
        Paint(memory, RECT{29, 24, 30, 25}, kBlue);
        EXPECT_EQ(target.surface.At(10, 5), kWhite);
    }
    EXPECT_EQ(target.surface.At(10, 5), kRed);
    EXPECT_EQ(target.surface.At(29, 24), kBlue);
    // The buffer starts black: the whole box is copied, and nothing outside it.
    EXPECT_EQ(target.surface.At(20, 15), RGB(0, 0, 0));
    EXPECT_EQ(target.surface.Count(kWhite), 40 * 30 - 20 * 20);
}

// Buffers of one size follow each other as a list's rows do: each starts black, whatever the one
// before it held.
TEST(CMemoryDC, StartsEveryBufferOfARunBlack)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ClippedTarget target;
        {
            CMemoryDC memory(&target.dc);
            ASSERT_TRUE(memory.IsMemoryDC());
            Paint(memory, RECT{10 + round * 5, 5, 15 + round * 5, 25}, kRed);
        }
        EXPECT_EQ(target.surface.Count(kRed), 5 * 20);
        EXPECT_EQ(target.surface.Count(RGB(0, 0, 0)), 15 * 20);
    }
}

TEST(CMemoryDC, KeepsNestedBuffersOfOneSizeApart)
{
    ClippedTarget target;
    const RECT box{10, 5, 30, 25};
    {
        // Closed first, so that a buffer of this size has been made and given back.
        CMemoryDC earlier(&target.dc);
        earlier.m_copyToTarget = false;
    }
    {
        CMemoryDC outer(&target.dc);
        Paint(outer, box, kRed);
        {
            CMemoryDC inner(&target.dc);
            ASSERT_TRUE(inner.IsMemoryDC());
            EXPECT_NE(GetCurrentObject(inner.GetSafeHdc(), OBJ_BITMAP),
                      GetCurrentObject(outer.GetSafeHdc(), OBJ_BITMAP));
            Paint(inner, box, kBlue);
        }
        EXPECT_EQ(target.surface.Count(kBlue), 20 * 20);
    }
    EXPECT_EQ(target.surface.Count(kRed), 20 * 20);
}

TEST(CMemoryDC, LeavesTheTargetAloneWithoutTheCopyFlag)
{
    ClippedTarget target;
    {
        CMemoryDC memory(&target.dc);
        Paint(memory, RECT{0, 0, 40, 30}, kRed);
        memory.m_copyToTarget = false;
    }
    EXPECT_EQ(target.surface.Count(kWhite), 40 * 30);
}

TEST(CMemoryDC, DrawsIntoTheCallersBitmapAndLeavesItTheCallers)
{
    ClippedTarget target;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&target.dc, 20, 20));
    {
        CMemoryDC memory(&target.dc, &bitmap);
        ASSERT_TRUE(memory.IsMemoryDC());
        Paint(memory, RECT{10, 5, 30, 25}, kBlue);
        memory.m_copyToTarget = false;
    }
    // Still a live bitmap holding the drawing.
    BITMAP described{};
    ASSERT_EQ(GetObjectW(static_cast<HBITMAP>(bitmap), sizeof described, &described),
              static_cast<int>(sizeof described));
    EXPECT_EQ(described.bmWidth, 20);
    MemorySurface copy(20, 20);
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
    const HGDIOBJ previous = source.SelectObject(static_cast<HGDIOBJ>(static_cast<HBITMAP>(bitmap)));
    ASSERT_NE(previous, nullptr);
    BitBlt(copy.Dc(), 0, 0, 20, 20, source.GetSafeHdc(), 0, 0, SRCCOPY);
    source.SelectObject(previous);
    EXPECT_EQ(copy.Count(kBlue), 20 * 20);
}

TEST(CMemoryDC, DrawsStraightOnAPrinter)
{
    printtest::TemporaryFolder jobs;
    const printtest::RegisteredFolderPrinter printer{printtest::A4FolderPrinter(jobs.Path())};
    CDC target;
    ASSERT_TRUE(target.Attach(printtest::PrinterDc(L"Paper folder")));
    ASSERT_EQ(target.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    {
        CMemoryDC memory(&target);
        EXPECT_FALSE(memory.IsMemoryDC());
        EXPECT_EQ(memory.GetSafeHdc(), target.GetSafeHdc());
        EXPECT_EQ(memory.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    }
    // The printer's context outlives the object that shared it.
    EXPECT_EQ(target.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
}

}
