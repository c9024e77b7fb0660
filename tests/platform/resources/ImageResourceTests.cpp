/*
 * Builds a small resource pack in memory, writes it to a temporary file and loads it as a module,
 * then checks what the icon, cursor, bitmap and PNG calls make of it. The images are solid squares
 * whose colour or size tells which one was chosen, and the group directories are laid out byte by
 * byte. The fixture loads the pack before each test and frees it afterwards, so pointers and
 * handles taken from the module are used only within the test. The tests rely on the image numbers
 * following the order of the table of sides.
 */
#include "platform/resources/ImageResources.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ResourceModule.h"

#include "ResourcePackSamples.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

using platform::ResourceKey;

// A PNG of `side` x `side` pixels of one opaque colour (0xAARRGGBB).
std::vector<std::uint8_t> SolidPng(int side, std::uint32_t colour)
{
    // The negative height asks for rows from the top down, as in any DIB header.
    BITMAPINFO info = platform::DibInfo(side, -side, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(bitmap, nullptr);
    // Pixels of 32 bits leave no padding at the end of a row, so side * side values fill the whole
    // section. The memory belongs to the bitmap, which must live until the PNG is written.
    std::fill_n(static_cast<std::uint32_t*>(bits), side * side, colour);
    // The empty file only provides a path for the writer. It has to outlive the stream below,
    // which reads the finished PNG back as bytes.
    const qvtest::TemporaryFile file("solid-" + std::to_string(side) + ".png", {});
    std::string error;
    EXPECT_TRUE(platform::WritePng(bitmap, file.Path(), platform::PngAlpha::Keep, error)) << error;
    DeleteObject(bitmap);
    std::ifstream in(file.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends the low `bytes` bytes of the value, lowest first, as resource data is stored: 1001
// (0x03E9) in two bytes becomes E9 03. `bytes` may be 4 at most, since a larger shift would pass
// the width of the value.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Image n of the icon group has the side at index n - 1, so the order here fixes the numbers the
// tests expect: 32 is image 2 and 64 is image 4.
constexpr int kSides[] = {16, 32, 48, 64};

// Red carries the side and blue its complement, so a drawn pixel tells which image it came from:
// side 48 gives 0xFF3000CF.
std::uint32_t ColourOfSide(int side)
{
    return 0xFF000000u | static_cast<std::uint32_t>(side) << 16 | static_cast<std::uint32_t>(255 - side);
}

// A pack with icon group 1001 (images 1 to 4 of the sides above), cursor group 976 (image 10,
// 32 pixels, hot spot 5, 7) and bitmap 300.
std::vector<std::uint8_t> ImagePack()
{
    std::vector<platform::PackResource> resources;
    std::vector<std::uint8_t> group;
    // The group's header is three words: 0, the type (1 for icons, 2 for cursors) and the number
    // of entries, here 4.
    PutWord(group, 0, 2);
    PutWord(group, 1, 2);
    PutWord(group, std::size(kSides), 2);
    WORD id = 1;
    for (const int side : kSides) {
        std::vector<std::uint8_t> png = SolidPng(side, ColourOfSide(side));
        // An entry takes 14 bytes: width and height in a byte each, a word covering the colour
        // count and a reserved byte, planes, bits per pixel, the size of the image in four bytes
        // and its number in two. The size has to be taken before the PNG is moved into the
        // resource list.
        PutWord(group, static_cast<std::uint32_t>(side), 1);
        PutWord(group, static_cast<std::uint32_t>(side), 1);
        PutWord(group, 0, 2);
        PutWord(group, 1, 2);
        PutWord(group, 32, 2);
        PutWord(group, static_cast<std::uint32_t>(png.size()), 4);
        PutWord(group, id, 2);
        // Type 3 is a single icon image and type 14, below, the group that lists such images. The
        // number rises here, after the directory entry has used it, so both hold the same one.
        resources.push_back({ResourceKey::Number(3), ResourceKey::Number(id++), std::move(png)});
    }
    resources.push_back({ResourceKey::Number(14), ResourceKey::Number(1001), group});

    // A cursor's image data starts with its hot spot as two words, x before y, and the picture
    // follows.
    std::vector<std::uint8_t> cursor;
    PutWord(cursor, 5, 2);
    PutWord(cursor, 7, 2);
    const std::vector<std::uint8_t> png = SolidPng(32, 0xFF102030);
    cursor.insert(cursor.end(), png.begin(), png.end());
    std::vector<std::uint8_t> cursorGroup;
    // Header and entry in one run: 0, type 2, one entry, then width, height, planes and bits. A
    // cursor entry keeps its sides in words, where an icon entry has bytes.
    for (const std::uint32_t word : {0u, 2u, 1u, 32u, 32u, 1u, 32u})
        PutWord(cursorGroup, word, 2);
    // The size counts the four hot spot bytes too, as they are part of the cursor's data.
    PutWord(cursorGroup, static_cast<std::uint32_t>(cursor.size()), 4);
    PutWord(cursorGroup, 10, 2);
    resources.push_back({ResourceKey::Number(1), ResourceKey::Number(10), cursor});
    resources.push_back({ResourceKey::Number(12), ResourceKey::Number(976), cursorGroup});
    // An alpha of 0x80 is neither clear nor opaque, so a loader that drops or fills the alpha is
    // noticed.
    resources.push_back({ResourceKey::Number(2), ResourceKey::Number(300), SolidPng(20, 0x80402010)});
    resources.push_back({ResourceKey::Text(L"PNG"), ResourceKey::Text(L"TOOL"), SolidPng(24, 0xFF00FF00)});
    std::string error;
    // A function that returns a value cannot use the ASSERT macros. A failed encoding is recorded
    // as a failure and an empty pack is returned, which the fixture then tries to load.
    auto pack = platform::EncodeResourcePack(std::move(resources), {}, error);
    EXPECT_TRUE(pack.has_value()) << error;
    return pack.value_or(std::vector<std::uint8_t>{});
}

// The pack is written when the fixture is constructed, so the file is there when SetUp loads it,
// and the module is freed before the file object goes.
class ImageResources : public ::testing::Test {
protected:
    ImageResources() : m_file("images.pack", ImagePack()) {}
    void SetUp() override
    {
        m_module = LoadLibraryW(m_file.Path().wstring().c_str());
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override { FreeLibrary(m_module); }

    // The pointer leads into the loaded module's data: it is valid until TearDown and is not freed
    // by the caller.
    const BYTE* Group() const
    {
        const HRSRC group = FindResourceW(m_module, MAKEINTRESOURCEW(1001), RT_GROUP_ICON);
        return static_cast<const BYTE*>(LockResource(LoadResource(m_module, group)));
    }

    qvtest::TemporaryFile m_file;
    HMODULE m_module = nullptr;
};

TEST_F(ImageResources, TheLookUpPicksTheExactSize)
{
    const BYTE* group = Group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group, TRUE, 32, 32, LR_DEFAULTCOLOR), 2);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group, TRUE, 64, 64, LR_DEFAULTCOLOR), 4);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group, FALSE, 32, 32, LR_DEFAULTCOLOR), 0); // not a cursor group
    const std::uint8_t stray[16] = {};
    EXPECT_EQ(LookupIconIdFromDirectoryEx(stray, TRUE, 32, 32, LR_DEFAULTCOLOR), 0); // no resource
}

