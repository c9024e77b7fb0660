// When a thread's kept paragraph layouts serve a string call instead of a new layout: a kept
// layout may only stand in where a new one would break the text alike. The oracle for "alike" is
// a layout made afresh (a cache of its own, or another thread, whose caches are its own).
#include "platform/gdiplus/ParagraphLayoutCache.h"

#include "platform/gdiplus/FontFamilyLookup.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/GdiplusTextObjects.h"
#include "platform/gdiplus/TextLayout.h"
#include "platform/gdi/MemoryFonts.h"
#include "tests/platform/gdi/FontTestSupport.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace paragraphlayoutcachetests {

using gdiplustest::Check;
using gdiplustest::Owned;
using gditest::kWhite;
using platform::gdiplus::ParagraphLayout;
using platform::gdiplus::ParagraphLayoutCache;
using platform::gdiplus::TextStyle;

// Pango units to the pixel.
constexpr int kUnits = 1024;

class ParagraphLayouts : public gdiplustest::Started {
protected:
    void SetUp() override
    {
        Started::SetUp();
        arial = TextStyle{platform::gdiplus::FindInstalledFamily("Arial"), 0, 14};
        ASSERT_FALSE(arial.family.empty());
    }
    TextStyle arial;
};

// The widest line, in Pango units.
int Widest(const ParagraphLayout& layout)
{
    double widest = 0;
    for (const ParagraphLayout::Line& line : layout.Lines())
        widest = std::max(widest, line.width);
    return static_cast<int>(std::lround(widest * kUnits));
}

std::vector<int> LineCharacters(const ParagraphLayout& layout)
{
    std::vector<int> characters;
    for (const ParagraphLayout::Line& line : layout.Lines())
        characters.push_back(line.characters);
    return characters;
}

