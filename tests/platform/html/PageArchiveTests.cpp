// Page archives as the packer writes them, and damaged ones as bad input may bring them.
#include "platform/html/PageArchive.h"
#include "platform/html/SciterFunctions.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// The archive linked into this program. PacksTheSameFolderToTheSameBytes compares it with the
// archive file on disk, so the tests that open the embedded copy also speak for the packed file.
extern const unsigned char kSamplePages[];
extern const std::size_t kSamplePagesSize;

namespace {

using platform::html::PageArchive;

std::filesystem::path BesideProgram(const char* relative)
{
    // The link /proc/self/exe names the running program, so files are found from where it lies and
    // not from the working directory a test runner happens to choose.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // An ASSERT cannot stand in a function that returns a value. A file that can't be opened
    // therefore records a failure and still yields an empty vector, which callers have to allow
    // for.
    EXPECT_TRUE(in.good()) << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PagePack, PacksTheSameFolderToTheSameBytes)
{
    const auto first = FileBytes(BesideProgram(QV_SAMPLE_ARCHIVE));
    const auto second = FileBytes(BesideProgram(QV_SAMPLE_ARCHIVE_AGAIN));
    // Two files that could not be read would both be empty and compare equal, so emptiness is
    // ruled out before the comparison.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // The embedded copy is the same archive.
    EXPECT_EQ(first, std::vector<std::uint8_t>(kSamplePages, kSamplePages + kSamplePagesSize));
}

TEST(PagePack, EveryItemReadsBackAsItsFile)
{
    const auto archive = PageArchive::Open({kSamplePages, kSamplePagesSize});
    ASSERT_NE(archive, nullptr);
    const std::filesystem::path folder = BesideProgram(QV_SAMPLE_PAGES);
    const char* items[] = {"images/noise.bin", "index.html", "notes.txt", "styles/site.css"};
    // The exact count, together with the loop finding each listed path, proves that the archive
    // holds these four items and no others.
    ASSERT_EQ(archive->Entries().size(), std::size(items));
    bool someDeflated = false;
    for (const char* path : items) {
        SCOPED_TRACE(path);
        const auto item = archive->Item(path);
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(std::vector<std::uint8_t>(item->begin(), item->end()), FileBytes(folder / path));
        // Asked again, the same inflated bytes.
        EXPECT_EQ(archive->Item(path)->data(), item->data());
    }
    // Without a deflated item among the samples, the comparisons above would pass without
    // inflation ever being tried.
    for (const auto& entry : archive->Entries())
        someDeflated |= entry.storage == platform::html::PageArchiveStorage::Deflated;
    EXPECT_TRUE(someDeflated);
    // Only a complete item path may match: the first is "index.html" less its last letter, the
    // second a folder that exists only as part of "styles/site.css".
    EXPECT_FALSE(archive->Item("index.htm").has_value());
    EXPECT_FALSE(archive->Item("styles").has_value());
}

TEST(PagePack, TheTableAnswersItemsByPath)
{
    const platform::html::SciterFunctions* table = platform::html::SciterAPI();
    const auto handle = table->SciterOpenArchive(kSamplePages, static_cast<UINT>(kSamplePagesSize));
    ASSERT_NE(handle, nullptr);
    const BYTE* bytes = nullptr;
    UINT length = 0;
    EXPECT_TRUE(table->SciterGetArchiveItem(handle, L"styles/site.css", &bytes, &length));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), "p{margin:0}\n");
    EXPECT_FALSE(table->SciterGetArchiveItem(handle, L"missing.css", &bytes, &length));
    // The read before left length at 12, so zero here shows that a refused read resets it and does
    // not leave the old value standing.
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(table->SciterCloseArchive(handle));
    // A closed handle is refused, not read.
    EXPECT_FALSE(table->SciterGetArchiveItem(handle, L"styles/site.css", &bytes, &length));
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(table->SciterCloseArchive(handle));

    EXPECT_EQ(table->SciterSetOption(nullptr, platform::html::kOptionUxTheming, 1), TRUE);
    EXPECT_EQ(table->SciterSetOption(nullptr, 12, 1), FALSE);
}

