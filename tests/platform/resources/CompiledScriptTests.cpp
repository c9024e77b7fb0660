// The pack the build compiles from TestResources.rc, read back as the program's readers read it.
#include "platform/base/LastError.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/Accelerators.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ModuleFile.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/resources/VersionInfo.h"
#include "platform/window/WindowFunctions.h"

#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// A file that cannot be opened gives an empty vector and no error, so callers have to check for
// that.
std::vector<char> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CompiledScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = qvtest::BesideThisProgram("test-resources.pack");
        m_module = LoadLibraryExW(m_path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr) << GetLastError();
    }
    void TearDown() override { FreeLibrary(m_module); }

    // Takes the type before the name, the reverse of FindResourceW. A missing resource gives an
    // empty span. The span points into the loaded module, so it must not be used after TearDown
    // frees it.
    std::span<const std::uint8_t> Bytes(LPCWSTR type, LPCWSTR name) const
    {
        const HRSRC found = FindResourceW(m_module, name, type);
        if (found == nullptr)
            return {};
        return {static_cast<const std::uint8_t*>(LockResource(LoadResource(m_module, found))),
                SizeofResource(m_module, found)};
    }

    std::filesystem::path m_path;
    HMODULE m_module = nullptr;
};

// Little-endian reads over a resource, failing the test rather than reading past its end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    // Past the end this records a failure, gives 0 and does not move on. The test can then
    // continue, and the loop in Utf16 still ends on a text without a terminator.
    std::uint16_t U16()
    {
        EXPECT_LE(m_offset + 2, m_bytes.size());
        if (m_offset + 2 > m_bytes.size())
            return 0;
        const auto value = static_cast<std::uint16_t>(m_bytes[m_offset] | m_bytes[m_offset + 1] << 8);
        m_offset += 2;
        return value;
    }
    std::uint32_t U32()
    {
        // The low half is read in a statement of its own because the operands of | have no fixed
        // order of evaluation, and each U16 moves the offset.
        const std::uint32_t low = U16();
        return low | std::uint32_t{U16()} << 16;
    }
    std::wstring Utf16()
    {
        std::wstring text;
        // Consumes the terminator without storing it. Units are copied one by one and surrogate
        // pairs are not joined, which is enough for the texts compared here.
        while (const std::uint16_t unit = U16())
            text.push_back(static_cast<wchar_t>(unit));
        return text;
    }
    // A text, or 0xFFFF and a number (given back as "#number").
    std::wstring TextOrNumber()
    {
        // Looks ahead without moving, so that an ordinary text is still read from its first unit.
        // The bytes FF FF 80 00 give "#128".
        if (m_offset + 2 <= m_bytes.size() && m_bytes[m_offset] == 0xFF && m_bytes[m_offset + 1] == 0xFF) {
            U16();
            return L"#" + std::to_wstring(U16());
        }
        return Utf16();
    }
    // Rounds up to the next multiple of four, counted from the start of the resource: 13 becomes
    // 16, and 16 stays.
    void AlignTo4() { m_offset = (m_offset + 3) / 4 * 4; }
    std::size_t Offset() const { return m_offset; }
    bool AtEnd() const { return m_offset == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

TEST_F(CompiledScript, CompilingTwiceGivesTheSamePack)
{
    const std::vector<char> first = FileBytes(m_path);
    // Two missing files would compare equal, so the first has to have content.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, FileBytes(qvtest::BesideThisProgram("test-resources-again.pack")));
}

TEST_F(CompiledScript, StringsOfBothTables)
{
    struct Case {
        UINT id;
        const wchar_t* text;
    };
    const Case cases[] = {{IDS_SRC_PACS_STUDIES, L"PACS Studies"},
                          {0xE000, L"Test Program"},
                          {1, L"OK"}, // IDOK
                          {2, L"Cancel with \"quotes\""}};
    for (const Case& item : cases) {
        wchar_t buffer[64];
        // The result is the number of characters without the terminator, so OK gives 2.
        EXPECT_EQ(LoadStringW(m_module, item.id, buffer, 64), static_cast<int>(std::wcslen(item.text)));
        EXPECT_STREQ(buffer, item.text);
    }
}

TEST_F(CompiledScript, TheDialogTemplateParsesAsTheScalerReadsIt)
{
    const auto bytes = Bytes(RT_DIALOG, MAKEINTRESOURCEW(300));
    ASSERT_FALSE(bytes.empty());
    // The reads below follow the extended dialog layout field by field. Each one moves the offset,
    // so their order is the format itself, and one wrong width would shift everything after it.
    Reader read(bytes);
    EXPECT_EQ(read.U16(), 1);
    EXPECT_EQ(read.U16(), 0xFFFF); // the extended form
    EXPECT_EQ(read.U32(), 0u);     // help id
    EXPECT_EQ(read.U32(), WS_EX_TOPMOST);
    const std::uint32_t style = read.U32();
    EXPECT_EQ(style, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_EQ(read.U16(), 3); // items
    for (const std::uint16_t expected : {10, 20, 180, 90})
        EXPECT_EQ(read.U16(), expected);
    EXPECT_EQ(read.TextOrNumber(), L""); // menu
    EXPECT_EQ(read.TextOrNumber(), L""); // class
    EXPECT_EQ(read.Utf16(), L"Sample Dialog");
    // The font block follows the title.
    EXPECT_EQ(read.U16(), 8);
    EXPECT_EQ(read.U16(), 400);
    EXPECT_EQ(read.U16(), 0x0100); // italic 0, character set 1
    EXPECT_EQ(read.Utf16(), L"MS Shell Dlg");

    struct Item {
        DWORD exStyle;
        DWORD style;
        std::uint16_t box[4];
        DWORD id;
        const wchar_t* className;
        const wchar_t* text;
    };
    // #128 and #130 are the predefined window classes for buttons and static text, stored as
    // numbers instead of names. An id takes 32 bits in this form, so the label's -1 is 0xFFFFFFFF.
    const Item items[] = {
        {0, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, {120, 70, 50, 14}, 1, L"#128", L"OK"},
        {0, WS_CHILD | SS_LEFT, {7, 9, 40, 8}, 0xFFFFFFFF, L"#130", L"Name:"},
        {WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER, {50, 7, 120, 12}, 1001, L"CustomClass", L""},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.id);
        // Each item starts on a 4-byte boundary, whatever length the text before it had. There is
        // no such step after the last item, so AtEnd below also requires that no padding follows
        // it.
        read.AlignTo4();
        EXPECT_EQ(read.Offset() % 4, 0u);
        EXPECT_EQ(read.U32(), 0u); // help id
        EXPECT_EQ(read.U32(), item.exStyle);
        EXPECT_EQ(read.U32(), item.style);
        for (const std::uint16_t side : item.box)
            EXPECT_EQ(read.U16(), side);
        EXPECT_EQ(read.U32(), item.id);
        EXPECT_EQ(read.TextOrNumber(), item.className);
        EXPECT_EQ(read.TextOrNumber(), item.text);
        // This is the length of the creation data; 0 means that the next item follows directly.
        EXPECT_EQ(read.U16(), 0); // creation data
    }
    EXPECT_TRUE(read.AtEnd());
}

TEST_F(CompiledScript, TheToolbarParsesAsTheBarsReadIt)
{
    const auto bytes = Bytes(RT_TOOLBAR, MAKEINTRESOURCEW(128));
    Reader read(bytes);
    EXPECT_EQ(read.U16(), 1);  // version
    EXPECT_EQ(read.U16(), 16); // width
    EXPECT_EQ(read.U16(), 15); // height
    // The count includes the separator, which takes a place in the list as id 0.
    ASSERT_EQ(read.U16(), 3);  // count
    EXPECT_EQ(read.U16(), ID_APP_ABOUT);
    EXPECT_EQ(read.U16(), 0); // separator
    EXPECT_EQ(read.U16(), ID_APP_EXIT);
    EXPECT_TRUE(read.AtEnd());
}

TEST_F(CompiledScript, TheMenuKeepsItsTree)
{
    const auto bytes = Bytes(RT_MENU, MAKEINTRESOURCEW(128));
    ASSERT_FALSE(bytes.empty());
    struct Item {
        std::uint32_t flags;
        std::uint32_t id;
        const wchar_t* text;
    };
    // The tree lies flat, each popup followed directly by its children, and MF_END marks the last
    // item of a level. The end on None closes Recent and returns to File, whose list goes on with
    // the separator and ends with Exit. File carries MF_END itself because it is the only
    // top-level item.
    const Item expected[] = {
        {MF_POPUP | MF_END, 0, L"&File"},
        {MF_CHECKED, ID_APP_ABOUT, L"&About..."},
        {MF_POPUP, 0, L"&Recent"},
        {MF_GRAYED | MF_END, 0, L"None"},
        {MF_SEPARATOR, 0, L""},
        {MF_END, ID_APP_EXIT, L"E&xit\tAlt+F4"},
    };
    Reader read(bytes);
    for (const Item& item : expected) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(item.text)));
        EXPECT_EQ(read.U32(), item.flags);
        EXPECT_EQ(read.U32(), item.id);
        const std::uint32_t length = read.U32();
        std::wstring text;
        // Reads one unit more than the length, which leaves out the terminator: &File has length 5
        // and takes 6 units. Each character fills 32 bits here, unlike the 16-bit texts of the
        // dialog.
        for (std::uint32_t i = 0; i <= length; ++i)
            text.push_back(static_cast<wchar_t>(read.U32()));
        EXPECT_EQ(text.back(), L'\0');
        text.pop_back();
        EXPECT_EQ(text, item.text);
    }
    EXPECT_TRUE(read.AtEnd());
}

