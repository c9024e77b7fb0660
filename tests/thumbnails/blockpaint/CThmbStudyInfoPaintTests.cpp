// What a laid-out study block paints into its vertical 320 x 900 palette on the headless screen
// under the Office 2007 look, and where it puts its grid windows: Separated grids at their body
// rectangles with turned labels, the label of what the active view shows bold, highlighted and
// barred, header strips of one or two lines in the strip colour, no labels in Tabbed mode, a
// collapsed block that paints only its header, a tab that matches no grid, and the all-images
// grid's two-line strip when key objects come first. Colours are worked by hand from the look:
// bar face (213, 228, 242), bar text (21, 66, 139), toolbar gradient dark (177, 211, 255).
#include "tests/thumbnails/layout/BlockLayoutScene.h"

#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/window/InputFunctions.h"
#include "tests/WindowScreenshot.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/themes/CThemeInstaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace blockpainttest {
namespace {

using blocklayouttest::BlockLayoutScene;
using blocklayouttest::GridPtr;
using blocklayouttest::RecordPtr;
using blocklayouttest::SeriesPtr;
using itemstest::MeasurementPtr;

constexpr COLORREF kBarText = RGB(21, 66, 139);
// (4 x text + face) / 5 per channel, truncated: (84 + 213) / 5, (264 + 228) / 5, (556 + 242) / 5.
constexpr COLORREF kStripText = RGB(59, 98, 159);
// The gradient's dark colour x 0.9, rounded: 159.3, 189.9, 229.5.
constexpr COLORREF kHighlight = RGB(159, 190, 230);
// "SelectedWindowFrameColor" as the program has it.
constexpr COLORREF kFrameBar = RGB(0, 255, 0);
// What the palette is cleared to before a paint, so that what the block leaves alone shows.
constexpr COLORREF kUntouched = RGB(255, 0, 255);

std::string Text(const RECT& rect)
{
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + "}";
}

// Dark enough to be a glyph of the bar text or the strip text, and not the green bar.
bool IsGlyph(COLORREF pixel)
{
    return GetRValue(pixel) < 120 && GetGValue(pixel) < 150;
}

// The pixels that pass a test in an area and the smallest box holding them.
struct Ink {
    int count = 0;
    RECT box{};
    LONG Width() const { return box.right - box.left; }
    LONG Height() const { return box.bottom - box.top; }
};

class BlockPaint : public BlockLayoutScene {
protected:
    BlockPaint()
    {
        CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
        CMFCVisualManager::GetInstance();
        CMFCToolBar::AddToolBarForImageCollection(CThemeInstaller::kCommandToolBar);
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    }
    ~BlockPaint() override
    {
        qvtest::DrainQueue();
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManager::GetInstance();
        CMFCVisualManagerOffice2007::CleanStyle();
        CMFCToolBar::ResetAllImages();
    }

    // Lays the block out and paints it twice into a palette cleared to kUntouched: the first
    // paint moves the grid windows, whose moves may show parts of the palette again; the second
    // finds them in place.
    void LayOutAndPaint()
    {
        LayOut();
        for (int pass = 0; pass < 2; ++pass) {
            {
                CClientDC dc(palette.get());
                CRect client;
                palette->GetClientRect(&client);
                dc.FillSolidRect(&client, kUntouched);
                block->Paint(dc, palette->m_headerFont.get(), palette->m_waiting);
            }
            qvtest::DrainQueue();
        }
    }

    COLORREF At(LONG x, LONG y) const { return qvtest::ScreenPixel(palette->m_hWnd, POINT{x, y}); }
    Ink InkWhere(const RECT& area, const std::function<bool(COLORREF)>& isInk) const
    {
        Ink ink;
        ink.box = RECT{area.right, area.bottom, area.left, area.top};
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                if (isInk(At(x, y))) {
                    ++ink.count;
                    ink.box.left = std::min(ink.box.left, x);
                    ink.box.top = std::min(ink.box.top, y);
                    ink.box.right = std::max(ink.box.right, x + 1);
                    ink.box.bottom = std::max(ink.box.bottom, y + 1);
                }
        return ink;
    }
    Ink InkOf(const RECT& area, COLORREF colour) const
    {
        return InkWhere(area, [colour](COLORREF pixel) { return pixel == colour; });
    }