// An archive written field by field, so that each field can be damaged on its own.
struct Entry {
    std::string path;
    std::uint32_t offset; // from the end of the directory
    // The bytes as they lie in the file. Their own length is what Write puts in the directory as
    // the stored size, so changing this vector keeps that field true.
    std::vector<std::uint8_t> stored;
    // The declared size once read back. For a plain item it must equal the stored length; for a
    // deflated one it is the length after inflating.
    std::uint32_t size;
    // 0 for bytes kept as they are, 1 for deflated; the damage cases use 2 as a value that is
    // neither.
    std::uint8_t storage;
};

struct Layout {
    // The length is given because the tag's fourth byte is a zero, at which a string built from
    // the bare literal would end.
    std::string tag = std::string("SAr\0", 4);
    std::uint32_t version = 1;
    std::optional<std::uint32_t> count; // none: the number of entries
    std::vector<Entry> entries;
    std::size_t cut = 0;          // bytes dropped from the end
    std::int64_t offsetShift = 0; // added to every entry's offset
};

// Appends the low bytes of value, lowest first, whatever the machine's own byte order: 0x0102 in
// two bytes becomes 02 01. At most four bytes may be asked for, as the value has only 32 bits to
// shift.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Lays out a header of 12 bytes, then the directory, then the data. It checks nothing and writes
// contradictory fields as given, which is what lets a case damage one of them while the rest stays
// right.
std::vector<std::uint8_t> Write(const Layout& layout)
{
    std::vector<std::uint8_t> out(layout.tag.begin(), layout.tag.end());
    Put(out, layout.version, 4);
    Put(out, layout.count.value_or(static_cast<std::uint32_t>(layout.entries.size())), 4);
    // Offsets in the file count from its start, so the directory's length must be known before the
    // first entry is written. Each entry takes 2 bytes of path length, the path, and 13 bytes for
    // three 32-bit fields and the storage byte.
    std::size_t directoryEnd = out.size();
    for (const Entry& entry : layout.entries)
        directoryEnd += 2 + entry.path.size() + 13;
    std::size_t dataEnd = directoryEnd;
    for (const Entry& entry : layout.entries) {
        Put(out, static_cast<std::uint32_t>(entry.path.size()), 2);
        out.insert(out.end(), entry.path.begin(), entry.path.end());
        // The shift alters only the offset that is written, not where the data is copied below.
        // With -1 the first item claims to start on the directory's last byte. The sum is signed
        // so that a negative shift works.
        Put(out,
            static_cast<std::uint32_t>(static_cast<std::int64_t>(directoryEnd + entry.offset) + layout.offsetShift), 4);
        Put(out, static_cast<std::uint32_t>(entry.stored.size()), 4);
        Put(out, entry.size, 4);
        out.push_back(entry.storage);
        // The furthest end is kept, not the last one, because entries may overlap or leave gaps;
        // the resize after the loop fills gaps with zeros.
        dataEnd = std::max(dataEnd, directoryEnd + entry.offset + entry.stored.size());
    }
    out.resize(dataEnd);
    for (const Entry& entry : layout.entries)
        std::copy(entry.stored.begin(), entry.stored.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(directoryEnd + entry.offset));
    // The cut comes last, when all data is in place, so the directory goes on describing bytes
    // that are gone. It must not exceed the size built so far.
    out.resize(out.size() - layout.cut);
    return out;
}

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Deflated(std::string_view text)
{
    // compress2 reads size as the room available and writes back the length used, so the buffer
    // starts at the worst case and is trimmed afterwards.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(
        compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9),
        Z_OK);
    out.resize(size);
    return out;
}

