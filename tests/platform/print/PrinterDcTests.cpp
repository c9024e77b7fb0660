/*
 * Drives the printer device contexts of the platform layer against a folder printer and checks
 * what each call answers and which files remain. A test merges settings, creates a DC from them,
 * and then walks through StartDocW, StartPage, drawing, EndPage and EndDoc, or breaks that order
 * on purpose. An open job keeps its file in the private temporary folder; EndDoc puts a PDF named
 * after the document and job id into the printer's folder, while an abort or a deleted DC leaves
 * nothing in either place. The fixture's temporary folder and registered printer are what the DCs
 * and the file checks share.
 */
#include "platform/print/PrintJobs.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/platform/print/PrinterDcTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <functional>
#include <latch>
#include <thread>

namespace {

using printtest::Document;
using printtest::FilesIn;
using printtest::PrinterDc;
using printtest::TemporaryJobFiles;

// A 4 x 4 icon of black pixels.
HICON BlackIcon()
{
    const BITMAPINFO info = platform::DibInfo(4, -4, 32);
    void* bits = nullptr;
    const HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // A monochrome bitmap pads each row to 16 bits, so 4 rows of 4 pixels take 4 x 2 = 8 bytes.
    // Zero bits in the mask make the icon opaque everywhere.
    const BYTE zeros[8] = {};
    const HBITMAP mask = CreateBitmap(4, 4, 1, 1, zeros);
    ICONINFO description{TRUE, 0, 0, mask, image};
    const HICON icon = CreateIconIndirect(&description);
    // CreateIconIndirect copies both bitmaps, so they can go while the icon lives on. The caller
    // owns the icon and ends it with DestroyIcon.
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

// The order of the members matters: the printer is registered with the path of m_jobs, so the
// folder has to exist first, and on the way out the printer is unregistered before its folder is
// removed. m_name has to match the name A4FolderPrinter gives, since DCs are opened by name.
class PrinterDcs : public ::testing::Test {
protected:
    printtest::TemporaryFolder m_jobs;
    printtest::RegisteredFolderPrinter m_printer{printtest::A4FolderPrinter(m_jobs.Path())};
    const std::wstring m_name = L"Paper folder";
};

// A zeroed record that asks for the given fields; the caller fills in their values. MergedDevMode
// copies by the printer's dmFields and not by this mask, so zeros of fields not asked for are
// merged too, and the driver's validation has to settle them.
DEVMODEW Asking(DWORD fields)
{
    DEVMODEW stored{};
    stored.dmSize = sizeof(DEVMODEW);
    stored.dmFields = fields;
    return stored;
}

TEST_F(PrinterDcs, AnswerThePageOfTheirSettings)
{
    DEVMODEW landscape = Asking(DM_ORIENTATION);
    landscape.dmOrientation = DMORIENT_LANDSCAPE;
    struct Case {
        const char* name;
        const DEVMODEW* stored;
        int physicalWidth, physicalHeight, horizontal, vertical, horizontalSize, verticalSize;
    };
    // A4 is 210 x 297 mm: 2480 x 3508 pixels at 300 dots per inch, less 50 pixels a side;
    // 2380 pixels are 201.5 mm, 3408 are 288.5 mm.
    const Case cases[] = {
        {"portrait", nullptr, 2480, 3508, 2380, 3408, 202, 289},
        {"landscape", &landscape, 3508, 2480, 3408, 2380, 289, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HDC dc = PrinterDc(m_name, c.stored);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.physicalWidth);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.physicalHeight);
        // The paper's margin is 423 hundredths of a millimetre: 4.23 / 25.4 * 300 = 49.96, which
        // gives 50 pixels.
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 50);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 50);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horizontal);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertical);
        // Whole millimetres, rounded to the nearest: 201.5 becomes 202 and 288.5 becomes 289.
        EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), c.horizontalSize);
        EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), c.verticalSize);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        // The program's margins: each unprintable edge in millimetres, + 0.5 and truncated.
        const int edges[] = {
            GetDeviceCaps(dc, PHYSICALOFFSETX),
            GetDeviceCaps(dc, PHYSICALOFFSETY),
            GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, HORZRES) - GetDeviceCaps(dc, PHYSICALOFFSETX),
            GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, VERTRES) - GetDeviceCaps(dc, PHYSICALOFFSETY),
        };
        // For 50 pixels this is 50 * 25.4 / 300 + 0.5 = 4.73, truncated to 4. The third and fourth
        // edges are what the printable area and the offset leave over, 2480 - 2380 - 50 = 50 in
        // portrait.
        for (const int edge : edges)
            EXPECT_EQ(static_cast<int>(edge * 25.4 / GetDeviceCaps(dc, LOGPIXELSX) + 0.5), 4);

        // Tenths of a millimetre of the printable area, y upwards.
        ASSERT_EQ(SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
        SIZE window{};
        SIZE viewport{};
        ASSERT_TRUE(GetWindowExtEx(dc, &window));
        ASSERT_TRUE(GetViewportExtEx(dc, &viewport));
        // The window extent comes from the rounded millimetres, not from the exact width: 202 * 10
        // = 2020 units span 2380 pixels in portrait.
        EXPECT_EQ(window.cx, c.horizontalSize * 10);
        EXPECT_EQ(window.cy, c.verticalSize * 10);
        EXPECT_EQ(viewport.cx, c.horizontal);
        // The negative height turns the y axis upwards, so drawing below the top edge takes
        // negative y values.
        EXPECT_EQ(viewport.cy, -c.vertical);
        // Saved in MM_TEXT, the DC comes back to it.
        ASSERT_EQ(SetMapMode(dc, MM_TEXT), MM_LOMETRIC);
        // SaveDC answers the depth of the saved state, 1 for the first. RestoreDC with -1 goes
        // back to the latest one.
        ASSERT_EQ(SaveDC(dc), 1);
        ASSERT_EQ(SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
        ASSERT_TRUE(RestoreDC(dc, -1));
        EXPECT_EQ(GetMapMode(dc), MM_TEXT);
        // Zero is SetMapMode's failure answer; a success would have answered the previous mode,
        // MM_TEXT, which is 1.
        EXPECT_EQ(SetMapMode(dc, MM_ISOTROPIC), 0);
        EXPECT_TRUE(DeleteDC(dc));
    }
}

