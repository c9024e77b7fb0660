// Metafiles as objects of the handle table: the bytes that SetEnhMetaFileBits keeps and the ones
// it refuses, the header read back, and deletion.
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/EnhMetaFileFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "tools/emfwrite/EmfWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A metafile of the bounds (0, 0)-(999, 499) with one pen and a polygon: the header (108
// bytes), EMR_CREATEPEN at 108 (28 bytes), EMR_SELECTOBJECT at 136 (12), EMR_POLYGON16 at 148
// (28 + 3 * 4) and EMR_EOF at 188 (20): 208 bytes, 5 records, 2 slots.
Bytes SmallPicture()
{
    emfwrite::EmfWriter writer({0, 0, 999, 499});
    writer.CreatePen(1, PS_SOLID, 10, RGB(255, 0, 0));
    writer.SelectObject(1);
    writer.Poly16(EMR_POLYGON16, {{10, 10}, {200, 10}, {100, 300}});
    return writer.Finish();
}

DWORD DwordAt(const Bytes& bytes, std::size_t offset)
{
    DWORD value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void PutDwordAt(Bytes& bytes, std::size_t offset, DWORD value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(EnhMetaFile, KeepsWellFormedBytesAndReportsTheirHeader)
{
    const Bytes bytes = SmallPicture();
    ASSERT_EQ(bytes.size(), 208u);
    const HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);

    EXPECT_EQ(GetEnhMetaFileHeader(metafile, 0, nullptr), 108u);
    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.iType, EMR_HEADER);
    EXPECT_EQ(header.rclBounds.left, 0);
    EXPECT_EQ(header.rclBounds.top, 0);
    EXPECT_EQ(header.rclBounds.right, 999);
    EXPECT_EQ(header.rclBounds.bottom, 499);
    // 999 pixels at 96 dpi: 999 * 2540 / 96 = 26431.9 hundredths of a millimetre.
    EXPECT_EQ(header.rclFrame.right, 26432);
    EXPECT_EQ(std::memcmp(&header.dSignature, " EMF", 4), 0);
    EXPECT_EQ(header.nVersion, 0x10000u);
    EXPECT_EQ(header.nBytes, 208u);
    EXPECT_EQ(header.nRecords, 5u);
    EXPECT_EQ(header.nHandles, 2);
    EXPECT_EQ(header.szlDevice.cx, 960);
    EXPECT_EQ(header.szlMillimeters.cx, 254);

    EXPECT_EQ(GetObjectType(metafile), OBJ_ENHMETAFILE);
    EXPECT_FALSE(DeleteObject(metafile));
    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
    SetLastError(0);
    EXPECT_FALSE(DeleteEnhMetaFile(metafile));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetEnhMetaFileHeader(metafile, 0, nullptr), 0u);
}

TEST(EnhMetaFile, KeepsItsOwnCopyOfTheBytes)
{
    Bytes bytes = SmallPicture();
    const HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    std::fill(bytes.begin(), bytes.end(), BYTE{0xEE});
    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.nBytes, 208u);
    // The records the player reads are the kept bytes, not views of the caller's.
    const auto kept = platform::LookUpEnhMetaFile(metafile);
    ASSERT_NE(kept, nullptr);
    Bytes played;
    for (const platform::EnhMetaRecord& record : kept->Records())
        played.insert(played.end(), record.bytes.begin(), record.bytes.end());
    EXPECT_EQ(played, SmallPicture());
    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
}

// A writer that stops after the reference size in millimetres: its header record is 88 bytes.
TEST(EnhMetaFile, ReadsTheShortHeaderOfOlderWritersWithTheRestZero)
{
    Bytes full = SmallPicture();
    Bytes bytes(full.begin(), full.begin() + 88);
    bytes.insert(bytes.end(), full.begin() + 108, full.end());
    PutDwordAt(bytes, 4, 88);
    PutDwordAt(bytes, 48, static_cast<DWORD>(bytes.size()));
    const HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(GetEnhMetaFileHeader(metafile, 0, nullptr), 88u);
    ENHMETAHEADER header;
    std::memset(&header, 0xAB, sizeof header);
    EXPECT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.nBytes, bytes.size());
    EXPECT_EQ(header.cbPixelFormat, 0u);
    EXPECT_EQ(header.szlMicrometers.cy, 0);
    // A buffer shorter than the header gets what fits.
    ENHMETAHEADER part{};
    EXPECT_EQ(GetEnhMetaFileHeader(metafile, 12, &part), 12u);
    EXPECT_EQ(part.rclBounds.right, 0);
    EXPECT_EQ(part.rclBounds.left, 0);
    EXPECT_EQ(part.nSize, 88u);
    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
}

