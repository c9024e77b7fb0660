// The PNG encoder: its listing in the caller's buffer, and bitmaps saved through it read back
// with the drawing module's PNG reader.
#include "platform/base/Utf8.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tests/platform/gdiplus/ImageTestSupport.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace {

using gdiplustest::BitmapHandle;

// The encoders listed, in a buffer of the size the layer asked for.
struct EncoderList {
    std::vector<std::uint64_t> buffer;   // 8-byte aligned, as the descriptions need
    UINT count = 0;
    UINT size = 0;

    // Asks for the count and size first and passes both back unchanged, since the listing refuses
    // a pair that differs from its own by even one byte.
    EncoderList()
    {
        EXPECT_EQ(GdipGetImageEncodersSize(&count, &size), Gdiplus::Ok);
        // Rounds up to whole 8-byte words: a size of 100 gives (100 + 7) / 8 = 13 words, or 104
        // bytes. The call below still passes the exact size, not the rounded one.
        buffer.resize((size + 7) / 8);
        EXPECT_EQ(GdipGetImageEncoders(count, size, Codecs()), Gdiplus::Ok);
    }
    Gdiplus::ImageCodecInfo* Codecs() { return reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data()); }
    const BYTE* Begin() const { return reinterpret_cast<const BYTE*>(buffer.data()); }

    // The class id of the encoder of the MIME type, as the export finds it; null without one.
    const CLSID* Find(const WCHAR* mime)
    {
        // The match is case-sensitive and takes the whole string. The address returned points into
        // `buffer`, so the list must outlive any use of it.
        for (UINT i = 0; i < count; ++i)
            if (Codecs()[i].MimeType != nullptr && std::wcscmp(Codecs()[i].MimeType, mime) == 0)
                return &Codecs()[i].Clsid;
        return nullptr;
    }
};

class ImageEncoder : public gdiplustest::Started {
protected:
    // The base class starts first, so that its set-up is in force before the test has a folder of
    // its own.
    void SetUp() override
    {
        Started::SetUp();
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/qv-encoder-XXXXXX";
        // A failure ends SetUp with m_folder still empty; googletest then skips the test body but
        // still runs TearDown.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        // With an error code the removal reports trouble without throwing, so Started::TearDown()
        // below still gets its turn.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        Started::TearDown();
    }
    std::wstring WidePath(const std::filesystem::path& path) const { return platform::Utf8ToWide(path.string()); }

    std::filesystem::path m_folder;
};

TEST_F(ImageEncoder, ListsOnePngEncoderWithItsStringsInTheBuffer)
{
    EncoderList list;
    ASSERT_EQ(list.count, 1u);
    const Gdiplus::ImageCodecInfo& png = list.Codecs()[0];
    EXPECT_TRUE(png.FormatID == Gdiplus::ImageFormatPNG);
    EXPECT_STREQ(png.MimeType, L"image/png");
    EXPECT_STREQ(png.FormatDescription, L"PNG");
    EXPECT_STREQ(png.FilenameExtension, L"*.PNG");
    // The name's wording is left free; it must merely be there and not be empty.
    ASSERT_NE(png.CodecName, nullptr);
    EXPECT_GT(std::wcslen(png.CodecName), 0u);
    // Compared as a whole, so a flag too many fails as surely as one missing.
    EXPECT_EQ(png.Flags, static_cast<DWORD>(Gdiplus::ImageCodecFlagsEncoder | Gdiplus::ImageCodecFlagsSupportBitmap |
                                            Gdiplus::ImageCodecFlagsBuiltin));
    // Every string lies after the array and within the size counted.
    for (const WCHAR* text : {png.CodecName, png.FormatDescription, png.FilenameExtension, png.MimeType}) {
        const auto* start = reinterpret_cast<const BYTE*>(text);
        // One past the terminating null, so the terminator has to fit too. `end` may equal the end
        // of the counted size, but the bytes that rounding added to the buffer do not count.
        const auto* end = reinterpret_cast<const BYTE*>(text + std::wcslen(text) + 1);
        EXPECT_GE(start, list.Begin() + sizeof(Gdiplus::ImageCodecInfo));
        EXPECT_LE(end, list.Begin() + list.size);
    }
}