TEST_F(ImageResources, TheMessageBoxCorrectionGivesTheWidestImageThatFits)
{
    const BYTE* group = Group();
    ASSERT_NE(group, nullptr);
    struct Case {
        int iw;
        int width;  // of the image chosen
        int scaled; // the whole multiple shown
    };
    // For 44 the sides that fit are 16 and 32, so 32 is shown, once, as 44 / 32 is 1. For 96 the
    // widest side is 64 and 96 / 64 is again 1, so the image stays at 64.
    const Case cases[] = {{36, 32, 32}, {40, 32, 32}, {44, 32, 32}, {48, 48, 48}, {64, 64, 64}, {96, 64, 64}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.iw);
        int id = LookupIconIdFromDirectoryEx(group, TRUE, item.iw, item.iw, LR_DEFAULTCOLOR);
        // An answer of 0 would index before the start of kSides, so the test has to stop here.
        ASSERT_GE(id, 1);
        int width = kSides[id - 1];
        if (width > item.iw) { // the correction: the widest image not wider than iw
            // The search starts again from 0. Every size in the table is at least 36 and the
            // smallest side is 16, so a width is found and the division below never meets a zero.
            width = 0;
            for (const int side : kSides) {
                if (side <= item.iw && side > width)
                    width = side;
            }
        }
        EXPECT_EQ(width, item.width);
        EXPECT_EQ(width * (item.iw / width), item.scaled);
    }
}

