/*
 * Reads version information in the three Windows steps, asking for the size, fetching the block
 * and querying values inside it, and also checks the encoded block directly. The helpers find the
 * running program's file, fetch a block into word-aligned storage and turn a text query into a
 * string. The first tests depend on values that the build supplies as macros. The last one encodes
 * a block of its own and damages it, so it needs no module file.
 */
#include "platform/resources/VersionInfo.h"

#include "platform/base/LastError.h"
#include "platform/resources/ModuleFile.h"
#include "platform/resources/VersionBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::wstring ThisProgram()
{
    wchar_t path[1024];
    EXPECT_GT(GetModuleFileNameW(nullptr, path, 1024), 0u);
    return path;
}

// Null means either that the file has no block or that reading it failed. The storage is rounded
// up to whole words, so a block of 10 bytes gets 3 words.
std::unique_ptr<std::uint32_t[]> LoadBlock(const std::wstring& file)
{
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    if (size == 0)
        return nullptr;
    auto block = std::make_unique<std::uint32_t[]>((size + 3) / 4);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.get()))
        return nullptr;
    return block;
}

// Meant for text values only, as it reads up to a terminator. "<missing>" keeps an absent key
// apart from one whose text is empty. The result is a copy and may outlive the block.
std::wstring QueryText(const void* block, const wchar_t* path)
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block, path, &value, &length))
        return L"<missing>";
    return static_cast<const wchar_t*>(value);
}