TEST_F(CompiledScript, AcceleratorsIconsCursorsBitmapsAndUserTypes)
{
    const HACCEL table = LoadAcceleratorsW(m_module, MAKEINTRESOURCEW(128));
    ASSERT_NE(table, nullptr);
    ACCEL entries[3]{};
    ASSERT_EQ(CopyAcceleratorTableW(table, entries, 3), 3);
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[0].key, 'O');
    EXPECT_EQ(entries[1].fVirt, FVIRTKEY | FALT);
    EXPECT_EQ(entries[2].fVirt, 0);
    EXPECT_EQ(entries[2].key, 3); // Ctrl+C typed
    EXPECT_EQ(entries[2].cmd, ID_EDIT_COPY);
    DestroyAcceleratorTable(table);

    const auto group = Bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(1001));
    // A header of 6 bytes and four entries of 14 bytes each, 62 in all.
    ASSERT_EQ(group.size(), 6u + 4 * 14);
    // The result is the resource id of the image that fits 48 by 48 best, not its position in the
    // group.
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group.data(), TRUE, 48, 48, LR_DEFAULTCOLOR), 3);

    const HCURSOR cursor = static_cast<HCURSOR>(LoadImageW(m_module, MAKEINTRESOURCEW(976), IMAGE_CURSOR, 0, 0, 0));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    // The two coordinates differ, so a swap of x and y would be noticed.
    EXPECT_EQ(info.xHotspot, 2u);
    EXPECT_EQ(info.yHotspot, 3u);
    // GetIconInfo makes new bitmaps that belong to the caller, so they are deleted separately from
    // the cursor.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyCursor(cursor);

    const HBITMAP bitmap = LoadBitmapW(m_module, MAKEINTRESOURCEW(200));
    ASSERT_NE(bitmap, nullptr);
    BITMAP described{};
    GetObjectW(bitmap, sizeof described, &described);
    EXPECT_EQ(described.bmWidth, 20);
    DeleteObject(bitmap);

    // Both type and name are texts here. The data is compared as raw bytes, with its newline and
    // no terminator.
    const auto style = Bytes(L"style_xml", L"BLUE_LOOK");
    EXPECT_EQ(std::string(style.begin(), style.end()), "<style name=\"blue\"/>\n");
}

TEST_F(CompiledScript, ThePackCarriesTheProgramsProductVersion)
{
    auto productVersion = [](const std::wstring& file) -> std::wstring {
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
        if (size == 0)
            return L"<none>";
        // Allocated as 32-bit words so that the block is aligned for the version structures, with
        // the size rounded up: 93 bytes take 24 words.
        auto block = std::make_unique<std::uint32_t[]>((size + 3) / 4);
        void* value = nullptr;
        UINT length = 0;
        if (!GetFileVersionInfoW(file.c_str(), 0, size, block.get()) ||
            !VerQueryValueW(block.get(), L"\\StringFileInfo\\040904b0\\ProductVersion", &value, &length))
            return L"<none>";
        // The value points into the block, so the text is copied into the returned string before
        // the block is freed.
        return static_cast<const wchar_t*>(value);
    };
    wchar_t program[1024];
    ASSERT_GT(GetModuleFileNameW(nullptr, program, 1024), 0u);
    EXPECT_EQ(productVersion(m_path.wstring()), productVersion(program));
    // Without this check, two files that both lack a version would pass as equal.
    EXPECT_NE(productVersion(program), L"<none>");
}

}