TEST_F(ImageEncoder, RefusesABufferOfAnotherSizeOrCount)
{
    UINT count = 0;
    UINT size = 0;
    ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Gdiplus::Ok);
    // Roomier than the size by at least nine bytes, so the "one byte over" case still describes
    // memory that exists: a size of 100 gives 14 words, or 112 bytes.
    std::vector<std::uint64_t> buffer(size / 8 + 2);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    struct Case {
        const char* name;
        UINT count;
        UINT size;
    };
    // Each row gets one value wrong and keeps the other right, so the refusal can come from that
    // value alone.
    const Case cases[] = {
        {"one byte short", count, size - 1},
        {"one byte over", count, size + 1},
        {"no encoders", 0, size},
        {"two encoders", 2, size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GdipGetImageEncoders(c.count, c.size, codecs), Gdiplus::InvalidParameter);
    }
    EXPECT_EQ(GdipGetImageEncoders(count, size, nullptr), Gdiplus::InvalidParameter);
    EXPECT_EQ(GdipGetImageEncodersSize(nullptr, &size), Gdiplus::InvalidParameter);
}

// The export's path: a bitmap of the 40-byte header and a bottom-up 24-bit buffer, the encoder
// found by its MIME type, saved without parameters; the file holds the nine pixels, top row
// first, opaque.
TEST_F(ImageEncoder, SavesABottomUpDibAsPngTopRowFirst)
{
    // Bottom-up, the picture's top row is stored last, at byte 24. An encoder that ignored the
    // orientation would write the white, black and grey-blue row first.
    gdiplustest::NinePixelDib dib(true);
    BitmapHandle bitmap;
    ASSERT_EQ(GdipCreateBitmapFromGdiDib(&dib.info, dib.bits.data(), bitmap.out()), Gdiplus::Ok);
    EncoderList list;
    const CLSID* png = list.Find(L"image/png");
    ASSERT_NE(png, nullptr);
    const std::filesystem::path file = m_folder / "scan.png";
    ASSERT_EQ(GdipSaveImageToFile(bitmap.get(), WidePath(file).c_str(), png, nullptr), Gdiplus::Ok);

    std::string error;
    const HBITMAP read = platform::ReadPng(file, error);
    ASSERT_NE(read, nullptr) << error;
    // The pixels are copied into the vector, so the section can be deleted before they are
    // compared.
    const std::vector<std::uint32_t> pixels = gdiplustest::SectionPixels(read);
    DeleteObject(read);
    // These values carry an alpha of 0xFF, so equality also proves that the 24-bit source was read
    // back opaque.
    const std::vector<std::uint32_t> expected(gdiplustest::kNinePixels.begin(), gdiplustest::kNinePixels.end());
    EXPECT_EQ(pixels, expected);
}

TEST_F(ImageEncoder, FailuresLeaveNoFile)
{
    gdiplustest::NinePixelDib dib(true);
    BitmapHandle opaque;
    ASSERT_EQ(GdipCreateBitmapFromGdiDib(&dib.info, dib.bits.data(), opaque.out()), Gdiplus::Ok);
    BitmapHandle withAlpha;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 3, 0, Gdiplus::PixelFormat32bppARGB, nullptr, withAlpha.out()), Gdiplus::Ok);
    EncoderList list;
    const CLSID png = *list.Find(L"image/png");
    CLSID bogus = png;
    // One flipped bit is enough to make an id that differs from the PNG encoder's.
    bogus.Data1 ^= 1;
    Gdiplus::EncoderParameters parameters{};
    parameters.Count = 1;
    parameters.Parameter[0].NumberOfValues = 1;

    struct Case {
        const char* name;
        GpImage* image;
        std::filesystem::path file;
        const CLSID* encoder;
        const Gdiplus::EncoderParameters* parameters;
        Gdiplus::Status expected;
    };
    // `opaque` with `png` and no parameters is the combination that the saving test above shows to
    // work, so each row fails for its one named reason. The second row names m_folder itself as
    // the file; it must survive, as the check at the end looks into it.
    const Case cases[] = {
        {"missing folder", opaque.get(), m_folder / "missing" / "scan.png", &png, nullptr, Gdiplus::Win32Error},
        {"a folder in the way", opaque.get(), m_folder, &png, nullptr, Gdiplus::Win32Error},
        {"bogus class id", opaque.get(), m_folder / "bogus.png", &bogus, nullptr, Gdiplus::InvalidParameter},
        {"no class id", opaque.get(), m_folder / "none.png", nullptr, nullptr, Gdiplus::InvalidParameter},
        {"encoder parameters", opaque.get(), m_folder / "parameters.png", &png, &parameters, Gdiplus::InvalidParameter},
        {"32-bit bitmap", withAlpha.get(), m_folder / "alpha.png", &png, nullptr, Gdiplus::NotImplemented},
        {"no image", nullptr, m_folder / "nothing.png", &png, nullptr, Gdiplus::InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GdipSaveImageToFile(c.image, WidePath(c.file).c_str(), c.encoder, c.parameters), c.expected);
    }
    // The folder holds nothing: no file written, none left half-written.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

}
