/*
 * Tests a file reader that caches fixed-size blocks, and the toolkit classes built on it: the
 * producer confines a reader to a range, the stream feeds the parser, and the factory opens a new
 * stream at a stored offset on the same reader. The file's bytes follow from offset and salt, so
 * rewriting it with another salt shows whether a byte came from the cache or from disk. At 512
 * bytes a block, its 1500 bytes make blocks 0 to 2. Further tests use a file that is reopened for
 * each block and counts its openings.
 */
#include "dcmtk/config/osconfig.h"

#include "dicom/CachedFileReader.h"
#include "dicom/DcmCachedFileInputStream.h"
#include "dicom/DcmCachedFileInputStreamFactory.h"
#include "dicom/DcmCachedFileProducer.h"

#include "dcmtk/dcmdata/dcerror.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

using DicomServices::CachedFileReader;
using DicomServices::DcmCachedFileInputStream;
using DicomServices::DcmCachedFileInputStreamFactory;
using DicomServices::DcmCachedFileProducer;
using utility::intrusive_ptr;

// A file whose byte at offset i is (i * 7 + salt) & 0xFF, so every position is known.
class PatternFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = std::filesystem::temp_directory_path() /
                 ("qv_cached_reader_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Write(1500, 0);
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    void Write(std::size_t size, int salt)
    {
        // Rewritten in place, so that a reader holding the file open sees the new bytes.
        std::fstream file(m_path, std::ios::binary | std::ios::in | std::ios::out);
        // Opening for both reading and writing fails when the file does not exist, so the first
        // write creates it here.
        if (!file.is_open())
            file.open(m_path, std::ios::binary | std::ios::out);
        for (std::size_t i = 0; i < size; ++i)
            file.put(static_cast<char>(Expected(i, salt)));
    }
    // The cast wraps at 256. Offset 300 gives 2100, which is 52 with salt 0 and 53 with salt 1, so
    // old and new contents differ at every offset.
    static std::uint8_t Expected(std::size_t offset, int salt) { return static_cast<std::uint8_t>(offset * 7 + salt); }

    std::wstring WidePath() const { return m_path.wstring(); }

    std::filesystem::path m_path;
};

std::uint8_t ReadByte(CachedFileReader& reader, std::int64_t offset)
{
    std::uint8_t byte = 0;
    // Starts at a value no read delivers, so an output left unset is noticed.
    std::int64_t delivered = -1;
    EXPECT_TRUE(reader.ReadAt(&byte, offset, 1, &delivered));
    EXPECT_EQ(delivered, 1);
    return byte;
}

TEST_F(PatternFile, ReadsAcrossBlocksAndClampsAtTheEnd)
{
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(WidePath(), 512, 2));
    ASSERT_TRUE(reader->IsGood());
    EXPECT_EQ(reader->FileSize(), 1500);

    struct Case {
        std::int64_t offset;
        std::int64_t count;
        std::int64_t delivered;
    };
    // Offset 1495 lies 471 bytes into block 2, which leaves 5 of its 476. The read at 500 takes 12
    // bytes from block 0 and 18 from block 1. Starting at or past the end is a success that
    // delivers nothing.
    const Case cases[] = {
        {1495, 10, 5},  // the last block holds 476 bytes
        {500, 30, 30},  // crosses from block 0 into block 1
        {0, 1500, 1500}, // every block, evicting on the way
        {0, 0, 0},
        {2000, 10, 0},  // beyond the end
        {1500, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // For a count of zero, data() may be null, and the read must succeed all the same.
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(c.count));
        std::int64_t delivered = -1;
        ASSERT_TRUE(reader->ReadAt(buffer.data(), c.offset, c.count, &delivered));
        ASSERT_EQ(delivered, c.delivered);
        for (std::int64_t i = 0; i < delivered; ++i)
            ASSERT_EQ(buffer[static_cast<std::size_t>(i)], Expected(static_cast<std::size_t>(c.offset + i), 0));
    }
    std::uint8_t byte = 0;
    std::int64_t delivered = 0;
    // Negative arguments are errors, unlike offsets past the end.
    EXPECT_FALSE(reader->ReadAt(&byte, -1, 1, &delivered));
    EXPECT_FALSE(reader->ReadAt(&byte, 0, -1, &delivered));
}

TEST_F(PatternFile, SmallBlockSizeIsRaised)
{
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(WidePath(), 100, 1));
    EXPECT_EQ(reader->BlockSize(), 512u);
    // Loads bytes 0 to 511. Offset 300 lies outside the 100 bytes asked for but inside the raised
    // block, so it must still show the old contents after the rewrite.
    ReadByte(*reader, 0);
    Write(1500, 1);
    EXPECT_EQ(ReadByte(*reader, 300), Expected(300, 0)); // still the cached block of 512 bytes
}

