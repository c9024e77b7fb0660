// Films written through the compression manager and the AVI functions, read back by mediainfo
// and by the test's own reading of the index, with libjpeg decoding the frames.
#include "platform/media/VideoCompression.h"
#include "platform/media/VideoForWindows.h"

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "tests/CommandOutput.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Rows of a DIB are padded to a multiple of four bytes. Here 64 * 3 = 192 needs no padding, since
// (192 + 3) / 4 * 4 is 192 again, and a whole frame takes 192 * 48 = 9216 bytes.
constexpr std::size_t kStride = (kWidth * 3 + 3) / 4 * 4;

BITMAPINFO FrameInfo(int width = kWidth, int height = kHeight, WORD bits = 24)
{
    return platform::DibInfo(width, height, bits);
}

// A folder of the test's own.
class AviFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string
        // and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-avi-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        AVIFileInit();
    }
    void TearDown() override
    {
        AVIFileExit();
        // The limit outlives a single test. Raising it here undoes a lowered one even when the
        // test stopped at a failed assertion.
        platform::SetAviSizeLimit(0x7FFFFFFF);
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // One index entry together with the bytes it points at; data leaves out the chunk's eight-byte
    // header.
    struct Chunk {
        std::string id;
        DWORD flags;
        std::vector<unsigned char> data;
    };
    // The frames as the file's index lists them.
    static std::vector<Chunk> IndexedChunks(const std::filesystem::path& file)
    {
        // A first pass over the top-level chunks finds the movi list and the idx1 index, a second
        // follows the index entries into the list. A file without either, or with one entry that
        // does not match its chunk, gives an empty list, so the callers' checks of the count also
        // catch a broken index.
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // memcpy reads the value at offsets that need not be aligned. AVI numbers are
        // little-endian, as is the host this relies on.
        const auto u32 = [&](std::size_t at) {
            DWORD value = 0;
            std::memcpy(&value, bytes.data() + at, 4);
            return value;
        };
        std::vector<Chunk> chunks;
        std::size_t movi = 0, index = 0;
        // The first 12 bytes are the RIFF id, its size and the form type. The loop goes on only
        // while a whole id and size can still be read.
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
            const DWORD size = u32(at + 4);
            // movi is set to the position of the list's type code and not to its first chunk,
            // because the index offsets count from there.
            if (id == "LIST" && std::memcmp(bytes.data() + at + 8, "movi", 4) == 0)
                movi = at + 8;
            if (id == "idx1")
                index = at;
            // The stored size leaves out the header and the pad byte after odd data: a chunk of
            // 101 bytes moves on by 8 + 101 + 1 = 110.
            at += 8 + size + (size & 1);
        }
        if (movi == 0 || index == 0)
            return chunks;
        // An entry is 16 bytes, four each for id, flags, offset and size, so an index of 64 bytes
        // lists four frames.
        const DWORD entries = u32(index + 4) / 16;
        for (DWORD i = 0; i < entries; ++i) {
            const std::size_t entry = index + 8 + 16 * i;
            Chunk chunk;
            chunk.id.assign(reinterpret_cast<const char*>(bytes.data() + entry), 4);
            chunk.flags = u32(entry + 4);
            // An offset of 4 leads to the chunk right behind the type code.
            const std::size_t offset = movi + u32(entry + 8);
            const DWORD size = u32(entry + 12);
            // One bad entry rejects the whole file, so that a partly valid index cannot pass for a
            // shorter film.
            if (offset + 8 + size > bytes.size() || std::memcmp(bytes.data() + offset, chunk.id.data(), 4) != 0)
                return {};
            chunk.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset + 8),
                              bytes.begin() + static_cast<std::ptrdiff_t>(offset + 8 + size));
            chunks.push_back(std::move(chunk));
        }
        return chunks;
    }
    static std::string Describe(const std::filesystem::path& file)
    {
        // The single quotes keep the shell from taking the bars for pipes and the semicolon for
        // the end of the command.
        return qvtest::CommandOutput("mediainfo '--Inform=Video;%FrameCount%|%FrameRate%|%Width%|%Height%|%CodecID%' '" +
                                     file.string() + "'");
    }
    // The compressor whose description is `description`, as the film dialog finds it.
    static DWORD HandlerOf(const wchar_t* description)
    {
        // ICInfo is asked for index 0, 1 and so on until it fails. A description that is not found
        // gives 0, which WriteFilm refuses.
        ICINFO info{};
        for (DWORD index = 0; ICInfo(ICTYPE_VIDEO, index, &info); ++index)
            if (std::wcscmp(info.szDescription, description) == 0)
                return info.fccHandler;
        return 0;
    }

    // Writes frames 1 to 10 in steps of 3 at 12.5 frames a second as the film export does: each
    // frame a colour of its own, stretched with HALFTONE into the lent frame, compressed and
    // written as a key frame; `stopAfter` frames written when a run is cancelled.
    void WriteFilm(const std::filesystem::path& file, const wchar_t* description, LONG quality, int stopAfter = 4)
    {
        // A failed ASSERT leaves only this function, so the caller goes on to its own checks and
        // reports the film as missing or short.
        const DWORD handler = HandlerOf(description);
        ASSERT_NE(handler, 0u);
        PAVIFILE avi = nullptr;
        ASSERT_EQ(AVIFileOpenW(&avi, file.wstring().c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
        AVISTREAMINFOW info{};
        info.fccType = streamtypeVIDEO;
        info.dwScale = 1;
        // The cast drops the fraction, so with a scale of 1 the film runs at 12 frames a second,
        // which is why mediainfo is expected to say 12.000.
        info.dwRate = static_cast<DWORD>(12.5);
        info.dwQuality = static_cast<DWORD>(quality);
        info.rcFrame = RECT{0, 0, kWidth, kHeight};
        PAVISTREAM stream = nullptr;
        ASSERT_EQ(AVIFileCreateStreamW(avi, &stream, &info), AVIERR_OK);

        // This compressor is opened only to ask for the output format and is closed before the one
        // that does the work is opened.
        const HIC query = ICOpen(ICTYPE_VIDEO, handler, ICMODE_QUERY);
        ASSERT_NE(query, nullptr);
        BITMAPINFO input = FrameInfo();
        const DWORD formatSize = ICCompressGetFormatSize(query, &input);
        // 40 bytes is a bare BITMAPINFOHEADER with no palette behind it.
        ASSERT_EQ(formatSize, 40u);
        // Movable memory is known by a handle, so it must be locked to get an address. output
        // points into the block until GlobalUnlock at the end.
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, formatSize);
        auto* output = static_cast<BITMAPINFO*>(GlobalLock(block));
        ASSERT_EQ(ICCompressGetFormat(query, &input, output), ICERR_OK);
        ICClose(query);
        const HIC compressor = ICOpen(ICTYPE_VIDEO, handler, ICMODE_COMPRESS);
        COMPVARS vars{};
        vars.cbSize = sizeof vars;
        // The flag declares the fields filled in; ICSeqCompressFrameStart refuses the structure
        // without it.
        vars.dwFlags = ICMF_COMPVARS_VALID;
        vars.hic = compressor;
        vars.lQ = quality;
        ASSERT_TRUE(ICSeqCompressFrameStart(&vars, &input));
        // The format has to be set before the first sample, because a stream without one refuses
        // writes.
        ASSERT_EQ(AVIStreamSetFormat(stream, 0, output, static_cast<LONG>(formatSize)), AVIERR_OK);

        // The picture drawn each frame, and the lent 24-bit frame it is stretched into.
        void* pictureBits = nullptr;
        // The section gives direct access to the pixels: the test fills pictureBits by hand, and
        // the compressor reads frameBits. Both addresses belong to their bitmaps and end with
        // DeleteObject.
        const HBITMAP picture = CreateDIBSection(nullptr, &input, DIB_RGB_COLORS, &pictureBits, nullptr, 0);
        void* frameBits = nullptr;
        const HBITMAP frame = CreateDIBSection(nullptr, &input, DIB_RGB_COLORS, &frameBits, nullptr, 0);
        const HDC pictureDc = CreateCompatibleDC(nullptr);
        const HDC frameDc = CreateCompatibleDC(nullptr);
        // The former objects are kept so that the bitmaps can be taken out of the device contexts
        // before they are deleted.
        const HGDIOBJ oldPicture = SelectObject(pictureDc, picture);
        const HGDIOBJ oldFrame = SelectObject(frameDc, frame);
        SetStretchBltMode(frameDc, HALFTONE);
        // GDI asks for the brush origin to be set again after HALFTONE is chosen.
        SetBrushOrgEx(frameDc, 0, 0, nullptr);
        LONG sample = 0;
        // number runs through 1, 4, 7 and 10 while sample counts 0 to 3. With stopAfter at 2 only
        // frames 1 and 4 are written.
        for (int number = 1; number <= 10 && sample < stopAfter; number += 3) {
            auto* bytes = static_cast<BYTE*>(pictureBits);
            // Stepping by three over the whole buffer works because the rows have no padding at
            // this width. The colour values stay between 7 and 200, so the casts to BYTE lose
            // nothing.
            for (std::size_t i = 0; i + 2 < kStride * kHeight; i += 3) {
                bytes[i] = static_cast<BYTE>(number * 20);       // blue
                bytes[i + 1] = static_cast<BYTE>(200 - number * 15);
                bytes[i + 2] = static_cast<BYTE>(number * 7);    // red
            }
            ASSERT_TRUE(StretchBlt(frameDc, 0, 0, kWidth, kHeight, pictureDc, 0, 0, kWidth, kHeight, SRCCOPY));
            // GDI may hold drawing back in a batch, so it is flushed before frameBits is read
            // directly.
            GdiFlush();
            BOOL key = FALSE;
            // Goes in as 1152 and comes back as the number of bytes to write. The uncompressed
            // film gets 9216 bytes a frame, so the value passed in does not cap the result.
            LONG size = static_cast<LONG>(kStride * kHeight / 8);
            // The returned buffer belongs to the compression sequence and is not freed here.
            void* compressed = ICSeqCompressFrame(&vars, 0, frameBits, &key, &size);
            ASSERT_NE(compressed, nullptr);
            LONG written = 0;
            // sample must be the next free index, which is why it moves on only after a write.
            ASSERT_EQ(AVIStreamWrite(stream, sample, 1, compressed, size, AVIIF_KEYFRAME, &written, nullptr), AVIERR_OK);
            EXPECT_EQ(written, 1);
            ++sample;
        }
        // The sequence ends before its compressor is closed, and the stream is released before the
        // file that holds it.
        ICSeqCompressFrameEnd(&vars);
        ICClose(compressor);
        GlobalUnlock(block);
        GlobalFree(block);
        AVIStreamRelease(stream);
        AVIFileRelease(avi);
        SelectObject(pictureDc, oldPicture);
        SelectObject(frameDc, oldFrame);
        DeleteDC(pictureDc);
        DeleteDC(frameDc);
        DeleteObject(picture);
        DeleteObject(frame);
    }

    std::filesystem::path m_folder;
};