// Each damaged copy lies in a buffer of exactly its size, so that a read past its end is caught
// by the address sanitizer of the test build. A point count beyond its record is no fault of the
// bytes' structure: the metafile is kept, and the player skips that record.
TEST(EnhMetaFile, RefusesDamagedBytes)
{
    struct Case {
        const char* fault;
        std::function<void(Bytes&)> damage;
        bool kept = false; // sound as bytes: the player skips the record
    };
    const Case cases[] = {
        {"truncated by one byte", [](Bytes& b) { b.pop_back(); }},
        {"fewer bytes than a header", [](Bytes& b) { b.resize(84); }},
        {"a record size running past the end", [](Bytes& b) { PutDwordAt(b, 108 + 4, 0x10000); }},
        {"a record size of 0", [](Bytes& b) { PutDwordAt(b, 136 + 4, 0); }},
        {"a record size below a record's own", [](Bytes& b) { PutDwordAt(b, 136 + 4, 4); }},
        {"a record size not a multiple of 4", [](Bytes& b) { PutDwordAt(b, 136 + 4, 14); }},
        {"record sizes not multiples of 4 that still tile the bytes",
         [](Bytes& b) {
             // The pen record grows to 30 bytes, the one after it, now at 138, shrinks to 10.
             PutDwordAt(b, 108 + 4, 30);
             PutDwordAt(b, 138 + 4, 10);
         }},
        {"the last record's size running past the end", [](Bytes& b) { PutDwordAt(b, 188 + 4, 24); }},
        {"a wrong signature", [](Bytes& b) { b[40] = 'X'; }},
        {"the byte count off by 4", [](Bytes& b) { PutDwordAt(b, 48, DwordAt(b, 48) + 4); }},
        {"the record count off by one", [](Bytes& b) { PutDwordAt(b, 52, DwordAt(b, 52) + 1); }},
        {"no EMR_EOF",
         [](Bytes& b) {
             b.resize(b.size() - 20);
             PutDwordAt(b, 48, static_cast<DWORD>(b.size()));
             PutDwordAt(b, 52, 4);
         }},
        {"a first record that is no header", [](Bytes& b) { PutDwordAt(b, 0, EMR_POLYGON16); }},
        {"a header record shorter than a header",
         [](Bytes& b) {
             // The header claims 80 bytes; its last 28 then read as a record of their own.
             PutDwordAt(b, 4, 80);
         }},
        {"an EMR_EOF shorter than its structure",
         [](Bytes& b) {
             b.resize(b.size() - 8);
             PutDwordAt(b, b.size() - 8, 12);
             PutDwordAt(b, 48, static_cast<DWORD>(b.size()));
         }},
        {"a polygon claiming 10^9 points", [](Bytes& b) { PutDwordAt(b, 148 + 24, 1000000000u); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Bytes bytes = SmallPicture();
        c.damage(bytes);
        bytes.shrink_to_fit();
        SetLastError(0);
        const HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        EXPECT_EQ(metafile != nullptr, c.kept);
        if (!c.kept) {
            EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
        }
        if (metafile != nullptr)
            DeleteEnhMetaFile(metafile);
    }
}

TEST(EnhMetaFile, RefusesNullBytes)
{
    SetLastError(0);
    EXPECT_EQ(SetEnhMetaFileBits(208, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(EnhMetaFile, HandleOfAnotherKindNamesNoMetafile)
{
    const auto pen = GetStockObject(BLACK_PEN);
    SetLastError(0);
    EXPECT_FALSE(DeleteEnhMetaFile(static_cast<HENHMETAFILE>(pen)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}
