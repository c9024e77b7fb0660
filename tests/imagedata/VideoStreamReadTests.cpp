// The video data stream over stored bytes, and the recognition of MPEG-2 stream kinds.
#include "imagedata/DICOMDataStream.h"
#include "imagedata/MpegStreamProbe.h"

#include "tests/imagedata/FakeDicomObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

namespace {

using ImageData::DICOMDataStream;

// Bytes that never repeat with the page's period, so a page served for the wrong offset shows.
std::vector<std::uint8_t> PatternBytes(std::size_t count, std::uint32_t seed = 12345)
{
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = seed;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// `count` packets of `packetSize` bytes after `junk` bytes; no sync byte elsewhere.
std::vector<std::uint8_t> TransportBytes(std::size_t junk, std::size_t packetSize, std::size_t count)
{
    std::vector<std::uint8_t> bytes(junk + packetSize * count, 0x11);
    for (std::size_t packet = 0; packet < count; ++packet)
        bytes[junk + packet * packetSize] = 0x47;
    return bytes;
}

std::vector<std::uint8_t> StartingWith(std::vector<std::uint8_t> head, std::size_t size)
{
    head.resize(size, 0x22);
    return head;
}

TEST(MpegStreamProbe, TellsTheStreamKindFromItsFirstBytes)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        GUID subtype;
        std::uint32_t skip;
    };
    std::vector<std::uint8_t> noisyTransport = TransportBytes(0, 188, 20);
    noisyTransport[5 * 188] = 0x00; // one lost sync byte inside the checked packets
    std::vector<std::uint8_t> lateTransport = TransportBytes(0, 188, 20);
    lateTransport[17 * 188] = 0x00; // beyond the sixteen checked packets
    std::vector<std::uint8_t> programAfterJunk = StartingWith({0x12, 0x00, 0x00, 0x01, 0xBA}, 600);
    programAfterJunk[300] = 0x00;
    programAfterJunk[301] = 0x00;
    programAfterJunk[302] = 0x01;
    programAfterJunk[303] = 0xB3;
    const Case cases[] = {
        {"4 junk bytes, 188-byte packets", TransportBytes(4, 188, 30), MEDIASUBTYPE_MPEG2_TRANSPORT, 4},
        {"192-byte packets", TransportBytes(0, 192, 30), MEDIASUBTYPE_MPEG2_TRANSPORT, 0},
        {"packets after 191 junk bytes", TransportBytes(191, 188, 30), MEDIASUBTYPE_MPEG2_TRANSPORT, 191},
        {"packets after 192 junk bytes", TransportBytes(192, 188, 30), kGenericStreamSubtype, 0},
        {"a lost sync byte", noisyTransport, kGenericStreamSubtype, 0},
        {"a lost sync byte past the checked packets", lateTransport, MEDIASUBTYPE_MPEG2_TRANSPORT, 0},
        {"sync byte with fewer than 192 bytes after it", TransportBytes(0, 188, 1), kGenericStreamSubtype, 0},
        {"pack header", StartingWith({0x00, 0x00, 0x01, 0xBA}, 400), MEDIASUBTYPE_MPEG2_PROGRAM, 0},
        {"sequence header", StartingWith({0x00, 0x00, 0x01, 0xB3}, 400), MEDIASUBTYPE_MPEG2_VIDEO, 0},
        {"the earlier header decides", programAfterJunk, MEDIASUBTYPE_MPEG2_PROGRAM, 0},
        {"a code in the last four bytes", {0x22, 0x22, 0x00, 0x00, 0x01, 0xB3}, kGenericStreamSubtype, 0},
        {"a code one byte before the end", {0x22, 0x00, 0x00, 0x01, 0xB3, 0x22}, MEDIASUBTYPE_MPEG2_VIDEO, 0},
        {"other bytes", StartingWith({0x00, 0x00, 0x01, 0xB5}, 400), kGenericStreamSubtype, 0},
        {"nothing", {}, kGenericStreamSubtype, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageData::MpegStreamProbe probe = ImageData::ProbeMpeg2Stream(c.bytes);
        EXPECT_TRUE(probe.subtype == c.subtype);
        EXPECT_EQ(probe.skip, c.skip);
    }
}

TEST(MpegStreamProbe, FindsThePacketSizeOfTransportStreams)
{
    const auto at188 = ImageData::FindTransportPacketStart(TransportBytes(10, 188, 40));
    ASSERT_TRUE(at188.has_value());
    EXPECT_EQ(at188->skip, 10u);
    EXPECT_EQ(at188->packetSize, 188u);
    const auto at192 = ImageData::FindTransportPacketStart(TransportBytes(3, 192, 40));
    ASSERT_TRUE(at192.has_value());
    EXPECT_EQ(at192->skip, 3u);
    EXPECT_EQ(at192->packetSize, 192u);
}

// A stored object of `fileSize` pattern bytes with the stream's `size` bytes at `base`.
struct StreamFixture : ::testing::Test {
    static constexpr std::uint64_t kFileSize = 5 * DICOMDataStream::kPageSize + 1234;
    static constexpr std::uint64_t kBase = DICOMDataStream::kPageSize - 100; // not on a page boundary
    static constexpr std::uint64_t kSize = 3 * DICOMDataStream::kPageSize + 777;

