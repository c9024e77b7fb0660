#include "platform/print/PrintJobs.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/Text.h"
#include "tests/CommandOutput.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/platform/print/PrinterDcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using printtest::Document;
using printtest::FilesIn;
using printtest::PrinterDc;

// Pages read back with poppler's tools: what a printer would be given.
class PrintedPages : public ::testing::Test {
protected:
    std::filesystem::path OnlyFile() const
    {
        const std::vector<std::string> files = FilesIn(m_jobs.Path());
        return files.size() == 1 ? m_jobs.Path() / files[0] : std::filesystem::path();
    }

    printtest::TemporaryFolder m_jobs;
    printtest::TemporaryFolder m_scratch;
    printtest::RegisteredFolderPrinter m_printer{printtest::A4FolderPrinter(m_jobs.Path())};
    const std::wstring m_name = L"Paper folder";
};

// One page rendered by pdftoppm at `dotsPerInch`, as rows of 0x00RRGGBB.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    COLORREF At(int x, int y) const
    {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
    }
};

Raster Render(const std::filesystem::path& file, int page, int dotsPerInch, const std::filesystem::path& scratch)
{
    const std::filesystem::path prefix = scratch / "page";
    qvtest::CommandOutput("pdftoppm -r " + std::to_string(dotsPerInch) + " -f " + std::to_string(page) + " -l " +
                          std::to_string(page) + " -singlefile '" + file.string() + "' '" + prefix.string() + "'");
    std::ifstream in(prefix.string() + ".ppm", std::ios::binary);
    Raster raster;
    std::string magic;
    int maximum = 0;
    in >> magic >> raster.width >> raster.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255 || raster.width <= 0 || raster.height <= 0)
        return Raster{};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        raster.pixels.push_back((std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
    return raster;
}

// Five 64 x 64 images, rendered one after another into a memory DC's DIB and stretched into a
// grid of 2 x 2 cells per page: cells of 1000 x 1400 pixels, 100 apart and 100 from the
// printable area's corner, gaps drawn with a black pen and brush, empty cells grey. Answers
// what StretchBlt answered for each image.
std::vector<BOOL> PrintFilmGrid(HDC printer, DWORD rop)
{
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(255, 0, 255)};
    const COLORREF empty = RGB(128, 128, 128);
    constexpr int kImages = 5;
    constexpr int kCellWidth = 1000;
    constexpr int kCellHeight = 1400;
    constexpr int kSpacing = 100;
    std::vector<BOOL> drawn;

    const HDC memory = CreateCompatibleDC(printer);
    const BITMAPINFO info = platform::DibInfo(64, -64, 32);
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousBitmap = SelectObject(memory, dib);
    const HPEN gapPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    const HBRUSH gapBrush = CreateSolidBrush(RGB(0, 0, 0));
    const HBRUSH emptyBrush = CreateSolidBrush(empty);
    const HGDIOBJ previousPen = SelectObject(printer, gapPen);
    const HGDIOBJ previousBrush = SelectObject(printer, gapBrush);
    for (int page = 1; page <= 2; ++page) {
        EXPECT_GT(StartPage(printer), 0);
        for (int i = 0; i < 4; ++i) {
            const int column = i % 2;
            const int row = i / 2;
            const int x = (kCellWidth + kSpacing) * column + kSpacing;
            const int y = (kCellHeight + kSpacing) * row + kSpacing;
            const int n = (page - 1) * 4 + i;
            if (n < kImages) {
                auto* pixels = static_cast<std::uint32_t*>(bits);
                const COLORREF c = colours[n];
                std::fill(pixels, pixels + 64 * 64,
                          (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c));
                drawn.push_back(StretchBlt(printer, x, y, kCellWidth, kCellHeight, memory, 0, 0, 64, 64, rop));
                if (row > 0) {
                    EXPECT_TRUE(Rectangle(printer, column > 0 ? x - kSpacing : x, y - kSpacing, x + kCellWidth, y));
                }
                if (column > 0) {
                    EXPECT_TRUE(Rectangle(printer, x - kSpacing, row > 0 ? y - kSpacing : y, x, y + kCellHeight));
                }
            } else {
                const RECT cell{x, y, x + kCellWidth, y + kCellHeight};
                EXPECT_TRUE(FillRect(printer, &cell, emptyBrush));
            }
        }
        EXPECT_GT(EndPage(printer), 0);
    }
    SelectObject(printer, previousPen);
    SelectObject(printer, previousBrush);
    DeleteObject(gapPen);
    DeleteObject(gapBrush);
    DeleteObject(emptyBrush);
    SelectObject(memory, previousBitmap);
    DeleteObject(dib);
    DeleteDC(memory);
    return drawn;
}

