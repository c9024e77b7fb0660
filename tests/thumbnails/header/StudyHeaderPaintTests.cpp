// What the study block's header band shows on the headless screen: its colours by hover state and
// annotations filter, the row words, images and glyphs, the progress bar and its text in both
// orientations, the waiting square and the filter box, and the toolbar positions of the row
// commands. The band's rectangles are set as the layout places them for a line height L: study
// lines 2L + 4, each row L + 4, one pixel of edge. Colours are worked by hand from the looks: the
// headless bars' face (213, 228, 242) and dark shadow (61, 88, 124) give the line colour
// ((2 x 61 + 213) / 3, ...) = (111, 134, 163); the highlights are the flat theme's defaults.
#include "tests/thumbnails/layout/BlockLayoutScene.h"
#include "tests/thumbnails/layout/SignedStudyIndex.h"

#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralColourSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/WindowScreenshot.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/thumbnails/ScreenInk.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/themes/CThemeInstaller.h"
#include "ui/themes/CVisualManagerFlat.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace headertest {
namespace {

constexpr COLORREF kLine = RGB(111, 134, 163);
constexpr COLORREF kBackground = CVisualManagerFlat::kItemHighlight;
constexpr COLORREF kHot = CVisualManagerFlat::kStrongHighlight;
constexpr COLORREF kHotRow = CVisualManagerFlat::kLightHighlight;
constexpr COLORREF kTurnedBarFill = RGB(6, 176, 37);

using Ink = thumbnailstest::InkBox;

class StudyHeaderPaint : public blocklayouttest::BlockLayoutScene {
protected:
    StudyHeaderPaint()
    {
        CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
        CMFCVisualManager::GetInstance();
        index.signedStudy = study->GetStudyInstanceUID();
        NameStudy();
    }
    // The plain look again, with the bars' colours it gives, for the tests that follow.
    ~StudyHeaderPaint() override
    {
        palette->m_frame = nullptr;
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManagerOffice2007::CleanStyle();
    }

    // Fixed texts, so that the pictures do not depend on the copies' attributes.
    void NameStudy()
    {
        block->m_studyName = L"Study of the head";
        block->m_studyDateTime = L"01.02.2024 10:30";
    }
    // The block laid out with the rows asked for: reports of the study, a signature of it with
    // the palette in the main frame, loading in progress.
    void LayOutHeader(bool reports, bool signatures, bool progress, POINT origin = {0, 0})
    {
        block->m_reportsCount = reports ? 2 : 0;
        palette->m_frame = signatures ? &mainFrame : nullptr;
        block->m_showLoadProgress = progress;
        block->m_loading = progress;
        LayOut(origin);
        ASSERT_EQ(block->HasReportsRow(), reports);
        ASSERT_EQ(block->HasSignaturesRow(), signatures);
        ASSERT_EQ(block->HasProgressRow(), progress);
        const RECT band = block->m_rcHeaderBand;
        cross = palette->m_vertical ? band.right - band.left : band.bottom - band.top;
    }

    // The palette's client is cleared to magenta first, so that what the header leaves shows.
    void Paint(utility::intrusive_ptr<Animate::CWaiting> waiting = nullptr)
    {
        CClientDC dc(palette.get());
        CRect client;
        palette->GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 0, 255));
        // What the palette's paint gives: its header font, turned with a horizontal palette.
        block->DrawHeader(dc, palette->m_headerFont.get(), std::move(waiting));
    }
    // A linked measurement of the study: the study has annotations.
    void AnnotateStudy()
    {
        const utility::intrusive_ptr<CMeasurement> measurement(new grouptest::GroupOwner(frames::DISTANCE, study));
        measurement->SetLinkState(kMeasurementLinked);
        registered.manager->AddMeasurement(measurement);
    }
    COLORREF At(int x, int y) const { return qvtest::ScreenPixel(palette->m_hWnd, POINT{x, y}); }
    template <typename IsInk>
    Ink InkWhere(const RECT& area, IsInk isInk) const
    {
        return thumbnailstest::InkWhere(palette->m_hWnd, area, isInk);
    }
    Ink InkOf(const RECT& area, COLORREF colour) const
    {
        return InkWhere(area, [colour](COLORREF pixel) { return pixel == colour; });
    }
    // Text and glyph ink without its smoothed edges, which join neighbouring letters and glyphs:
    // pixels nearer the text colour than the background behind them.
    Ink StrongInk(const RECT& area, COLORREF behind = kBackground) const
    {
        const auto sum = [](COLORREF p) { return GetRValue(p) + GetGValue(p) + GetBValue(p); };
        const int text = sum(GetGlobalData().clrBarText);
        const int background = sum(behind);
        return InkWhere(area, [=](COLORREF p) { return std::abs(sum(p) - text) < std::abs(sum(p) - background); });
    }
    // Without draining the queue: the palette's own paint would cover what the probes read.
    void Save(const std::string& name)
    {
        std::string error;
        EXPECT_TRUE(display->SaveWindowScreenshot(parent.m_hWnd, qvtest::BesideThisProgram(name.c_str()), error))
            << error;
    }

    managertest::RegisteredMeasurements registered;
    blocklayouttest::OneSignatureIndex index;
    app::ServiceOverride<sig::SignatureIndex> signatures = sig::OverrideSignatureIndex(index);
    CMainFrame mainFrame;
    const int line = kLineHeight;
    int cross = 0; // The band's extent across the palette's axis at the last layout.
};

