// The dialog manager: dialogs from templates, their size in the template font's units, centring,
// malformed templates, the modal run and the keys of dialogs.
#include "platform/controls/DialogFunctions.h"

#include "platform/base/SystemInfo.h"
#include "platform/display/CenterWindow.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/resources/Accelerators.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/DialogTestControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr DWORD kCaption = 0x00C00000;   // WS_CAPTION
constexpr DWORD kSystemMenu = 0x00080000;

// What the dialog procedure of the tests saw. The test's thread only.
struct DialogLog {
    std::vector<UINT> commands;
    bool endOnCommand = false;
    // Run once the modal dialog is up and has the focus (posted WM_APP).
    std::function<void(HWND)> whenShown;
};
DialogLog g_log;

INT_PTR TestDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        if (g_log.whenShown)
            PostMessageW(dialog, WM_APP, 0, 0);
        return TRUE;
    case WM_APP:
        if (g_log.whenShown)
            g_log.whenShown(dialog);
        return TRUE;
    case WM_COMMAND:
        g_log.commands.push_back(LOWORD(wParam));
        if (g_log.endOnCommand)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

std::vector<std::uint32_t> MemoryLayout()
{
    return qvtest::DialogTemplateBuilder(DS_MODALFRAME | WS_POPUP | kCaption | kSystemMenu, 10, 20, 160, 90,
                                         L"Layout", 8, L"MS Shell Dlg")
        .Add({L"DialogTestControl", L"First", 11, WS_TABSTOP, 7, 7, 60, 14})
        .Add({L"DialogTestControl", L"Second", 12, WS_TABSTOP, 7, 25, 60, 14})
        .Add({L"DialogTestControl", L"Third", 13, 0, 70, 7, 83, 40})
        .Add({L"DialogTestControl", L"Fourth", 14, WS_TABSTOP, 70, 50, 40, 12})
        .Build();
}

