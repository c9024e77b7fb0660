// The memory statistics window from its template in the English pack on the headless screen: the
// texts with their rounding, the fixed-pitch font, texts set only when they change, Ctrl+M and
// its one memory map window, the stored placement, and the process figures with and without the
// process memory query. The refresh timer is stopped; each tick is one the test sends.
#include "app/tables/ProcessMemoryEntry.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/base/ProcessMemory.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "settings/WindowPlacement.h"
#include "tests/MessageQueue.h"
#include "tests/SentMessageCounter.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "ui/UiStartup.h"
#include "ui/diagnostics/CMemoryMapWnd.h"
#include "ui/dialogs/CMemoryStatisticsDlg.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>

namespace memorystatisticstest {

namespace {

std::wstring TextOf(HWND window)
{
    std::array<wchar_t, 400> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return std::wstring(text.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// The figure in MB after `label` in the second field's text.
long long MegabytesAfter(const std::wstring& text, const wchar_t* label)
{
    const std::size_t at = text.find(label);
    if (at == std::wstring::npos)
        return -1;
    return std::wcstoll(text.c_str() + at + std::wcslen(label), nullptr, 10);
}

// The dialog as the main frame makes it: modeless from template 722, then shown; its own timer
// is stopped so that each refresh is one the test sends.
class MemoryStatisticsFixture : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        if (AfxGetApp() == nullptr)
            m_application = std::make_unique<CWinApp>(L"Memory Statistics Test");
        // As the application tells the placement store: flat dialogs are centred, not maximised,
        // when nothing is stored.
        Settings::SetWindowRoleLookup(&RoleOf);
    }
    void TearDown() override
    {
        if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
            m_dialog->DestroyWindow();
        m_dialog.reset();
        qvtest::DrainQueue();
        m_application.reset();
        Settings::SetWindowRoleLookup(nullptr);
        HeadlessDialogTest::TearDown();
    }

    CMemoryStatisticsDlg& Open()
    {
        m_dialog = std::make_unique<CMemoryStatisticsDlg>();
        EXPECT_TRUE(m_dialog->Create(CMemoryStatisticsDlg::kTemplateId));
        if (m_dialog->GetSafeHwnd() != nullptr) {
            ::KillTimer(m_dialog->GetSafeHwnd(), CMemoryStatisticsDlg::kStatisticsTimerId);
            m_dialog->ShowWindow(SW_SHOW);
        }
        qvtest::DrainQueue();
        return *m_dialog;
    }
    void Tick() { ::SendMessageW(m_dialog->GetSafeHwnd(), WM_TIMER, CMemoryStatisticsDlg::kStatisticsTimerId, 0); }
    HWND Field(int id) const { return ::GetDlgItem(m_dialog->GetSafeHwnd(), id); }

    static Settings::WindowRole RoleOf(HWND window)
    {
        CWnd* object = CWnd::FromHandlePermanent(window);
        return Settings::WindowRole{nullptr, object != nullptr && IsFlatDialogWindow(object)};
    }

    std::unique_ptr<CWinApp> m_application;
    std::unique_ptr<CMemoryStatisticsDlg> m_dialog;
};

// Runs in a process of its own, where nothing registered "PSAPI.DLL" before the first look-up.
class MemoryStatisticsWithoutQuery : public MemoryStatisticsFixture {};

// Each of these runs with the interface's registrations made, "PSAPI.DLL" among them.
class MemoryStatisticsDialog : public MemoryStatisticsFixture {
protected:
    void SetUp() override
    {
        MemoryStatisticsFixture::SetUp();
        RegisterUserInterface();
    }
};

}

TEST(MemoryStatisticsTexts, ByteCountsAreRoundedUpToWholeUnits)
{
    struct Case {
        std::uint64_t bytes;
        long long kilobytes;
        long long megabytes;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 1}, {1024, 1, 1}, {1025, 2, 1}, {0x100000, 1024, 1}, {0x100001, 1025, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        wchar_t library[160];
        std::swprintf(library, 160, L"Objects:          7   \r\nAllocated: %8lld KB\r\nLimit:     %8lld KB",
                      c.kilobytes, c.kilobytes);
        EXPECT_EQ(CMemoryStatisticsDlg::FormatLibraryText(7, c.bytes, c.bytes), library);
        wchar_t process[160];
        std::swprintf(process, 160, L"Mem usage: %lld MB\r\nVM size:   %lld MB\r\nRAM free:  %lld MB\r\n", c.megabytes,
                      c.megabytes, c.megabytes);
        EXPECT_EQ(CMemoryStatisticsDlg::FormatProcessText(c.bytes, c.bytes, c.bytes), process);
    }
    EXPECT_EQ(CMemoryStatisticsDlg::FormatLibraryText(3, 1, 2048),
              L"Objects:          3   \r\nAllocated:        1 KB\r\nLimit:            2 KB");
}

TEST_F(MemoryStatisticsDialog, ShowsTheLibraryFiguresInCourier)
{
    struct Case {
        double scale;
        LONG height;
    };
    // Below 1.5 the height stays -9; from 1.5 it is -8 x S truncated.
    const Case cases[] = {{1.0, -9}, {1.25, -9}, {1.5, -12}, {1.75, -14}, {2.0, -16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        CMemoryStatisticsDlg& dialog = Open();
        ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
        LOGFONTW font{};
        ASSERT_EQ(GetObjectW(dialog.GetTextFont(), sizeof font, &font), static_cast<int>(sizeof font));
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_EQ(font.lfPitchAndFamily, 0x30);
        EXPECT_EQ(std::u16string(font.lfFaceName), u"Courier");
        for (const int id : {CMemoryStatisticsDlg::kLibraryTextId, CMemoryStatisticsDlg::kProcessTextId})
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(Field(id), WM_GETFONT, 0, 0)), dialog.GetTextFont());
        dialog.DestroyWindow();
    }