    // The block lies unscrolled at the palette's start: block coordinates are the palette's.
    RECT Body(const GridPtr& grid) const
    {
        std::int32_t cut = 0;
        return block->GetGridBodyRect(grid, cut);
    }
    RECT Header(const GridPtr& grid) const
    {
        std::int32_t cut = 0;
        return block->GetGridHeaderRect(grid, cut);
    }
    RECT Label(const GridPtr& grid) const
    {
        std::int32_t cut = 0;
        return block->GetGridLabelRect(grid, cut);
    }
    RECT WindowRect(CWnd& window) const
    {
        RECT rect{};
        window.GetWindowRect(&rect);
        ::MapWindowPoints(nullptr, palette->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    void ShowAsActive(const GridPtr& grid) { palette->m_displayedSeries = grid->GetGridInfo(); }

    // The pixels of `strip` that differ from the lines drawn as a header strip shows them, in
    // `colour` on the face colour with the palette's header font: 5 pixels from the left and 2
    // from the top, moved `raised` pixels up, the second line one line height lower, each clipped
    // 3 pixels short of the right side. The reference is drawn into the palette below the block,
    // where it paints nothing, after the picture was saved; text is smoothed, so no single pixel
    // tells its colour.
    int DifferencesFromStrip(const RECT& strip, const std::vector<std::wstring>& lines, COLORREF colour,
                             LONG raised = 0)
    {
        const LONG width = strip.right - strip.left;
        const LONG height = strip.bottom - strip.top;
        const RECT reference{0, block->m_rcBlock.bottom + 20, width, block->m_rcBlock.bottom + 20 + height};
        {
            CClientDC dc(palette.get());
            dc.FillSolidRect(&reference, GetGlobalData().clrBarFace);
            const HFONT previous = dc.SelectObject(palette->m_headerFont.get());
            dc.SetTextColor(colour);
            dc.SetBkMode(TRANSPARENT);
            LONG y = reference.top + 2 - raised;
            for (const std::wstring& line : lines) {
                const RECT clip{reference.left + 5, std::max(reference.top, y), reference.right - 3, reference.bottom};
                dc.ExtTextOut(clip.left, y, ETO_CLIPPED, &clip, line);
                y += kLineHeight;
            }
            dc.SelectObject(previous);
        }
        qvtest::DrainQueue();
        int differences = 0;
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x)
                differences += At(strip.left + x, strip.top + y) != At(reference.left + x, reference.top + y) ? 1 : 0;
        return differences;
    }

    // The block laid out and painted into a memory picture of the palette's size cleared to
    // kUntouched: there no child window covers what the block draws where its windows lie.
    struct Picture {
        explicit Picture(CThmbStudyInfo& block, CThumbnailPaletteWnd& palette)
        {
            EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
            BITMAPINFO top{};
            top.bmiHeader.biSize = sizeof top.bmiHeader;
            top.bmiHeader.biWidth = kWindowWidth;
            top.bmiHeader.biHeight = -kWindowHeight;
            top.bmiHeader.biPlanes = 1;
            top.bmiHeader.biBitCount = 32;
            top.bmiHeader.biCompression = BI_RGB;
            EXPECT_TRUE(bitmap.Attach(CreateDIBSection(dc.GetSafeHdc(), &top, DIB_RGB_COLORS, &bits, nullptr, 0)));
            previous = dc.SelectObject(&bitmap);
            const CRect all(0, 0, kWindowWidth, kWindowHeight);
            dc.FillSolidRect(&all, kUntouched);
            block.Paint(dc, palette.m_headerFont.get(), palette.m_waiting);
            qvtest::DrainQueue();
        }
        ~Picture() { dc.SelectObject(previous); }
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;

        COLORREF At(LONG x, LONG y) const
        {
            const std::uint32_t pixel = static_cast<const std::uint32_t*>(bits)[y * kWindowWidth + x];
            return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
        int Count(const RECT& area, const std::function<bool(COLORREF)>& isInk) const
        {
            int count = 0;
            for (LONG y = area.top; y < area.bottom; ++y)
                for (LONG x = area.left; x < area.right; ++x)
                    count += isInk(At(x, y)) ? 1 : 0;
            return count;
        }
        void Save(const char* name) const
        {
            std::string error;
            EXPECT_TRUE(platform::WritePng(static_cast<HBITMAP>(bitmap.m_hObject), qvtest::BesideThisProgram(name),
                                           platform::PngAlpha::Opaque, error))
                << error;
        }

        CDC dc;
        CBitmap bitmap;
        void* bits = nullptr;
        HBITMAP previous = nullptr;
    };

    // Series grids show their header strips only with this setting on.
    workspacetest::ProfileSettingScope m_seriesInfo{L"ThumbnailsShowSeriesInfo", true};
};

TEST_F(BlockPaint, SeparatedGridsSitAtTheirBodiesBesideTurnedLabels)
{
    LayOutAndPaint();
    SavePng("blockpaint-separated.png");
    for (std::size_t i = 0; i < seriesList.size(); ++i) {
        SCOPED_TRACE("series " + std::to_string(i + 1));
        const GridPtr grid = SeriesGrid(i);
        ASSERT_NE(grid, nullptr);
        const RECT body = Body(grid);
        ASSERT_FALSE(CRect(body).IsRectEmpty());
        EXPECT_NE(grid->IsWindowVisible(), FALSE);
        EXPECT_EQ(Text(WindowRect(*grid)), Text(body));

        // The label runs down the strip left of the grid, over its header strip and body; its
        // text is turned, so its ink is taller than wide.
        const RECT label = Label(grid);
        EXPECT_EQ(label.left, 0);
        EXPECT_EQ(label.right, body.left);
        EXPECT_EQ(label.top, Header(grid).top);
        EXPECT_EQ(label.bottom, body.bottom);
        const Ink text = InkWhere(label, IsGlyph);
        EXPECT_GT(text.count, 0);
        EXPECT_GT(text.Height(), 2 * text.Width()) << Text(text.box);
        // Not the label of what the active view shows: neither highlight nor bar.
        EXPECT_EQ(InkOf(label, kHighlight).count, 0);
        EXPECT_EQ(InkOf(label, kFrameBar).count, 0);
    }
    EXPECT_EQ(block->m_tabs.IsWindowVisible(), FALSE);
}

// A block further down the content with the palette scrolled: the grid windows still sit at
// their bodies in the palette's client coordinates, and so does the tab strip in Tabbed mode.
TEST_F(BlockPaint, AScrolledPalettePlacesTheWindowsWhereTheirBodiesAreSeen)
{
    struct Case {
        const char* name;
        std::int32_t mode;
    };
    const Case cases[] = {{"separated", CThmbStudyInfo::kSeparatedMode}, {"tabbed", CThmbStudyInfo::kTabbedMode}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block->m_seriesDisplayMode = c.mode;
        palette->m_scrollPos = 150;
        block->Layout(POINT{0, 100}, kLineHeight);
        {
            CClientDC dc(palette.get());
            block->Paint(dc, palette->m_headerFont.get(), palette->m_waiting);
        }
        qvtest::DrainQueue();
        int placed = 0;
        for (const GridPtr& grid : block->BaseGrids()) {
            if (grid->IsWindowVisible() == FALSE)
                continue;
            ++placed;
            // Scrolled 150 pixels into a block that starts at 100: 50 pixels of it lie above the view.
            const RECT expected = CRect(Body(grid)) + POINT{0, 100 - 150};
            EXPECT_EQ(Text(block->GetGridBodyRectInPalette(grid, false)), Text(expected));
            EXPECT_EQ(Text(WindowRect(*grid)), Text(expected));
        }
        EXPECT_EQ(placed, c.mode == CThmbStudyInfo::kTabbedMode ? 1 : 3);
        if (c.mode == CThmbStudyInfo::kTabbedMode) {
            std::int32_t cut = 0;
            const RECT strip = CRect(block->GetVisibleTabStrip(cut)) + POINT{0, 100 - 150};
            EXPECT_EQ(Text(WindowRect(block->m_tabs)), Text(strip));
        }
    }
}

// Side by side, the label lies level across the top of its grid and the header strip runs up
// its left side in the palette's turned header font.
TEST_F(BlockPaint, SideBySideLabelsAreLevelAndHeaderStripsTurned)
{
    palette->SetVertical(false);
    const GridPtr first = SeriesGrid(0);
    ShowAsActive(first);
    LayOutAndPaint();
    SavePng("blockpaint-side-by-side.png");
    const RECT body = Body(first);
    ASSERT_FALSE(CRect(body).IsRectEmpty());
    EXPECT_EQ(Text(WindowRect(*first)), Text(body));
    const RECT label = Label(first);
    EXPECT_EQ(label.top, 0);
    EXPECT_EQ(label.bottom, body.top);
    const Ink text = InkWhere(label, IsGlyph);
    EXPECT_GT(text.Width(), 2 * text.Height()) << Text(text.box);
    // The bar lies along the highlight's top, two rows deep.
    const Ink bar = InkOf(label, kFrameBar);
    EXPECT_EQ(bar.box.top, label.top);
    EXPECT_EQ(bar.Height(), 2);
    EXPECT_EQ(bar.box.left, label.left);
    EXPECT_GT(InkOf(label, kHighlight).count, 0);

    const RECT strip = Header(first);
    EXPECT_EQ(strip.right - strip.left, 28);
    EXPECT_EQ(strip.right, body.left);
    const Ink lines = InkWhere(strip, IsGlyph);
    EXPECT_GT(lines.count, 0);
    EXPECT_GT(lines.Height(), 2 * lines.Width()) << Text(lines.box);
}

TEST_F(BlockPaint, TheLabelOfWhatTheViewShowsIsBoldHighlightedAndBarred)
{
    const GridPtr first = SeriesGrid(0);
    const GridPtr third = SeriesGrid(2);
    ShowAsActive(first);
    LayOutAndPaint();
    SavePng("blockpaint-current-label.png");
    const RECT label = Label(first);
    const Ink bold = InkWhere(label, IsGlyph);

    // The bar: two columns of the frame colour at the label's left, from its top down the
    // highlight's length; the highlight right of it, starting at the label's top.
    const Ink bar = InkOf(label, kFrameBar);
    EXPECT_EQ(bar.box.left, label.left);
    EXPECT_EQ(bar.Width(), 2);
    EXPECT_EQ(bar.box.top, label.top);
    EXPECT_EQ(bar.count, 2 * bar.Height());
    const Ink highlight = InkOf(label, kHighlight);
    EXPECT_GT(highlight.count, 0);
    EXPECT_EQ(highlight.box.left, label.left + 2);
    EXPECT_EQ(highlight.box.top, label.top);
    // The highlight ends one pixel short of the label's right side and covers the text's run.
    EXPECT_EQ(highlight.box.right, label.right - 1);
    EXPECT_EQ(highlight.box.bottom, bar.box.bottom);
    EXPECT_GE(highlight.box.bottom, bold.box.bottom);
    EXPECT_EQ(InkOf(Label(third), kFrameBar).count, 0);

    // The same label drawn in the normal font once another grid is the view's: its text runs
    // shorter, and the highlight has moved.
    ShowAsActive(third);
    LayOutAndPaint();
    const Ink normal = InkWhere(label, IsGlyph);
    EXPECT_GT(bold.Height(), normal.Height());
    EXPECT_GT(bold.count, normal.count);
    EXPECT_EQ(InkOf(label, kFrameBar).count, 0);
    EXPECT_GT(InkOf(Label(third), kFrameBar).count, 0);
}

TEST_F(BlockPaint, HeaderStripsHaveOneLineOrTwoInTheStripColour)
{
    LayOutAndPaint();
    SavePng("blockpaint-header-strips.png");
    struct Case {
        std::size_t series;
        LONG depth; // L + 4, and another L for the description
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {0, 28, {L"3 images", kDescription}},
        {1, 16, {L"2 images"}},
        {2, 16, {L"4 images"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("series " + std::to_string(c.series + 1));
        const GridPtr grid = SeriesGrid(c.series);
        const RECT strip = Header(grid);
        EXPECT_EQ(strip.bottom - strip.top, c.depth);
        // The strip lies right over the grid's cells, from their left to the block's right.
        EXPECT_EQ(strip.left, Body(grid).left);
        EXPECT_EQ(strip.bottom, Body(grid).top);
        EXPECT_EQ(strip.right, block->m_rcBlock.right);
        EXPECT_EQ(DifferencesFromStrip(strip, c.lines, kStripText), 0);
        // The comparison sees the colour: the bar text itself would differ.
        EXPECT_GT(DifferencesFromStrip(strip, c.lines, kBarText), 0);
    }
}

TEST_F(BlockPaint, TabbedModeShowsTheSelectedGridAndTheTabStrip)
{
    block->m_seriesDisplayMode = CThmbStudyInfo::kTabbedMode;
    const GridPtr shown = SeriesGrid(0);
    ShowAsActive(shown);
    LayOutAndPaint();
    SavePng("blockpaint-tabbed.png");
    EXPECT_NE(shown->IsWindowVisible(), FALSE);
    EXPECT_EQ(Text(WindowRect(*shown)), Text(Body(shown)));
    EXPECT_EQ(SeriesGrid(1)->IsWindowVisible(), FALSE);
    EXPECT_EQ(SeriesGrid(2)->IsWindowVisible(), FALSE);
    EXPECT_NE(block->m_tabs.IsWindowVisible(), FALSE);
}

// A new Separated block whose grids of other kinds beside the three series grids go by name: in
// signature mode grids of the three signature sub-kinds, otherwise two key-object grids, a
// waveforms grid and the all-images and annotations grids with items.
class ModesPaint : public BlockPaint {
protected:
    using Named = std::map<std::string, GridPtr>;

    ModesPaint()
    {
        // A measurement of the study on its first image, for the annotations filter.
        const MeasurementPtr measurement(new grouptest::GroupOwner(1, study));
        measurement->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
        EXPECT_EQ(measurement->GetGroup(0)->AttachToImage(zolib::Point3(1.0, 2.0, 3.0), images[0], 0, *measurement), 1);
        measurement->SetLinkState(kMeasurementLinked);
        registered.manager->AddMeasurement(measurement);
    }

    Named NewScene(bool signature)
    {
        NewBlock(true);
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        Named named{{"series 1", SeriesGrid(0)}, {"series 2", SeriesGrid(1)}, {"series 3", SeriesGrid(2)}};
        if (signature) {
            block->m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature());
            named["valid"] = AddGrid(CThumbGridInfo::kSeriesGrid, {images[0]}, 1);
            named["failed"] = AddGrid(CThumbGridInfo::kSeriesGrid, {images[1]}, 2);
            named["not signed"] = AddGrid(CThumbGridInfo::kSeriesGrid, {images[2]}, 3);
            named["failed too"] = AddGrid(CThumbGridInfo::kSeriesGrid, {images[3]}, 2);
        } else {
            named["key objects"] = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[0], images[1]});
            named["more key objects"] = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[2]});
            named["waveforms"] = AddGrid(CThumbGridInfo::kWaveformsGrid, {images[3]});
            named["all images"] = *block->FindAllImagesGrid();
            SetGridImages(named["all images"], images);
            named["annotations"] = *block->FindAnnotationsGrid();
            SetGridImages(named["annotations"], {images[0]});
        }
        return named;
    }

