/*
 * Fetches the version block of a file and answers queries on it through the Windows version
 * functions. GetFileVersionInfoSizeW and GetFileVersionInfoW both go through ReadVersionSection,
 * which takes the block from a resource pack or an ELF section and sets the last error. A caller
 * asks for the size, has the block copied into its own buffer, then passes that buffer to
 * VerQueryValueW, whose answers point into it. The block itself is not cached between calls.
 */
#include "platform/resources/VersionInfo.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ElfSection.h"
#include "platform/resources/PackBytes.h"
#include "platform/resources/ResourcePack.h"
#include "platform/resources/VersionBlock.h"

#include <cstring>
#include <cwctype>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The version block of a 64-bit little-endian ELF file (the contents of its version section)
// or of a resource pack, checked. Nullopt (with the last error set) when the file cannot be
// read, is neither, or has no valid block. The file is outside input: every offset is checked against its size.
std::optional<std::vector<std::uint8_t>> ReadVersionSection(LPCWSTR fileName)
{
    if (fileName == nullptr || *fileName == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    const std::string path = platform::WideToUtf8(fileName);
    platform::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
        return std::nullopt;
    }
    // Asking the open descriptor, not the path, ties the size and type to the very file that is
    // read. Directories and devices are refused.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    // Any file without a readable block answers as the platform does for a module without
    // version information.
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);

    // A resource pack carries its version block too.
    std::uint32_t magic = 0;
    if (platform::ReadFileAt(file.Get(), &magic, sizeof magic, 0) && magic == platform::kResourcePackMagic) {
        if (fileSize > (1u << 30))
            return std::nullopt;
        // Words instead of bytes give the buffer the 4-byte alignment Open demands. The count
        // rounds up: 73 bytes take 19 words, while the span below still covers 73.
        std::vector<std::uint32_t> words((fileSize + 3) / 4);
        if (!platform::ReadFileAt(file.Get(), words.data(), fileSize, 0))
            return std::nullopt;
        const auto view = platform::ResourcePackView::Open({reinterpret_cast<const std::uint8_t*>(words.data()), fileSize});
        if (!view || view->VersionBlock().empty())
            return std::nullopt;
        SetLastError(ERROR_SUCCESS);
        // The view points into `words`, which ends with this scope, so the block is copied out.
        return std::vector<std::uint8_t>(view->VersionBlock().begin(), view->VersionBlock().end());
    }

    const std::optional<platform::FileRange> section =
        platform::FindElfSection(file.Get(), fileSize, platform::kVersionSectionName);
    if (!section || section->size > (1u << 24))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(section->size);
    if (!platform::ReadFileAt(file.Get(), bytes.data(), bytes.size(), section->offset))
        return std::nullopt;
    std::uint32_t length = 0;
    if (!platform::CheckVersionBlock(bytes, length))
        return std::nullopt;
    // Drops section padding, so the size callers see is the block's own.
    bytes.resize(length);
    SetLastError(ERROR_SUCCESS);
    return bytes;
}