    StreamFixture()
        : file(PatternBytes(kFileSize)), object(new qvtest::FakeDicomObject(file)),
          stream(DICOMDataStream::Create({MEDIATYPE_Stream, MEDIASUBTYPE_MPEG2_PROGRAM}, object,
                                         qvtest::MakeLocation({{0, 0}, {kBase, static_cast<std::uint32_t>(kSize)}}),
                                         kBase, kSize))
    {
    }

    // The stream's bytes from `position` on, as the stored object holds them.
    std::vector<std::uint8_t> Expected(std::uint64_t position, std::size_t count) const
    {
        const auto begin = file.begin() + static_cast<std::ptrdiff_t>(kBase + position);
        return {begin, begin + static_cast<std::ptrdiff_t>(count)};
    }

    std::vector<std::uint8_t> file;
    utility::intrusive_ptr<qvtest::FakeDicomObject> object;
    utility::intrusive_ptr<DICOMDataStream> stream;
};

TEST_F(StreamFixture, ReportsItsSizeAlignmentAndMediaType)
{
    ASSERT_TRUE(stream);
    LONGLONG available = -1;
    EXPECT_EQ(stream->Size(&available), static_cast<LONGLONG>(kSize));
    EXPECT_EQ(available, static_cast<LONGLONG>(kSize));
    EXPECT_EQ(stream->Size(), static_cast<LONGLONG>(kSize));
    EXPECT_EQ(stream->Alignment(), 1u);
    EXPECT_TRUE(stream->MediaType().majortype == MEDIATYPE_Stream);
    EXPECT_TRUE(stream->MediaType().subtype == MEDIASUBTYPE_MPEG2_PROGRAM);
    EXPECT_EQ(stream->BaseOffset(), kBase);
}

TEST_F(StreamFixture, TakesPositionsFromTheStartToTheSize)
{
    struct Case {
        LONGLONG position;
        HRESULT result;
    };
    const Case cases[] = {
        {0, S_OK}, {static_cast<LONGLONG>(kSize), S_OK}, {static_cast<LONGLONG>(kSize) + 1, S_FALSE}, {-1, S_FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(stream->SetPointer(c.position), c.result);
    }
    // A refused position leaves the last one taken: reading at the size gives nothing.
    std::uint8_t byte = 0;
    DWORD read = 99;
    ASSERT_EQ(stream->SetPointer(static_cast<LONGLONG>(kSize)), S_OK);
    ASSERT_EQ(stream->SetPointer(static_cast<LONGLONG>(kSize) + 1), S_FALSE);
    EXPECT_EQ(stream->Read(&byte, 1, FALSE, &read), S_OK);
    EXPECT_EQ(read, 0u);
}

TEST_F(StreamFixture, ReadsAcrossPagesInOrder)
{
    // Reads of odd sizes that straddle page boundaries, each going on where the last stopped.
    const DWORD sizes[] = {50, 150, 70000, 1, 65536, 3, 50000};
    std::uint64_t position = 0;
    for (const DWORD size : sizes) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> buffer(size);
        DWORD read = 0;
        ASSERT_EQ(stream->Read(buffer.data(), size, FALSE, &read), S_OK);
        ASSERT_EQ(read, size);
        EXPECT_EQ(buffer, Expected(position, size));
        position += size;
    }
    // The end clips the last read.
    std::vector<std::uint8_t> tail(20000);
    DWORD read = 0;
    ASSERT_EQ(stream->Read(tail.data(), 20000, FALSE, &read), S_OK);
    ASSERT_EQ(read, kSize - position);
    tail.resize(read);
    EXPECT_EQ(tail, Expected(position, read));
}

TEST_F(StreamFixture, ReadsEachPageOnceUntilItIsDropped)
{
    // A read across one boundary reads two pages; small reads inside the second need no more.
    ASSERT_EQ(stream->SetPointer(50), S_OK);
    std::vector<std::uint8_t> buffer(100);
    DWORD read = 0;
    ASSERT_EQ(stream->Read(buffer.data(), 100, FALSE, &read), S_OK);
    EXPECT_EQ(buffer, Expected(50, 100));
    EXPECT_EQ(object->reads.load(), 2);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(stream->Read(buffer.data(), 10, FALSE, &read), S_OK);
    EXPECT_EQ(object->reads.load(), 2);

    // The source was evicted between two reads: the page is read again and the bytes go on.
    stream->DropPage();
    ASSERT_EQ(stream->Read(buffer.data(), 100, FALSE, &read), S_OK);
    EXPECT_EQ(buffer, Expected(250, 100));
    EXPECT_EQ(object->reads.load(), 3);
}

TEST_F(StreamFixture, EvictionBetweenReadsAcrossPagesKeepsTheBytesInOrder)
{
    std::vector<std::uint8_t> whole;
    std::vector<std::uint8_t> buffer(40000);
    for (;;) {
        DWORD read = 0;
        ASSERT_EQ(stream->Read(buffer.data(), static_cast<DWORD>(buffer.size()), FALSE, &read), S_OK);
        if (read == 0)
            break;
        whole.insert(whole.end(), buffer.begin(), buffer.begin() + read);
        stream->DropPage();
    }
    EXPECT_EQ(whole, Expected(0, kSize));
}

TEST_F(StreamFixture, AFailedPageReadReportsTheBytesThatArrived)
{
    std::vector<std::uint8_t> buffer(200);
    DWORD read = 0;
    ASSERT_EQ(stream->Read(buffer.data(), 50, FALSE, &read), S_OK); // the first page is held now
    object->loaded = false;
    EXPECT_EQ(stream->Read(buffer.data(), 200, FALSE, &read), E_FAIL);
    EXPECT_EQ(read, 50u); // the rest of the first page
    buffer.resize(read);
    EXPECT_EQ(buffer, Expected(50, 50));

    // Once the bytes are there the read goes on from where it stopped.
    object->loaded = true;
    buffer.assign(20, 0);
    ASSERT_EQ(stream->Read(buffer.data(), 20, FALSE, &read), S_OK);
    EXPECT_EQ(buffer, Expected(100, 20));
}

TEST(DICOMDataStream, WithoutAnObjectEveryReadFails)
{
    const auto stream = DICOMDataStream::Create({MEDIATYPE_Stream, kGenericStreamSubtype}, nullptr, nullptr, 0, 1000);
    ASSERT_TRUE(stream);
    std::uint8_t buffer[10] = {};
    DWORD read = 7;
    EXPECT_EQ(stream->Read(buffer, 10, FALSE, &read), E_FAIL);
    EXPECT_EQ(read, 0u);
}

TEST(DICOMDataStream, LivesUntilItsLastReferenceGoes)
{
    const auto object = utility::intrusive_ptr<qvtest::FakeDicomObject>(new qvtest::FakeDicomObject({1, 2, 3, 4}));
    utility::intrusive_ptr<DICOMDataStream> held =
        DICOMDataStream::Create({MEDIATYPE_Stream, kGenericStreamSubtype}, object, nullptr, 0, 4);
    ASSERT_TRUE(held);
    // The reader's reference, taken and given back by hand as the player's reader does.
    EXPECT_EQ(held->AddRef(), 2u);
    EXPECT_EQ(object->use_count(), 2);
    EXPECT_EQ(held->Release(), 1u);
    held = nullptr;
    EXPECT_EQ(object->use_count(), 1); // the stream let go of the object
}

// The reader's threads read positioned blocks while evictions drop the page; the thread
// sanitizer build checks the page exchange.
TEST_F(StreamFixture, ConcurrentReadsAndEvictionsReturnTheStoredBytes)
{
    constexpr int kReaders = 4;
    constexpr int kRounds = 200;
    std::latch start(kReaders + 1);
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        readers.emplace_back([&, reader] {
            start.arrive_and_wait();
            std::vector<std::uint8_t> buffer(5000);
            for (int round = 0; round < kRounds; ++round) {
                const std::uint64_t position = (static_cast<std::uint64_t>(reader) * 7919 + round * 104729u) %
                                               (kSize - buffer.size());
                DWORD read = 0;
                stream->Lock();
                const bool placed = stream->SetPointer(static_cast<LONGLONG>(position)) == S_OK;
                const bool ok = placed && stream->Read(buffer.data(), static_cast<DWORD>(buffer.size()), FALSE,
                                                       &read) == S_OK;
                stream->Unlock();
                if (!ok || read != buffer.size() || buffer != Expected(position, buffer.size()))
                    ++mismatches;
            }
        });
    }
    std::thread evictor([&] {
        start.arrive_and_wait();
        while (!done) {
            stream->DropPage();
            std::this_thread::yield();
        }
    });
    for (auto& reader : readers)
        reader.join();
    done = true;
    evictor.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}