// The colour of the middle of a JPEG, decoded.
std::array<int, 3> DecodedMiddle(const std::vector<unsigned char>& jpeg)
{
    // Decodes row by row into a single buffer and keeps one pixel. jpeg_mem_src reads the caller's
    // bytes in place, so they must stay alive until the decoder is destroyed.
    jpeg_decompress_struct decompressor{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_decompress, which may already report
    // through it.
    decompressor.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompressor);
    jpeg_mem_src(&decompressor, jpeg.data(), jpeg.size());
    jpeg_read_header(&decompressor, TRUE);
    jpeg_start_decompress(&decompressor);
    // Output width and component count are settled only by jpeg_start_decompress, so the row
    // cannot be sized earlier.
    std::vector<unsigned char> row(decompressor.output_width * decompressor.output_components);
    std::array<int, 3> middle{};
    // The rows after the middle are read as well, because jpeg_finish_decompress treats unread
    // rows as an error.
    while (decompressor.output_scanline < decompressor.output_height) {
        JSAMPROW line = row.data();
        // Reading a row advances output_scanline, so its number is taken first.
        const JDIMENSION at = decompressor.output_scanline;
        jpeg_read_scanlines(&decompressor, &line, 1);
        if (at == decompressor.output_height / 2) {
            // For a 64 by 48 picture this is row 24 and byte 64 / 2 * 3 = 96, followed by red,
            // green and blue in that order.
            const std::size_t x = decompressor.output_width / 2 * 3;
            middle = {row[x], row[x + 1], row[x + 2]};
        }
    }
    jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    return middle;
}