// memcpy reads at any alignment, in the host's byte order. Nothing is bounds-checked here; the
// caller must know the offset lies inside the block.
std::uint32_t U32At(const std::uint8_t* block, std::size_t offset)
{
    std::uint32_t value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

std::uint16_t U16At(const std::uint8_t* block, std::size_t offset)
{
    std::uint16_t value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

std::optional<std::uint32_t> ParseHex(std::wstring_view text)
{
    // Eight hex digits fill the 32-bit value exactly; a ninth would shift the first one out.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const wchar_t c : text) {
        int digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The same offsets as in VersionBlock.cpp, whose constants are local to that file; the two sets
// must stay equal.
constexpr std::size_t kFixedOffset = 16;
constexpr std::size_t kTranslationsOffset = kFixedOffset + sizeof(VS_FIXEDFILEINFO);

}

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle)
{
    if (handle != nullptr)
        *handle = 0;
    const std::optional<std::vector<std::uint8_t>> block = ReadVersionSection(fileName);
    return block ? static_cast<DWORD>(block->size()) : 0;
}

// Reads the file again instead of relying on the earlier size call, so the block's present size is
// what is tested against `length`. The unnamed parameter is ignored.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD length, LPVOID data)
{
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::optional<std::vector<std::uint8_t>> block = ReadVersionSection(fileName);
    if (!block)
        return FALSE;
    if (block->size() > length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block->data(), block->size());
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length)
{
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr)
        return FALSE;
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    // The block came from GetFileVersionInfoW and holds the length it states; check its
    // structure again so that a buffer that is no block is never walked.
    std::uint32_t total = 0;
    // Without the magic `stated` is 0, and CheckVersionBlock refuses any span shorter than 72
    // bytes.
    const std::uint32_t stated = U32At(bytes, 0) == platform::kVersionBlockMagic ? U32At(bytes, 8) : 0;
    if (!platform::CheckVersionBlock({bytes, stated}, total))
        return FALSE;
    const std::uint32_t translationCount = U32At(bytes, 12);
    auto* mutableBytes = const_cast<std::uint8_t*>(bytes);

    std::wstring_view path(subBlock);
    if (path == L"\\") {
        *buffer = mutableBytes + kFixedOffset;
        *length = sizeof(VS_FIXEDFILEINFO);
        return TRUE;
    }
    // Here, as for the root query, `*length` is in bytes: two translations give 8.
    if (platform::EqualNoCase(path, L"\\VarFileInfo\\Translation")) {
        if (translationCount == 0)
            return FALSE;
        *buffer = mutableBytes + kTranslationsOffset;
        *length = translationCount * 4;
        return TRUE;
    }
    constexpr std::wstring_view kStrings = L"\\StringFileInfo\\";
    // The 10 stands for eight hex digits, a backslash and at least one key character. The prefix
    // has 16 characters, so in "\StringFileInfo\040904B0\ProductName" the digits start at 16, the
    // backslash is at 24 and the key starts at 25.
    if (path.size() < kStrings.size() + 10 || !platform::EqualNoCase(path.substr(0, kStrings.size()), kStrings) ||
        path[kStrings.size() + 8] != L'\\')
        return FALSE;
    const std::optional<std::uint32_t> wanted = ParseHex(path.substr(kStrings.size(), 8));
    if (!wanted)
        return FALSE;
    const std::wstring_view key = path.substr(kStrings.size() + 9);

    // The walk below has no bounds tests of its own: CheckVersionBlock has already followed these
    // same counts and lengths to the end.
    std::size_t offset = kTranslationsOffset + std::size_t{translationCount} * 4;
    const std::uint32_t tables = U32At(bytes, offset);
    offset += 4;
    for (std::uint32_t t = 0; t < tables; ++t) {
        // Language goes in the high half, as in the path: 0x0409 and 0x04B0 give 0x040904B0, what
        // ParseHex returns for those digits.
        const std::uint32_t translation = std::uint32_t{U16At(bytes, offset)} << 16 | U16At(bytes, offset + 2);
        const std::uint32_t entries = U32At(bytes, offset + 4);
        offset += 8;
        for (std::uint32_t e = 0; e < entries; ++e) {
            const std::uint32_t keyLength = U32At(bytes, offset);
            const std::uint32_t valueLength = U32At(bytes, offset + 4);
            const auto* keyText = reinterpret_cast<const wchar_t*>(bytes + offset + 8);
            const auto* valueText = keyText + keyLength + 1;
            // Moves on before the comparison, and also in tables of another translation, because
            // entries vary in size and the next one is found only by stepping over this one. A key
            // of 1 and an empty value advance 8 + 3 * 4 = 20 bytes.
            offset += 8 + (std::size_t{keyLength} + 1 + valueLength + 1) * 4;
            // The first match wins. Its length counts characters with the terminator, not bytes: a
            // value of 5 characters reports 6.
            if (translation == *wanted && platform::EqualNoCase({keyText, keyLength}, key)) {
                *buffer = const_cast<wchar_t*>(valueText);
                *length = valueLength + 1;
                return TRUE;
            }
        }
    }
    return FALSE;
}