    // The pixels of `label` that differ from `text` drawn as a vertical palette's label shows it,
    // in the bar text on the face colour with the block's normal header font, which is turned:
    // its end 2 pixels from the left and 1 from the top. The reference is drawn into the palette
    // below the block, where it paints nothing.
    int DifferencesFromLabel(const RECT& label, const std::wstring& text)
    {
        CFont* normal = nullptr;
        CFont* bold = nullptr;
        block->GetHeaderFonts(normal, bold);
        const LONG width = label.right - label.left;
        const LONG height = label.bottom - label.top;
        const RECT reference{0, block->m_rcBlock.bottom + 20, width, block->m_rcBlock.bottom + 20 + height};
        {
            CClientDC dc(palette.get());
            dc.FillSolidRect(&reference, GetGlobalData().clrBarFace);
            const HFONT previous = dc.SelectObject(normal);
            dc.SetTextColor(GetGlobalData().clrBarText);
            dc.SetBkMode(TRANSPARENT);
            const UINT align = dc.SetTextAlign(TA_RIGHT);
            const LONG run = dc.GetTextExtent(text).cx;
            dc.TextOut(reference.left + 2, std::min(reference.top + 1, reference.bottom - run - 6), text);
            dc.SetTextAlign(align);
            dc.SelectObject(previous);
        }
        qvtest::DrainQueue();
        int differences = 0;
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x)
                differences += At(label.left + x, label.top + y) != At(reference.left + x, reference.top + y) ? 1 : 0;
        return differences;
    }

    managertest::RegisteredMeasurements registered;
};