TEST_F(PatternFile, LeastRecentlyUsedBlockIsEvicted)
{
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(WidePath(), 512, 2));
    ReadByte(*reader, 0);    // block 0
    ReadByte(*reader, 600);  // block 1
    // Makes block 1 the one unused for longest. Without this read, block 2 would push out block 0.
    ReadByte(*reader, 10);   // block 0 again
    ReadByte(*reader, 1100); // block 2 evicts block 1
    Write(1500, 1);          // the file changes under the cache
    EXPECT_EQ(ReadByte(*reader, 20), Expected(20, 0));     // block 0 still cached
    EXPECT_EQ(ReadByte(*reader, 1120), Expected(1120, 0)); // block 2 still cached
    // This check must come last: loading block 1 evicts another block, and done first it would
    // have pushed out block 0 before its own check.
    EXPECT_EQ(ReadByte(*reader, 620), Expected(620, 1));   // block 1 read again
}

TEST_F(PatternFile, FailedReadFailsTheReaderForGood)
{
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(WidePath(), 512, 2));
    ReadByte(*reader, 0);
    // The reader took the size of 1500 when it was made, so it still expects 476 bytes at offset
    // 1024 and finds none.
    std::filesystem::resize_file(m_path, 700); // block 2 can no longer be read whole
    std::uint8_t buffer[10];
    std::int64_t delivered = -1;
    EXPECT_FALSE(reader->ReadAt(buffer, 1100, 10, &delivered));
    EXPECT_FALSE(reader->IsGood());
    EXPECT_TRUE(reader->Status().bad());
    EXPECT_EQ(reader->Status().code(), 18);
    EXPECT_FALSE(reader->ReadAt(buffer, 0, 1, &delivered)); // cached, yet failed
}

TEST(CachedFileReader, MissingFileFailsWithTheSystemText)
{
    // Construction itself does not report the failure; the caller has to ask IsGood or Status.
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(L"/nonexistent/qv/file.dcm", 512, 2));
    EXPECT_FALSE(reader->IsGood());
    const OFCondition status = reader->Status();
    EXPECT_EQ(status.module(), OFM_dcmdata);
    EXPECT_EQ(status.code(), 18);
    EXPECT_STREQ(status.text(), "No such file or directory");

    DcmCachedFileProducer producer(reader, 0);
    char buffer[4];
    // A failed reader gives -1 and not 0, so the caller can tell an error from the end of the
    // data.
    EXPECT_EQ(producer.read(buffer, 4), -1);
    EXPECT_FALSE(producer.good());
}

TEST_F(PatternFile, ProducerKeepsItsRangeAndReportsPutbackFailureOnce)
{
    DcmCachedFileProducer producer(WidePath(), 512, 2, 1000, 100);
    EXPECT_EQ(producer.avail(), 100);
    std::uint8_t buffer[200];
    // The range ends at offset 1099, so only 100 of the 200 bytes arrive: 24 from block 1 and 76
    // from block 2.
    EXPECT_EQ(producer.read(buffer, 200), 100);
    EXPECT_EQ(buffer[0], Expected(1000, 0));
    EXPECT_EQ(buffer[99], Expected(1099, 0));
    EXPECT_TRUE(producer.eos());
    EXPECT_EQ(producer.avail(), 0);
    EXPECT_EQ(producer.skip(5), 0);
    EXPECT_EQ(producer.read(nullptr, 5), 0);

    // Moves back from 1100 to 1050. The next putback would land at -950, so it is refused, the
    // position stays and the producer turns bad.
    producer.putback(50);
    EXPECT_EQ(producer.Position(), 1050);
    producer.putback(2000); // beyond the start of the file
    EXPECT_EQ(producer.Position(), 1050);
    EXPECT_FALSE(producer.good());
    EXPECT_EQ(producer.status(), EC_PutbackFailed);
    // Fails although 50 bytes of the range are left, because the refused putback put the producer
    // in error.
    EXPECT_EQ(producer.read(buffer, 1), -1);
}

TEST_F(PatternFile, FactoryReopensAtItsOffsetOnTheSameReader)
{
    DcmCachedFileInputStream stream(WidePath(), 512, 2, 0, -1);
    std::uint8_t buffer[1000];
    ASSERT_EQ(stream.read(buffer, 1000), 1000);
    // The caller owns the factory, and likewise the results of clone and create below.
    std::unique_ptr<DcmInputStreamFactory> factory(stream.newFactory());
    ASSERT_NE(factory, nullptr);
    auto* cached = dynamic_cast<DcmCachedFileInputStreamFactory*>(factory.get());
    ASSERT_NE(cached, nullptr);
    // The factory records the position reached by reading, not the stream's start, so the reopened
    // stream has 1500 - 1000 = 500 bytes left.
    EXPECT_EQ(cached->Offset(), 1000);
    EXPECT_EQ(cached->Reader(), stream.Reader());

    std::unique_ptr<DcmInputStreamFactory> copy(factory->clone());
    std::unique_ptr<DcmInputStream> reopened(copy->create());
    EXPECT_EQ(reopened->avail(), 500);
    std::uint8_t byte = 0;
    ASSERT_EQ(reopened->read(&byte, 1), 1);
    EXPECT_EQ(byte, Expected(1000, 0));
}