int CountTopLevelWindowsOfThread()
{
    struct Count {
        DWORD thread;
        int windows;
    } count{GetCurrentThreadId(), 0};
    EnumWindows(
        [](HWND window, LPARAM data) {
            auto& c = *reinterpret_cast<Count*>(data);
            if (GetWindowThreadProcessId(window, nullptr) == c.thread)
                ++c.windows;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.windows;
}

struct Child {
    int id;
    RECT rect;   // in the dialog's client coordinates
};

std::vector<Child> ChildrenOf(HWND dialog)
{
    std::vector<Child> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(dialog, &corner);
        children.push_back({GetDlgCtrlID(child),
                            {corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top}});
    }
    return children;
}

// The base units of an 8-point "MS Shell Dlg", measured here from the font itself.
std::pair<int, int> ShellFontBaseUnits()
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW description{};
    description.lfHeight = -((8 * GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    const std::u16string face = u"MS Shell Dlg";
    std::memcpy(description.lfFaceName, face.c_str(), (face.size() + 1) * sizeof(char16_t));
    HFONT font = CreateFontIndirectW(&description);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return {static_cast<int>((extent.cx / 26 + 1) / 2), static_cast<int>(metrics.tmHeight)};
}

class DialogManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(qvtest::DialogTestControlClass(), nullptr);
        platform::ResetInputState();
        g_log = DialogLog{};
        qvtest::DialogControls().events.clear();
    }
    void TearDown() override
    {
        for (HWND window : m_windows) {
            if (IsWindow(window))
                DestroyWindow(window);
        }
        Drain(nullptr);
        platform::ResetInputState();
        g_log = DialogLog{};
    }
    HWND Keep(HWND window)
    {
        m_windows.push_back(window);
        return window;
    }
    HWND Owner()
    {
        return Keep(CreateWindowExW(0, qvtest::DialogTestControlClass(), L"Owner", WS_POPUP | WS_VISIBLE, 100, 100,
                                    400, 300, nullptr, nullptr, nullptr, nullptr));
    }
    static void Drain(HWND dialog)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (dialog == nullptr || !IsDialogMessageW(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    static void Key(UINT key, bool down, const wchar_t* characters = L"")
    {
        platform::InputRecord record;
        record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
        record.virtualKey = key;
        record.time = 100;
        record.characters = down ? characters : L"";
        platform::DeliverInput(record);
    }
    static void Press(UINT key, const wchar_t* characters)
    {
        Key(key, true, characters);
        Key(key, false);
    }

    std::vector<HWND> m_windows;
};

}

TEST_F(DialogManager, PackAndMemoryTemplatesGiveTheSameChildrenInTheFontsUnits)
{
    const HWND fromPack = Keep(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(fromPack, nullptr);
    const std::vector<std::uint32_t> memory = MemoryLayout();
    const HWND fromMemory = Keep(CreateDialogIndirectParamW(
        nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(memory.data()), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(fromMemory, nullptr);

    const auto [baseX, baseY] = ShellFontBaseUnits();
    const auto x = [baseX](int units) { return (units * baseX + 2) / 4; };
    const auto y = [baseY](int units) { return (units * baseY + 4) / 8; };
    const std::vector<Child> expected = {
        {11, {x(7), y(7), x(7) + x(60), y(7) + y(14)}},
        {12, {x(7), y(25), x(7) + x(60), y(25) + y(14)}},
        {13, {x(70), y(7), x(70) + x(83), y(7) + y(40)}},
        {14, {x(70), y(50), x(70) + x(40), y(50) + y(12)}},
    };
    for (const HWND dialog : {fromPack, fromMemory}) {
        const std::vector<Child> children = ChildrenOf(dialog);
        ASSERT_EQ(children.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(children[i].id, expected[i].id);
            EXPECT_EQ(children[i].rect.left, expected[i].rect.left);
            EXPECT_EQ(children[i].rect.top, expected[i].rect.top);
            EXPECT_EQ(children[i].rect.right, expected[i].rect.right);
            EXPECT_EQ(children[i].rect.bottom, expected[i].rect.bottom);
        }
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, x(160));
        EXPECT_EQ(client.bottom, y(90));
        RECT units{0, 0, 4, 8};
        ASSERT_TRUE(MapDialogRect(dialog, &units));
        EXPECT_EQ(units.right, baseX);
        EXPECT_EQ(units.bottom, baseY);
        // Every child got the dialog's font.
        int fonts = 0;
        for (const auto& event : qvtest::DialogControls().events)
            fonts += event.message == WM_SETFONT && GetParent(event.window) == dialog ? 1 : 0;
        EXPECT_EQ(fonts, 4);
        EXPECT_NE(SendMessageW(dialog, WM_GETFONT, 0, 0), 0);
    }
}

TEST_F(DialogManager, TheInterfaceFacesHaveThePlatformsCellsAndDialogUnits)
{
    // Worked from the stand-in's vertical metrics (ascent 0.905 em, descent 0.212 em, each
    // rounded up) and its mean letter width: 8 points are 11 pixels to the em, a cell of 10 + 3,
    // letters 5.5 wide on average, so dialog units of 6 x 13, as on the platform; 9 points are
    // 12 pixels, a cell of 11 + 3.
    struct Case {
        const wchar_t* face;
        WORD points;
        int cell;           // tmHeight
        int baseX, baseY;   // what MapDialogRect makes of 4 x 8 units
    };
    const Case cases[] = {
        {L"MS Shell Dlg", 8, 13, 6, 13},       {L"MS Shell Dlg 2", 8, 13, 6, 13},
        {L"Microsoft Sans Serif", 8, 13, 6, 13}, {L"MS Sans Serif", 8, 13, 6, 13},
        {L"Tahoma", 8, 13, 6, 13},             {L"Segoe UI", 9, 14, 7, 14},
        {L"Arial", 8, 13, 6, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.face)));
        const std::vector<std::uint32_t> bytes =
            qvtest::DialogTemplateBuilder(WS_POPUP, 0, 0, 100, 50, L"Units", c.points, c.face).Build();
        const HWND dialog =
            Keep(CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                            &TestDialogProcedure, 0));
        ASSERT_NE(dialog, nullptr);
        RECT units{0, 0, 4, 8};
        ASSERT_TRUE(MapDialogRect(dialog, &units));
        EXPECT_EQ(units.right, c.baseX);
        EXPECT_EQ(units.bottom, c.baseY);
        const HDC dc = GetDC(dialog);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
        EXPECT_EQ(metrics.tmHeight, c.cell);
        SelectObject(dc, old);
        ReleaseDC(dialog, dc);
    }
    // The stock interface font is the 8-point face.
    const HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(memory, &metrics));
    EXPECT_EQ(metrics.tmHeight, 13);
    EXPECT_EQ(metrics.tmAscent, 10);
    DeleteDC(memory);
}