TEST_F(PrintedPages, AFilmGridOfFiveImagesPrintsTwoPagesOfImagesAndEmptyCells)
{
    struct Case {
        const char* name;
        DWORD rop;
        bool copied;
        COLORREF cell0;   // at the centre of page 2's cell 0
    };
    const Case cases[] = {
        {"copied", SRCCOPY, true, RGB(255, 0, 255)},
        // Other raster operations would read the page: refused, the rest still prints.
        {"refused", DSna, false, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HDC dc = PrinterDc(m_name);
        ASSERT_NE(dc, nullptr);
        const DOCINFOW document = Document(L"Windows printing");
        const int id = StartDocW(dc, &document);
        ASSERT_GT(id, 0);
        SetLastError(0);
        const std::vector<BOOL> drawn = PrintFilmGrid(dc, c.rop);
        EXPECT_EQ(drawn, std::vector<BOOL>(5, c.copied ? TRUE : FALSE));
        EXPECT_EQ(EndDoc(dc), id);
        EXPECT_TRUE(DeleteDC(dc));

        const std::filesystem::path file = OnlyFile();
        ASSERT_FALSE(file.empty());
        const printtest::PdfInfo info = printtest::ReadPdfInfo(file);
        EXPECT_EQ(info.pages, 2);
        EXPECT_EQ(std::lround(info.width), 595);
        EXPECT_EQ(std::lround(info.height), 842);
        // At 30 dots per inch a device pixel is a tenth of a pixel: cell 0's centre at device
        // (600, 800) lies at (600 + 50, 800 + 50) / 10 on the paper, cell 1's at (1750, 850) / 10.
        const Raster page = Render(file, 2, 30, m_scratch.Path());
        // 595.3 x 841.9 points at 30 dots per inch, rounded up to whole pixels.
    ASSERT_EQ(page.width, 249);
        ASSERT_EQ(page.height, 351);
        EXPECT_EQ(page.At(65, 85), c.cell0);
        EXPECT_EQ(page.At(175, 85), RGB(128, 128, 128));
        EXPECT_EQ(page.At(65, 235), RGB(128, 128, 128));
        // Page 1 keeps its first image and the gap between cells 0 and 1 (device x 1100 to 1200).
        const Raster first = Render(file, 1, 30, m_scratch.Path());
        EXPECT_EQ(first.At(65, 85), c.copied ? RGB(255, 0, 0) : RGB(255, 255, 255));
        EXPECT_EQ(first.At(120, 85), RGB(0, 0, 0));
        std::filesystem::remove(file);
    }
}

// A header drawn as the program draws it: in thousandths of an inch with y upwards, from the
// window origin and extent, an 8-point font, the right part aligned right on one line.
TEST_F(PrintedPages, AHeaderInEnglishUnitsStandsAtTheTopRightAsText)
{
    const HDC dc = PrinterDc(m_name);
    ASSERT_NE(dc, nullptr);
    const DOCINFOW document = Document(L"header");
    ASSERT_GT(StartDocW(dc, &document), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_EQ(SetMapMode(dc, MM_HIENGLISH), MM_TEXT);
    POINT origin{};
    SIZE extent{};
    ASSERT_TRUE(GetWindowOrgEx(dc, &origin));
    ASSERT_TRUE(GetWindowExtEx(dc, &extent));
    RECT area{origin.x, origin.y, extent.cx, -extent.cy};
    // 8 points of 1/72 inch in thousandths of an inch.
    const HFONT font = CreateFontW(-8 * 1000 / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    const HGDIOBJ previous = SelectObject(dc, font);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    // 111 thousandths of an inch of em size make a cell of some 128.
    EXPECT_GT(metrics.tmHeight, 111);
    EXPECT_LT(metrics.tmHeight, 160);
    const std::wstring rightPart = L"Page 1 of 1";
    EXPECT_GT(DrawTextW(dc, rightPart.c_str(), -1, &area, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX), 0);
    // The line under the header, half a line below it.
    EXPECT_TRUE(MoveToEx(dc, area.left, area.top - metrics.tmHeight * 3 / 2, nullptr));
    EXPECT_TRUE(LineTo(dc, area.right, area.top - metrics.tmHeight * 3 / 2));
    SelectObject(dc, previous);
    DeleteObject(font);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));

    const std::filesystem::path file = OnlyFile();
    ASSERT_FALSE(file.empty());
    const std::string words = qvtest::CommandOutput("pdftotext -bbox '" + file.string() + "' - 2>&1");
    // The printable area ends 50 pixels of 300 per inch from the right edge and starts as far
    // from the top: 583.3 and 12 points.
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::string text;
    double left = 1e9;
    double right = 0;
    double top = 1e9;
    double bottom = 0;
    for (auto it = std::sregex_iterator(words.begin(), words.end(), word); it != std::sregex_iterator(); ++it) {
        text += (text.empty() ? "" : " ") + (*it)[5].str();
        left = std::min(left, std::stod((*it)[1]));
        top = std::min(top, std::stod((*it)[2]));
        right = std::max(right, std::stod((*it)[3]));
        bottom = std::max(bottom, std::stod((*it)[4]));
    }
    EXPECT_EQ(text, "Page 1 of 1") << words;
    EXPECT_NEAR(right, 583.3, 2.0);
    EXPECT_GT(left, 520.0);
    EXPECT_NEAR(top, 12.0, 3.0);
    EXPECT_LT(bottom, 12.0 + 12.0);
}

}