// A series grid's label reads its modality and number between spaces; a waveforms grid's label
// is the waveforms word alone.
TEST_F(ModesPaint, LabelsReadTheSeriesOrTheWaveformsWord)
{
    struct Case {
        const char* grid;
        std::wstring text;
        std::wstring other;
    };
    const Case cases[] = {
        {"series 2", L" MR 2 ", L"MR 2"},
        {"waveforms", L"Waveforms", L" Waveforms "},
    };
    const Named named = NewScene(false);
    LayOutAndPaint();
    SavePng("blockpaint-labels.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const RECT label = Label(named.at(c.grid));
        ASSERT_FALSE(CRect(label).IsRectEmpty());
        EXPECT_EQ(DifferencesFromLabel(label, c.text), 0);
        // The comparison sees the text: another one would differ.
        EXPECT_GT(DifferencesFromLabel(label, c.other), 0);
    }
}

// The key-object label shows the command's image; without it in the bars' images the label
// keeps only its background.
TEST_F(ModesPaint, AKeyObjectLabelWithoutItsIconShowsOnlyItsBackground)
{
    for (const bool images : {false, true}) {
        SCOPED_TRACE(images ? "with the image" : "without the image");
        if (images)
            CMFCToolBar::AddToolBarForImageCollection(CThemeInstaller::kCommandToolBar);
        else
            CMFCToolBar::ResetAllImages();
        const Named named = NewScene(false);
        LayOutAndPaint();
        const RECT label = Label(named.at("key objects"));
        ASSERT_FALSE(CRect(label).IsRectEmpty());
        EXPECT_EQ(InkOf(label, kUntouched).count, 0);
        if (images)
            EXPECT_GT(InkWhere(label, IsGlyph).count, 0);
        else
            EXPECT_EQ(InkWhere(label, IsGlyph).count, 0);
    }
}