namespace {

// Hands out a copy of every dialog template with a larger font, as the interface scaling does.
class LargerFontFilter final : public platform::ResourceFilter {
public:
    HGLOBAL Loaded(HMODULE, HRSRC, LPCWSTR type, HGLOBAL loaded) override
    {
        if (type != RT_DIALOG || loaded == nullptr)
            return loaded;
        const auto bytes = platform::ResourceBytesFrom(LockResource(loaded));
        if (!bytes)
            return loaded;
        m_copy.assign((bytes->size() + 3) / 4, 0);
        std::memcpy(m_copy.data(), bytes->data(), bytes->size());
        // The extended form: the point size follows the caption, "Layout" and its terminator.
        auto* words = reinterpret_cast<std::uint8_t*>(m_copy.data());
        constexpr std::size_t kPointSize = 30 + 7 * 2;
        words[kPointSize] = 16;
        words[kPointSize + 1] = 0;
        return reinterpret_cast<HGLOBAL>(m_copy.data());
    }

private:
    std::vector<std::uint32_t> m_copy;
};

}

TEST_F(DialogManager, AFilteredTemplateWithALargerFontMakesALargerDialog)
{
    const HWND plain = Keep(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(plain, nullptr);
    LargerFontFilter filter;
    platform::AddResourceFilter(&filter);
    const HWND scaled = Keep(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, &TestDialogProcedure, 0));
    platform::RemoveResourceFilter(&filter);
    ASSERT_NE(scaled, nullptr);
    RECT small{}, large{};
    GetClientRect(plain, &small);
    GetClientRect(scaled, &large);
    // Twice the point size: roughly twice the base units, both ways.
    EXPECT_GT(large.right, small.right * 17 / 10);
    EXPECT_GT(large.bottom, small.bottom * 17 / 10);
    RECT plainUnits{0, 0, 4, 8}, scaledUnits{0, 0, 4, 8};
    MapDialogRect(plain, &plainUnits);
    MapDialogRect(scaled, &scaledUnits);
    EXPECT_GT(scaledUnits.bottom, plainUnits.bottom * 17 / 10);
}

TEST_F(DialogManager, ACaptionedDialogGetsTheTemplatesClientSizeUnderEitherCaption)
{
    // The template gives the client area; the frame around it is the dialog frame (3 pixels a
    // side) and the caption row: 23 pixels, the small one of a tool window 22.
    struct Case {
        const char* name;
        DWORD exStyle;
        int frameHeight;
    };
    const Case cases[] = {
        {"a dialog", 0, 3 + 23 + 3},
        {"a tool window", WS_EX_TOOLWINDOW, 3 + 22 + 3},
    };
    const auto [baseX, baseY] = ShellFontBaseUnits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> layout =
            qvtest::DialogTemplateBuilder(WS_POPUP | kCaption | kSystemMenu, 0, 0, 160, 90, L"Palette", 8, L"MS Shell Dlg")
                .ExtendedStyle(c.exStyle)
                .Build();
        const HWND dialog = Keep(CreateDialogIndirectParamW(
            nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(layout.data()), nullptr, &TestDialogProcedure, 0));
        ASSERT_NE(dialog, nullptr);
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, (160 * baseX + 2) / 4);
        EXPECT_EQ(client.bottom, (90 * baseY + 4) / 8);
        RECT window{};
        GetWindowRect(dialog, &window);
        EXPECT_EQ(window.right - window.left, client.right + 3 + 3);
        EXPECT_EQ(window.bottom - window.top, client.bottom + c.frameHeight);
    }
}

