// Image lists: strips cut into images, masks from a colour or a mask bitmap, alpha, scaling, icons
// and the answers to bad arguments, probed on a memory surface.
#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace imagelisttest {

using gditest::MemorySurface;

// Builds small bitmaps in memory, puts them into image lists and reads pixels back from a memory
// surface to see what was drawn. Strip and PixelOf make the input, and many surfaces start out
// teal, a colour no test image contains, so a teal pixel shows that nothing was painted there.
// Bitmaps go through Keep and most lists through Make, which record them so that the fixture can
// free them after a test. Icons belong to the test that creates them and are destroyed there.
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Reorders the channels: a COLORREF keeps red in its low byte, while a 32-bit DIB pixel reads
// 0xAARRGGBB. kRed, 0x000000FF, becomes 0xFFFF0000. The colour is not multiplied by the alpha, so
// an alpha of 0 leaves the colour bytes as they were.
std::uint32_t PixelOf(COLORREF colour, BYTE alpha = 255)
{
    return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// A 32-bit DIB section whose pixel (x, y) is `paint(x, y)`.
template <typename Paint>
HBITMAP Strip(int width, int height, Paint paint)
{
    // The negative height asks for a top-down bitmap, so row 0 is the top one and pixel (x, y)
    // lies at y * width + x. Rows of 32-bit pixels need no padding.
    const BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = paint(x, y);
    // The bitmap owns the pixel memory, so `bits` is valid just as long as the bitmap. The caller
    // must delete it, which the tests leave to Keep.
    return bitmap;
}

// Four 8 x 8 images side by side: each a black frame one pixel wide around a square of its
// colour (red, green, blue, white).
HBITMAP FourImageStrip()
{
    const COLORREF colours[] = {kRed, kGreen, kBlue, kWhite};
    // Capturing by reference is enough because Strip calls the lambda before it returns. For x =
    // 19, x % 8 is 3, inside the frame, and x / 8 is 2, so the pixel is blue.
    return Strip(32, 8, [&](int x, int y) {
        const int inX = x % 8;
        const bool frame = inX == 0 || inX == 7 || y == 0 || y == 7;
        return frame ? PixelOf(kBlack) : PixelOf(colours[x / 8]);
    });
}

// Owns the lists and bitmaps of one test. TearDown also runs after a failed ASSERT, so a test that
// stops early still frees what it recorded.
class ImageListTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Lists go before bitmaps, so no source bitmap is deleted while a recorded list filled
        // from it still exists.
        for (const HIMAGELIST list : m_lists)
            ImageList_Destroy(list);
        for (const HBITMAP bitmap : m_bitmaps)
            DeleteObject(bitmap);
    }
    HIMAGELIST Make(int cx, int cy, UINT flags)
    {
        // Room for four images at first, growing by four. EditingTheList goes up to nine images
        // and so makes the list grow.
        const HIMAGELIST list = ImageList_Create(cx, cy, flags, 4, 4);
        EXPECT_NE(list, nullptr);
        m_lists.push_back(list);
        return list;
    }
    // Hands its argument back, so a bitmap can be created, recorded and passed on in one
    // expression.
    HBITMAP Keep(HBITMAP bitmap)
    {
        m_bitmaps.push_back(bitmap);
        return bitmap;
    }

    std::vector<HIMAGELIST> m_lists;
    std::vector<HBITMAP> m_bitmaps;
};

TEST_F(ImageListTest, StripWithBlackAsMaskDrawsBlackTransparently)
{
    const HIMAGELIST list = Make(8, 8, ILC_COLOR24 | ILC_MASK);
    // The answer is the index of the first image added, not how many were added; the 32-pixel
    // strip gives 32 / 8 = 4 images.
    EXPECT_EQ(ImageList_AddMasked(list, Keep(FourImageStrip()), kBlack), 0);
    ASSERT_EQ(ImageList_GetImageCount(list), 4);

    MemorySurface surface(48, 10, kTeal);
    // Images 8 pixels wide at steps of 12 leave a gap of 4 teal columns between them.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ImageList_Draw(list, i, surface.Dc(), i * 12, 1, ILD_TRANSPARENT));
    const COLORREF colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(surface.At(i * 12, 1), kTeal);        // the frame's corner
        EXPECT_EQ(surface.At(i * 12 + 3, 1), kTeal);    // the frame's top
        EXPECT_EQ(surface.At(i * 12 + 7, 5), kTeal);    // its right side
        EXPECT_EQ(surface.At(i * 12 + 3, 4), colours[i]);
        // Image pixel (6, 6), the last one inside the frame: the image starts at row 1, so surface
        // row 7 is image row 6.
        EXPECT_EQ(surface.At(i * 12 + 6, 7), colours[i]);
        EXPECT_EQ(surface.At(i * 12 + 9, 4), kTeal);    // between the images
    }
}