TEST_F(PrinterDcs, RefuseSettingsTheyCannotPrint)
{
    std::optional<DEVMODEW> shortRecord = printtest::MergedDevMode(m_name, nullptr);
    ASSERT_TRUE(shortRecord);
    shortRecord->dmSize = 40;
    // This record goes straight to CreateDCW. Through MergedDevMode the driver would validate it
    // first, and the refusal tested here might never be reached.
    DEVMODEW bogus = Asking(DM_PRINTQUALITY);
    bogus.dmPrintQuality = 30000;   // A4 would be 248,031 pixels wide
    struct Case {
        const char* name;
        const wchar_t* driver;
        const wchar_t* printer;
        const DEVMODEW* settings;
        DWORD error;
    };
    const Case cases[] = {
        {"unknown printer", L"WINSPOOL", L"No such printer", nullptr, ERROR_INVALID_PRINTER_NAME},
        {"record of 40 bytes", L"WINSPOOL", m_name.c_str(), &*shortRecord, ERROR_INVALID_PARAMETER},
        {"30,000 dots per inch", L"WINSPOOL", m_name.c_str(), &bogus, ERROR_INVALID_PARAMETER},
        {"display driver", L"DISPLAY", m_name.c_str(), nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that an error left by the case before cannot pass for this
        // one's.
        SetLastError(0);
        EXPECT_EQ(CreateDCW(c.driver, c.printer, nullptr, c.settings), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_TRUE(TemporaryJobFiles().empty());
    }
    // The printer's own driver name is as good as the spooler's.
    const HDC dc = CreateDCW(L"PDF folder", m_name.c_str(), nullptr, nullptr);
    EXPECT_NE(dc, nullptr);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(PrinterDcs, JobsFollowTheirDocumentsStates)
{
    struct Case {
        const char* name;
        // Each run has to delete the DC it is given. An ASSERT inside it leaves only the lambda,
        // so the checks of the folders still follow.
        std::function<void(HDC)> run;
        std::vector<std::string> files;   // in the printer's folder afterwards; "*" stands for the job id
    };
    // Set by the last case through its reference capture and read after the run to fill in the
    // expected file name.
    int id = 0;
    const Case cases[] = {
        {"page before the document",
         [](HDC dc) {
             EXPECT_LE(StartPage(dc), 0);
             EXPECT_LE(EndPage(dc), 0);
             // Nothing to draw on between pages.
             EXPECT_FALSE(Rectangle(dc, 0, 0, 10, 10));
             EXPECT_TRUE(DeleteDC(dc));
         },
         {}},
        {"second document",
         [](HDC dc) {
             const DOCINFOW document = Document(L"first");
             EXPECT_GT(StartDocW(dc, &document), 0);
             // The refusal leaves the first document open, which is why AbortDoc still succeeds
             // after it.
             EXPECT_EQ(StartDocW(dc, &document), SP_ERROR);
             EXPECT_GT(AbortDoc(dc), 0);
             EXPECT_TRUE(DeleteDC(dc));
         },
         {}},
        {"end without a document",
         [](HDC dc) {
             EXPECT_EQ(EndDoc(dc), SP_ERROR);
             EXPECT_EQ(StartDocW(dc, nullptr), SP_ERROR);
             EXPECT_TRUE(DeleteDC(dc));
         },
         {}},
        {"aborted after a page",
         [](HDC dc) {
             const DOCINFOW document = Document(L"aborted");
             ASSERT_GT(StartDocW(dc, &document), 0);
             EXPECT_GT(StartPage(dc), 0);
             EXPECT_TRUE(Rectangle(dc, 10, 10, 100, 100));
             EXPECT_GT(EndPage(dc), 0);
             // Even a finished page does not reach the printer's folder unless EndDoc is called.
             EXPECT_GT(AbortDoc(dc), 0);
             EXPECT_TRUE(DeleteDC(dc));
         },
         {}},
        {"deleted in the middle",
         [](HDC dc) {
             const DOCINFOW document = Document(L"dropped");
             ASSERT_GT(StartDocW(dc, &document), 0);
             EXPECT_GT(StartPage(dc), 0);
             // Shows that the job file does exist while the document is open; without this,
             // finding none after DeleteDC would prove nothing.
             EXPECT_FALSE(TemporaryJobFiles().empty());
             EXPECT_TRUE(DeleteDC(dc));
         },
         {}},
        {"name made safe",
         [&id](HDC dc) {
             // Slash and colon each become an underscore, so with job id 7 the file would be
             // a_b_c-7.pdf.
             const DOCINFOW document = Document(L"a/b:c");
             id = StartDocW(dc, &document);
             ASSERT_GT(id, 0);
             EXPECT_GT(StartPage(dc), 0);
             EXPECT_GT(EndPage(dc), 0);
             EXPECT_EQ(EndDoc(dc), id);
             EXPECT_TRUE(DeleteDC(dc));
         },
         {"a_b_c-*.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new DC for each case, because the case before has deleted its own.
        const HDC dc = PrinterDc(m_name);
        ASSERT_NE(dc, nullptr);
        c.run(dc);
        std::vector<std::string> expected = c.files;
        for (std::string& name : expected)
            if (const std::size_t star = name.find('*'); star != std::string::npos)
                name.replace(star, 1, std::to_string(id));
        EXPECT_EQ(FilesIn(m_jobs.Path()), expected);
        EXPECT_TRUE(TemporaryJobFiles().empty());
        // Empties the folder, as the next case compares its whole content.
        for (const std::string& name : FilesIn(m_jobs.Path()))
            std::filesystem::remove(m_jobs.Path() / name);
    }
}

// A page has no pixels to read or mix: what would need them fails instead of drawing something
// else, while copies and solid fills go on the page.
TEST_F(PrinterDcs, PagesRefuseWhatNeedsTheirPixels)
{
    const HDC dc = PrinterDc(m_name);
    ASSERT_NE(dc, nullptr);
    const HDC memory = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = platform::DibInfo(4, -4, 32);
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, dib);
    const HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
    const HBRUSH solid = CreateSolidBrush(RGB(0, 0, 0));
    const HICON icon = BlackIcon();
    const RECT square{10, 10, 50, 50};
    const std::uint32_t pixels[16] = {};
    struct Case {
        const char* name;
        // The lambdas capture by reference and run only in the loop below, once the page is open.
        std::function<bool()> draw;   // true: it reported success
        bool drawn;
    };
    // The blend is refused although it has full constant opacity, 255, and no per-pixel alpha, so
    // its result would equal a plain copy: the operation decides, not its outcome.
    const Case cases[] = {
        {"copy from a memory DC", [&] { return BitBlt(dc, 0, 0, 4, 4, memory, 0, 0, SRCCOPY) != FALSE; }, true},
        {"copy of bits",
         [&] { return StretchDIBits(dc, 0, 0, 40, 40, 0, 0, 4, 4, pixels, &info, DIB_RGB_COLORS, SRCCOPY) != 0; }, true},
        {"solid fill", [&] { return FillRect(dc, &square, solid) != FALSE; }, true},
        {"mixed bits",
         [&] { return StretchDIBits(dc, 0, 0, 40, 40, 0, 0, 4, 4, pixels, &info, DIB_RGB_COLORS, SRCAND) != 0; }, false},
        {"mixed copy", [&] { return StretchBlt(dc, 0, 0, 8, 8, memory, 0, 0, 4, 4, SRCPAINT) != FALSE; }, false},
        {"pattern", [&] { return PatBlt(dc, 0, 0, 10, 10, PATCOPY) != FALSE; }, false},
        {"hatched fill", [&] { return FillRect(dc, &square, hatch) != FALSE; }, false},
        {"pixel", [&] { return SetPixel(dc, 1, 1, RGB(0, 0, 0)) != CLR_INVALID; }, false},
        {"blend",
         [&] { return AlphaBlend(dc, 0, 0, 4, 4, memory, 0, 0, 4, 4, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}) != FALSE; },
         false},
        {"page as source", [&] { return BitBlt(memory, 0, 0, 4, 4, dc, 0, 0, SRCCOPY) != FALSE; }, false},
        {"control edge",
         [&] {
             // DrawEdge takes a rectangle it may change, so it gets a copy and square stays as it
             // is for the other cases.
             RECT edge = square;
             return DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT) != FALSE;
         },
         false},
        {"icon", [&] { return DrawIconEx(dc, 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL) != FALSE; }, false},
    };
    const DOCINFOW document = Document(L"refusals");
    const int id = StartDocW(dc, &document);
    ASSERT_GT(id, 0);
    // Without an open page the refusals would come for lack of a page and say nothing about the
    // operations.
    ASSERT_GT(StartPage(dc), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.draw(), c.drawn);
    }
    // Refused calls must not harm the job: the page and the document still end normally.
    EXPECT_GT(EndPage(dc), 0);
    // Between pages even a solid fill has nothing to go on.
    EXPECT_FALSE(FillRect(dc, &square, solid));
    EXPECT_EQ(EndDoc(dc), id);
    EXPECT_TRUE(DeleteDC(dc));
    DestroyIcon(icon);
    DeleteObject(hatch);
    DeleteObject(solid);
    // A bitmap cannot be deleted properly while it is selected into a DC, so the previous one goes
    // back first.
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
}

TEST_F(PrinterDcs, JobsOnTwoThreadsAtOnceGiveTwoFiles)
{
    // Both documents are open at the same time before either ends.
    std::latch bothStarted(2);
    // Written by the worker and read here only after join, so it needs no lock. 0 means that no
    // document started, -1 that EndDoc answered another id.
    int workerId = 0;
    std::thread worker([&] {
        const HDC dc = PrinterDc(m_name);
        const DOCINFOW document = Document(L"worker");
        workerId = dc ? StartDocW(dc, &document) : 0;
        // Reached even when the DC or the document failed; otherwise the other thread would wait
        // at the latch forever.
        bothStarted.arrive_and_wait();
        if (workerId > 0 && StartPage(dc) > 0) {
            Rectangle(dc, 100, 100, 1000, 1000);
            EndPage(dc);
            if (EndDoc(dc) != workerId)
                workerId = -1;
        }
        if (dc)
            DeleteDC(dc);
    });
    const HDC dc = PrinterDc(m_name);
    const DOCINFOW document = Document(L"interface");
    const int id = dc ? StartDocW(dc, &document) : 0;
    bothStarted.arrive_and_wait();
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_TRUE(Ellipse(dc, 100, 100, 1000, 1000));
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_EQ(EndDoc(dc), id);
    EXPECT_TRUE(DeleteDC(dc));
    // Only EXPECT is used before this point: an ASSERT would return with the thread still
    // joinable, and its destructor would end the whole process.
    worker.join();
    ASSERT_GT(id, 0);
    ASSERT_GT(workerId, 0);
    std::vector<std::string> expected{"interface-" + std::to_string(id) + ".pdf",
                                      "worker-" + std::to_string(workerId) + ".pdf"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(m_jobs.Path()), expected);
    for (const std::string& name : expected)
        EXPECT_GT(std::filesystem::file_size(m_jobs.Path() / name), 500u);
}

}