TEST_F(AviFiles, AMotionJpegFilmAsTheExportWritesItAndAnUncompressedOne)
{
    // The high word carries the version, so it has to be at least 0x010A here.
    EXPECT_GT(VideoForWindowsVersion(), 0x0109FFFFu);
    const std::filesystem::path jpeg = m_folder / "film.avi";
    WriteFilm(jpeg, L"Motion JPEG", 9000);
    EXPECT_EQ(Describe(jpeg), "4|12.000|64|48|MJPG\n");
    const std::vector<Chunk> chunks = IndexedChunks(jpeg);
    ASSERT_EQ(chunks.size(), 4u);
    for (const Chunk& chunk : chunks) {
        // The id is the stream number and a type: dc marks a compressed frame, db an uncompressed
        // one.
        EXPECT_EQ(chunk.id, "00dc");
        EXPECT_EQ(chunk.flags, AVIIF_KEYFRAME);
    }
    // Chunk 2 is frame 7: red 49, green 95, blue 140.
    const std::array<int, 3> colour = DecodedMiddle(chunks[2].data);
    // JPEG is lossy, so a difference of up to 6 per channel is accepted; the uncompressed film
    // below must match exactly.
    EXPECT_NEAR(colour[0], 49, 6);
    EXPECT_NEAR(colour[1], 95, 6);
    EXPECT_NEAR(colour[2], 140, 6);

    const std::filesystem::path plain = m_folder / "plain.avi";
    WriteFilm(plain, L"Uncompressed RGB (24 bits)", 9000);
    const std::vector<Chunk> frames = IndexedChunks(plain);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].id, "00db");
        ASSERT_EQ(frames[i].data.size(), kStride * kHeight);
        const int number = 1 + 3 * static_cast<int>(i);
        // A DIB stores blue, green, red. Bytes 0 and 1 come from the first row of the buffer, and
        // byte 9216 - 192 + 2 = 9026 is a red one in the last row, so both ends of the frame are
        // covered.
        EXPECT_EQ(frames[i].data[0], number * 20);
        EXPECT_EQ(frames[i].data[1], 200 - number * 15);
        EXPECT_EQ(frames[i].data[kStride * kHeight - kStride + 2], number * 7);
    }

    // A run cancelled after two frames leaves a film of two.
    const std::filesystem::path cancelled = m_folder / "cancelled.avi";
    WriteFilm(cancelled, L"Motion JPEG", 9000, 2);
    EXPECT_EQ(Describe(cancelled), "2|12.000|64|48|MJPG\n");
}

