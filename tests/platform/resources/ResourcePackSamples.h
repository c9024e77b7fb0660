/*
 * Builds the sample resources and their version block, encodes them into one pack and offers a
 * temporary file to put such bytes on disk. Tests of the reader use the bytes directly, while
 * tests of the loader write them through the file class and pass on its path. Sizes and texts here
 * are repeated as expected values in those tests, so both must change together.
 */
#pragma once
// A small pack of every key kind, built in memory, for the reader's and the loader's tests.
#include "platform/resources/ResourcePack.h"
#include "platform/resources/VersionBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace qvtest {

// Each character becomes four bytes, lowest first, and four zero bytes end the text. 'O' (0x4F)
// gives 4F 00 00 00, and an empty text still takes 4 bytes.
inline std::vector<std::uint8_t> Utf32Text(const std::wstring& text)
{
    std::vector<std::uint8_t> bytes;
    for (const wchar_t c : text) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(c) >> shift));
    }
    bytes.insert(bytes.end(), 4, 0);
    return bytes;
}

inline std::vector<std::uint8_t> SampleVersionBlock()
{
    platform::VersionBlockContents contents;
    contents.fixed.dwSignature = VS_FFI_SIGNATURE;
    // The high half is the major and the low half the minor number, so this is 3.2, in step with
    // the text "3.2.1" below.
    contents.fixed.dwProductVersionMS = 0x00030002;
    contents.translations.push_back({0x0409, 0x04b0});
    contents.stringTables.push_back({{0x0409, 0x04b0}, {{L"ProductVersion", L"3.2.1"}}});
    return platform::EncodeVersionBlock(contents);
}

// The entries are deliberately varied: number with number, text with text, and text with number.
// Text 7 is present but empty, and the image's five bytes are no multiple of four.
inline std::vector<platform::PackResource> SampleResources()
{
    using platform::ResourceKey;
    return {
        {ResourceKey::Number(6), ResourceKey::Number(57344), Utf32Text(L"Sample Program")},
        {ResourceKey::Number(6), ResourceKey::Number(212), Utf32Text(L"Open an existing study")},
        {ResourceKey::Number(6), ResourceKey::Number(7), Utf32Text(L"")},
        {ResourceKey::Text(L"PNG"), ResourceKey::Text(L"Blue_Look"), {1, 2, 3, 4, 5}},
        {ResourceKey::Text(L"STYLE_XML"), ResourceKey::Number(3), {'<', 'x', '/', '>'}},
        {ResourceKey::Number(241), ResourceKey::Number(128), {1, 0, 16, 0, 15, 0, 0, 0}},
    };
}

inline std::vector<std::uint8_t> SamplePack()
{
    std::string error;
    const auto pack = platform::EncodeResourcePack(SampleResources(), SampleVersionBlock(), error);
    EXPECT_TRUE(pack.has_value()) << error;
    // A failed encoding is reported above and gives an empty vector, so the missing value isn't
    // touched.
    return pack.value_or(std::vector<std::uint8_t>{});
}

// A file of its own in the temporary folder, removed with its owner.
class TemporaryFile {
public:
    // The process number keeps test programs running side by side apart. Within one process, two
    // live files need different names. The stream closes when the constructor ends, so the bytes
    // are written before a test opens the path.
    TemporaryFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
        : m_path(std::filesystem::temp_directory_path() / ("qv-" + std::to_string(::getpid()) + "-" + name))
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TemporaryFile()
    {
        std::error_code ignored;
        // The form with an error code doesn't throw, which matters in a destructor; a file already
        // gone is no problem.
        std::filesystem::remove(m_path, ignored);
    }
    // A copy would remove the file while the other owner still used it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}