    CMemoryStatisticsDlg& shown = Open();
    ::UpdateWindow(shown.GetSafeHwnd());
    qvtest::DrainQueue();
    // For a look at the window: the screen as a PNG in QV_SCREENSHOT_DIR when it is set.
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / "memory-statistics.png", error)) << error;
    }
    EXPECT_EQ(TextOf(Field(CMemoryStatisticsDlg::kLibraryTextId)),
              CMemoryStatisticsDlg::FormatLibraryText(ImageData::GetManagedBufferCount(),
                                                      ImageData::GetManagedBytesUsed(),
                                                      ImageData::GetManagedBytesLimit()));
}

TEST_F(MemoryStatisticsDialog, AnUnchangedTextIsNotSetAgain)
{
    Open();
    const HWND library = Field(CMemoryStatisticsDlg::kLibraryTextId);
    const std::wstring shown = TextOf(library);
    ASSERT_FALSE(shown.empty());

    const qvtest::SentMessageCounter counter(library, WM_SETTEXT);
    ASSERT_TRUE(counter.IsSet());
    // Nothing of the managed memory changes between these ticks.
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(TextOf(library), shown);

    // The dialog compares with the text it set last, not with what the field shows: a text
    // changed behind its back stays until its own figures change.
    SetWindowTextW(library, L"changed");
    Tick();
    EXPECT_EQ(counter.Count(), 1);
    EXPECT_EQ(TextOf(library), L"changed");

    // A figure that does change is shown at the next tick, with one text set: nothing in this
    // process uses the pools, so a new budget moves only the limit line.
    ImageData::SetMemoryBudgets(2048, 1024, 0);
    Tick();
    ImageData::SetMemoryBudgets(0, 0, 0);
    EXPECT_EQ(counter.Count(), 2);
    const std::wstring text = TextOf(library);
    EXPECT_NE(text.find(L"\r\nLimit:            3 KB"), std::wstring::npos) << text.c_str();
}