namespace {

// Changes TMPDIR, so it runs in a process of its own.
TEST(PrintJobFiles, ADocumentWhoseTemporaryFileCannotBeMadeIsRefused)
{
    printtest::TemporaryFolder jobs;
    printtest::TemporaryFolder base;
    const printtest::RegisteredFolderPrinter printer(printtest::A4FolderPrinter(jobs.Path()));
    // Made while TMPDIR is still good, so the failure below belongs to StartDocW and not to the
    // DC.
    const HDC dc = PrinterDc(L"Paper folder");
    ASSERT_NE(dc, nullptr);
    // Where the private temporary folder would be, a file.
    std::ofstream(base.Path() / ("quenry-" + std::to_string(::getuid())));
    const char* previous = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer getenv gave. An empty optional records that
    // the variable was unset, which is restored differently from an empty value.
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TMPDIR", base.Path().c_str(), 1);
    const DOCINFOW document = Document(L"nowhere");
    EXPECT_EQ(StartDocW(dc, &document), SP_ERROR);
    // The refused document leaves the DC without one, so no page can start either.
    EXPECT_LE(StartPage(dc), 0);
    if (kept)
        ::setenv("TMPDIR", kept->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    // With the folder back the same DC starts a document.
    const int id = StartDocW(dc, &document);
    EXPECT_GT(id, 0);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(FilesIn(jobs.Path()).empty());
}

}