TEST_F(ImageResources, TheIconDrawsItsPixels)
{
    // Icon image 3 is the third of the sides, 48 pixels.
    const HRSRC image = FindResourceW(m_module, MAKEINTRESOURCEW(3), RT_ICON);
    ASSERT_NE(image, nullptr);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(m_module, image)));
    const HICON icon = CreateIconFromResourceEx(bytes, SizeofResource(m_module, image), TRUE, kIconResourceVersion,
                                                0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    // The target is larger than the 48-pixel icon, which leaves a margin where pixels drawn too
    // far would show.
    BITMAPINFO info = platform::DibInfo(64, -64, 32);
    void* bits = nullptr;
    const HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, target);
    // Zero for width and height, without DI_DEFAULTSIZE, draws the icon at its own size and not at
    // the system's.
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The mask drops the alpha byte, so only the colours are compared. The next two positions are
    // the icon's last pixel (47, 47) and the first one past its corner (48, 48), in rows of 64.
    EXPECT_EQ(pixels[0] & 0xFFFFFF, ColourOfSide(48) & 0xFFFFFF);
    EXPECT_EQ(pixels[47 * 64 + 47] & 0xFFFFFF, ColourOfSide(48) & 0xFFFFFF);
    EXPECT_EQ(pixels[48 * 64 + 48] & 0xFFFFFF, 0u); // nothing beyond the icon's own size
    // A bitmap must be out of the device context before it is deleted, so the old one is selected
    // again first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    DestroyIcon(icon);
}

TEST_F(ImageResources, CursorsKeepTheirHotSpotAndColour)
{
    const HCURSOR cursor = LoadCursorW(m_module, MAKEINTRESOURCEW(976));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursorW(m_module, MAKEINTRESOURCEW(976)), cursor); // shared
    // GetIconInfo hands out two new bitmaps that the caller must delete; the shared cursor itself
    // is not destroyed.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    ASSERT_NE(info.hbmColor, nullptr);
    BITMAP colour{};
    ASSERT_EQ(GetObjectW(info.hbmColor, sizeof colour, &colour), static_cast<int>(sizeof colour));
    EXPECT_EQ(colour.bmBitsPixel, 32);
    EXPECT_EQ(colour.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), platform::GetSystemCursor(IDC_ARROW));
    EXPECT_EQ(LoadCursorW(m_module, MAKEINTRESOURCEW(977)), nullptr);
}

TEST_F(ImageResources, IconsComeAtTheSizeAsked)
{
    struct Case {
        int width;
        UINT flags;
        int expected;
    };
    // Zero with LR_DEFAULTSIZE takes the system's icon size, 32. No image in the group has 24
    // pixels, so that row needs one scaled to fit, while 16 and 64 are there as they are.
    const Case cases[] = {{0, LR_DEFAULTSIZE, 32}, {16, 0, 16}, {24, 0, 24}, {64, LR_SHARED, 64}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.width);
        const auto icon = static_cast<HICON>(LoadImageW(m_module, MAKEINTRESOURCEW(1001), IMAGE_ICON, item.width,
                                                        item.width, item.flags));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, item.expected);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        // A shared icon belongs to the system and must not be destroyed by the caller; the others
        // are the test's own.
        if ((item.flags & LR_SHARED) == 0)
            DestroyIcon(icon);
    }
    EXPECT_EQ(LoadIconW(m_module, MAKEINTRESOURCEW(1001)), LoadIconW(m_module, MAKEINTRESOURCEW(1001)));
    // Cleared so that the code read below can only come from the failed load.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadIconW(m_module, MAKEINTRESOURCEW(1002)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST_F(ImageResources, BitmapsAndPicturesKeepAlpha)
{
    const HBITMAP bitmap = LoadBitmapW(m_module, MAKEINTRESOURCEW(300));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 20);
    EXPECT_EQ(info.bmBitsPixel, 32);
    ASSERT_NE(info.bmBits, nullptr);
    // The alpha is the top byte of a pixel: 0x80402010 shifted right by 24 gives 0x80.
    EXPECT_EQ(static_cast<const std::uint32_t*>(info.bmBits)[0] >> 24, 0x80u);
    DeleteObject(bitmap);

    SIZE size{};
    // The pack stores these names as "TOOL" and "PNG"; the small letters show that names are found
    // whatever their case.
    const HBITMAP picture = platform::LoadPngResource(m_module, L"tool", L"png", &size);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(size.cx, 24);
    EXPECT_EQ(size.cy, 24);
    DeleteObject(picture);
    EXPECT_EQ(platform::LoadPngResource(m_module, L"TOOL", L"EMF", &size), nullptr);
}

}