TEST_F(DialogManager, CentredDialogsLieWhereCenterWindowPutsThem)
{
    const HWND dialog = Keep(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(201), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(dialog, nullptr);
    RECT placed{};
    GetWindowRect(dialog, &placed);
    const HWND probe = Keep(CreateWindowExW(0, qvtest::DialogTestControlClass(), L"", WS_POPUP | kCaption, 0, 0,
                                            placed.right - placed.left, placed.bottom - placed.top, nullptr, nullptr,
                                            nullptr, nullptr));
    ASSERT_TRUE(platform::CenterWindow(probe));
    RECT expected{};
    GetWindowRect(probe, &expected);
    EXPECT_EQ(placed.left, expected.left);
    EXPECT_EQ(placed.top, expected.top);
    EXPECT_NE(placed.left, 0);
}

TEST_F(DialogManager, MalformedTemplatesCreateNothing)
{
    const auto pack = platform::FindResourceBytes(nullptr, 5, L"", 200, L"");
    ASSERT_TRUE(pack);
    const int windowsBefore = CountTopLevelWindowsOfThread();
    const int controlsBefore = qvtest::DialogControls().live;
    // Every length that cuts the template short, in memory of exactly that size.
    for (std::size_t length = 0; length < pack->size(); length += 3) {
        SCOPED_TRACE(length);
        const auto copy = std::make_unique<std::uint8_t[]>(length + 1);
        std::memcpy(copy.get(), pack->data(), length);
        EXPECT_EQ(platform::CreateDialogFromBytes(nullptr, copy.get(), length, nullptr, &TestDialogProcedure, 0),
                  nullptr);
    }
    EXPECT_EQ(CountTopLevelWindowsOfThread(), windowsBefore);
    EXPECT_EQ(qvtest::DialogControls().live, controlsBefore);

    // A class that does not exist fails the whole dialog, in both forms of creation.
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(202), nullptr, &TestDialogProcedure, 0), nullptr);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(202), nullptr, &TestDialogProcedure, 0), -1);
    EXPECT_EQ(CountTopLevelWindowsOfThread(), windowsBefore);
    EXPECT_EQ(qvtest::DialogControls().live, controlsBefore);
    // And a window that is no dialog cannot be ended.
    const HWND plain = Owner();
    EXPECT_FALSE(EndDialog(plain, IDOK));
}

TEST_F(DialogManager, TheModalRunDisablesTheOwnerAndEnablesItBeforeTheDialogGoes)
{
    const HWND owner = Owner();
    SetActiveWindow(owner);
    bool ownerDisabledDuringRun = false;
    g_log.whenShown = [&](HWND dialog) {
        ownerDisabledDuringRun = !IsWindowEnabled(owner);
        EXPECT_EQ(GetParent(dialog), owner);
        EndDialog(dialog, 77);
    };
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(200), owner, &TestDialogProcedure, 0), 77);
    EXPECT_TRUE(ownerDisabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogManager, KeysGoToTheDefaultButtonCancelOrTheControlThatWantsThem)
{
    struct Case {
        const char* what;
        UINT focusedCode;   // what the focused control (id 12) answers to WM_GETDLGCODE
        int defaultId;      // DM_SETDEFID before the key; 0 for none
        UINT key;
        const wchar_t* characters;
        std::optional<UINT> command;   // the WM_COMMAND the dialog gets
        bool controlGetsKey;
    };
    const Case cases[] = {
        {"Enter on a default push button", DLGC_DEFPUSHBUTTON, 14, VK_RETURN, L"\r", 12, false},
        {"Enter elsewhere, with a default id", 0, 14, VK_RETURN, L"\r", 14, false},
        {"Enter elsewhere, without a default id", 0, 0, VK_RETURN, L"\r", IDOK, false},
        {"Esc", 0, 0, VK_ESCAPE, L"\x1b", IDCANCEL, false},
        {"Esc on a default push button", DLGC_DEFPUSHBUTTON, 0, VK_ESCAPE, L"\x1b", IDCANCEL, false},
        {"Enter to a control that wants every key", DLGC_WANTALLKEYS, 14, VK_RETURN, L"\r", std::nullopt, true},
        {"Esc to a control that wants every key", DLGC_WANTALLKEYS, 0, VK_ESCAPE, L"\x1b", std::nullopt, true},
        {"Tab to a control that wants every key", DLGC_WANTALLKEYS, 0, VK_TAB, L"\t", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.commands.clear();
        qvtest::DialogControls().events.clear();
        const HWND dialog =
            Keep(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, &TestDialogProcedure, 0));
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOWNORMAL);
        const HWND focused = GetDlgItem(dialog, 12);
        qvtest::DialogControls().codes[focused] = c.focusedCode;
        if (c.defaultId != 0)
            SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(c.defaultId), 0);
        SetFocus(focused);
        ASSERT_EQ(GetFocus(), focused);
        Press(c.key, c.characters);
        Drain(dialog);

        if (c.command) {
            ASSERT_EQ(g_log.commands.size(), 1u);
            EXPECT_EQ(g_log.commands[0], *c.command);
        } else {
            EXPECT_TRUE(g_log.commands.empty());
        }
        bool keyDown = false;
        bool character = false;
        for (const auto& event : qvtest::DialogControls().events) {
            keyDown |= event.window == focused && event.message == WM_KEYDOWN && event.wParam == c.key;
            character |= event.message == WM_CHAR;
        }
        EXPECT_EQ(keyDown, c.controlGetsKey);
        // A key the dialog handled is never translated into a character.
        EXPECT_EQ(character, c.controlGetsKey);
        EXPECT_EQ(GetFocus(), focused);
        DestroyWindow(dialog);
    }
}

