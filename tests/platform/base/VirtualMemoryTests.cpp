/*
 * Checks VirtualQuery and GetMappedFileNameW against memory whose bounds and origin the tests
 * know: the low regions, files mapped from /tmp, and the executable's own code and data. The two
 * file fixtures do not report a failed setup themselves; they leave View() at 0, and a test
 * asserts on that before it uses the address. The fixtures own their mappings and files, so they
 * must outlive the queries made on them.
 */
#include "platform/base/VirtualMemory.h"
#include "platform/base/AccessRights.h"
#include "platform/base/LastError.h"
#include "tests/platform/base/LowAddressRegions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The pseudo handle of the calling process; the name tests also pass -2 to see another handle
// refused.
HANDLE ThisProcess()
{
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}

// A failed query is recorded but does not end the test. The record starts zeroed, so if nothing is
// written, the walk below stops at its check for a region size above 0.
MEMORY_BASIC_INFORMATION Query(std::uint64_t address)
{
    MEMORY_BASIC_INFORMATION info{};
    EXPECT_EQ(VirtualQuery(reinterpret_cast<LPCVOID>(address), &info, sizeof info), sizeof info);
    return info;
}

std::uint64_t AddressOf(const void* pointer)
{
    return reinterpret_cast<std::uint64_t>(pointer);
}

