/*
 * Checks how colour cursors are reduced to 1, 4, 8 and 24 bits, from the palette search through
 * the conversion to the loading of a resource pack's cursors. Both conversion tests draw their
 * cursor from one row of eight colours, so the expected bits and palette indices depend on that
 * row's order. The pack tests compare handles instead of pixels, because a converted cursor is
 * kept and handed out again. The last test installs a replacement that changes what LoadCursorW
 * returns for the pack, so its steps depend on their order.
 */
#include "tests/TestProgramPaths.h"

#include "app/core/ReducedCursors.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/registry/Registry.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pack holds a cursor with this number and none with 301, which the test of a missing cursor
// relies on.
constexpr WORD kPackCursor = 300;

// LR_SHARED makes repeated loads of one resource return the same handle, so tests can compare
// handles; a shared cursor must not be destroyed by its user. The load goes through LoadImageW, so
// it gives a reference to compare LoadCursorW with.
HCURSOR AsStored(HINSTANCE module, LPCWSTR name)
{
    return static_cast<HCURSOR>(LoadImageW(module, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

TEST(ReducedCursorPalettes, NearestEntries)
{
    EXPECT_EQ(Palette256()[2].blue, 255);
    EXPECT_EQ(Palette256()[46].blue, 51);
    EXPECT_EQ(Palette256()[51].green, 51);
    // The one cube entry with a blue of 1.
    EXPECT_EQ(Palette256()[174].red, 153);
    EXPECT_EQ(Palette256()[174].green, 204);
    EXPECT_EQ(Palette256()[174].blue, 1);
    EXPECT_EQ(Palette256()[255].red, 255);
    EXPECT_EQ(Palette256()[255].green, 255);
    EXPECT_EQ(Palette256()[255].blue, 204);

    // Exact hits and near misses are mixed. For example, 153,204,0 at depth 8 gives entry 174,
    // whose blue is 1, so a difference of one still finds it.
    const struct {
        int depth;
        BYTE red, green, blue;
        int index;
    } cases[] = {
        {4, 200, 200, 200, 8}, {4, 0, 0, 0, 0},     {4, 255, 255, 255, 15}, {4, 161, 0, 0, 1},
        {4, 128, 128, 0, 3},   {8, 0, 0, 255, 2},   {8, 153, 204, 0, 174},  {8, 153, 204, 1, 174},
        {8, 12, 12, 12, 16},   {8, 255, 255, 255, 45}, {8, 192, 192, 192, 6}, {8, 138, 43, 226, 11},
    };
    for (const auto& test : cases) {
        // Both arms become spans so that the conditional has one type whichever palette is chosen.
        const auto palette = test.depth == 4 ? std::span<const PaletteColour>(Palette16())
                                             : std::span<const PaletteColour>(Palette256());
        EXPECT_EQ(NearestPaletteIndex(palette, test.red, test.green, test.blue), test.index)
            << test.depth << ": " << int(test.red) << "," << int(test.green) << "," << int(test.blue);
    }
    // Every entry of the 16 colours maps to itself.
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(NearestPaletteIndex(Palette16(), Palette16()[index].red, Palette16()[index].green,
                                      Palette16()[index].blue),
                  index);
}

// A cursor of one row of eight known colours (blue, green, red), hot spot (3, 1), fully opaque.
constexpr BYTE kRow[8][3] = {
    {255, 255, 255}, {128, 128, 128}, {127, 127, 127}, {200, 200, 200},
    {255, 0, 0},     {30, 20, 10},    {0, 0, 161},     {0, 0, 0},
};

// With `clearSecondRow` the second row is fully transparent (alpha and colour 0), as the
// outside of a drawn cursor is.
HCURSOR PhantomCursor(bool clearSecondRow = false)
{
    // The buffer starts as zeros, so a pixel skipped below keeps alpha 0 and colour 0.
    std::vector<BYTE> colour(8 * 2 * 4);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (clearSecondRow && y == 1)
                continue;
            // Four bytes per pixel, rows from the top: x 3 in row 1 starts at byte (8 + 3) * 4 =
            // 44.
            BYTE* pixel = &colour[static_cast<std::size_t>((y * 8 + x) * 4)];
            pixel[0] = kRow[x][0];
            pixel[1] = kRow[x][1];
            pixel[2] = kRow[x][2];
            pixel[3] = 255;
        }
    }
    // CreateBitmap takes rows padded to 16 bits, so 8 mask pixels fill 2 bytes and two rows 4. The
    // mask stays 0 for a cleared second row too, which leaves alpha alone to mark it transparent.
    const std::vector<BYTE> mask(2 * 2, 0);
    HBITMAP colourBitmap = CreateBitmap(8, 2, 1, 32, colour.data());
    HBITMAP maskBitmap = CreateBitmap(8, 2, 1, 1, mask.data());
    // FALSE makes this a cursor instead of an icon, so the hot spot given here is used.
    ICONINFO info{FALSE, 3, 1, maskBitmap, colourBitmap};
    HCURSOR cursor = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals are still the caller's to delete.
    DeleteObject(colourBitmap);
    DeleteObject(maskBitmap);
    return cursor;
}

// The colour image of a cursor as blue, green, red per pixel of its first row.
std::vector<std::array<BYTE, 3>> FirstRowColours(HCURSOR cursor)
{
    ICONINFO info{};
    // The function returns a value, so the fatal ASSERT macros cannot be used in it.
    EXPECT_TRUE(GetIconInfo(cursor, &info));
    std::vector<BYTE> bits(8 * 2 * 4);
    EXPECT_EQ(GetBitmapBits(info.hbmColor, static_cast<LONG>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
    // GetIconInfo creates both bitmaps for the caller, so each call has to be followed by these
    // deletions.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    std::vector<std::array<BYTE, 3>> row;
    for (int x = 0; x < 8; ++x)
        row.push_back({bits[static_cast<std::size_t>(x * 4)], bits[static_cast<std::size_t>(x * 4 + 1)],
                       bits[static_cast<std::size_t>(x * 4 + 2)]});
    return row;
}

// Reorders a palette entry to blue, green, red, the byte order of kRow and of FirstRowColours, so
// that the arrays compare directly.
std::array<BYTE, 3> Entry(std::span<const PaletteColour> palette, int index)
{
    return {palette[index].blue, palette[index].green, palette[index].red};
}

TEST(ReducedCursorConversion, EachDepthAsWorkedByHand)
{
    HCURSOR cursor = PhantomCursor();
    ASSERT_NE(cursor, nullptr);

    // Depth 1: a light pixel (a channel above 160, or a sum of 384 or more) sets its bit of the
    // lower half: white, grey 128, 200 grey, blue 255 and red 161.
    HCURSOR mono = ConvertCursor(cursor, 1);
    ASSERT_NE(mono, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(mono, &info));
    // A monochrome cursor has no colour bitmap. Its mask is twice the cursor's height, with the
    // AND rows above the XOR rows, so 2 cursor rows give the 4 expected below.
    EXPECT_EQ(info.hbmColor, nullptr);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 1u);
    BITMAP mask{};
    ASSERT_EQ(GetObjectW(info.hbmMask, sizeof mask, &mask), static_cast<int>(sizeof mask));
    EXPECT_EQ(mask.bmHeight, 4);
    std::vector<BYTE> maskBits(static_cast<std::size_t>(mask.bmWidthBytes * mask.bmHeight));
    ASSERT_GT(GetBitmapBits(info.hbmMask, static_cast<LONG>(maskBits.size()), maskBits.data()), 0);
    EXPECT_EQ(maskBits[0], 0x00);                                            // the AND mask as it was
    // Row 2 of the mask is the first XOR row, and the leftmost pixel is the highest bit. Grey 127
    // sums to 381 and stays dark, while grey 128 reaches 384 and is light; with the dark pixels 5
    // and 7 that gives 1101 1010.
    EXPECT_EQ(maskBits[static_cast<std::size_t>(2 * mask.bmWidthBytes)], 0xDA);   // 1101 1010
    DeleteObject(info.hbmMask);
    DestroyCursor(mono);

    const struct {
        int depth;
        // Greys 127 and 128 lie on either side of the depth 1 threshold but share one entry at
        // depths 4 and 8.
        int entries[8]; // indices into the depth's palette; -1: the pixel's own colour
    } cases[] = {
        {4, {15, 7, 7, 8, 12, 0, 1, 0}},
        {8, {45, 30, 30, 38, 2, 18, 151, 13}},
        {24, {-1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.depth);
        HCURSOR reduced = ConvertCursor(cursor, test.depth);
        ASSERT_NE(reduced, nullptr);
        const auto row = FirstRowColours(reduced);
        // Depth 24 also gets the large palette here, but its entries are all -1, so no lookup
        // takes place.
        const auto palette = test.depth == 4 ? std::span<const PaletteColour>(Palette16())
                                             : std::span<const PaletteColour>(Palette256());
        for (int x = 0; x < 8; ++x) {
            const std::array<BYTE, 3> expected =
                test.entries[x] < 0 ? std::array<BYTE, 3>{kRow[x][0], kRow[x][1], kRow[x][2]} : Entry(palette, test.entries[x]);
            EXPECT_EQ(row[static_cast<std::size_t>(x)], expected) << "pixel " << x;
        }
        DestroyCursor(reduced);
    }
    // A depth outside 1, 4, 8 and 24 gives null. The source is destroyed only after this, as every
    // conversion above reads it again.
    EXPECT_EQ(ConvertCursor(cursor, 16), nullptr);
    DestroyCursor(cursor);

    // A monochrome cursor is not converted.
    const std::vector<BYTE> both(2 * 4, 0xF0);
    // Without a colour bitmap the mask holds both halves, so 4 rows make a cursor of 2.
    HBITMAP monoMask = CreateBitmap(8, 4, 1, 1, both.data());
    ICONINFO monoInfo{FALSE, 0, 0, monoMask, nullptr};
    HCURSOR monochrome = CreateIconIndirect(&monoInfo);
    DeleteObject(monoMask);
    ASSERT_NE(monochrome, nullptr);
    for (const int depth : {1, 4, 8, 24})
        EXPECT_EQ(ConvertCursor(monochrome, depth), nullptr) << depth;
    DestroyCursor(monochrome);
}

// The cleared row has a mask of 0, so a conversion that copied the mask and dropped alpha would
// draw it as opaque black. Drawing the result, instead of reading its bitmaps, checks mask and
// colour together.
TEST(ReducedCursorConversion, TransparentPixelsStayTransparent)
{
    HCURSOR cursor = PhantomCursor(true);
    ASSERT_NE(cursor, nullptr);
    for (const int depth : {1, 4, 8, 24}) {
        SCOPED_TRACE(depth);
        HCURSOR reduced = ConvertCursor(cursor, depth);
        ASSERT_NE(reduced, nullptr);
        // Drawn on teal: the transparent row shows the background at every depth, and the opaque
        // white and blue pixels show themselves.
        std::vector<BYTE> background(8 * 2 * 4);
        // Only blue and green are set; red and alpha stay 0, which makes the teal expected below
        // as 128, 128, 0.
        for (std::size_t i = 0; i < background.size(); i += 4) {
            background[i] = 128;
            background[i + 1] = 128;
        }
        HBITMAP target = CreateBitmap(8, 2, 1, 32, background.data());
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, target);
        // Width and height 0 without DI_DEFAULTSIZE draw at the cursor's own size, so its 8 by 2
        // pixels land one to one on the target.
        EXPECT_TRUE(DrawIconEx(dc, 0, 0, reduced, 0, 0, 0, nullptr, DI_NORMAL));
        // The bitmap has to leave the device context before it can be deleted, and the context is
        // deleted first.
        SelectObject(dc, old);
        DeleteDC(dc);
        std::vector<BYTE> drawn(background.size());
        ASSERT_EQ(GetBitmapBits(target, static_cast<LONG>(drawn.size()), drawn.data()), static_cast<LONG>(drawn.size()));
        DeleteObject(target);
        const auto at = [&drawn](int x, int y) {
            const std::size_t i = static_cast<std::size_t>((y * 8 + x) * 4);
            return std::array<BYTE, 3>{drawn[i], drawn[i + 1], drawn[i + 2]};
        };
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(at(x, 1), (std::array<BYTE, 3>{128, 128, 0})) << "pixel " << x;
        EXPECT_EQ(at(0, 0), (std::array<BYTE, 3>{255, 255, 255}));
        // Monochrome shows the light blue as white.
        EXPECT_EQ(at(4, 0), depth == 1 ? (std::array<BYTE, 3>{255, 255, 255}) : (std::array<BYTE, 3>{255, 0, 0}));
        DestroyCursor(reduced);
    }
    DestroyCursor(cursor);
}

// Loads the resource pack for each test. A failed assertion in SetUp keeps the test body from
// running, so the tests can use m_pack without checking it.
class ReducedCursorPack : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As a data file the pack is mapped for its resources only, and none of its code runs.
        m_pack = LoadLibraryExW(qvtest::BesideThisProgram(QV_TEST_RESOURCES_PACK).wstring().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr);
    }
    void TearDown() override
    {
        // The pack stays loaded: cached cursors were made from it.
    }
    HMODULE m_pack = nullptr;
};