TEST_F(AviFiles, TheCompressorsAndWhatTheyTake)
{
    ICINFO info{};
    std::vector<std::wstring> listed;
    DWORD index = 0;
    for (; ICInfo(ICTYPE_VIDEO, index, &info); ++index)
        listed.push_back(info.szDescription);
    // The loop stops at the first index that ICInfo refuses, so index is then the number of
    // compressors.
    EXPECT_EQ(index, 2u);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], L"Uncompressed RGB (24 bits)");
    EXPECT_EQ(listed[1], L"Motion JPEG");
    for (DWORD i = 0; i < 2; ++i) {
        ASSERT_TRUE(ICInfo(ICTYPE_VIDEO, i, &info));
        const HIC compressor = ICOpen(ICTYPE_VIDEO, info.fccHandler, ICMODE_QUERY);
        ASSERT_NE(compressor, nullptr);
        ICINFO got{};
        EXPECT_EQ(ICGetInfo(compressor, &got, sizeof got), static_cast<LRESULT>(sizeof got));
        EXPECT_EQ(std::wstring(got.szDescription), listed[i]);
        // Only the second compressor, Motion JPEG, offers a quality setting.
        EXPECT_EQ((got.dwFlags & VIDCF_QUALITY) != 0, i == 1);
        const BITMAPINFO rgb = FrameInfo();
        // Each of the five formats differs from the accepted one in a single property: depth 8,
        // depth 32, the compression field, width 0 or width 8193.
        BITMAPINFO eight = FrameInfo(kWidth, kHeight, 8);
        BITMAPINFO thirtyTwo = FrameInfo(kWidth, kHeight, 32);
        BITMAPINFO fields = FrameInfo();
        fields.bmiHeader.biCompression = 3;   // BI_BITFIELDS
        BITMAPINFO empty = FrameInfo(0, kHeight);
        BITMAPINFO huge = FrameInfo(8193, kHeight);
        EXPECT_EQ(ICCompressQuery(compressor, &rgb, nullptr), ICERR_OK);
        for (const BITMAPINFO* refused : {&eight, &thirtyTwo, &fields, &empty, &huge})
            EXPECT_EQ(ICCompressQuery(compressor, refused, nullptr), ICERR_BADFORMAT);
        ICClose(compressor);
    }
    EXPECT_FALSE(ICInfo(ICTYPE_VIDEO, 2, &info));
    // Type and handler must both fit: the first call has an unknown handler, the second the
    // handler used below under a different type.
    EXPECT_EQ(ICOpen(ICTYPE_VIDEO, mmioFOURCC('x', 'v', 'i', 'd'), ICMODE_COMPRESS), nullptr);
    EXPECT_EQ(ICOpen(mmioFOURCC('v', 'i', 'd', 'x'), mmioFOURCC('M', 'J', 'P', 'G'), ICMODE_COMPRESS), nullptr);

    // Quality: a noise frame is larger at 9,000 than at 1,000.
    std::vector<unsigned char> noise(kStride * kHeight);
    // The fixed seed gives the same noise in each run. Noise has no smooth areas to compress away,
    // so the quality shows clearly in the size.
    std::mt19937 random(5);
    for (unsigned char& byte : noise)
        byte = static_cast<unsigned char>(random());
    // Compresses the one noise frame in a sequence of its own and gives the number of bytes it
    // took.
    const auto compressedSize = [&](LONG quality) {
        const HIC compressor = ICOpen(ICTYPE_VIDEO, mmioFOURCC('M', 'J', 'P', 'G'), ICMODE_COMPRESS);
        COMPVARS vars{};
        vars.cbSize = sizeof vars;
        vars.dwFlags = ICMF_COMPVARS_VALID;
        vars.hic = compressor;
        vars.lQ = quality;
        BITMAPINFO input = FrameInfo();
        EXPECT_TRUE(ICSeqCompressFrameStart(&vars, &input));
        LONG size = 0;
        BOOL key = FALSE;
        EXPECT_NE(ICSeqCompressFrame(&vars, 0, noise.data(), &key, &size), nullptr);
        EXPECT_TRUE(key);
        ICSeqCompressFrameEnd(&vars);
        // The refused call gets the same size variable, so it must leave the earlier value alone
        // for the comparison below to hold.
        EXPECT_EQ(ICSeqCompressFrame(&vars, 0, noise.data(), &key, &size), nullptr) << "after the end";
        ICClose(compressor);
        return size;
    };
    EXPECT_GT(compressedSize(9000), compressedSize(1000));
    COMPVARS invalid{};
    // The compressor is a real one, so the refusal cannot come from a null handle.
    invalid.hic = ICOpen(ICTYPE_VIDEO, mmioFOURCC('M', 'J', 'P', 'G'), ICMODE_COMPRESS);
    BITMAPINFO input = FrameInfo();
    EXPECT_FALSE(ICSeqCompressFrameStart(&invalid, &input)) << "COMPVARS without its valid flag";
    ICClose(invalid.hic);
}