TEST_F(ParagraphLayouts, AWrappedParagraphServesOnlyItsOwnWidth)
{
    ParagraphLayoutCache cache(8);
    const std::wstring text = L"Tomosynthesis projections reconstructed overnight";
    const int width = 90 * kUnits;
    const auto wrapped = cache.LayOut(text, arial, width);
    ASSERT_TRUE(wrapped->IsWrapped());
    ASSERT_GE(wrapped->Lines().size(), 3u);
    EXPECT_EQ(cache.LayOut(text, arial, width), wrapped);

    struct Case {
        const char* name;
        int width;
    };
    // Narrower breaks more often; wider, even as wide as the widest wrapped line allows, may
    // keep words together that the narrow width split; none, never breaks.
    const Case cases[] = {
        {"narrower", 50 * kUnits},
        {"wider", 200 * kUnits},
        {"as wide as its widest line", Widest(*wrapped)},
        {"no width", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto served = cache.LayOut(text, arial, c.width);
        EXPECT_NE(served, wrapped);
        ParagraphLayoutCache fresh(1);
        const auto made = fresh.LayOut(text, arial, c.width);
        EXPECT_EQ(LineCharacters(*served), LineCharacters(*made));
    }
    // The other widths did break it otherwise.
    EXPECT_GT(cache.LayOut(text, arial, 50 * kUnits)->Lines().size(), wrapped->Lines().size());
    EXPECT_EQ(cache.LayOut(text, arial, 200 * kUnits)->Lines().size(), 2u);
    EXPECT_EQ(cache.LayOut(text, arial, -1)->Lines().size(), 1u);
}

TEST_F(ParagraphLayouts, AnUnbrokenParagraphServesEveryWidthItsWidestLineFits)
{
    ParagraphLayoutCache cache(8);
    const std::wstring text = L"Lesion 12";
    const auto wide = cache.LayOut(text, arial, 400 * kUnits);
    ASSERT_FALSE(wide->IsWrapped());
    ASSERT_EQ(wide->Lines().size(), 1u);
    const int widest = Widest(*wide);
    ASSERT_GT(widest, 30 * kUnits);

    struct Case {
        const char* name;
        int width;
        bool served;
    };
    const Case cases[] = {
        {"no width", -1, true},
        {"wider still", 1000 * kUnits, true},
        {"its widest line", widest, true},
        {"a Pango unit short of it", widest - 1, false},
        {"a word's width", 20 * kUnits, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto served = cache.LayOut(text, arial, c.width);
        EXPECT_EQ(served == wide, c.served);
        ParagraphLayoutCache fresh(1);
        const auto made = fresh.LayOut(text, arial, c.width);
        // Served or not, it breaks as a new layout would, each line as wide.
        ASSERT_EQ(LineCharacters(*served), LineCharacters(*made));
        for (std::size_t i = 0; i < made->Lines().size(); ++i) {
            EXPECT_EQ(served->Lines()[i].width, made->Lines()[i].width);
            EXPECT_EQ(served->Lines()[i].logicalX, made->Lines()[i].logicalX);
        }
        // A width it would not fit breaks it: the kept layout would have drawn it on one line.
        if (!c.served) {
            EXPECT_GT(made->Lines().size(), 1u);
        }
    }
}

TEST_F(ParagraphLayouts, AnotherTextFaceStyleOrEmIsNeverServed)
{
    ParagraphLayoutCache cache(16);
    const std::wstring text = L"Lesion 12";
    const auto kept = cache.LayOut(text, arial, -1);
    struct Case {
        const char* name;
        std::wstring text;
        TextStyle style;
    };
    TextStyle dejaVu = arial;
    dejaVu.family = platform::gdiplus::FindInstalledFamily("DejaVu Sans");
    ASSERT_FALSE(dejaVu.family.empty());
    TextStyle bold = arial;
    bold.style = Gdiplus::FontStyleBold;
    // Underlining lays out the same glyphs with a line under them.
    TextStyle underlined = arial;
    underlined.style = Gdiplus::FontStyleUnderline;
    TextStyle larger = arial;
    larger.emPixels = std::nextafter(arial.emPixels, 15.0);
    const Case cases[] = {
        {"another text", L"Lesion 13", arial}, {"a longer text", L"Lesion 12 ", arial},
        {"another family", text, dejaVu},      {"bold", text, bold},
        {"underlined", text, underlined},      {"a hair larger", text, larger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(cache.LayOut(c.text, c.style, -1), kept);
    }
    EXPECT_EQ(cache.LayOut(text, arial, -1), kept);
}

TEST_F(ParagraphLayouts, TheLeastRecentlyUsedLayoutGoesFirst)
{
    ParagraphLayoutCache cache(2);
    const auto first = cache.LayOut(L"first", arial, -1);
    const auto second = cache.LayOut(L"second", arial, -1);
    EXPECT_EQ(cache.LayOut(L"first", arial, -1), first);
    cache.LayOut(L"third", arial, -1);
    EXPECT_EQ(cache.LayOut(L"first", arial, -1), first);
    EXPECT_NE(cache.LayOut(L"second", arial, -1), second);
}

// Fonts the process adds put another face behind a family name: what was laid out or measured
// with the old face is not used again, nor the new face's after they are removed.
TEST_F(ParagraphLayouts, FontsAddedOrRemovedForgetWhatWasLaidOut)
{
    // Liberation Mono's bytes under a family name no installed font has.
    std::vector<std::uint8_t> bytes = gditest::RenamedFont(
        "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf", "Liberation Mono", "QvParagraphMono");
    ASSERT_GT(bytes.size(), 10000u) << "the Liberation fonts must be installed";
    const TextStyle mono{"QvParagraphMono", 0, 20};
    ParagraphLayoutCache cache(8);
    const auto widths = [&] {
        return std::pair{cache.LayOut(L"iiii", mono, -1)->Lines()[0].width,
                         cache.LayOut(L"WWWW", mono, -1)->Lines()[0].width};
    };
    // Not installed: the default family stands in, whose letters differ in width.
    const auto before = widths();
    const auto kept = cache.LayOut(L"iiii", mono, -1);
    const platform::gdiplus::FamilyMetrics standIn = platform::gdiplus::LoadFamilyMetrics(mono.family, 0);
    EXPECT_NE(before.first, before.second);

    DWORD added = 0;
    const HANDLE fonts = AddFontMemResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &added);
    ASSERT_NE(fonts, nullptr);
    const auto monospaced = widths();
    EXPECT_NE(cache.LayOut(L"iiii", mono, -1), kept);
    EXPECT_EQ(monospaced.first, monospaced.second);
    // Liberation Mono's tables: ascent 1705, descent 615 of 2048.
    const platform::gdiplus::FamilyMetrics own = platform::gdiplus::LoadFamilyMetrics(mono.family, 0);
    EXPECT_EQ(own.cellAscent, 1705);
    EXPECT_EQ(own.cellDescent, 615);
    EXPECT_NE(own.cellAscent, standIn.cellAscent);

    EXPECT_TRUE(RemoveFontMemResourceEx(fonts));
    const auto after = widths();
    EXPECT_EQ(after, before);
    EXPECT_EQ(platform::gdiplus::LoadFamilyMetrics(mono.family, 0).cellAscent, standIn.cellAscent);
}

// The objects one thread draws a text with: an Arial font of 15.36 pixels, black.
class TextDrawing {
public:
    explicit TextDrawing(HDC dc) : m_graphics(dc)
    {
        Check(GdipCreateFontFamilyFromName(L"Arial", nullptr, m_family.out()));
        Check(GdipCreateFont(m_family.get(), 15.36f, 0, Gdiplus::UnitPixel, m_font.out()));
        Check(GdipCreateSolidFill(gdiplustest::kBlackArgb, m_brush.out()));
    }
    GpRectF Measure(const std::wstring& text, const GpRectF& layout) const
    {
        GpRectF bounds;
        Check(GdipMeasureString(m_graphics.get(), text.c_str(), -1, m_font.get(), &layout, nullptr, &bounds, nullptr,
                                nullptr));
        return bounds;
    }
    void Draw(const std::wstring& text, const GpRectF& layout) const
    {
        Check(GdipDrawString(m_graphics.get(), text.c_str(), -1, m_font.get(), &layout, nullptr, m_brush.get()));
    }

private:
    static GpStatus DeleteSolidFill(GpSolidFill* brush) { return GdipDeleteBrush(brush); }
    gdiplustest::GraphicsOn m_graphics;
    Owned<GpFontFamily, GdipDeleteFontFamily> m_family;
    Owned<GpFont, GdipDeleteFont> m_font;
    Owned<GpSolidFill, DeleteSolidFill> m_brush;
};

// A text measured in a wide box and drawn in the box it measured is drawn from the measuring
// layout: its pixels and measure are those of a thread that never measured it in the wide box.
TEST_F(ParagraphLayouts, ATextDrawnInItsMeasuredBoxInksAsAFreshLayoutDoes)
{
    const std::wstring text = L"Lesion 31\r\n41.5 mm";
    constexpr int kWidth = 240;
    constexpr int kHeight = 80;
    gditest::MemorySurface measured(kWidth, kHeight);
    GpRectF box;
    GpRectF drawnBox;
    {
        const TextDrawing drawing(measured.Dc());
        box = drawing.Measure(text, GpRectF(6, 8, 400, 480));
        drawing.Draw(text, box);
        drawnBox = drawing.Measure(text, box);
    }
    gdiplustest::SavePicture(measured, "text-measured-box");

    gditest::MemorySurface fresh(kWidth, kHeight);
    GpRectF freshBox;
    std::thread([&] {
        const TextDrawing drawing(fresh.Dc());
        drawing.Draw(text, box);
        freshBox = drawing.Measure(text, box);
    }).join();

    EXPECT_EQ(std::memcmp(measured.Bits(), fresh.Bits(), kWidth * kHeight * 4), 0);
    for (const GpRectF& r : {drawnBox, freshBox}) {
        EXPECT_EQ(r.X, box.X);
        EXPECT_EQ(r.Y, box.Y);
        EXPECT_EQ(r.Width, box.Width);
        EXPECT_EQ(r.Height, box.Height);
    }
    const RECT ink = measured.InkedBox(kWhite);
    EXPECT_GT(ink.right - ink.left, 40);
    EXPECT_GT(ink.bottom - ink.top, 20);
}

// A text layout keeps its paragraphs' lines after the thread's cache has forgotten them.
TEST_F(ParagraphLayouts, ALayoutDrawsItsLinesAfterTheCacheHasDroppedThem)
{
    const auto metrics = platform::gdiplus::LoadFamilyMetrics(arial.family, 0);
    const Gdiplus::RectF rectangle(4, 4, 150, 40);
    const auto pixels = [](const platform::gdiplus::TextLayout& layout) {
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
            cairo_image_surface_create(CAIRO_FORMAT_A8, 160, 50), &cairo_surface_destroy);
        cairo_t* context = cairo_create(surface.get());
        layout.Draw(context);
        cairo_destroy(context);
        cairo_surface_flush(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        return std::vector<unsigned char>(data, data + cairo_image_surface_get_stride(surface.get()) * 50);
    };
    const platform::gdiplus::TextLayout kept(L"Kept paragraph", arial, metrics, rectangle, Gdiplus::StringAlignmentNear,
                                             Gdiplus::StringAlignmentNear);
    const std::vector<unsigned char> before = pixels(kept);
    ASSERT_NE(std::count(before.begin(), before.end(), 0), static_cast<long>(before.size()));
    // More paragraphs than any thread keeps.
    for (int i = 0; i < 200; ++i) {
        const platform::gdiplus::TextLayout other(L"Paragraph " + std::to_wstring(i), arial, metrics, rectangle,
                                                  Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear);
    }
    EXPECT_EQ(pixels(kept), before);
}

}