// The second load at a depth must return the very handle of the first, so callers share it and
// must not destroy it.
TEST_F(ReducedCursorPack, ConvertedOncePerDepthAndKept)
{
    const HCURSOR stored = AsStored(m_pack, MAKEINTRESOURCEW(kPackCursor));
    ASSERT_NE(stored, nullptr);
    for (const int depth : {1, 4, 8, 24}) {
        const HCURSOR first = LoadReducedCursor(m_pack, kPackCursor, depth);
        EXPECT_NE(first, nullptr);
        EXPECT_NE(first, stored);
        EXPECT_EQ(LoadReducedCursor(m_pack, kPackCursor, depth), first) << depth;
    }
    // Depth 32 means no reduction, so the stored cursor itself comes back.
    EXPECT_EQ(LoadReducedCursor(m_pack, kPackCursor, 32), stored);
    // A missing cursor gives what the ordinary load gives.
    EXPECT_EQ(LoadReducedCursor(m_pack, 301, 8), nullptr);
}

TEST_F(ReducedCursorPack, OnlyNumberedCursorsOfTheOwnModuleAreReplaced)
{
    // Clears what earlier runs stored, so that the default depth is read. The cache is reset after
    // the deletion, since a value read before would otherwise remain.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
    Settings::ResetCache();
    const HCURSOR stored = AsStored(m_pack, MAKEINTRESOURCEW(kPackCursor));

    // "CursorBPP" 32 (the default): nothing is installed.
    InstallCursorReplacementFromSettings(m_pack);
    // Going through the settings at depth 32 must not count as an installation, or the one at
    // depth 8 below would be ignored.
    EXPECT_EQ(CursorColorDepth(), 32);
    EXPECT_EQ(LoadCursorW(m_pack, MAKEINTRESOURCEW(kPackCursor)), stored);

    Profile::WriteInt(L"Settings", L"CursorBPP", 8);
    // The settings are cached, so the value just written is seen only after this reset.
    Settings::ResetCache();
    InstallCursorReplacementFromSettings(m_pack);
    EXPECT_EQ(CursorColorDepth(), 8);
    const HCURSOR reduced = LoadCursorW(m_pack, MAKEINTRESOURCEW(kPackCursor));
    EXPECT_NE(reduced, stored);
    // The replaced LoadCursorW and a direct call share one kept cursor, so the handles are equal.
    EXPECT_EQ(reduced, LoadReducedCursor(m_pack, kPackCursor, 8));
    // A second installation changes nothing.
    InstallCursorReplacement(1, m_pack);
    EXPECT_EQ(CursorColorDepth(), 8);
    EXPECT_EQ(LoadCursorW(m_pack, MAKEINTRESOURCEW(kPackCursor)), reduced);

    // By name, from the system, or from another module: as without the replacement.
    EXPECT_EQ(LoadCursorW(m_pack, L"#300"), AsStored(m_pack, L"#300"));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), platform::GetSystemCursor(IDC_ARROW));
    HMODULE other = LoadLibraryExW(qvtest::BesideThisProgram(QV_TEST_RESOURCES_PACK).wstring().c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_EQ(other, m_pack);   // the same pack is the same module
    // Balances the second load only; the fixture's own load keeps the pack in memory.
    FreeLibrary(other);
    // The same number in a different module must give that module's own cursor, so the replacement
    // has to check the module as well as the number.
    const HINSTANCE english = AfxGetResourceHandle();
    EXPECT_EQ(LoadCursorW(english, MAKEINTRESOURCEW(kPackCursor)), AsStored(english, MAKEINTRESOURCEW(kPackCursor)));
}

}
