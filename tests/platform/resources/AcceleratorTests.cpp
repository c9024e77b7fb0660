/*
 * Checks that an accelerator table packed as a resource loads, and that it turns key presses into
 * WM_COMMAND. A table is encoded into a pack, written to a temporary file and loaded as a module;
 * simulated keys then pass through the input queue, and TranslateAcceleratorW sends its command to
 * a window whose procedure records it in g_commands. The fixture resets the input state around
 * each test, because held keys would otherwise carry over.
 */
#include "platform/resources/Accelerators.h"

#include "platform/base/LastError.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include "ResourcePackSamples.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Shared by the window procedure, which fills it, and the tests, which clear it before each key
// they check. It keeps the whole wParam, so the high word can be compared too.
std::vector<WPARAM> g_commands;

LRESULT CommandRecorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_commands.push_back(wParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Writes each entry as four little-endian words: flags, key, command and a zero, 8 bytes in all.
// Ctrl+O with command 57601 (0xE101) becomes 09 00 4F 00 01 E1 00 00.
std::vector<std::uint8_t> AcceleratorBytes(const std::vector<ACCEL>& entries)
{
    std::vector<std::uint8_t> bytes;
    for (const ACCEL& entry : entries) {
        for (const WORD word : {WORD{entry.fVirt}, entry.key, entry.cmd, WORD{0}}) {
            bytes.push_back(static_cast<std::uint8_t>(word));
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    }
    return bytes;
}

class AcceleratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static runs the registration once per process, since a second one under the same
        // class name would fail.
        static const bool registered = [] {
            WNDCLASSW recorder{};
            recorder.lpfnWndProc = CommandRecorder;
            recorder.lpszClassName = L"QvAcceleratorRecorder";
            return RegisterClassW(&recorder) != 0;
        }();
        ASSERT_TRUE(registered);
        platform::ResetInputState();
        g_commands.clear();
        m_window = CreateWindowExW(0, L"QvAcceleratorRecorder", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        // Key messages go to the window with the focus.
        SetFocus(m_window);
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        platform::ResetInputState();
    }

    // Delivers a key and retrieves what it queued, so GetKeyState follows; answers the last
    // key-down message retrieved.
    static std::optional<MSG> Key(UINT key, bool down)
    {
        platform::InputRecord record;
        record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
        record.virtualKey = key;
        record.scanCode = 0x21;
        record.time = 100;
        platform::DeliverInput(record);
        std::optional<MSG> last;
        MSG message;
        // Empties the queue, so nothing is left over for the next key. The key-down has already
        // been dispatched when the caller gets its copy; the window procedure records only
        // WM_COMMAND, so that dispatch adds nothing by itself.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
                last = message;
            DispatchMessageW(&message);
        }
        return last;
    }

    HWND m_window = nullptr;
};

TEST_F(AcceleratorTest, CtrlOBecomesACommandFromAnAccelerator)
{
    const std::vector<ACCEL> entries = {
        {FVIRTKEY | FCONTROL, 'O', 57601},
        {FVIRTKEY, VK_F1, 57664},
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', 57604},
    };
    std::string error;
    // The table is stored under type 9 and name 128, where LoadAcceleratorsW looks for it below.
    const auto pack = platform::EncodeResourcePack(
        {{platform::ResourceKey::Number(9), platform::ResourceKey::Number(128), AcceleratorBytes(entries)}}, {}, error);
    ASSERT_TRUE(pack.has_value()) << error;
    const qvtest::TemporaryFile file("accelerators.pack", *pack);
    const HMODULE module = LoadLibraryW(file.Path().wstring().c_str());
    ASSERT_NE(module, nullptr);
    const HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(128));
    ASSERT_NE(table, nullptr);
    // Without a destination the call only counts the entries.
    EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 3);

    struct Case {
        std::vector<UINT> held;
        UINT key;
        WPARAM command; // 0: left alone
    };
    // The modifiers have to match exactly: Ctrl+Shift+O must not trigger Ctrl+O, nor Ctrl+F1 plain
    // F1. The low word of the expected wParam is the command and the high word 1 marks an
    // accelerator, so Ctrl+O gives 0x0001E101.
    const Case cases[] = {
        {{VK_CONTROL}, 'O', MAKELONG(57601, 1)},
        {{}, 'O', 0},
        {{VK_CONTROL, VK_SHIFT}, 'O', 0},
        {{}, VK_F1, MAKELONG(57664, 1)},
        {{VK_CONTROL}, VK_F1, 0},
        {{VK_CONTROL, VK_SHIFT}, 'S', MAKELONG(57604, 1)},
        {{VK_CONTROL}, 'S', 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.key);
        g_commands.clear();
        // Modifiers go down before the key, so they count as held when it is translated, and they
        // are released after it, so the next case starts with none.
        for (const UINT held : item.held)
            Key(held, true);
        std::optional<MSG> message = Key(item.key, true);
        ASSERT_TRUE(message.has_value());
        const int translated = TranslateAcceleratorW(m_window, table, &*message);
        EXPECT_EQ(translated != 0, item.command != 0);
        if (item.command != 0) {
            ASSERT_EQ(g_commands.size(), 1u);
            EXPECT_EQ(g_commands[0], item.command);
        } else {
            EXPECT_TRUE(g_commands.empty());
        }
        Key(item.key, false);
        for (const UINT held : item.held)
            Key(held, false);
    }
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // The first call ended the handle, so a second one must report failure.
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(AcceleratorTest, MalformedTablesAreRefused)
{
    std::string error;
    // The first table is 6 bytes long, less than one 8-byte entry. The second has the full length,
    // but its flags hold 0x80, which is none of FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL and FALT.
    const auto pack = platform::EncodeResourcePack(
        {{platform::ResourceKey::Number(9), platform::ResourceKey::Number(1), {1, 0, 'O', 0, 1, 0}},
         {platform::ResourceKey::Number(9), platform::ResourceKey::Number(2), {0x80, 0, 'O', 0, 1, 0, 0, 0}}},
        {}, error);
    ASSERT_TRUE(pack.has_value()) << error;
    const qvtest::TemporaryFile file("bad-accelerators.pack", *pack);
    const HMODULE module = LoadLibraryW(file.Path().wstring().c_str());
    ASSERT_NE(module, nullptr);
    for (const WORD name : {WORD{1}, WORD{2}}) {
        // Cleared each time, so that the error checked below cannot be left over from the table
        // before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(name)), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    }
    EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(3)), nullptr);
    // A name that is not in the pack gets a different error from a table that is there but
    // malformed.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(module));
}

}