TEST_F(ImageListTest, MaskBitmapAndBackgroundColours)
{
    // The mask is 1 (transparent) over the left half of the image.
    const HBITMAP image = Keep(Strip(8, 8, [](int, int) { return PixelOf(kRed); }));
    // Rows of a CreateBitmap bitmap are padded to 16 bits, so 8 one-bit pixels take 2 bytes. The
    // high bit is the leftmost pixel, which makes 0xF0 the left four columns.
    std::vector<BYTE> maskBits(2 * 8, 0);
    for (int y = 0; y < 8; ++y)
        maskBits[static_cast<std::size_t>(y * 2)] = 0xF0;
    const HBITMAP mask = Keep(CreateBitmap(8, 8, 1, 1, maskBits.data()));
    const HIMAGELIST list = Make(8, 8, ILC_COLOR24 | ILC_MASK);
    ASSERT_EQ(ImageList_Add(list, image, mask), 0);

    struct Case {
        COLORREF background;
        UINT style;
        COLORREF left;   // what the transparent half shows
    };
    // A background colour fills the transparent half under ILD_NORMAL, while ILD_TRANSPARENT
    // leaves the surface showing even when a colour is given.
    const Case cases[] = {
        {CLR_NONE, ILD_NORMAL, kTeal},
        {CLR_DEFAULT, ILD_NORMAL, kTeal},   // the list's own background is none
        {kBlue, ILD_NORMAL, kBlue},
        {kBlue, ILD_TRANSPARENT, kTeal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.background << " style " << c.style);
        MemorySurface surface(10, 10, kTeal);
        EXPECT_TRUE(ImageList_DrawEx(list, 0, surface.Dc(), 1, 1, 0, 0, c.background, CLR_NONE, c.style));
        // The image is drawn at (1, 1), so x = 2 is its column 1, in the masked half, x = 7 is
        // column 6, in the opaque half, and x = 9 is the first column past its right edge.
        EXPECT_EQ(surface.At(2, 4), c.left);
        EXPECT_EQ(surface.At(7, 4), kRed);
        EXPECT_EQ(surface.At(9, 4), kTeal);
    }

    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 0, &info));
    // Both bitmaps remain the list's own, so the test does not delete them.
    EXPECT_NE(info.hbmImage, nullptr);
    EXPECT_NE(info.hbmMask, nullptr);
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 8);
    EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 8);
}

TEST_F(ImageListTest, ThirtyTwoBitAlphaBlends)
{
    // Premultiplied red at alpha 128, as 32-bit images hold it.
    const HBITMAP image = Keep(Strip(4, 4, [](int, int) { return 0x80800000u; }));
    const HIMAGELIST list = Make(4, 4, ILC_COLOR32);
    ASSERT_EQ(ImageList_Add(list, image, nullptr), 0);
    MemorySurface white(4, 4, kWhite);
    EXPECT_TRUE(ImageList_Draw(list, 0, white.Dc(), 0, 0, ILD_TRANSPARENT));
    // Source plus destination times (255 - 128) / 255: red is 128 + 127 = 255, green and blue are
    // 0 + 127. Over black the destination adds nothing and red stays 128.
    EXPECT_EQ(white.At(1, 1), RGB(255, 127, 127));
    MemorySurface black(4, 4, kBlack);
    EXPECT_TRUE(ImageList_Draw(list, 0, black.Dc(), 0, 0, ILD_NORMAL));
    EXPECT_EQ(black.At(2, 2), RGB(128, 0, 0));

    // A 24-bit list takes the colour alone, opaque.
    const HIMAGELIST flat = Make(4, 4, ILC_COLOR24);
    ASSERT_EQ(ImageList_Add(flat, image, nullptr), 0);
    MemorySurface opaque(4, 4, kWhite);
    EXPECT_TRUE(ImageList_Draw(flat, 0, opaque.Dc(), 0, 0, ILD_TRANSPARENT));
    // Without alpha the stored red of 128 is copied as it is, and none of the white below shows
    // through.
    EXPECT_EQ(opaque.At(1, 1), RGB(128, 0, 0));
}