// Which grid windows and whether the tab strip show after a paint, by mode, filter and the
// selected tab.
TEST_F(ModesPaint, EachModeShowsItsGridWindowsAndTabStrip)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        bool filter;
        bool signature;
        const char* selected;
        std::set<std::string> shown;
        bool tabs;
    };
    const Case cases[] = {
        {"annotations filter", CThmbStudyInfo::kTabbedMode, true, false, "series 1", {"annotations"}, false},
        {"tabbed, a series tab", CThmbStudyInfo::kTabbedMode, false, false, "series 2", {"series 2"}, true},
        {"tabbed, the key-object tab",
         CThmbStudyInfo::kTabbedMode,
         false,
         false,
         "key objects",
         {"key objects", "more key objects"},
         true},
        {"separated",
         CThmbStudyInfo::kSeparatedMode,
         false,
         false,
         "series 1",
         {"series 1", "series 2", "series 3", "key objects", "more key objects", "waveforms"},
         false},
        {"all",
         CThmbStudyInfo::kAllMode,
         false,
         false,
         "series 1",
         {"key objects", "more key objects", "all images"},
         false},
        {"signed: valid", CThmbStudyInfo::kTabbedMode, false, true, "valid", {"valid"}, true},
        {"signed: failed", CThmbStudyInfo::kTabbedMode, false, true, "failed", {"failed", "failed too"}, true},
        {"signed: not signed", CThmbStudyInfo::kTabbedMode, false, true, "not signed", {"not signed"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Named named = NewScene(c.signature);
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.filter;
        block->m_tabs.SelectGridTab(named.at(c.selected));
        LayOutAndPaint();
        ASSERT_EQ(block->IsAnnotationsFilterOn(), c.filter);
        std::set<std::string> shown;
        for (const GridPtr& grid : block->m_grids) {
            if (grid->IsWindowVisible() == FALSE)
                continue;
            const auto found = std::find_if(named.begin(), named.end(),
                                            [&grid](const Named::value_type& each) { return each.second == grid; });
            shown.insert(found != named.end() ? found->first
                                              : "a grid of kind " + std::to_string(grid->GetGridInfo()->GetKind()));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(block->m_tabs.IsWindowVisible() != FALSE, c.tabs);
    }
}

// Neither in Tabbed mode nor in signature mode does a grid get a label, not even the grid the
// view shows. The block is painted where no window covers the label's rectangle; Separated, the
// same key-object grid's label is seen there.
TEST_F(ModesPaint, TabbedAndSignatureModesDrawNoLabels)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        bool signature;
        const char* grid;
        bool labelled;
    };
    const Case cases[] = {
        {"tabbed, the key-object tab", CThmbStudyInfo::kTabbedMode, false, "key objects", false},
        {"signed: valid", CThmbStudyInfo::kTabbedMode, true, "valid", false},
        {"separated", CThmbStudyInfo::kSeparatedMode, false, "key objects", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Named named = NewScene(c.signature);
        block->m_seriesDisplayMode = c.mode;
        const GridPtr grid = named.at(c.grid);
        block->m_tabs.SelectGridTab(grid);
        ShowAsActive(grid);
        LayOut();
        const Picture picture(*block, *palette);
        if (c.signature)
            picture.Save("blockpaint-signature.png");
        ASSERT_NE(grid->IsWindowVisible(), FALSE);
        const RECT label = Label(grid);
        ASSERT_FALSE(CRect(label).IsRectEmpty());
        const int highlight = picture.Count(label, [](COLORREF pixel) { return pixel == kHighlight; });
        const int bar = picture.Count(label, [](COLORREF pixel) { return pixel == kFrameBar; });
        const int glyphs = picture.Count(label, IsGlyph);
        if (c.labelled) {
            EXPECT_GT(highlight, 0);
            EXPECT_GT(bar, 0);
            EXPECT_GT(glyphs, 0);
        } else {
            EXPECT_EQ(highlight, 0) << Text(label);
            EXPECT_EQ(bar, 0) << Text(label);
            EXPECT_EQ(glyphs, 0) << Text(label);
        }
    }
}

// Scrolled so that the first grid's strip lies half under the study header, which stays at the
// view's top: the strip shows the lower half of its lines, moved up by what the header hides.
TEST_F(BlockPaint, AStripHalfUnderTheHeaderShowsItsLinesMovedUp)
{
    const GridPtr first = SeriesGrid(0);
    palette->m_scrollPos = 14;
    LayOutAndPaint();
    SavePng("blockpaint-strip-under-header.png");
    std::int32_t cut = 0;
    const RECT strip = CRect(block->GetGridHeaderRect(first, cut)) + POINT{0, -14};
    ASSERT_EQ(cut, 14);
    ASSERT_EQ(Text(strip), Text(RECT{Body(first).left, block->m_rcHeaderBand.bottom, block->m_rcBlock.right,
                                     block->m_rcHeaderBand.bottom + 14}));
    const std::vector<std::wstring> lines{L"3 images", kDescription};
    EXPECT_EQ(DifferencesFromStrip(strip, lines, kStripText, cut), 0);
    // The comparison sees the move: the lines where the strip is seen would differ.
    EXPECT_GT(DifferencesFromStrip(strip, lines, kStripText), 0);
}

TEST_F(BlockPaint, ACollapsedBlockHidesItsWindowsAndPaintsOnlyItsHeader)
{
    block->m_seriesDisplayMode = CThmbStudyInfo::kTabbedMode;
    LayOutAndPaint();
    ASSERT_NE(block->m_tabs.IsWindowVisible(), FALSE);
    block->SetExpanded(false);
    LayOutAndPaint();
    SavePng("blockpaint-collapsed.png");
    for (std::size_t i = 0; i < seriesList.size(); ++i)
        EXPECT_EQ(SeriesGrid(i)->IsWindowVisible(), FALSE) << i;
    EXPECT_EQ(block->m_tabs.IsWindowVisible(), FALSE);
    const RECT band = block->GetHeaderBandRect();
    EXPECT_EQ(Text(block->m_rcBlock), Text(block->m_rcHeaderBand));
    // Nothing past the header band was painted: not the grids area, not the labels' strip.
    const RECT after{0, band.bottom, BlockLayoutScene::kWindowWidth, band.bottom + 200};
    EXPECT_EQ(InkWhere(after, [](COLORREF pixel) { return pixel != kUntouched; }).count, 0);
}

TEST_F(BlockPaint, ATabThatMatchesNoGridHidesEveryGridAndKeepsTheStrip)
{
    block->m_seriesDisplayMode = CThmbStudyInfo::kTabbedMode;
    LayOutAndPaint();
    ASSERT_NE(SeriesGrid(0)->IsWindowVisible(), FALSE);
    // A tab of a series the block has no grid for, selected.
    const SeriesPtr other = AddSeries(4, 1, "CT_small.dcm");
    const RecordPtr record(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    record->SetSeries(other);
    block->AddGridTab(record);
    const GridPtr outside = CThumbGrid::CreateThumbGrid(nullptr, record, CThumbGrid::kImageModeAll);
    block->m_tabs.SelectGridTab(outside);
    ASSERT_EQ(block->m_tabs.GetCurrentGrid(), record);
    LayOutAndPaint();
    SavePng("blockpaint-tab-without-grid.png");
    for (const GridPtr& grid : block->m_grids)
        EXPECT_EQ(grid->IsWindowVisible(), FALSE);
    EXPECT_NE(block->m_tabs.IsWindowVisible(), FALSE);
}

// "ThumbnailsKOTabFirst" is read once per run, so the case runs in a process of its own that
// stores it first. The child reports each wrong answer on stderr and exits with their count.
class KeyObjectsFirstPaint : public BlockPaint {
protected:
    int Faults()
    {
        const workspacetest::ProfileSettingScope first(L"ThumbnailsKOTabFirst", true);
        block->m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
        const GridPtr keyObjects = AddGrid(CThumbGridInfo::kKeyObjectGrid, {images[0], images[1]});
        const auto found = block->FindAllImagesGrid();
        if (found == block->m_grids.end()) {
            std::fprintf(stderr, "no all-images grid\n");
            return 1;
        }
        const GridPtr all = *found;
        // Every image of the three series. The rebuild empties the key-object grid too, whose
        // stand-in selection has no slices: it gets its two images back.
        block->RebuildGridItems(all);
        CThmbStudyInfo::ItemList items{CThumbItemInfo(ThumbObject(images[0])), CThumbItemInfo(ThumbObject(images[1]))};
        CThmbStudyInfo::GroupEnds ends{2};
        keyObjects->SetItems(items, ends);
        LayOutAndPaint();
        SavePng("blockpaint-all-key-objects-first.png");
        int faults = 0;
        const auto expect = [&](bool good, const std::string& what) {
            if (!good) {
                std::fprintf(stderr, "%s\n", what.c_str());
                ++faults;
            }
        };
        const RECT strip = Header(all);
        expect(strip.bottom - strip.top == 28, "all-images strip " + Text(strip));
        expect(strip.top >= Body(keyObjects).bottom, "all-images strip above the key objects " + Text(strip));
        expect(strip.bottom == Body(all).top, "all-images strip not over its grid " + Text(strip));
        // Both lines, the count of the three series' images and "All images", in the strip colour.
        expect(DifferencesFromStrip(strip, {L"9 images", L"All images"}, kStripText) == 0, "not the two lines");
        // The key-object label shows the command's icon in place of its text.
        expect(InkWhere(Label(keyObjects), IsGlyph).count > 0, "no key-object icon");
        expect(all->IsWindowVisible() != FALSE, "all-images grid hidden");
        expect(keyObjects->IsWindowVisible() != FALSE, "key-object grid hidden");
        for (std::size_t i = 0; i < seriesList.size(); ++i)
            expect(SeriesGrid(i)->IsWindowVisible() == FALSE, "series grid shown in All mode");
        return faults;
    }
};

TEST_F(KeyObjectsFirstPaint, TheAllImagesGridGetsATwoLineStripUnderTheKeyObjects)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(Faults()), ::testing::ExitedWithCode(0), "");
}

}
}
