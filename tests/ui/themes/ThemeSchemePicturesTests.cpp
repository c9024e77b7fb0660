// The themes' scheme texts and pictures as both packs carry them: the dark scheme names every
// element of the style image table and of its light variant, the flat-blue set its 25 tiles, and
// every picture is there at the size and with the states its element says; the tiles are in the
// colours they are meant to have.
#include "platform/base/Utf8.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/looks/CMFCControlRenderer.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ImageResources.h"
#include "tests/platform/mfc/StyleModuleSupport.h"
#include "tests/ui/themes/SchemePackSupport.h"
#include "ui/themes/DarkLightImageTable.h"
#include "ui/themes/FlatBlueImageTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace schemepicturetest {

using mfctest::StyleSection;

// A pack loaded as data.
class Pack {
public:
    // Loads the pack from a path relative to the test program, as data only: its resources can be
    // read but none of its code runs. A failed load leaves a null module, so each test asserts
    // Module() before using the pack.
    explicit Pack(const char* relative)
        : m_module(
              LoadLibraryExW(qvtest::BesideThisProgram(relative).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~Pack()
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    // The object owns the module handle; a copy would free the same handle a second time.
    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;
    HMODULE Module() const { return m_module; }

private:
    HMODULE m_module;
};

// What a scheme text says of one picture. cx and cy measure a single state or image, not the whole
// strip; corners and sides are read for grids only.
struct PictureForm {
    int cx = 0, cy = 0;
    CRect corners, sides;
};

// The SIZE, CORNERS and SIDES of `element` at `path` of a scheme text.
bool ReadForm(const std::string& text, std::string_view path, std::string_view element, bool grid, PictureForm& form)
{
    // The section must outlive the child taken from it below, so it is held in a local variable
    // for the whole read.
    auto section = StyleSection(text, path);
    if (!section)
        return false;
    auto image = section->TakeChild(element);
    if (!image || !image->ReadPair("SIZE", form.cx, form.cy))
        return false;
    // A list needs no more than its SIZE. A grid must also have CORNERS, or the read fails.
    if (grid) {
        CRect& c = form.corners;
        if (!image->ReadQuad("CORNERS", c.left, c.top, c.right, c.bottom))
            return false;
        // SIDES may be absent: the result is ignored on purpose, and form.sides then keeps its
        // initial value.
        image->ReadQuad("SIDES", form.sides.left, form.sides.top, form.sides.right, form.sides.bottom);
    }
    return true;
}

// A picture of the pack at its element's size: a grid's states downwards, a list's images side
// by side; a grid's renderer sees every state.
void ExpectPicture(HMODULE pack, const std::wstring& name, bool grid, const PictureForm& form, int states)
{
    SIZE size{};
    const HBITMAP strip = platform::LoadPngResource(pack, name.c_str(), L"PNG", &size);
    // A fatal failure here leaves only this helper. The caller's loop goes on to the next picture,
    // so one missing picture does not hide the others.
    ASSERT_NE(strip, nullptr);
    // The bitmap was loaded for its size alone, which is already in `size`; the renderer below is
    // given the name and loads for itself.
    DeleteObject(strip);
    // The strip grows in one direction only. Three states of 3 by 3 make a grid strip 3 wide and 9
    // high, while three list images of 16 by 16 make one 48 wide and 16 high.
    EXPECT_EQ(size.cx, grid ? form.cx : form.cx * states);
    EXPECT_EQ(size.cy, grid ? form.cy * states : form.cy);
    if (grid) {
        // The rectangle covers the first state alone. The renderer has to find the number of
        // states itself, which is what the count below checks.
        CMFCControlRendererInfo info(name.c_str(), CRect(0, 0, form.cx, form.cy), form.corners, form.sides);
        // The picture must come from the pack under test, so the renderer is told which module to
        // look in.
        info.hModule = pack;
        CMFCControlRenderer renderer;
        ASSERT_TRUE(renderer.Create(info));
        EXPECT_EQ(renderer.GetImageCount(), static_cast<UINT>(states));
    }
}

TEST(ThemeSchemePictures, TheDarkSchemeIsATextOfItsOwnName)
{
    for (const char* packPath : themetest::kPacks) {
        SCOPED_TRACE(packPath);
        const Pack pack(packPath);
        ASSERT_NE(pack.Module(), nullptr);
        const std::string text = themetest::SchemeText(pack.Module(), L"DARK_IDX_OFFICE2007_STYLE");
        // Stops before the sections are read, so that a missing text is reported as such and not
        // as a row of missing values.
        ASSERT_FALSE(text.empty());
        mfctest::ExpectAsciiLinesEndedByCrLf(text);
        auto version = StyleSection(text, "VERSION");
        ASSERT_TRUE(version);
        int number = 0, type = 0;
        std::string prefix, name;
        // Reading and comparing in one condition makes an absent value fail just as a wrong one
        // does.
        EXPECT_TRUE(version->ReadInt("NUMBER", number) && number == 2007);
        EXPECT_TRUE(version->ReadInt("TYPE", type) && type == 20);
        EXPECT_TRUE(version->ReadText("ID_PREFIX", prefix) && prefix == "DARK_");
        auto description = StyleSection(text, "DESCRIPTION");
        ASSERT_TRUE(description);
        EXPECT_TRUE(description->ReadText("NAME", name));
        EXPECT_EQ(name, "Radiology (dark)");
        // The shipped scheme names the rarely-used light colour, and no pressed page-button text.
        auto menu = StyleSection(text, "MENU_EXTRA");
        ASSERT_TRUE(menu);
        COLORREF rarely = 0;
        // Only the presence of a readable colour is checked; its value is left open.
        EXPECT_TRUE(menu->ReadColor("Rarely", rarely));
        auto page = StyleSection(text, "OUTLOOK/PAGEBUTTON");
        // The section has to exist first, otherwise the absence of TextPressed below would prove
        // nothing.
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->Take("TextPressed"));
    }
}

TEST(ThemeSchemePictures, EveryDarkPictureIsInBothPacksAtItsSize)
{
    for (const char* packPath : themetest::kPacks) {
        const Pack pack(packPath);
        ASSERT_NE(pack.Module(), nullptr);
        const std::string text = themetest::SchemeText(pack.Module(), L"DARK_IDX_OFFICE2007_STYLE");
        for (const StyleImageElement& row : kStyleImageElements) {
            SCOPED_TRACE(testing::Message() << packPath << " DARK_" << row.identifier);
            const bool grid = row.kind == StyleImageKind::Grid;
            PictureForm form;
            // IconSize is a pair standing directly in its section, not a child element with a SIZE
            // of its own, so ReadForm cannot read it.
            if (row.element == "IconSize") {
                auto section = StyleSection(text, row.path);
                ASSERT_TRUE(section);
                ASSERT_TRUE(section->ReadPair("IconSize", form.cx, form.cy));
            } else {
                ASSERT_TRUE(ReadForm(text, row.path, row.element, grid, form));
            }
            ExpectPicture(pack.Module(), L"DARK_" + platform::Utf8ToWide(row.identifier), grid, form, row.states);
        }
        for (const DarkLightImage& image : kDarkLightImages) {
            SCOPED_TRACE(testing::Message() << packPath << " DARK_" << image.identifier);
            const StyleImageElement& base = BaseImageOf(image);
            // The kind and, without a tile, the state count come from the base row, so both rows
            // must speak of the same element before either is used.
            ASSERT_EQ(base.element, image.element);
            const bool grid = base.kind == StyleImageKind::Grid;
            // Null when no flat tile belongs to this image. The tile decides size and state count
            // where there is one, the base element otherwise.
            const FlatBlueImage* tile = FlatTileOf(image);
            PictureForm form;
            ASSERT_TRUE(ReadForm(text, image.path, image.element, grid, form));
            if (tile != nullptr) {
                EXPECT_EQ(CSize(form.cx, form.cy), CSize(tile->cx, tile->cy));
            } else {
                // The light form of a base element is drawn in its base element's form.
                PictureForm baseForm;
                // The same element is read from the same text at two paths, the light one and the
                // base one, and the two forms must agree.
                ASSERT_TRUE(ReadForm(text, image.basePath, image.element, grid, baseForm));
                EXPECT_EQ(CSize(form.cx, form.cy), CSize(baseForm.cx, baseForm.cy));
                EXPECT_EQ(form.corners, baseForm.corners);
                EXPECT_EQ(form.sides, baseForm.sides);
            }
            ExpectPicture(pack.Module(), L"DARK_" + platform::Utf8ToWide(image.identifier), grid, form,
                          tile != nullptr ? tile->states : base.states);
        }
    }
}

TEST(ThemeSchemePictures, EveryFlatTileIsInBothPacksAtItsSize)
{
    for (const char* packPath : themetest::kPacks) {
        const Pack pack(packPath);
        ASSERT_NE(pack.Module(), nullptr);
        const std::string text = themetest::SchemeText(pack.Module(), L"FLAT_BLUE_IDX_STYLE");
        ASSERT_FALSE(text.empty());
        for (const FlatBlueImage& tile : kFlatBlueImages) {
            SCOPED_TRACE(testing::Message() << packPath << " FLAT_BLUE_" << tile.identifier);
            // Whether a tile is a grid or a list is taken from the image it replaces; the tile's
            // own row gives the size and the states.
            const bool grid = ReplacedImageOf(tile).kind == StyleImageKind::Grid;
            ASSERT_EQ(ReplacedImageOf(tile).element, tile.element);
            PictureForm form;
            ASSERT_TRUE(ReadForm(text, tile.path, tile.element, grid, form));
            EXPECT_EQ(CSize(form.cx, form.cy), CSize(tile.cx, tile.cy));
            // Two one-pixel corners leave a middle column only from a width of 3 upwards, so
            // narrower tiles are not held to this.
            if (grid && tile.cx > 2) {
                // One-pixel corners.
                EXPECT_EQ(form.corners, CRect(1, 1, 1, 1));
            }
            ExpectPicture(pack.Module(), L"FLAT_BLUE_" + platform::Utf8ToWide(tile.identifier), grid, form,
                          tile.states);
        }
    }
}

// The colour of one pixel of a tile's strip, opaque pixels only: 0xRRGGBB.
std::uint32_t PixelOf(HMODULE pack, const wchar_t* name, int x, int y)
{
    // The picture is loaded anew for each probe and deleted before returning, so no bitmap is kept
    // between calls.
    const HBITMAP strip = platform::LoadPngResource(pack, name, L"PNG", nullptr);
    if (strip == nullptr)
        return 0xFFFFFFFFu;
    BITMAP description{};
    GetObjectW(strip, sizeof(description), &description);
    std::uint32_t pixel = 0xFFFFFFFFu;
    // Without direct access to the bits, or with a point beyond the right or lower edge, the
    // failure value stays. Negative coordinates are not tested for, so probes must start at 0.
    if (description.bmBits != nullptr && x < description.bmWidth && y < description.bmHeight) {
        // Rows are bmWidthBytes apart, and row 0 is the first in memory. The step is taken in
        // bytes; only then is the row read as 32-bit pixels.
        const auto* row = static_cast<const std::uint8_t*>(description.bmBits) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(description.bmWidthBytes);
        const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
        // Alpha is the top byte: 0xFFF29233 is opaque and gives 0xF29233. Any other alpha gives
        // 0xFFFFFFFE, a marker distinct from the failure value.
        pixel = (argb >> 24) == 0xFF ? (argb & 0xFFFFFFu) : 0xFFFFFFFEu;
    }
    // The bits belong to the bitmap, so the pixel is copied out before this.
    DeleteObject(strip);
    return pixel;
}

// Red is the high byte here, the reverse of a COLORREF: Rgb(242, 146, 51) is 0xF29233, where the
// RGB macro gives 0x3392F2. The two must not be mixed. Each part has to be within 0 to 255.
constexpr std::uint32_t Rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// Frames and insides of the tiles, state by state (grids run downwards, 3 pixels a state).
TEST(ThemeSchemePictures, TheFlatTilesHaveTheirColours)
{
    // x and y count from the top left of the whole strip, not of a state.
    struct Probe {
        const wchar_t* name;
        int x, y;
        std::uint32_t rgb;
    };
    // With states 3 pixels high, y / 3 is the state and y % 3 the row in it. The toolbar probe at
    // 1, 13 is thus the middle of state 4, counted from 0, and the page button's at 2, 8 the lower
    // right corner of state 2.
    const Probe probes[] = {
        {L"FLAT_BLUE_IDB_MENU_ITEM_BACK", 0, 0, Rgb(242, 146, 51)},
        {L"FLAT_BLUE_IDB_MENU_ITEM_BACK", 1, 1, Rgb(255, 227, 146)},
        {L"FLAT_BLUE_IDB_MENU_ITEM_BACK", 2, 3, Rgb(211, 211, 211)},
        {L"FLAT_BLUE_IDB_MENU_ITEM_BACK", 1, 4, Rgb(239, 239, 239)},
        {L"FLAT_BLUE_IDB_MENU_BTN", 0, 0, Rgb(253, 230, 157)},
        {L"FLAT_BLUE_IDB_MENU_BTN", 1, 1, Rgb(253, 230, 157)},
        {L"FLAT_BLUE_IDB_MENU_BTN_DISABLED", 2, 2, Rgb(231, 231, 231)},
        {L"FLAT_BLUE_IDB_MENUBAR_BTN", 1, 0, Rgb(255, 189, 105)},
        {L"FLAT_BLUE_IDB_MENUBAR_BTN", 1, 1, Rgb(255, 232, 166)},
        {L"FLAT_BLUE_IDB_MENUBAR_BTN", 0, 5, Rgb(101, 147, 207)},
        {L"FLAT_BLUE_IDB_MENUBAR_BTN", 1, 4, Rgb(250, 250, 250)},
        {L"FLAT_BLUE_IDB_POPUPMENU_BORDER", 0, 1, Rgb(101, 147, 207)},
        {L"FLAT_BLUE_IDB_POPUPMENU_BORDER", 1, 1, Rgb(245, 245, 245)},
        {L"FLAT_BLUE_IDB_RIBBON_BORDER_FLOATY", 4, 4, Rgb(101, 147, 207)},
        {L"FLAT_BLUE_IDB_RIBBON_BORDER_FLOATY", 2, 2, Rgb(245, 245, 245)},
        {L"FLAT_BLUE_IDB_TOOLBAR_BTN", 1, 1, Rgb(189, 219, 255)},
        {L"FLAT_BLUE_IDB_TOOLBAR_BTN", 1, 4, Rgb(255, 230, 157)},
        {L"FLAT_BLUE_IDB_TOOLBAR_BTN", 1, 7, Rgb(253, 210, 108)},
        {L"FLAT_BLUE_IDB_TOOLBAR_BTN", 1, 10, Rgb(254, 220, 123)},
        {L"FLAT_BLUE_IDB_TOOLBAR_BTN", 1, 13, Rgb(255, 240, 153)},
        // The toolbar's frame lets the bar show through.
        {L"FLAT_BLUE_IDB_TOOLBAR_BTN", 0, 0, 0xFFFFFFFEu},
        {L"FLAT_BLUE_IDB_OUTLOOK_BTN_PAGE", 0, 0, Rgb(192, 219, 255)},
        {L"FLAT_BLUE_IDB_OUTLOOK_BTN_PAGE", 0, 3, Rgb(255, 230, 159)},
        {L"FLAT_BLUE_IDB_OUTLOOK_BTN_PAGE", 2, 8, Rgb(254, 225, 122)},
        {L"FLAT_BLUE_IDB_OUTLOOK_BTN_PAGE", 1, 10, Rgb(254, 211, 100)},
        {L"FLAT_BLUE_IDB_RIBBON_BTN_NORMAL_S", 1, 1, Rgb(255, 230, 138)},
        {L"FLAT_BLUE_IDB_RIBBON_BTN_NORMAL_S", 1, 10, Rgb(255, 240, 153)},
        {L"FLAT_BLUE_IDB_RIBBON_BTN_NORMAL_B", 1, 13, Rgb(221, 221, 221)},
    };
    for (const char* packPath : themetest::kPacks) {
        const Pack pack(packPath);
        ASSERT_NE(pack.Module(), nullptr);
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message()
                         << packPath << " " << platform::WideToUtf8(probe.name) << " at " << probe.x << "," << probe.y);
            // A probe expecting 0xFFFFFFFE passes only if the pixel exists and is not fully
            // opaque, since a missing picture or a point outside gives 0xFFFFFFFF. A mismatch does
            // not end the loop, so each wrong colour is reported.
            EXPECT_EQ(PixelOf(pack.Module(), probe.name, probe.x, probe.y), probe.rgb) << std::hex;
        }
    }
}

}