TEST_F(ImageListTest, DrawExAtAnotherSizeScales)
{
    // Left half red, right half blue.
    const HBITMAP image = Keep(Strip(8, 8, [](int x, int) { return PixelOf(x < 4 ? kRed : kBlue); }));
    const HIMAGELIST list = Make(8, 8, ILC_COLOR24);
    ASSERT_EQ(ImageList_Add(list, image, nullptr), 0);
    MemorySurface surface(20, 20, kWhite);
    // Drawn at twice its size from (2, 2), the image covers 2 to 17. Its column 4, the first blue
    // one, lands at 2 + 4 * 2 = 10, so 9 and 10 check that the edge stays sharp.
    EXPECT_TRUE(ImageList_DrawEx(list, 0, surface.Dc(), 2, 2, 16, 16, CLR_NONE, CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(surface.At(2, 2), kRed);
    EXPECT_EQ(surface.At(9, 17), kRed);
    EXPECT_EQ(surface.At(10, 2), kBlue);
    EXPECT_EQ(surface.At(17, 17), kBlue);
    EXPECT_EQ(surface.At(18, 18), kWhite);
}

TEST_F(ImageListTest, EditingTheList)
{
    const HIMAGELIST list = Make(8, 8, ILC_COLOR24 | ILC_MASK);
    ASSERT_EQ(ImageList_AddMasked(list, Keep(FourImageStrip()), kBlack), 0);
    EXPECT_EQ(ImageList_AddMasked(list, Keep(FourImageStrip()), kBlack), 4);

    // Removing image 0 moves green to the front; replacing it with all-blue changes it alone.
    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 7);
    const HBITMAP blue = Keep(Strip(8, 8, [](int, int) { return PixelOf(kBlue); }));
    // After the removal the order is green, blue, white, red and so on, so image 1 was already
    // blue, but framed. Only its frame pixels can tell the replacement from the old image, hence
    // the look at its corner below.
    EXPECT_TRUE(ImageList_Replace(list, 1, blue, nullptr));
    MemorySurface surface(20, 8, kTeal);
    ImageList_Draw(list, 0, surface.Dc(), 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(list, 1, surface.Dc(), 10, 0, ILD_TRANSPARENT);
    EXPECT_EQ(surface.At(3, 3), kGreen);
    EXPECT_EQ(surface.At(10, 0), kBlue);   // no frame: the replacement had none

    // Growing adds blank images that draw nothing; -1 removes everything.
    EXPECT_TRUE(ImageList_SetImageCount(list, 9));
    EXPECT_EQ(ImageList_GetImageCount(list), 9);
    MemorySurface blank(8, 8, kTeal);
    // Drawing a blank image succeeds, yet all 8 * 8 = 64 pixels keep the teal.
    EXPECT_TRUE(ImageList_Draw(list, 8, blank.Dc(), 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(blank.Count(kTeal), 64);
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    int cx = 0;
    int cy = 0;
    // The image size belongs to the list, not to its images, so it outlives the last of them.
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 8);
    EXPECT_EQ(cy, 8);
}

TEST_F(ImageListTest, IconsAreAddedThroughTheirMask)
{
    // A 16 x 16 green icon whose top half is masked out, added to an 8 x 8 list: scaled down.
    const HBITMAP colour = Keep(Strip(16, 16, [](int, int) { return PixelOf(kGreen); }));
    std::vector<BYTE> maskBits(2 * 16, 0);
    for (int y = 0; y < 8; ++y) {
        maskBits[static_cast<std::size_t>(y * 2)] = 0xFF;
        maskBits[static_cast<std::size_t>(y * 2 + 1)] = 0xFF;
    }
    const HBITMAP mask = Keep(CreateBitmap(16, 16, 1, 1, maskBits.data()));
    // CreateIconIndirect copies both bitmaps, so they stay with Keep and the icon is destroyed
    // separately.
    ICONINFO info{TRUE, 0, 0, mask, colour};
    const HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    const HIMAGELIST list = Make(8, 8, ILC_COLOR24 | ILC_MASK);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, icon), 0);
    // With one image in the list, index 3 is out of range. The call must fail without adding
    // anything, which the count below confirms.
    EXPECT_EQ(ImageList_ReplaceIcon(list, 3, icon), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    MemorySurface surface(8, 8, kTeal);
    EXPECT_TRUE(ImageList_Draw(list, 0, surface.Dc(), 0, 0, ILD_TRANSPARENT));
    // Halving the size takes list row 1 from icon rows 2 and 3, which are masked, and row 6 from
    // rows 12 and 13, which are green.
    EXPECT_EQ(surface.At(4, 1), kTeal);
    EXPECT_EQ(surface.At(4, 6), kGreen);
    DestroyIcon(icon);
}

TEST_F(ImageListTest, AnImageComesBackAsAnIconOfTheListsSize)
{
    // A 4 x 4 icon whose left half is masked out (its colour bitmap without alpha, so the mask
    // counts), taken into a 16 x 16 list and back out.
    const HBITMAP colour = Keep(Strip(4, 4, [](int, int) { return PixelOf(kRed, 0); }));
    // Two bytes a row, of which 0xC0 sets the two leftmost pixels.
    const BYTE maskBits[] = {0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0};
    const HBITMAP mask = Keep(CreateBitmap(4, 4, 1, 1, maskBits));
    ICONINFO info{TRUE, 0, 0, mask, colour};
    const HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    const HIMAGELIST list = Make(16, 16, ILC_COLOR32 | ILC_MASK);
    ASSERT_EQ(ImageList_AddIcon(list, icon), 0);
    // The icon goes before the image is read back, so the list has to live on its own copy.
    DestroyIcon(icon);

    const HICON copy = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ASSERT_NE(copy, nullptr);
    ICONINFO read{};
    // GetIconInfo makes new bitmaps for the caller, so both are deleted below.
    ASSERT_TRUE(GetIconInfo(copy, &read));
    BITMAP size{};
    ASSERT_EQ(GetObjectW(read.hbmColor, sizeof size, &size), static_cast<int>(sizeof size));
    EXPECT_EQ(size.bmWidth, 16);
    EXPECT_EQ(size.bmHeight, 16);
    DeleteObject(read.hbmColor);
    DeleteObject(read.hbmMask);
    MemorySurface surface(16, 16, kTeal);
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, here 16 x 16.
    EXPECT_TRUE(DrawIconEx(surface.Dc(), 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    // Scaling 4 to 16 turns the masked columns 0 and 1 into 0 to 7, so column 8 is the first red
    // one.
    EXPECT_EQ(surface.At(3, 8), kTeal);
    EXPECT_EQ(surface.At(8, 8), kRed);
    EXPECT_EQ(surface.At(15, 15), kRed);
    DestroyIcon(copy);

    EXPECT_EQ(ImageList_GetIcon(list, 1, ILD_NORMAL), nullptr);
    EXPECT_EQ(ImageList_GetIcon(nullptr, 0, ILD_NORMAL), nullptr);
}

TEST_F(ImageListTest, BadArgumentsChangeNothing)
{
    EXPECT_EQ(ImageList_Create(0, 8, ILC_COLOR24, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Create(8, -1, ILC_COLOR24, 1, 1), nullptr);

    const HIMAGELIST list = Make(8, 8, ILC_COLOR24 | ILC_MASK);
    // 20 pixels across hold two whole images; the last four columns are left out.
    EXPECT_EQ(ImageList_Add(list, Keep(Strip(20, 8, [](int, int) { return PixelOf(kRed); })), nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    // A strip 4 pixels wide holds no whole image of 8, so this is an error rather than an addition
    // of nothing.
    EXPECT_EQ(ImageList_AddMasked(list, Keep(Strip(4, 8, [](int, int) { return 0u; })), kBlack), -1);
    // Index 2 is one past the last image: Replace does not append.
    EXPECT_FALSE(ImageList_Replace(list, 2, Keep(Strip(8, 8, [](int, int) { return 0u; })), nullptr));
    EXPECT_FALSE(ImageList_Remove(list, 5));
    EXPECT_EQ(ImageList_GetImageCount(list), 2);

    MemorySurface surface(8, 8, kTeal);
    EXPECT_FALSE(ImageList_Draw(list, 2, surface.Dc(), 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Draw(list, -1, surface.Dc(), 0, 0, ILD_NORMAL));
    EXPECT_EQ(surface.Count(kTeal), 64);
    IMAGEINFO info{};
    EXPECT_FALSE(ImageList_GetImageInfo(list, 2, &info));

    // A destroyed list's handle names nothing.
    const HIMAGELIST gone = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    // This list is made without Make, so TearDown will not destroy it again.
    EXPECT_TRUE(ImageList_Destroy(gone));
    EXPECT_FALSE(ImageList_Destroy(gone));
    EXPECT_EQ(ImageList_GetImageCount(gone), 0);
    EXPECT_EQ(ImageList_Add(gone, Keep(Strip(8, 8, [](int, int) { return 0u; })), nullptr), -1);
    EXPECT_FALSE(ImageList_Draw(gone, 0, surface.Dc(), 0, 0, ILD_NORMAL));
}

}