COLORREF HiKO()
{
    return static_cast<COLORREF>(Settings::GetHiKOColor());
}

}

// The states of the header as one table: what the study lines, the two rows and the frame show,
// and whether the expand glyph is there. Probes lie where no text, image or glyph is drawn.
TEST_F(StudyHeaderPaint, ColoursFollowTheHoverStateAndTheAnnotationsFilter)
{
    struct Case {
        const char* name;
        bool rows;
        bool gridShown;
        bool hotStudy, hotReports, hotSignatures;
        bool filter;
        COLORREF study, reports, signatures, frame;
        bool expanded = true;
    };
    const Case cases[] = {
        {"plain", false, true, false, false, false, false, kBackground, 0, 0, kLine},
        {"study-hot", false, true, true, false, false, false, kHot, 0, 0, kLine},
        {"signatures-hot", true, true, false, false, true, false, kHotRow, kHotRow, kHot, kLine},
        {"reports-hot", true, true, false, true, false, false, kHotRow, kHot, kHotRow, kLine},
        {"no-grids", false, false, false, false, false, false, kBackground, 0, 0, kLine},
        {"filter-on", true, true, false, false, false, true, HiKO(), HiKO(), HiKO(), HiKO()},
        {"filter-on-hot", true, true, true, false, false, true, kHot, kHotRow, kHotRow, HiKO()},
        {"collapsed", false, true, false, false, false, false, kBackground, 0, 0, kLine, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock(c.gridShown);
        NameStudy();
        block->m_expanded = c.expanded;
        if (c.filter)
            AnnotateStudy();
        block->m_annotationsFilter = c.filter;
        block->m_hotStudyHeader = c.hotStudy;
        block->m_hotReportsHeader = c.hotReports;
        block->m_hotSignaturesHeader = c.hotSignatures;
        LayOutHeader(c.rows, c.rows, false);
        Paint();
        Save(std::string("study-header-") + c.name + ".png");

        const RECT band = block->m_rcHeaderBand;
        const int study = 2 * line + 4;
        EXPECT_EQ(At(0, 0), c.frame) << "frame, top left";
        EXPECT_EQ(At(band.right - 1, study / 2), c.frame) << "frame, right";
        EXPECT_EQ(At(band.left, band.bottom - 2), c.frame) << "frame, bottom";
        EXPECT_NE(At(5, band.bottom - 1), RGB(255, 0, 255)) << "the edge pixel is painted";
        EXPECT_EQ(At(3, study - 3), c.study) << "study lines' background";
        if (c.rows) {
            EXPECT_EQ(At(5, study + line / 2), c.reports) << "reports row";
            EXPECT_EQ(At(cross / 2 + 5, study + line / 2), c.signatures) << "signatures row";
            EXPECT_EQ(At(cross / 2, study + line / 2), c.frame) << "the rows' own frames meet in the middle";
        }
        const COLORREF text = GetGlobalData().clrBarText;
        const Ink glyph = InkOf(RECT{1, 1, line, 2 * line + 3}, text);
        EXPECT_EQ(glyph.count > 0, c.gridShown) << "expand glyph";
        if (glyph.count > 0) {
            // Expanded: a triangle pointing down, its widest edge on top; collapsed: one pointing
            // right, its widest edge at the left. At this size both fill a square box.
            const RECT b = StrongInk(RECT{1, 1, line, 2 * line + 3}, c.study).box;
            const int top = StrongInk(RECT{b.left, b.top, b.right, b.top + 1}, c.study).count;
            const int bottom = StrongInk(RECT{b.left, b.bottom - 1, b.right, b.bottom}, c.study).count;
            const int left = StrongInk(RECT{b.left, b.top, b.left + 1, b.bottom}, c.study).count;
            const int right = StrongInk(RECT{b.right - 1, b.top, b.right, b.bottom}, c.study).count;
            if (c.expanded) {
                EXPECT_GT(top, bottom) << "down triangle";
                EXPECT_GT(top, left) << "down triangle";
            } else {
                EXPECT_GT(left, right) << "right triangle";
                EXPECT_GT(left, top) << "right triangle";
            }
        }
        EXPECT_GT(InkOf(RECT{line, 2, cross - 20, 2 + line}, text).count, 0) << "study name";
        EXPECT_GT(InkOf(RECT{line, 2 + line, cross - 20, 2 + 2 * line}, text).count, 0) << "study date";
        if (c.filter) {
            const RECT box = block->GetAnnotationsBoxRect(false);
            EXPECT_EQ(box.right, cross - 1) << "top right corner of the study lines";
            EXPECT_EQ(box.top, 1);
            EXPECT_EQ(box.right - box.left, line + 1);
            // The "on" image: a check mark in the dark blue ink inside a grey frame on white.
            const RECT inside{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
            EXPECT_GT(InkWhere(inside, [](COLORREF p) { return GetBValue(p) > GetRValue(p) + 60; }).count, 0)
                << "check mark";
        }
    }
}

// The same states with a horizontal palette, x and y exchanged: the band runs down the palette's
// left edge, the rows side by side across its height after the study lines, the expand glyph at
// the band's bottom, each row's menu glyph at its top and the filter box in the top left corner.
TEST_F(StudyHeaderPaint, HorizontalColoursGlyphsAndFilterBox)
{
    struct Case {
        const char* name;
        bool rows;
        bool gridShown;
        bool hotSignatures;
        bool filter;
        COLORREF study, reports, signatures, frame;
    };
    const Case cases[] = {
        {"plain", false, true, false, false, kBackground, 0, 0, kLine},
        {"signatures-hot", true, true, true, false, kHotRow, kHotRow, kHot, kLine},
        {"no-grids", false, false, false, false, kBackground, 0, 0, kLine},
        {"filter-on", true, true, false, true, HiKO(), HiKO(), HiKO(), HiKO()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBlock(c.gridShown);
        NameStudy();
        palette->SetVertical(false);
        if (c.filter)
            AnnotateStudy();
        block->m_annotationsFilter = c.filter;
        block->m_hotSignaturesHeader = c.hotSignatures;
        LayOutHeader(c.rows, c.rows, false);
        Paint();
        Save(std::string("study-header-horizontal-") + c.name + ".png");

        const RECT band = block->m_rcHeaderBand;
        const int study = 2 * line + 4;
        EXPECT_EQ(At(0, 0), c.frame) << "frame, top left";
        EXPECT_EQ(At(study / 2, band.bottom - 1), c.frame) << "frame, bottom";
        EXPECT_EQ(At(band.right - 2, band.top), c.frame) << "frame, right";
        EXPECT_NE(At(band.right - 1, 5), RGB(255, 0, 255)) << "the edge pixel is painted";
        EXPECT_EQ(At(study - 3, 3), c.study) << "study lines' background";
        const COLORREF text = GetGlobalData().clrBarText;
        if (c.rows) {
            // Probes past the rows' words and images.
            EXPECT_EQ(At(study + line / 2, cross / 2 - 20), c.reports) << "reports row";
            EXPECT_EQ(At(study + line / 2, cross - 20), c.signatures) << "signatures row";
            EXPECT_EQ(At(study + line / 2, cross / 2), c.frame) << "the rows' own frames meet in the middle";
            for (const auto& [row, behind] : {std::pair{block->m_rcReportsHeader, c.reports},
                                              std::pair{block->m_rcSignaturesHeader, c.signatures}}) {
                SCOPED_TRACE(row.top);
                EXPECT_GT(
                    InkOf(RECT{band.right - line - 6, row.top + 1, band.right - 2, row.top + line + 1}, text).count, 0)
                    << "menu glyph at the row's top";
                // Turned text has few pixels of the exact text colour.
                EXPECT_GT(StrongInk(RECT{row.left, row.top + line, row.right - 1, row.top + line + 60}, behind).count,
                          0)
                    << "the row's word after the glyph";
            }
        }
        // The turned study lines run up from L above the band's bottom; below them only the glyph.
        const Ink glyph = InkOf(RECT{1, band.bottom - line + 1, study, band.bottom - 1}, text);
        EXPECT_EQ(glyph.count > 0, c.gridShown) << "expand glyph";
        EXPECT_GT(StrongInk(RECT{1, band.bottom - line - 80, line, band.bottom - line}, c.study).count, 0)
            << "study name";
        EXPECT_GT(StrongInk(RECT{line, band.bottom - line - 80, 2 * line, band.bottom - line}, c.study).count, 0)
            << "study date";
        if (c.filter) {
            const RECT box = block->GetAnnotationsBoxRect(false);
            EXPECT_EQ(CRect(box), CRect(1, 1, line + 2, line + 2)) << "top left corner of the study lines";
            const RECT inside{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
            EXPECT_GT(InkWhere(inside, [](COLORREF p) { return GetBValue(p) > GetRValue(p) + 60; }).count, 0)
                << "check mark";
        }
    }
}

// Filter off, hot flags clear: the box is the "off" image on the filter colour.
TEST_F(StudyHeaderPaint, TheFilterBoxShowsOffOnTheFilterColour)
{
    // The palette loaded the box's two 11-pixel images, side by side, when its window was made.
    BITMAP images{};
    ASSERT_EQ(palette->m_bitmap.GetBitmap(&images), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(images.bmWidth, 22);
    EXPECT_EQ(images.bmHeight, 11);
    AnnotateStudy();
    LayOutHeader(false, false, false);
    Paint();
    Save("study-header-filter-off.png");
    const RECT box = block->GetAnnotationsBoxRect(false);
    EXPECT_EQ(At(box.left, box.top), HiKO()) << "the box's margin keeps the fill";
    const RECT inside{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
    EXPECT_EQ(InkWhere(inside, [](COLORREF p) { return GetBValue(p) > GetRValue(p) + 60; }).count, 0) << "no check";
    EXPECT_EQ(At(3, 3), kBackground) << "filter off: the usual background";
}

TEST_F(StudyHeaderPaint, TheHeaderTakesTheFlatThemesHighlightsAndTheConstantsUnderOtherLooks)
{
    LayOutHeader(true, true, false);
    block->m_hotSignaturesHeader = true;
    const int study = 2 * line + 4;

    CThemeInstaller::Get().InstallTheme(1);
    auto* flat = dynamic_cast<CVisualManagerFlat*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(flat, nullptr);
    flat->m_clrItemHighlight = RGB(10, 20, 30);
    flat->m_clrStrongHighlight = RGB(40, 50, 60);
    flat->m_clrLightHighlight = RGB(70, 80, 90);
    Paint();
    Save("study-header-flat-theme.png");
    EXPECT_EQ(At(cross / 2 + 5, study + line / 2), RGB(40, 50, 60)) << "hot row";
    EXPECT_EQ(At(5, study + line / 2), RGB(70, 80, 90)) << "other row";
    block->m_hotSignaturesHeader = false;
    Paint();
    EXPECT_EQ(At(3, study - 3), RGB(10, 20, 30)) << "background";

    CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
    CMFCVisualManager::GetInstance();
    CMFCToolBar::AddToolBarForImageCollection(CThemeInstaller::kCommandToolBar);
    block->m_hotSignaturesHeader = true;
    Paint();
    EXPECT_EQ(At(cross / 2 + 5, study + line / 2), kHot);
    EXPECT_EQ(At(5, study + line / 2), kHotRow);
}

// The reports and signatures rows carry their words right-aligned L before the row's end, before
// the menu glyph, with each row's own command image left of the word.
TEST_F(StudyHeaderPaint, RowsShowTheirWordsImagesAndMenuGlyphs)
{
    LayOutHeader(true, true, false);
    Paint();
    Save("study-header-rows.png");
    // A command's picture as the pixels it covers: drawn on black and on white, those both agree on.
    const HIMAGELIST images = palette->GetImageList().GetSafeHandle();
    ASSERT_NE(images, nullptr);
    const auto picture = [images](int index) {
        gditest::MemorySurface black(16, 16, RGB(0, 0, 0));
        gditest::MemorySurface white(16, 16, RGB(255, 255, 255));
        EXPECT_TRUE(ImageList_Draw(images, index, black.Dc(), 0, 0, ILD_TRANSPARENT));
        EXPECT_TRUE(ImageList_Draw(images, index, white.Dc(), 0, 0, ILD_TRANSPARENT));
        std::vector<std::pair<POINT, COLORREF>> covered;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (black.At(x, y) == white.At(x, y))
                    covered.emplace_back(POINT{x, y}, black.At(x, y));
        return covered;
    };
    struct Case {
        const char* name;
        RECT row;
        int image; // the row command's place in the palette's image list
        int other;
    };
    const Case cases[] = {
        {"reports", block->m_rcReportsHeader, 44, 45},
        {"signatures", block->m_rcSignaturesHeader, 45, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT& row = c.row;
        const auto inkColumn = [&](int x) { return StrongInk(RECT{x, row.top + 1, x + 1, row.bottom - 1}).count > 0; };
        // From the row's end back: the menu glyph, a gap, then the word's last column.
        int x = row.right - 2;
        while (x > row.left && !inkColumn(x))
            --x;
        const int glyphRight = x + 1;
        while (x > row.left && inkColumn(x))
            --x;
        const int glyphLeft = x + 1;
        while (x > row.left && !inkColumn(x))
            --x;
        const int wordRight = x + 1;
        EXPECT_GE(glyphRight - glyphLeft, 4) << "menu glyph";
        EXPECT_LE(wordRight, row.right - line) << "the word ends L before the row's end";
        EXPECT_GE(wordRight, row.right - line - 2) << "the word ends L before the row's end";

        // The row as it is on the screen, one pixel more above and below, to lay the pictures on.
        const int top = row.top - 1;
        const int height = row.bottom - row.top + 2;
        const int width = wordRight - row.left;
        std::vector<COLORREF> shown;
        for (int y = top; y < top + height; ++y)
            for (int px = row.left; px < wordRight; ++px)
                shown.push_back(At(px, y));
        const auto shownAnywhere = [&](const std::vector<std::pair<POINT, COLORREF>>& covered) {
            for (int oy = 0; oy + 16 <= height; ++oy)
                for (int ox = 0; ox + 16 <= width; ++ox)
                    if (std::all_of(covered.begin(), covered.end(), [&](const auto& pixel) {
                            return shown[static_cast<std::size_t>((oy + pixel.first.y) * width + ox + pixel.first.x)] ==
                                   pixel.second;
                        }))
                        return true;
            return false;
        };
        const auto own = picture(c.image);
        ASSERT_GT(own.size(), 20u);
        EXPECT_TRUE(shownAnywhere(own)) << "the row's own command image";
        EXPECT_FALSE(shownAnywhere(picture(c.other))) << "not the other row's image";
    }
}

TEST_F(StudyHeaderPaint, ToolbarImageIndexIsTheCommandsPlaceInTheToolbar)
{
    struct Case {
        const char* name;
        UINT toolbar;
        UINT command;
        std::int32_t index;
    };
    const Case cases[] = {
        {"reports", 402, ID_THUMBNAILS_REPORT, 44},
        {"signatures", 402, ID_THUMBNAILS_SIGNATURE, 45},
        {"first", 402, ID_EDIT_COPY, 0},
        {"missing command", 402, ID_APP_EXIT, -1},
        {"missing toolbar", 9999, ID_EDIT_COPY, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CThmbStudyInfo::GetToolbarImageIndex(c.toolbar, c.command), c.index);
    }
}

// The progress bar's share of the row's inner extent: (pos - low) / (high - low), none before the
// range and all of it past the end, also for counts beyond 32 bits' products.
TEST_F(StudyHeaderPaint, TheTurnedBarFillsItsShareOfTheRangeFromTheBottom)
{
    palette->SetVertical(false);
    LayOutHeader(false, false, true);
    const RECT row = block->m_rcProgress;
    // The fill lies 1 pixel inside the row; the inner height, 2 less than the row's, sets the share.
    const int inner = (row.bottom - row.top) - 2;
    struct Case {
        const char* name;
        std::int32_t low, high, pos;
        int filled; // pixels of the inner height
    };
    const Case cases[] = {
        {"7 of 20", 0, 20, 7, inner * 7 / 20},
        {"half of 100..120", 100, 120, 110, inner / 2},
        {"before the range", 100, 120, 90, 0},
        {"past the range", 100, 120, 130, inner},
        {"large counts", 0, 2'000'000'000, 1'000'000'000, inner / 2},
        {"empty range", 5, 5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block->m_progressLow = c.low;
        block->m_progressHigh = c.high;
        block->m_progressPos = c.pos;
        block->m_progressText.clear();
        Paint();
        const Ink fill = InkOf(row, kTurnedBarFill);
        if (c.filled == 0) {
            EXPECT_EQ(fill.count, 0);
            continue;
        }
        EXPECT_EQ(CRect(fill.box), CRect(row.left + 1, row.bottom - 1 - c.filled, row.right - 1, row.bottom - 1))
            << "grows from the bottom";
        EXPECT_EQ(fill.count, (row.right - row.left - 2) * c.filled);
    }
    block->m_imageCounts = std::pair{7, 20};
    Paint();
    Save("study-header-progress-turned.png");
    const Ink fill = InkOf(row, kTurnedBarFill);
    EXPECT_EQ(fill.box.top, row.bottom - 1 - inner * 7 / 20) << "the image counts take the place of the range";
}

TEST_F(StudyHeaderPaint, TheLevelBarCoversItsShareAndTheTextIsCentredOrCut)
{
    LayOutHeader(false, false, true);
    const RECT row = block->m_rcProgress;
    const int inner = (row.right - row.left) - 2;
    block->m_imageCounts = std::pair{7, 20};
    Paint();
    Save("study-header-progress.png");
    const int y = row.bottom - 3;
    const COLORREF barColour = At(row.left + 4, y);
    const COLORREF troughColour = At(row.right - 4, y);
    ASSERT_NE(barColour, troughColour);
    const int end = row.left + 1 + inner * 7 / 20;
    EXPECT_EQ(At(end - 3, y), barColour) << "the bar reaches 7/20 of the inner width";
    EXPECT_EQ(At(end + 3, y), troughColour);

    // The range's start counts, positions outside it fill nothing or all, and large counts do
    // not overflow; the text is empty, so the probes see only the bar.
    struct Case {
        const char* name;
        std::int32_t low, high, pos;
        int end; // where the bar's share of the inner width ends
    };
    const Case cases[] = {
        {"half of 100..120", 100, 120, 110, row.left + 1 + inner / 2},
        {"before the range", 100, 120, 90, row.left + 1},
        {"past the range", 100, 120, 130, row.right - 1},
        {"large counts", 0, 2'000'000'000, 1'500'000'000, row.left + 1 + inner * 3 / 4},
    };
    block->m_imageCounts.reset();
    block->m_progressText.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block->m_progressLow = c.low;
        block->m_progressHigh = c.high;
        block->m_progressPos = c.pos;
        Paint();
        if (c.end - 3 > row.left + 2)
            EXPECT_EQ(At(c.end - 3, y), barColour);
        else
            EXPECT_EQ(At(row.left + 4, y), troughColour) << "no bar";
        if (c.end + 3 < row.right - 2)
            EXPECT_EQ(At(c.end + 3, y), troughColour);
        else
            EXPECT_EQ(At(row.right - 4, y), barColour) << "the whole row";
    }
    block->m_imageCounts = std::pair{7, 20};
    Paint();

    // Outside the dark look the skinned colours name no text colour; the header's dark blue
    // stays. Its smoothed edges are bluish too, unlike the grey trough and the green bar.
    ASSERT_EQ(GetControlFrameColor(block.get(), 1), kNoControlColor);
    const auto bluish = [](COLORREF p) { return GetBValue(p) > GetGValue(p) + 20 && GetBValue(p) > GetRValue(p) + 40; };
    const RECT inside{row.left + 2, row.top + 2, row.right - 2, row.bottom - 2};
    const Ink words = InkWhere(inside, bluish);
    ASSERT_GT(words.count, 0) << "\"7/20 images\"";
    const int centre = (words.box.left + words.box.right) / 2;
    EXPECT_NEAR(centre, (row.left + row.right) / 2, 2) << "centred";

    // The text is the two counts and the word counted for all of them: as wide as that text in
    // the header font.
    struct Counted {
        int loaded, all;
        const wchar_t* text;
    };
    for (const Counted c : {Counted{7, 20, L"7/20 images"}, {0, 1, L"0/1 image"}}) {
        SCOPED_TRACE(c.all);
        block->m_imageCounts = std::pair{c.loaded, c.all};
        Paint();
        CClientDC measure(palette.get());
        const HFONT previousFont = measure.SelectObject(palette->m_headerFont.get());
        const int width = measure.GetTextExtent(c.text).cx;
        measure.SelectObject(previousFont);
        const Ink counted = InkWhere(inside, bluish);
        EXPECT_NEAR(counted.box.right - counted.box.left, width, 2);
    }
    block->m_imageCounts = std::pair{7, 20};
    Paint();

    // Texts too long for the row end in "...": the last ink is a dot, low in the line. W is wide
    // enough that some cut of it fits without the dots.
    for (const int length : {40, 80, 81, 82}) {
        SCOPED_TRACE(length);
        block->m_imageCounts.reset();
        block->m_progressText = std::wstring(static_cast<std::size_t>(length), L'W');
        Paint();
        if (length == 80)
            Save("study-header-progress-cut.png");
        const Ink cut = InkWhere(inside, bluish);
        ASSERT_GT(cut.count, 0);
        EXPECT_LE(cut.box.right, inside.right);
        const Ink last = InkWhere(RECT{cut.box.right - 1, row.top, cut.box.right, row.bottom}, bluish);
        EXPECT_GE(last.box.top, cut.box.bottom - 3) << "a dot at the end";
    }

    // No room even for "...": nothing; rows under 4 pixels leave less than no room, which an
    // empty text must survive too.
    struct Narrow {
        const wchar_t* text;
        int width;
    };
    for (const Narrow n : {Narrow{L"Loading", 10}, {L"Loading", 2}, {L"", 3}, {L"", 2}, {L"", 1}, {L"", 0}}) {
        SCOPED_TRACE(n.width);
        block->m_rcProgress.right = block->m_rcProgress.left + n.width;
        block->m_progressText = n.text;
        Paint();
        EXPECT_EQ(InkWhere(block->m_rcProgress, bluish).count, 0);
    }
}

// A block lower down the palette, and the palette scrolled: the band lies where the block's origin,
// the scroll and the header shift put it, held at the top while the block is scrolled under it
// and pushed up by the block's end.
TEST_F(StudyHeaderPaint, TheBandIsDrawnWhereTheBlockAndTheHeaderShiftPutIt)
{
    LayOutHeader(true, true, false, POINT{0, 100});
    const LONG extent = block->m_rcBlock.bottom - block->m_rcBlock.top;
    const int study = 2 * line + 4;
    const int band = study + line + 4 + 1;
    ASSERT_EQ(block->m_rcHeaderBand.bottom - block->m_rcHeaderBand.top, band);
    ASSERT_GT(extent, band + 40);
    struct Case {
        const char* name;
        LONG scroll;
        LONG shift;
        int top; // of the band in the palette's client
    };
    const Case cases[] = {
        {"lower down", 0, 0, 100},
        {"held at the top", 130, 30, 0},
        {"pushed up by the block's end", 100 + extent - band + 10, extent - band, -10},
    };
    const COLORREF untouched = RGB(255, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palette->m_scrollPos = c.scroll;
        ASSERT_EQ(block->GetHeaderShift().y, c.shift);
        Paint();
        const int top = c.top;
        if (top > 0) {
            EXPECT_EQ(At(3, top - 1), untouched) << "nothing above the band";
            EXPECT_EQ(At(0, top), kLine) << "frame, top";
        }
        EXPECT_EQ(At(cross - 1, top + study / 2 + 5), kLine) << "frame, right";
        EXPECT_EQ(At(0, top + band - 2), kLine) << "frame, bottom";
        EXPECT_NE(At(5, top + band - 1), untouched) << "the edge pixel";
        EXPECT_EQ(At(5, top + band), untouched) << "nothing below the band";
        EXPECT_EQ(At(3, top + study - 3), kBackground) << "study lines' background";
        EXPECT_EQ(At(5, top + study + line / 2), kBackground) << "reports row";
        EXPECT_EQ(At(cross / 2 + 5, top + study + line / 2), kBackground) << "signatures row";
        EXPECT_EQ(At(cross / 2, top + study + line / 2), kLine) << "the rows' frames meet";
    }
    Save("study-header-scrolled.png");
}

// The waiting square sits at the far end of the study lines, 4 pixels in, while any series of the
// study has a placeholder; once none has, m_rcHeaderImage is empty.
TEST_F(StudyHeaderPaint, TheWaitingSquareShowsWhileASeriesHasPlaceholders)
{
    // The wheel's strip is drawn with GDI+.
    ULONG_PTR gdiplus = 0;
    const Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr), Gdiplus::Ok);
    LayOutHeader(false, false, false);
    // A pending placeholder in the second series, later replaced by a copy of the same instance.
    const studytest::SeriesPtr second = seriesList[1];
    const std::string uid = itemstest::kRoot + "9.1";
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.4", uid, 3, second, nullptr, nullptr));
    second->AddVirtualImage(placeholder);
    ASSERT_TRUE(second->HasVirtualImages());
    utility::intrusive_ptr<Animate::CWaiting> waiting(new Animate::CWaiting({}));
    Paint(waiting);
    Save("study-header-waiting.png");
    const int side = 2 * line + 4; // the frame's extent less no progress row
    EXPECT_EQ(CRect(block->m_rcHeaderImage), CRect(cross - side + 4, 4, cross - 4, side - 4));
    const auto drawn = [](COLORREF pixel) { return pixel != kBackground; };
    EXPECT_GT(InkWhere(block->m_rcHeaderImage, drawn).count, 0) << "the animation is drawn";

    // With annotations the square moves off the filter box, by the box's width.
    AnnotateStudy();
    Paint(waiting);
    const RECT box = block->GetAnnotationsBoxRect(false);
    const int shift = box.right - box.left;
    EXPECT_EQ(shift, line + 1);
    EXPECT_EQ(CRect(block->m_rcHeaderImage), CRect(cross - side + 4 - shift, 4, cross - 4 - shift, side - 4));

    // Horizontal, x and y exchanged: the square at the top of the study lines, moved down off the
    // filter box by the box's height.
    palette->SetVertical(false);
    LayOutHeader(false, false, false);
    Paint(waiting);
    const RECT turnedBox = block->GetAnnotationsBoxRect(false);
    const int down = turnedBox.bottom - turnedBox.top;
    EXPECT_EQ(down, line + 1);
    EXPECT_EQ(CRect(block->m_rcHeaderImage), CRect(4, 4 + down, side - 4, side - 4 + down));
    EXPECT_GT(InkWhere(block->m_rcHeaderImage, drawn).count, 0) << "the animation is drawn";
    palette->SetVertical(true);
    LayOutHeader(false, false, false);

    studytest::CopySpec copy;
    copy.sample = "MR_small.dcm";
    copy.studyUid = study->GetStudyInstanceUID();
    copy.seriesUid = second->GetUIDKey().GetUID();
    copy.sopUid = uid;
    copy.instanceNumber = 3;
    const studytest::ObjectPtr object = store.Add(copy);
    ASSERT_TRUE(object);
    const studytest::ImagePtr image = studytest::SampleStore::AddImage(second, object);
    second->ReplaceVirtualImageByImage(image);
    ASSERT_FALSE(second->HasVirtualImages());
    Paint(waiting);
    EXPECT_EQ(block->m_rcHeaderImage.left, block->m_rcHeaderImage.right);
    const auto wheel = [](COLORREF pixel) { return pixel != kBackground && pixel != HiKO(); };
    EXPECT_EQ(InkWhere(RECT{cross - side + 4 - shift, 4, cross - 4 - shift, side - 4}, wheel).count, 0);
    Gdiplus::GdiplusShutdown(gdiplus);
}

}