TEST(VersionInfo, RunningProgramCarriesTheBuildsVersion)
{
    const auto block = LoadBlock(ThisProgram());
    ASSERT_NE(block, nullptr);
    void* value = nullptr;
    UINT length = 0;
    // The path "\\" asks for the fixed part at the root, a structure and not a text, so its length
    // is checked before the cast.
    ASSERT_TRUE(VerQueryValueW(block.get(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Two numbers share one word: 3.2 would be 0x00030002. The patch number takes the upper half
    // of the second word, and the lower half must be 0.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD{QV_EXPECTED_MAJOR} << 16 | QV_EXPECTED_MINOR);
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{QV_EXPECTED_PATCH} << 16);
    EXPECT_EQ(fixed->dwProductVersionMS, DWORD{QV_EXPECTED_MAJOR} << 16 | QV_EXPECTED_MINOR);
    EXPECT_EQ(fixed->dwFileFlags & VS_FF_DEBUG, DWORD{QV_EXPECTED_DEBUG_FLAG});
    EXPECT_EQ(fixed->dwFileType, VFT_APP);

    ASSERT_TRUE(VerQueryValueW(block.get(), L"\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    const auto* pair = static_cast<const WORD*>(value);
    // Language and code page, the same pair that written as hexadecimal digits names the table
    // 040904b0 in the paths below.
    EXPECT_EQ(pair[0], 0x0409);
    EXPECT_EQ(pair[1], 0x04B0);

    // The empty wide literal makes the joined literal wide, though the macro itself is a narrow
    // one.
    EXPECT_EQ(QueryText(block.get(), L"\\StringFileInfo\\040904b0\\ProductVersion"), L"" QV_EXPECTED_VERSION);
    // Table and key are spelled in another case on purpose, as both must be found regardless of
    // it.
    EXPECT_EQ(QueryText(block.get(), L"\\StringFileInfo\\040904B0\\productname"), L"Quenry Vada");
    EXPECT_EQ(QueryText(block.get(), L"\\StringFileInfo\\040904b0\\CompanyName"), L"Morvask Software");
    EXPECT_NE(QueryText(block.get(), L"\\StringFileInfo\\040904b0\\LegalCopyright"), L"<missing>");
    // Built today or, for a build that ran over midnight, yesterday.
    const std::wstring date = QueryText(block.get(), L"\\StringFileInfo\\040904b0\\BuildDate");
    ASSERT_EQ(date.size(), 10u);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(std::stoi(date.substr(0, 4)), local.tm_year + 1900);

    // An absent table, an absent key and a table name that isn't hexadecimal all answer the same
    // way.
    EXPECT_EQ(QueryText(block.get(), L"\\StringFileInfo\\04070000\\ProductName"), L"<missing>");
    EXPECT_EQ(QueryText(block.get(), L"\\StringFileInfo\\040904b0\\NoSuchKey"), L"<missing>");
    EXPECT_EQ(QueryText(block.get(), L"\\StringFileInfo\\0409zzzz\\ProductName"), L"<missing>");
}

TEST(VersionInfo, FilesWithoutABlockAnswerZero)
{
    const std::string text = ::testing::TempDir() + "qv-not-elf-" + std::to_string(::getpid());
    std::ofstream(text) << "not a module";
    struct Case {
        std::wstring file;
        const char* what;
    };
    // The folder name is widened one char at a time, which is right for ASCII paths. The cases run
    // from a readable file of the wrong kind to no name at all.
    const Case cases[] = {
        {std::wstring(text.begin(), text.end()), "a text file"},
        {L"/bin/true", "a system program without our section"},
        {L"/no/such/file", "a missing file"},
        {L"", "an empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetFileVersionInfoSizeW(c.file.c_str(), nullptr), 0u);
        // Any error will do here; the test doesn't fix which one belongs to which file.
        EXPECT_NE(GetLastError(), ERROR_SUCCESS);
        std::uint32_t buffer[64];
        EXPECT_FALSE(GetFileVersionInfoW(c.file.c_str(), 0, sizeof buffer, buffer));
    }
    std::remove(text.c_str());
}

TEST(VersionInfo, TooSmallBufferIsRefused)
{
    const std::wstring program = ThisProgram();
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    auto block = std::make_unique<std::uint32_t[]>(size / 4);
    // The stated size is one word short while the storage holds at least that much, so the refusal
    // must come from the number passed in.
    EXPECT_FALSE(GetFileVersionInfoW(program.c_str(), 0, size - 4, block.get()));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(VersionBlock, EveryTruncationAndBrokenCountIsRejected)
{
    platform::VersionBlockContents contents;
    contents.fixed.dwSignature = VS_FFI_SIGNATURE;
    contents.translations = {{0x0405, 1250}, {0x0409, 1200}};
    // Two tables, a character outside ASCII and an empty text give the cuts below varied places to
    // fall in.
    contents.stringTables = {{{0x0405, 1250}, {{L"ProductName", L"Quenry \u00e9"}}},
                             {{0x0409, 1200}, {{L"ProductName", L"Quenry"}, {L"Empty", L""}}}};
    std::vector<std::uint8_t> block = platform::EncodeVersionBlock(contents);
    std::uint32_t length = 0;
    ASSERT_TRUE(platform::CheckVersionBlock(block, length));
    EXPECT_EQ(length, block.size());
    // Trailing padding, as a section may carry, is not part of the block.
    std::vector<std::uint8_t> padded = block;
    padded.resize(block.size() + 32, 0);
    ASSERT_TRUE(platform::CheckVersionBlock(padded, length));
    // The length reported is the block's own, not that of the 32 bytes longer input.
    EXPECT_EQ(length, block.size());

    for (std::size_t size = 0; size < block.size(); ++size) {
        SCOPED_TRACE(size);
        // Each shorter prefix, from nothing up to one byte less than the whole, must be refused
        // without reading past its end.
        EXPECT_FALSE(platform::CheckVersionBlock(std::span(block).first(size), length));
    }
    // A translation count, a table count and a key length far beyond the block.
    const std::size_t tableCountOffset = 68 + 2 * 4;
    for (const std::size_t offset : {std::size_t{12}, tableCountOffset, tableCountOffset + 12}) {
        SCOPED_TRACE(offset);
        std::vector<std::uint8_t> broken = block;
        // Gives 0xFFFFFFFF, which in 32-bit arithmetic can wrap to something small: 0xFFFFFFFF +
        // 16 is 15. A check that added first and compared afterwards could accept it.
        std::memset(&broken[offset], 0xFF, 4);
        EXPECT_FALSE(platform::CheckVersionBlock(broken, length));
    }
}

}