// Two good items: "a.txt" stored at 0 (3 bytes), "b/c.txt" deflated after it.
Layout Good()
{
    Layout layout;
    const auto deflated = Deflated("hello hello hello hello");
    // The directory ends at 12 + 20 + 22 = 54, so "a.txt" lies at 54 to 57 and "b/c.txt" starts at
    // 57, with no gap between them. The text of the second is 23 characters long. The damage cases
    // rely on these neighbours: moving the second offset from 3 to 2 is enough to overlap.
    layout.entries = {{"a.txt", 0, Bytes("abc"), 3, 0}, {"b/c.txt", 3, deflated, 23, 1}};
    return layout;
}

TEST(PageArchiveDamage, GoodLayoutOpensAndReads)
{
    const auto bytes = Write(Good());
    const auto archive = PageArchive::Open(bytes);
    ASSERT_NE(archive, nullptr);
    const auto a = archive->Item("a.txt");
    const auto c = archive->Item("b/c.txt");
    ASSERT_TRUE(a && c);
    EXPECT_EQ(std::string(a->begin(), a->end()), "abc");
    EXPECT_EQ(std::string(c->begin(), c->end()), "hello hello hello hello");
}

// Each case starts from a fresh Good layout and breaks one rule, so a refusal can be laid to that
// rule. GoodLayoutOpensAndReads shows that the undamaged layout is accepted.
TEST(PageArchiveDamage, DamagedDirectoriesAreRefused)
{
    struct Case {
        const char* name;
        void (*damage)(Layout&);
    };
    const Case cases[] = {
        {"tag", [](Layout& l) { l.tag = "SAR" + std::string(1, '\0'); }},
        {"tag without its zero", [](Layout& l) { l.tag = "SAr!"; }},
        {"unknown version", [](Layout& l) { l.version = 2; }},
        {"count past the end", [](Layout& l) { l.count = 3; }},
        {"huge count", [](Layout& l) { l.count = 0xFFFFFFFF; }},
        {"directory cut short",
         [](Layout& l) {
             // What remains is the 12-byte header promising one entry, with no directory bytes
             // after it.
             l.entries.clear();
             l.count = 1;
         }},
        {"item past the end", [](Layout& l) { l.cut = 1; }},
        {"item starting past the end",
         [](Layout& l) {
             // The data would end at 54 + 1000 + 5 = 1059. Cutting 1002 leaves 57 bytes, just the
             // first item whole, so the second starts well past the end instead of merely running
             // over it.
             l.entries[1] = {"b/c.txt", 1000, Bytes("hello"), 5, 0};
             l.cut = 1002;
         }},
        {"items overlapping", [](Layout& l) { l.entries[1].offset = 2; }},
        {"item inside the directory", [](Layout& l) { l.offsetShift = -1; }},
        {"paths unsorted", [](Layout& l) { std::swap(l.entries[0].path, l.entries[1].path); }},
        {"path duplicated", [](Layout& l) { l.entries[1].path = "a.txt"; }},
        {"absolute path", [](Layout& l) { l.entries[0].path = "/a.txt"; }},
        {"dot-dot path", [](Layout& l) { l.entries[1].path = "b/../c.txt"; }},
        {"empty path part", [](Layout& l) { l.entries[1].path = "b//c.txt"; }},
        {"empty path", [](Layout& l) { l.entries[0].path = ""; }},
        {"unknown storage", [](Layout& l) { l.entries[0].storage = 2; }},
        {"stored item with another size", [](Layout& l) { l.entries[0].size = 4; }},
        {"deflated item declaring 4 GiB", [](Layout& l) { l.entries[1].size = 0xFFFFFFF0; }},
        {"deflated item one byte over the item limit",
         [](Layout& l) { l.entries[1].size = platform::html::kMaxPageArchiveItemBytes + 1; }},
        {"items over the archive limit together",
         [](Layout& l) {
             // Each item declares exactly the limit for one item, has a sorted path of its own and
             // lies right behind its neighbour. Only the sum of the five sizes is left to refuse.
             l.entries.clear();
             const auto deflated = Deflated("x");
             for (std::uint32_t i = 0; i < 5; ++i)
                 l.entries.push_back({"p" + std::to_string(i), static_cast<std::uint32_t>(i * deflated.size()), deflated,
                                      platform::html::kMaxPageArchiveItemBytes, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = Good();
        c.damage(layout);
        const auto bytes = Write(layout);
        EXPECT_EQ(PageArchive::Open(bytes), nullptr);
        EXPECT_EQ(platform::html::SciterAPI()->SciterOpenArchive(bytes.data(), static_cast<UINT>(bytes.size())),
                  nullptr);
    }
    EXPECT_EQ(PageArchive::Open({}), nullptr);
}

// The directory stays consistent in these cases, so the archive opens and the damage shows only
// when the item is inflated. The true length is 23, against declared sizes of 10 and 30.
TEST(PageArchiveDamage, AnItemThatDoesNotInflateToItsSizeIsEmpty)
{
    struct Case {
        const char* name;
        void (*damage)(Entry&);
    };
    const Case cases[] = {
        {"not a deflate stream", [](Entry& e) { std::fill(e.stored.begin(), e.stored.end(), std::uint8_t{0xFF}); }},
        {"stream cut short", [](Entry& e) { e.stored.resize(e.stored.size() / 2); }},
        {"inflates to more", [](Entry& e) { e.size = 10; }},
        {"inflates to less", [](Entry& e) { e.size = 30; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = Good();
        c.damage(layout.entries[1]);
        const auto bytes = Write(layout);
        const auto archive = PageArchive::Open(bytes);
        ASSERT_NE(archive, nullptr);
        EXPECT_FALSE(archive->Item("b/c.txt").has_value());
        // Asked twice because items are kept once inflated: a failed attempt must not leave a
        // partial result for the next request to hand out.
        EXPECT_FALSE(archive->Item("b/c.txt").has_value());
        EXPECT_TRUE(archive->Item("a.txt").has_value());

        const auto* table = platform::html::SciterAPI();
        const auto handle = table->SciterOpenArchive(bytes.data(), static_cast<UINT>(bytes.size()));
        ASSERT_NE(handle, nullptr);
        const BYTE* item = nullptr;
        // Starts at a value other than zero, so that the check below proves the refused call wrote
        // it.
        UINT length = 7;
        EXPECT_FALSE(table->SciterGetArchiveItem(handle, L"b/c.txt", &item, &length));
        EXPECT_EQ(length, 0u);
        EXPECT_TRUE(table->SciterCloseArchive(handle));
    }
}

}

namespace {

// The process's peak resident size so far, in bytes.
std::uint64_t PeakResidentBytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB. The peak never falls, so a large block that was touched and
    // freed again still shows in a later reading.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

}

// A few hundred bytes must never make the engine reserve what they declare: a size over the
// limits refuses the archive, and a stream that inflates to more than its declared size is cut
// off one byte past it.
TEST(PageArchiveDamage, DeclaredSizesAreNeverReservedUpFront)
{
    constexpr std::uint64_t kAllowedGrowth = 64u << 20;
    Layout huge = Good();
    huge.entries[1].size = 0xFFFFFFF0;
    const auto hugeBytes = Write(huge);
    EXPECT_LT(hugeBytes.size(), 512u);

    // The 32 MiB of zeros and their deflated form are made before the first peak reading, so the
    // test's own memory is not counted as the archive's growth.
    const std::string zeros(32u << 20, '\0');
    Layout bomb = Good();
    bomb.entries[1] = {"b/c.txt", 3, Deflated(zeros), 1000, 1};

    const std::uint64_t before = PeakResidentBytes();
    std::string why;
    EXPECT_EQ(PageArchive::Open(hugeBytes, &why), nullptr);
    // The reason is checked as well, since a refusal on other grounds would say nothing about the
    // size limit.
    EXPECT_NE(why.find("more bytes than an archive may hold"), std::string::npos) << why;
    const auto bombBytes = Write(bomb);
    const auto archive = PageArchive::Open(bombBytes);
    ASSERT_NE(archive, nullptr);
    EXPECT_FALSE(archive->Item("b/c.txt").has_value()) << "it inflates to more than it declares";
    EXPECT_LT(PeakResidentBytes() - before, kAllowedGrowth);
}