// A file of two pages the test maps read-only: a file mapping that is no image.
class MappedTestFile {
public:
    // Leaves early on failure with the members showing how far it got. The path is stored as soon
    // as the file exists, so the destructor unlinks it even when the mapping fails.
    MappedTestFile()
    {
        char name[] = "/tmp/qv-mapped-XXXXXX";
        const int file = ::mkstemp(name);
        if (file < 0)
            return;
        m_path = name;
        const std::string bytes(8192, 'm');
        // Mapped only after a full write, since touching a page that lies wholly past the end of
        // the file raises SIGBUS.
        if (::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            void* view = ::mmap(nullptr, bytes.size(), PROT_READ, MAP_SHARED, file, 0);
            // MAP_FAILED is not null, so it is turned into null, the one value the destructor and
            // View() treat as no mapping.
            m_view = view == MAP_FAILED ? nullptr : view;
        }
        ::close(file);
    }
    MappedTestFile(const MappedTestFile&) = delete;
    MappedTestFile& operator=(const MappedTestFile&) = delete;
    ~MappedTestFile()
    {
        if (m_view != nullptr)
            ::munmap(m_view, 8192);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    std::uint64_t View() const { return AddressOf(m_view); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    void* m_view = nullptr;
};

// A file of two pages mapped read-only at the end of a chain of folders made under /tmp, every
// name with spaces in it. A deep chain makes the mapping's line in the list longer than one read
// of it; the file may be removed while it stays mapped.
class NestedMappedFile {
public:
    // Each step records what it made before the next one starts, so a return halfway leaves the
    // destructor enough to remove the part that exists.
    NestedMappedFile(int depth, const std::string& folderName, bool removed) : m_folderName(folderName)
    {
        char root[] = "/tmp/qv mapped XXXXXX";
        if (::mkdtemp(root) == nullptr)
            return;
        m_root = root;
        m_path = m_root;
        m_folders.push_back(::open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // Folder by folder: the whole path may be longer than a path the kernel takes at once.
        for (int level = 0; level < depth && m_folders.back() >= 0; ++level) {
            if (::mkdirat(m_folders.back(), folderName.c_str(), 0700) != 0)
                return;
            // The result is stored even when it is -1: the loop then ends, the check after it
            // returns, and the destructor still removes the new folder through its parent's
            // descriptor.
            m_folders.push_back(::openat(m_folders.back(), folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            m_path += "/" + folderName;
        }
        if (m_folders.back() < 0)
            return;
        const int file = ::openat(m_folders.back(), kFileName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0)
            return;
        m_path += std::string("/") + kFileName;
        const std::string bytes(8192, 'n');
        if (::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            void* view = ::mmap(nullptr, bytes.size(), PROT_READ, MAP_SHARED, file, 0);
            m_view = view == MAP_FAILED ? nullptr : view;
        }
        ::close(file);
        // When the file is to be removed, unlinkat runs here and the flag stays true only if that
        // fails, so the destructor tries again. The mapping keeps the file's contents alive
        // without a name.
        m_fileLeft = !removed || ::unlinkat(m_folders.back(), kFileName, 0) != 0;
    }
    NestedMappedFile(const NestedMappedFile&) = delete;
    NestedMappedFile& operator=(const NestedMappedFile&) = delete;
    ~NestedMappedFile()
    {
        if (m_view != nullptr)
            ::munmap(m_view, 8192);
        // Must come before the folders are removed, because a folder that still holds the file
        // cannot be deleted.
        if (m_fileLeft && !m_folders.empty() && m_folders.back() >= 0)
            ::unlinkat(m_folders.back(), kFileName, 0);
        // Deepest folder first, each removed through its parent's descriptor, which is still open
        // at that point. With 25 entries the unsigned index runs from 24 down to 0, as the test
        // comes before the decrement; entry 0 is the root, removed by its path below.
        for (std::size_t level = m_folders.size(); level-- > 0;) {
            if (m_folders[level] >= 0)
                ::close(m_folders[level]);
            if (level > 0 && m_folders[level - 1] >= 0)
                ::unlinkat(m_folders[level - 1], m_folderName.c_str(), AT_REMOVEDIR);
        }
        if (!m_root.empty())
            ::rmdir(m_root.c_str());
    }

    std::uint64_t View() const { return AddressOf(m_view); }
    const std::string& Path() const { return m_path; }

private:
    static constexpr const char* kFileName = "a mapped file";

    std::string m_folderName;
    std::string m_root;
    std::string m_path;
    std::vector<int> m_folders; // the root first; -1 for a folder that could not be opened
    void* m_view = nullptr;
    bool m_fileLeft = false;
};

// Used for its address, as a sample of the executable's read-only data.
const int kReadOnlyData = 7;

std::string OwnExecutable()
{
    std::array<char, PATH_MAX> path{};
    // readlink writes no terminator, so the string is built from the returned length; a failure
    // gives an empty string.
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

TEST(VirtualMemory, RegionsTheTestMakesReadAsDecided)
{
    const qvtest::LowAddressRegions regions;
    ASSERT_TRUE(regions.IsPlaced()) << "no free 4 MiB below 4 GiB";
    const MappedTestFile file;
    ASSERT_NE(file.View(), 0u);
    const std::uint64_t code = AddressOf(reinterpret_cast<const void*>(&OwnExecutable));

    struct Case {
        const char* what;
        std::uint64_t address;
        DWORD state;
        DWORD type;
        DWORD protect;
        std::uint64_t base;       // expected BaseAddress
        std::uint64_t allocation; // expected AllocationBase
        std::uint64_t size;       // expected RegionSize, 0: not checked
    };
    const std::uint64_t reservation = regions.Reservation();
    const std::uint64_t page = regions.Page();
    // An address inside a region is rounded down to its page and the size counts from there:
    // offset 0x12345 gives base offset 0x12000 and a size of 0x100000 - 0x12000 = 0xEE000, while
    // the allocation base stays at the start. The gap is exactly 1 MiB because the page lies that
    // far past the reservation's end.
    const Case cases[] = {
        {"the reservation's start", reservation, MEM_RESERVE, MEM_PRIVATE, 0, reservation, reservation, 1 << 20},
        {"inside the reservation", reservation + 0x12345, MEM_RESERVE, MEM_PRIVATE, 0, reservation + 0x12000,
         reservation, (1 << 20) - 0x12000},
        {"the gap after it", reservation + (1 << 20), MEM_FREE, 0, PAGE_NOACCESS, reservation + (1 << 20), 0, 1 << 20},
        {"the committed page", page + 100, MEM_COMMIT, MEM_PRIVATE, PAGE_READWRITE, page, page, 4096},
        {"the mapped file", file.View(), MEM_COMMIT, MEM_MAPPED, PAGE_READONLY, file.View(), file.View(), 8192},
        {"the test's own code", code, MEM_COMMIT, MEM_IMAGE, PAGE_EXECUTE_READ, code & ~std::uint64_t{4095}, 0, 0},
        {"the test's read-only data", AddressOf(&kReadOnlyData), MEM_COMMIT, MEM_IMAGE, PAGE_READONLY,
         AddressOf(&kReadOnlyData) & ~std::uint64_t{4095}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MEMORY_BASIC_INFORMATION info = Query(c.address);
        EXPECT_EQ(info.State, c.state);
        EXPECT_EQ(info.Type, c.type);
        EXPECT_EQ(info.Protect, c.protect);
        EXPECT_EQ(AddressOf(info.BaseAddress), c.base);
        // A 0 in the table means "not checked" for the image rows, but for free memory it is the
        // expected allocation base.
        if (c.allocation != 0 || c.state == MEM_FREE) {
            EXPECT_EQ(AddressOf(info.AllocationBase), c.allocation);
        }
        if (c.size != 0) {
            EXPECT_EQ(info.RegionSize, c.size);
        }
    }
}

TEST(VirtualMemory, AWalkFromZeroCoversTheAddressSpaceWithoutGapsOrOverlaps)
{
    const qvtest::LowAddressRegions regions;
    ASSERT_TRUE(regions.IsPlaced());
    std::uint64_t address = 0;
    bool sawReservation = false;
    bool sawPage = false;
    int steps = 0;
    // The step limit ends the walk if regions of tiny size would make it crawl; the final
    // comparison with 2^47 then fails.
    for (; address < (std::uint64_t{1} << 47) && steps < 100000; ++steps) {
        const MEMORY_BASIC_INFORMATION info = Query(address);
        // Each address is the previous base plus its size, so a base that differs from it shows a
        // gap or an overlap.
        ASSERT_EQ(AddressOf(info.BaseAddress), address);
        ASSERT_GT(info.RegionSize, 0u);
        sawReservation |= address == regions.Reservation() && info.State == MEM_RESERVE;
        sawPage |= address == regions.Page() && info.State == MEM_COMMIT;
        address += info.RegionSize;
    }
    EXPECT_EQ(address, std::uint64_t{1} << 47);
    EXPECT_TRUE(sawReservation);
    EXPECT_TRUE(sawPage);
}

TEST(VirtualMemory, BadQueriesFailWithTheirError)
{
    MEMORY_BASIC_INFORMATION info{};
    SetLastError(0);
    EXPECT_EQ(VirtualQuery(&info, &info, sizeof info - 1), 0u);
    EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
    SetLastError(0);
    // A missing record is reported with the same code as a short one.
    EXPECT_EQ(VirtualQuery(&info, nullptr, sizeof info), 0u);
    EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
    SetLastError(0);
    // 2^47 is the first address past the range the walk covers.
    EXPECT_EQ(VirtualQuery(reinterpret_cast<LPCVOID>(std::uint64_t{1} << 47), &info, sizeof info), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(VirtualMemory, MappedFileNamesAreThePathsOfFileMappingsOnly)
{
    const qvtest::LowAddressRegions regions;
    ASSERT_TRUE(regions.IsPlaced());
    const MappedTestFile file;
    ASSERT_NE(file.View(), 0u);
    const std::string own = OwnExecutable();
    // Widened byte by byte, which matches the expected name for an ASCII path.
    const std::wstring ownPath(own.begin(), own.end());

    struct Case {
        const char* what;
        HANDLE process;
        std::uint64_t address;
        std::wstring name; // empty: fails
        DWORD error;
    };
    const std::wstring filePath(file.Path().begin(), file.Path().end());
    // Offset 5000 lies past the first 4096 bytes, so the name must be found from any page of the
    // mapping and not just its start. The error column is compared only where the expected name is
    // empty.
    const Case cases[] = {
        {"the mapped file, inside its second page", ThisProcess(), file.View() + 5000, filePath, 0},
        {"the test's own code", ThisProcess(), AddressOf(reinterpret_cast<const void*>(&OwnExecutable)), ownPath, 0},
        {"an anonymous page", ThisProcess(), regions.Page(), L"", ERROR_INVALID_ADDRESS},
        {"a free address", ThisProcess(), regions.Reservation() + (1 << 20), L"", ERROR_INVALID_ADDRESS},
        {"another process", reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)), file.View(), L"",
         ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<wchar_t, 260> name{};
        SetLastError(0);
        const DWORD length = GetMappedFileNameW(c.process, reinterpret_cast<LPVOID>(c.address), name.data(),
                                                static_cast<DWORD>(name.size()));
        if (c.name.empty()) {
            EXPECT_EQ(length, 0u);
            EXPECT_EQ(GetLastError(), c.error);
        } else {
            EXPECT_EQ(std::wstring(name.data(), length), c.name);
        }
    }

    // A short buffer takes what fits and ends it.
    std::array<wchar_t, 6> shortName{};
    // Six places hold five characters and the terminator, and the returned length leaves the
    // terminator out: the text is "/tmp/".
    EXPECT_EQ(GetMappedFileNameW(ThisProcess(), reinterpret_cast<LPVOID>(file.View()), shortName.data(), 6), 5u);
    EXPECT_EQ(std::wstring(shortName.data()), filePath.substr(0, 5));
    SetLastError(0);
    EXPECT_EQ(GetMappedFileNameW(ThisProcess(), reinterpret_cast<LPVOID>(file.View()), shortName.data(), 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(VirtualMemory, FileMappingsWithSpacesLongPathsOrRemovedFilesKeepTheirWholeNames)
{
    struct Case {
        const char* what;
        int depth;
        bool removed;
    };
    // 9 + 200 + 12 = 221 characters, within the 255 a single name may have. Twenty-four levels
    // with their slashes add 5328 characters, more than the 4096 of PATH_MAX, so the fixture has
    // to work through folder descriptors.
    const std::string folderName = "a folder " + std::string(200, 'f') + " with spaces";
    const Case cases[] = {
        {"spaces in the path", 0, false},
        {"a path longer than one read of the list", 24, false},
        {"a removed file", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NestedMappedFile file(c.depth, folderName, c.removed);
        ASSERT_NE(file.View(), 0u);
        const std::wstring path(file.Path().begin(), file.Path().end());
        ASSERT_GT(path.size(), static_cast<std::size_t>(c.depth) * 200);

        // Querying the second page moves the base up by 4096, leaving 4096 of the 8192 bytes,
        // while the allocation base still names the start of the mapping.
        const MEMORY_BASIC_INFORMATION info = Query(file.View() + 4096);
        EXPECT_EQ(info.State, MEM_COMMIT);
        EXPECT_EQ(info.Type, MEM_MAPPED);
        EXPECT_EQ(AddressOf(info.AllocationBase), file.View());
        EXPECT_EQ(info.RegionSize, 4096u);

        // The spare 64 places leave room for the removed file's mark and the terminator, so
        // nothing is cut off here.
        std::vector<wchar_t> name(path.size() + 64);
        const DWORD length = GetMappedFileNameW(ThisProcess(), reinterpret_cast<LPVOID>(file.View()), name.data(),
                                                static_cast<DWORD>(name.size()));
        const std::wstring got(name.data(), length);
        // The list marks a removed file after its path; the path itself is whole.
        EXPECT_EQ(got.substr(0, path.size()), path);
        if (!c.removed) {
            EXPECT_EQ(got, path);
        }

        // The memory map's buffer of 260 takes the path's first 259 characters.
        std::array<wchar_t, 260> shortName{};
        // Only the deep path is this long; without folders the path has 35 characters and would
        // fit whole.
        if (path.size() >= shortName.size()) {
            EXPECT_EQ(GetMappedFileNameW(ThisProcess(), reinterpret_cast<LPVOID>(file.View()), shortName.data(),
                                         static_cast<DWORD>(shortName.size())),
                      259u);
            EXPECT_EQ(std::wstring(shortName.data()), path.substr(0, 259));
        }
    }
}
}