TEST_F(PatternFile, StreamWithDecompressionFilterHasNoFactory)
{
    DcmCachedFileInputStream stream(WidePath(), 512, 2, 0, -1);
    ASSERT_TRUE(stream.installCompressionFilter(ESC_zlib).good());
    // A position in inflated data is no file offset from which reading could restart, so there is
    // no factory and callers must allow for null.
    EXPECT_EQ(stream.newFactory(), nullptr);
}

// A file opened afresh for every read, which can be taken away between reads.
class CountingReopenableFile final : public DicomServices::ReopenableFile {
public:
    explicit CountingReopenableFile(std::filesystem::path path) : m_path(std::move(path)) {}
    int OpenForRead() override
    {
        // Counted before the check, so refused openings count too.
        ++opens;
        if (gone) {
            // The reader builds its status text from errno, so it must be set before returning -1.
            errno = ENOENT;
            return -1;
        }
        // The descriptor passes to the caller, who has to close it.
        return ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    int opens = 0;
    bool gone = false;

private:
    std::filesystem::path m_path;
};

TEST_F(PatternFile, AReopenableFileIsAskedForEachBlockAndAFileGoneFailsTheRead)
{
    auto file = std::make_shared<CountingReopenableFile>(m_path);
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(file, 512, 2));
    ASSERT_TRUE(reader->IsGood());
    EXPECT_EQ(reader->FileSize(), 1500);
    // Taken after construction, so that openings made while starting up are kept apart from those
    // made by reads.
    const int afterStart = file->opens;
    // Offsets in blocks 0, 2 and 1, then 0 again (evicted by then: two slots).
    const struct {
        std::int64_t offset;
        int newOpens;
    } reads[] = {{10, 1}, {1100, 1}, {600, 1}, {11, 1}, {12, 0}};
    // With two slots, 10 loads block 0, 1100 block 2, and 600 block 1 in place of block 0. Then 11
    // loads block 0 again in place of block 2, and 12 finds it cached, so nothing is opened.
    for (const auto& read : reads) {
        SCOPED_TRACE(read.offset);
        const int before = file->opens;
        EXPECT_EQ(ReadByte(*reader, read.offset), Expected(static_cast<std::size_t>(read.offset), 0));
        EXPECT_EQ(file->opens - before, read.newOpens);
    }
    EXPECT_GT(file->opens, afterStart);
    // The reader keeps no descriptor of its own: a file that cannot be opened again fails the read.
    file->gone = true;
    std::uint8_t byte = 0;
    std::int64_t delivered = -1;
    // Offset 1400 is in block 2, evicted above, so the read has to open the file. An offset in
    // block 0 or 1 would be served from the cache.
    EXPECT_FALSE(reader->ReadAt(&byte, 1400, 1, &delivered));
    EXPECT_FALSE(reader->IsGood());
    EXPECT_STREQ(reader->Status().text(), "No such file or directory");
}

TEST_F(PatternFile, AReopenableFileGivenItsFirstDescriptorIsNotOpenedAgainToStart)
{
    auto file = std::make_shared<CountingReopenableFile>(m_path);
    const int first = file->OpenForRead();
    ASSERT_GE(first, 0);
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(file, first, 512, 2));
    ASSERT_TRUE(reader->IsGood());
    EXPECT_EQ(reader->FileSize(), 1500);
    EXPECT_EQ(file->opens, 1);
    // The reader closed the descriptor it was given.
    EXPECT_EQ(::fcntl(first, F_GETFD), -1);
    // Reads still ask the file.
    EXPECT_EQ(ReadByte(*reader, 700), Expected(700, 0));
    EXPECT_EQ(file->opens, 2);
}

TEST_F(PatternFile, AReopenableFileThatCouldNotBeOpenedFailsTheReaderWithItsError)
{
    auto file = std::make_shared<CountingReopenableFile>(m_path);
    // With a descriptor of -1 the reader takes the reason from errno, so nothing that might change
    // it may come between this line and the constructor.
    errno = EACCES;
    intrusive_ptr<CachedFileReader> reader(new CachedFileReader(file, -1, 512, 2));
    EXPECT_FALSE(reader->IsGood());
    EXPECT_STREQ(reader->Status().text(), "Permission denied");
    EXPECT_EQ(file->opens, 0);
}

}