TEST_F(DialogManager, TheDefaultIdIsAnsweredWithItsMark)
{
    const HWND dialog = Keep(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), 0);
    SendMessageW(dialog, DM_SETDEFID, 14, 0);
    EXPECT_EQ(static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0)), MAKELONG(14, DC_HASDEFID));
}

TEST_F(DialogManager, ADialogWithoutTabStopsKeepsTheFocusAndStillTakesEsc)
{
    const std::vector<std::uint32_t> memory =
        qvtest::DialogTemplateBuilder(WS_POPUP | kCaption, 0, 0, 100, 40, L"Plain", 8, L"MS Shell Dlg")
            .Add({L"DialogTestControl", L"", 1, 0, 5, 5, 30, 10})
            .Build();
    const HWND dialog = Keep(CreateDialogIndirectParamW(
        nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(memory.data()), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), dialog);
    Press(VK_ESCAPE, L"\x1b");
    Drain(dialog);
    ASSERT_EQ(g_log.commands.size(), 1u);
    EXPECT_EQ(g_log.commands[0], static_cast<UINT>(IDCANCEL));
}

TEST_F(DialogManager, TabCyclesTheTabStopsInTemplateOrderSkippingDisabledAndHiddenOnes)
{
    const std::vector<std::uint32_t> memory =
        qvtest::DialogTemplateBuilder(WS_POPUP | kCaption, 0, 0, 200, 100, L"Tabs", 8, L"MS Shell Dlg")
            .Add({L"DialogTestControl", L"A", 1, WS_TABSTOP, 5, 5, 30, 10})
            .Add({L"DialogTestControl", L"B", 2, WS_TABSTOP | WS_DISABLED, 5, 20, 30, 10})
            .Add({L"DialogTestControl", L"C", 3, 0, 5, 35, 30, 10})
            .Add({L"DialogTestControl", L"D", 4, WS_TABSTOP, 5, 50, 30, 10})
            .Add({L"DialogTestControl", L"E", 5, WS_TABSTOP, 5, 65, 30, 10})
            .Build();
    const HWND dialog = Keep(CreateDialogIndirectParamW(
        nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(memory.data()), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 1));
    ShowWindow(GetDlgItem(dialog, 4), SW_HIDE);

    struct Step {
        bool shift;
        int focusAfter;
    };
    const Step steps[] = {{false, 5}, {false, 1}, {false, 5}, {true, 1}, {true, 5}, {true, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focusAfter);
        if (step.shift)
            Key(VK_SHIFT, true);
        Press(VK_TAB, L"\t");
        if (step.shift)
            Key(VK_SHIFT, false);
        Drain(dialog);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), step.focusAfter);
    }
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, 5));
    // A tab stop made at run time joins at the end of the order.
    const HWND added = CreateWindowExW(0, qvtest::DialogTestControlClass(), L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                       0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(6), nullptr, nullptr);
    SetWindowPos(added, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 5), FALSE), added);
}

TEST_F(DialogManager, TheFocusReturnsToTheSameControlWhenTheDialogIsActivatedAgain)
{
    const HWND dialog = Keep(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, &TestDialogProcedure, 0));
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    const HWND fourth = GetDlgItem(dialog, 14);
    // Focused directly (as a click does), not through the dialog: only the deactivation can
    // tell the dialog which child had the focus.
    SetFocus(fourth);
    ASSERT_EQ(GetFocus(), fourth);
    const HWND other = Owner();
    SetActiveWindow(other);
    EXPECT_NE(GetFocus(), fourth);
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), fourth);
}