TEST_F(AviFiles, AWriteThatWouldCrossTheSizeLimitIsRefusedAndTheFileStaysValid)
{
    const std::filesystem::path file = m_folder / "limit.avi";
    // Room for the headers and two uncompressed frames, not three.
    platform::SetAviSizeLimit(2 * kStride * kHeight + 2048);
    PAVIFILE avi = nullptr;
    ASSERT_EQ(AVIFileOpenW(&avi, file.wstring().c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
    AVISTREAMINFOW info{};
    info.fccType = streamtypeVIDEO;
    info.fccHandler = mmioFOURCC('D', 'I', 'B', ' ');
    info.dwScale = 1;
    info.dwRate = 10;
    info.rcFrame = RECT{0, 0, kWidth, kHeight};
    PAVISTREAM stream = nullptr;
    ASSERT_EQ(AVIFileCreateStreamW(avi, &stream, &info), AVIERR_OK);
    BITMAPINFO format = FrameInfo();
    ASSERT_EQ(AVIStreamSetFormat(stream, 0, &format, sizeof(BITMAPINFOHEADER)), AVIERR_OK);
    std::vector<unsigned char> frame(kStride * kHeight, 0x40);
    EXPECT_EQ(AVIStreamWrite(stream, 0, 1, frame.data(), static_cast<LONG>(frame.size()), AVIIF_KEYFRAME, nullptr, nullptr), AVIERR_OK);
    EXPECT_EQ(AVIStreamWrite(stream, 1, 1, frame.data(), static_cast<LONG>(frame.size()), AVIIF_KEYFRAME, nullptr, nullptr), AVIERR_OK);
    EXPECT_EQ(AVIStreamWrite(stream, 2, 1, frame.data(), static_cast<LONG>(frame.size()), AVIIF_KEYFRAME, nullptr, nullptr),
              AVIERR_FILEWRITE);
    AVIStreamRelease(stream);
    AVIFileRelease(avi);
    // The refused write must not keep the release from finishing the file: the two chunks can be
    // found only through a complete index.
    EXPECT_EQ(IndexedChunks(file).size(), 2u);
    // Only the frame count and the bar behind it are compared.
    EXPECT_EQ(Describe(file).substr(0, 2), "2|");
}

TEST_F(AviFiles, BadCallsAreRefusedAndLeaveNoBrokenFile)
{
    PAVIFILE avi = nullptr;
    // The folder above the file does not exist; the next call names a folder itself as the file.
    EXPECT_EQ(AVIFileOpenW(&avi, (m_folder / "missing" / "x.avi").wstring().c_str(), OF_WRITE | OF_CREATE, nullptr),
              AVIERR_FILEOPEN);
    EXPECT_EQ(AVIFileOpenW(&avi, m_folder.wstring().c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_FILEOPEN);
    EXPECT_EQ(AVIFileOpenW(&avi, (m_folder / "r.avi").wstring().c_str(), OF_READ, nullptr), AVIERR_UNSUPPORTED);
    EXPECT_EQ(AVIFileOpenW(nullptr, L"x.avi", OF_WRITE | OF_CREATE, nullptr), AVIERR_BADPARAM);

    const std::filesystem::path file = m_folder / "bad.avi";
    ASSERT_EQ(AVIFileOpenW(&avi, file.wstring().c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
    AVISTREAMINFOW info{};
    info.fccType = streamtypeVIDEO;
    info.dwScale = 1;
    // The fields are put right one after another, so each refused call has a single fault and the
    // last one succeeds.
    info.dwRate = 0;
    info.rcFrame = RECT{0, 0, kWidth, kHeight};
    PAVISTREAM stream = nullptr;
    EXPECT_EQ(AVIFileCreateStreamW(avi, &stream, &info), AVIERR_BADPARAM) << "a rate of 0";
    info.dwRate = 10;
    info.fccType = mmioFOURCC('a', 'u', 'd', 's');
    EXPECT_EQ(AVIFileCreateStreamW(avi, &stream, &info), AVIERR_UNSUPPORTED);
    info.fccType = streamtypeVIDEO;
    ASSERT_EQ(AVIFileCreateStreamW(avi, &stream, &info), AVIERR_OK);
    // A file takes one stream, so a second is refused even with valid information.
    PAVISTREAM second = nullptr;
    EXPECT_EQ(AVIFileCreateStreamW(avi, &second, &info), AVIERR_UNSUPPORTED);
    std::vector<unsigned char> frame(kStride * kHeight, 0x40);
    // The missing format is reported before the short length of 10 matters.
    EXPECT_EQ(AVIStreamWrite(stream, 0, 1, frame.data(), 10, 0, nullptr, nullptr), AVIERR_BADFORMAT) << "no format yet";
    BITMAPINFO format = FrameInfo();
    // 39 is one byte short of the header; the next call has the full 40 but a start position other
    // than 0.
    EXPECT_EQ(AVIStreamSetFormat(stream, 0, &format, 39), AVIERR_BADFORMAT);
    EXPECT_EQ(AVIStreamSetFormat(stream, 1, &format, 40), AVIERR_BADFORMAT);
    // 65 pixels wide does not fit the 64 of the stream's frame rectangle.
    BITMAPINFO other = FrameInfo(kWidth + 1, kHeight);
    EXPECT_EQ(AVIStreamSetFormat(stream, 0, &other, 40), AVIERR_BADFORMAT);
    ASSERT_EQ(AVIStreamSetFormat(stream, 0, &format, 40), AVIERR_OK);
    // No sample has been written, so 0 is the only index allowed. The next two calls ask for two
    // samples at once and pass no data. None of the three uses up index 0, as the valid write
    // after them shows.
    EXPECT_EQ(AVIStreamWrite(stream, 1, 1, frame.data(), 10, 0, nullptr, nullptr), AVIERR_BADPARAM) << "not the next index";
    EXPECT_EQ(AVIStreamWrite(stream, 0, 2, frame.data(), 10, 0, nullptr, nullptr), AVIERR_BADPARAM);
    EXPECT_EQ(AVIStreamWrite(stream, 0, 1, nullptr, 10, 0, nullptr, nullptr), AVIERR_BADPARAM);
    ASSERT_EQ(AVIStreamWrite(stream, 0, 1, frame.data(), static_cast<LONG>(frame.size()), AVIIF_KEYFRAME, nullptr, nullptr),
              AVIERR_OK);
    // The first sample fixes the format, so even the same one is refused now.
    EXPECT_EQ(AVIStreamSetFormat(stream, 0, &format, 40), AVIERR_UNSUPPORTED) << "after a sample";
    AVIStreamRelease(stream);
    AVIFileRelease(avi);
    // Only the one valid write has reached the index.
    EXPECT_EQ(IndexedChunks(file).size(), 1u);
    EXPECT_EQ(Describe(file).substr(0, 2), "1|");
}

}