TEST_F(MemoryStatisticsDialog, TheProcessFiguresComeThroughTheRegisteredQuery)
{
    ASSERT_NE(GetProcessMemoryInfoEntry(), nullptr);
    platform::ProcessMemoryCounters counters;
    ASSERT_TRUE(GetProcessMemoryInfoEntry()(GetCurrentProcess(), &counters, sizeof counters));
    EXPECT_GT(counters.workingSetBytes, 0u);

    Open();
    const std::wstring text = TextOf(Field(CMemoryStatisticsDlg::kProcessTextId));
    const long long workingSet = MegabytesAfter(text, L"Mem usage: ");
    const long long pageFile = MegabytesAfter(text, L"VM size:   ");
    EXPECT_GT(workingSet, 0) << text.c_str();
    EXPECT_LE(workingSet, pageFile) << text.c_str();
    EXPECT_GT(MegabytesAfter(text, L"RAM free:  "), 0) << text.c_str();
}

TEST_F(MemoryStatisticsDialog, CtrlMShowsTheSameMemoryMapEachTime)
{
    CMemoryStatisticsDlg& dialog = Open();
    ::SetFocus(dialog.GetSafeHwnd());

    // M alone opens nothing.
    qvtest::QueueKey(platform::InputKind::KeyDown, 'M', L"m");
    qvtest::QueueKey(platform::InputKind::KeyUp, 'M');
    qvtest::PumpDialogInput();
    EXPECT_EQ(dialog.GetMemoryMap(), nullptr);

    CMemoryMapWnd* first = nullptr;
    HWND firstWindow = nullptr;
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ::SetFocus(dialog.GetSafeHwnd());
        qvtest::QueueKey(platform::InputKind::KeyDown, VK_CONTROL);
        qvtest::QueueKey(platform::InputKind::KeyDown, 'M');
        qvtest::QueueKey(platform::InputKind::KeyUp, 'M');
        qvtest::QueueKey(platform::InputKind::KeyUp, VK_CONTROL);
        qvtest::PumpDialogInput();
        CMemoryMapWnd* map = dialog.GetMemoryMap();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(IsWindowVisible(map->GetSafeHwnd()));
        EXPECT_EQ(GetWindow(map->GetSafeHwnd(), GW_OWNER), dialog.GetSafeHwnd());
        if (time == 0) {
            first = map;
            firstWindow = map->GetSafeHwnd();
            map->ShowWindow(SW_HIDE);
        } else {
            EXPECT_EQ(map, first);
            EXPECT_EQ(map->GetSafeHwnd(), firstWindow);
        }
    }

    // The dialog takes its map window with it.
    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(dialog.GetMemoryMap(), nullptr);
}

// Stores its placement: runs in a process of its own.
TEST_F(MemoryStatisticsDialog, ThePlacementIsStoredAtDestructionAndRestoredAtTheNextStart)
{
    CMemoryStatisticsDlg& dialog = Open();
    RECT first{};
    GetWindowRect(dialog.GetSafeHwnd(), &first);
    const int width = first.right - first.left;
    const int height = first.bottom - first.top;
    SetWindowPos(dialog.GetSafeHwnd(), nullptr, 123, 77, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.DestroyWindow();

    CMemoryStatisticsDlg& again = Open();
    RECT restored{};
    GetWindowRect(again.GetSafeHwnd(), &restored);
    EXPECT_EQ(restored.left, 123);
    EXPECT_EQ(restored.top, 77);
    EXPECT_EQ(restored.right - restored.left, width);
    EXPECT_EQ(restored.bottom - restored.top, height);
}

TEST_F(MemoryStatisticsWithoutQuery, WithoutTheProcessQueryTheProcessFiguresReadZero)
{
    ASSERT_EQ(GetProcessMemoryInfoEntry(), nullptr);
    Open();
    const std::wstring text = TextOf(Field(CMemoryStatisticsDlg::kProcessTextId));
    EXPECT_EQ(text.rfind(L"Mem usage: 0 MB\r\nVM size:   0 MB\r\nRAM free:  ", 0), 0u) << text.c_str();
    EXPECT_GT(MegabytesAfter(text, L"RAM free:  "), 0) << text.c_str();
}

}
