/*
 * Checks the Windows-style module and resource calls against packs on disk, the pack the running
 * program carries and a module registered from code. The fixture loads the sample pack before each
 * of its tests and drops that one reference afterwards, so a test that loads the file again must
 * free its own reference. Data is reached from FindResourceW through LoadResource to LockResource,
 * and failures are told apart by the last error. The current resource module and the resource
 * filters outlast a single call, so the tests that change them put them back.
 */
#include "platform/resources/ResourceModule.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ModuleFile.h"
#include "platform/resources/StringTable.h"
#include "platform/resources/VersionInfo.h"

#include "ResourcePackSamples.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>

namespace {

class ResourceModules : public ::testing::Test {
protected:
    // The file is written in the constructor and removed by the member's destructor, so it exists
    // before SetUp loads it and until after TearDown has freed the module.
    ResourceModules() : m_file("sample.pack", qvtest::SamplePack()) {}

    void SetUp() override
    {
        m_module = LoadLibraryW(m_file.Path().wstring().c_str());
        ASSERT_NE(m_module, nullptr) << GetLastError();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when the assertion in SetUp has failed, and then there is
        // no module to free.
        if (m_module != nullptr) {
            EXPECT_TRUE(FreeLibrary(m_module));
        }
    }

    qvtest::TemporaryFile m_file;
    HMODULE m_module = nullptr;
};

TEST_F(ResourceModules, PackHandlesAreTheirOwn)
{
    // Windows marks modules loaded as data files in the low bits of the handle. Here the two low
    // bits must be clear, even though a pack holds only data.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m_module) & 3, 0u);
    EXPECT_NE(m_module, GetModuleHandleW(nullptr));
    EXPECT_EQ(GetModuleHandleW(m_file.Path().wstring().c_str()), m_module);
    // A second load of the same file shares the module and counts a reference.
    const HMODULE again = LoadLibraryExW(m_file.Path().wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_EQ(again, m_module);
    // This gives back only the reference taken by the second load. The module stays loaded, which
    // the path query below and the FreeLibrary in TearDown rely on.
    EXPECT_TRUE(FreeLibrary(again));

    wchar_t path[1024];
    const DWORD length = GetModuleFileNameW(m_module, path, 1024);
    // The string is built from the returned length, so a wrong count fails the comparison just as
    // a wrong path does.
    EXPECT_EQ(std::wstring(path, length), m_file.Path().wstring());
}

TEST_F(ResourceModules, FindsResourcesByNumberAndName)
{
    // Size 0 stands for "must not be found", so a resource that exists with no bytes can't be
    // described in this table.
    struct Case {
        LPCWSTR type;
        LPCWSTR name;
        DWORD size;  // 0: absent
        DWORD error; // when absent
    };
    // A string is stored under its own number, not in blocks of sixteen as on Windows: text 212
    // has 22 characters and a terminator, 23 * 4 = 92 bytes. "#241" is the text form of the number
    // 241, which is RT_TOOLBAR. Text keys ignore case but must match whole, so "Blue" doesn't find
    // "Blue_Look". The error tells a missing name under a known type (toolbar 129) from a type the
    // pack lacks (RT_MENU).
    const Case cases[] = {
        {RT_STRING, MAKEINTRESOURCEW(212), 23 * 4, 0},
        {RT_TOOLBAR, MAKEINTRESOURCEW(128), 8, 0},
        {L"#241", L"#128", 8, 0},
        {L"PNG", L"Blue_Look", 5, 0},
        {L"png", L"BLUE_LOOK", 5, 0},
        {L"Style_Xml", MAKEINTRESOURCEW(3), 4, 0},
        {RT_TOOLBAR, MAKEINTRESOURCEW(129), 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"PNG", L"Blue", 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {RT_MENU, MAKEINTRESOURCEW(128), 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {L"EMF", L"Blue_Look", 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const Case& item : cases) {
        // Types and names may be small numbers in pointer form. Printed as text they would be read
        // as addresses, so the trace shows their numeric values.
        SCOPED_TRACE(testing::Message() << reinterpret_cast<std::uintptr_t>(item.type) << " "
                                        << reinterpret_cast<std::uintptr_t>(item.name));
        // Cleared for each case, so that an error left by the case before can't pass for this
        // one's.
        SetLastError(ERROR_SUCCESS);
        const HRSRC found = FindResourceW(m_module, item.name, item.type);
        if (item.size == 0) {
            EXPECT_EQ(found, nullptr);
            EXPECT_EQ(GetLastError(), item.error);
            continue;
        }
        ASSERT_NE(found, nullptr);
        // FindResourceExW takes the type before the name, the reverse of FindResourceW. Asking for
        // language 0x0409 must give the same handle, as the sample's resources carry no language.
        EXPECT_EQ(FindResourceExW(m_module, item.type, item.name, 0x0409), found);
        EXPECT_EQ(SizeofResource(m_module, found), item.size);
        const HGLOBAL loaded = LoadResource(m_module, found);
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(LockResource(loaded), nullptr);
    }
    const auto* png = static_cast<const std::uint8_t*>(
        LockResource(LoadResource(m_module, FindResourceW(m_module, L"Blue_Look", L"PNG"))));
    ASSERT_NE(png, nullptr);
    // The sample image is the five bytes 1 to 5, so index 4 checks that the data reaches its last
    // byte.
    EXPECT_EQ(png[4], 5);
}

// The program's own pack has a toolbar 128 too, so the refusal must come from the handle's owner
// and not from a missing number.
TEST_F(ResourceModules, HandlesOfOtherModulesAreRefused)
{
    const HRSRC found = FindResourceW(m_module, MAKEINTRESOURCEW(128), RT_TOOLBAR);
    ASSERT_NE(found, nullptr);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadResource(GetModuleHandleW(nullptr), found), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A non-null pointer that no load has returned. Finding and freeing must both turn it down
    // instead of taking it for a module.
    auto* stranger = reinterpret_cast<HMODULE>(&m_file);
    EXPECT_EQ(FindResourceW(stranger, MAKEINTRESOURCEW(128), RT_TOOLBAR), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(stranger));
}

TEST_F(ResourceModules, LoadsStringsIntoBuffersOfEverySize)
{
    const std::wstring text = L"Open an existing study";
    struct Case {
        int max;
        int expected;
    };
    // The limit counts the terminator, the result doesn't. A limit of 5 gives the 4 characters
    // "Open"; 22, the bare length of the text, still loses the last character; 23 is the first
    // that holds it all.
    const Case cases[] = {{1, 0}, {5, 4}, {static_cast<int>(text.size()), static_cast<int>(text.size()) - 1},
                          {static_cast<int>(text.size()) + 1, static_cast<int>(text.size())},
                          {64, static_cast<int>(text.size())}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.max);
        // One element more than the call is told about, filled with '#'. The element at index max
        // must still be '#' afterwards, which shows that nothing was written past the limit.
        std::vector<wchar_t> buffer(static_cast<std::size_t>(item.max) + 1, L'#');
        EXPECT_EQ(LoadStringW(m_module, 212, buffer.data(), item.max), item.expected);
        // Reading stops at the first zero, so this also proves that the terminator sits right
        // after the expected characters.
        EXPECT_EQ(std::wstring(buffer.data()), text.substr(0, static_cast<std::size_t>(item.expected)));
        EXPECT_EQ(buffer[static_cast<std::size_t>(item.max)], L'#');
    }
    const wchar_t* inPack = nullptr;
    // With a length of 0 the buffer argument is the address of a pointer, which receives the place
    // of the text inside the module. Nothing is copied, so the text must not be written to or used
    // after the module is freed.
    EXPECT_EQ(LoadStringW(m_module, 212, reinterpret_cast<LPWSTR>(&inPack), 0), static_cast<int>(text.size()));
    ASSERT_NE(inPack, nullptr);
    EXPECT_EQ(std::wstring(inPack), text);

    wchar_t buffer[8] = L"old";
    // A missing string empties the buffer, so old content can't be taken for the answer. The
    // result 0 is the same for a missing string and for a stored empty one, as the last check
    // shows.
    EXPECT_EQ(LoadStringW(m_module, 213, buffer, 8), 0);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(LoadStringW(m_module, 7, buffer, 8), 0); // an empty text
}

TEST_F(ResourceModules, TheCurrentResourceModuleServesTexts)
{
    const HINSTANCE before = AfxGetResourceHandle();
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    AfxSetResourceHandle(m_module);
    EXPECT_EQ(LoadStringText(57344), L"Sample Program");
    AfxSetResourceHandle(nullptr); // back to the program's module
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
    EXPECT_EQ(LoadStringText(57344), L"Test Program"); // the pack this test program carries
    // Put back because the setting outlives this test. The checks above are EXPECT and not ASSERT,
    // so a failed one still gets here.
    AfxSetResourceHandle(before);
}

TEST_F(ResourceModules, ThePacksVersionBlockReadsLikeAProgramsOwn)
{
    const std::wstring path = m_file.Path().wstring();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    // Whole 32-bit words give the block 4-byte alignment, and the size is rounded up: 10 bytes
    // would take 3 words. The value found below points into this block, so the block must outlive
    // it.
    auto block = std::make_unique<std::uint32_t[]>((size + 3) / 4);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.get()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.get(), L"\\StringFileInfo\\040904b0\\ProductVersion", &value, &length));
    EXPECT_STREQ(static_cast<const wchar_t*>(value), L"3.2.1");
}

// Runs without the fixture, since a null module stands for the running program. Its toolbar 128
// has 14 bytes against 8 in the sample pack, which shows which pack answered.
TEST(ResourceModuleFiles, TheProgramsOwnPackIsReadFromItsFile)
{
    const HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    wchar_t buffer[64];
    EXPECT_EQ(LoadStringW(nullptr, 57344, buffer, 64), 12);
    EXPECT_STREQ(buffer, L"Test Program");
    EXPECT_EQ(LoadStringW(program, 57344, buffer, 64), 12);
    const HRSRC toolbar = FindResourceW(nullptr, MAKEINTRESOURCEW(128), RT_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(SizeofResource(program, toolbar), 14u);
    EXPECT_TRUE(FreeLibrary(program)); // never closed
    // Reading again after FreeLibrary shows that the successful call left the program's pack in
    // place.
    EXPECT_EQ(LoadStringW(nullptr, 57344, buffer, 64), 12);
}

// A file that exists but isn't a pack gives ERROR_BAD_EXE_FORMAT, a missing file
// ERROR_MOD_NOT_FOUND. The running program is among the refused files: its own pack is reached
// through its module handle, not by loading its path.
TEST(ResourceModuleFiles, OnlyPacksLoad)
{
    const qvtest::TemporaryFile text("notes.txt", {'h', 'e', 'l', 'l', 'o', '\n'});
    const qvtest::TemporaryFile empty("empty.pack", {});
    wchar_t program[1024];
    ASSERT_GT(GetModuleFileNameW(nullptr, program, 1024), 0u);
    const std::wstring cases[] = {program, text.Path().wstring(), empty.Path().wstring()};
    for (const std::wstring& path : cases) {
        SCOPED_TRACE(platform::WideToUtf8(path));
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(L"/nonexistent/folder/xqv_enu.pack"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

INT_PTR SampleExport()
{
    return 42;
}

TEST(ResourceModuleFiles, BuiltInModulesLoadByName)
{
    // No such file is needed: the name leads to a table of functions. The three spellings differ
    // only in case and must reach one module.
    platform::RegisterBuiltInModule(L"SAMPLE42.DLL", {{"SampleExport", &SampleExport}});
    const HMODULE module = LoadLibraryW(L"sample42.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(LoadLibraryA("Sample42.DLL"), module);
    const FARPROC found = GetProcAddress(module, "SampleExport");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found(), 42);
    EXPECT_EQ(GetProcAddress(module, "OtherExport"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(module));
    // Two loads, one wide and one narrow, took two references, so two calls succeed and the third
    // must fail.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module)); // the last reference is gone

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(L"UXTHEME.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// The code becomes part of a file name beside the program, so a separator or dots in it could lead
// to another folder. "e/u" and the last entry have the right length and are refused for their
// characters; "en" and "ENUx" are refused for their length.
TEST(ResourceModuleFiles, LanguagePackPathsComeOnlyFromThreeLetterCodes)
{
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    const auto enu = platform::LanguagePackPath(L"enu");
    ASSERT_TRUE(enu.has_value());
    EXPECT_EQ(*enu, program.parent_path() / "xqv_enu.pack");
    const wchar_t* refused[] = {L"../x", L"en", L"enu/", L"ENUx", L"", L"e/u", L"..", L"en\u00e9"};
    for (const wchar_t* code : refused) {
        SCOPED_TRACE(platform::WideToUtf8(code));
        EXPECT_FALSE(platform::LanguagePackPath(code).has_value());
    }
}

}

namespace {

// Hands out its own copy of every dialog template and records what it was shown.
class TemplateCopier : public platform::ResourceFilter {
public:
    // Numeric types are compared as pointer values, so just the number form of RT_DIALOG matches
    // here. Exactly four bytes are copied, the size of the dialog in the test below. The returned
    // pointer belongs to this object and is good until the next dialog is loaded or the object
    // goes.
    HGLOBAL Loaded(HMODULE module, HRSRC resource, LPCWSTR type, HGLOBAL loaded) override
    {
        if (type != RT_DIALOG)
            return loaded;
        seenModule = module;
        seenResource = resource;
        copy.assign(static_cast<const std::uint8_t*>(loaded), static_cast<const std::uint8_t*>(loaded) + 4);
        copy[0] = 0x77;
        return copy.data();
    }
    HMODULE seenModule = nullptr;
    HRSRC seenResource = nullptr;
    std::vector<std::uint8_t> copy;
};

TEST(ResourceFilters, AFilterHandsOutItsOwnCopyOfTemplates)
{
    std::string error;
    // Dialog (5) and menu (4) share the number 100, so the filter has just the type to tell them
    // apart. Both begin with the byte 1, and a first byte of 0x77 can come only from the filter.
    const auto pack = platform::EncodeResourcePack(
        {{platform::ResourceKey::Number(5), platform::ResourceKey::Number(100), {1, 0, 0xFF, 0xFF}},
         {platform::ResourceKey::Number(4), platform::ResourceKey::Number(100), {1, 2, 3, 4}}},
        {}, error);
    ASSERT_TRUE(pack.has_value()) << error;
    const qvtest::TemporaryFile file("templates.pack", *pack);
    const HMODULE module = LoadLibraryW(file.Path().wstring().c_str());
    ASSERT_NE(module, nullptr);

    TemplateCopier copier;
    platform::AddResourceFilter(&copier);
    const HRSRC dialog = FindResourceW(module, MAKEINTRESOURCEW(100), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    const auto* loaded = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, dialog)));
    // Equal addresses, not just equal bytes: LoadResource must pass on the very pointer that the
    // filter returned.
    EXPECT_EQ(loaded, copier.copy.data());
    EXPECT_EQ(copier.seenModule, module);
    EXPECT_EQ(copier.seenResource, dialog);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded[0], 0x77);

    const HRSRC menu = FindResourceW(module, MAKEINTRESOURCEW(100), RT_MENU);
    const auto* menuBytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, menu)));
    ASSERT_NE(menuBytes, nullptr);
    EXPECT_EQ(menuBytes[0], 1); // other types pass untouched
    // The filter was added by address, so it is taken out while the copier still exists. The same
    // dialog handle then gives the pack's own byte 1 again, which proves that the filter changed
    // only its copy.
    platform::RemoveResourceFilter(&copier);

    const auto* plain = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, dialog)));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain[0], 1);
    EXPECT_TRUE(FreeLibrary(module));
}

}
