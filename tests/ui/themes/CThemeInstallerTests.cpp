// The theme installer on interface threads made by the test: the theme class, style, caption
// icon, command images and docking mode of each look, what each thread keeps, and the looks the
// settings choose.
#include "app/core/MainFrameServices.h"
#include "app/core/ThreadWindows.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/WindowFunctions.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "tests/ui/themes/ThemeThread.h"
#include "ui/UiStartup.h"
#include "ui/themes/CThemeInstaller.h"
#include "ui/themes/CVisualManagerAqua.h"
#include "ui/themes/CVisualManagerBlue.h"
#include "ui/themes/CVisualManagerDark.h"
#include "ui/themes/CVisualManagerSilver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

// The command images each of toolbars 402 and 404 lists: the view tools, the main toolbar's
// commands, the status bar's view settings and panels, the view context menu's switches, the
// thumbnail tabs' two signature marks, the study header's reports and signatures, and the zoom
// group's magnifier.
constexpr int kCommandImages = 47;

class ThemeInstaller : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterThemeInstaller(&CThemeInstaller::Get());
        CMFCToolBar::ResetAllImages();
    }
    void TearDown() override
    {
        CMFCToolBar::ResetAllImages();
        RegisterThemeInstaller(nullptr);
    }
};

struct Installed {
    const CRuntimeClass* theme = nullptr;
    int style = -1;
    bool captionIcon = false;
    bool dark = false;
    AFX_DOCK_TYPE docking = DT_UNDEFINED;
};

Installed WhatIsInstalled()
{
    Installed installed;
    installed.theme = CMFCVisualManager::GetInstance()->GetRuntimeClass();
    installed.style = CMFCVisualManagerOffice2007::GetStyle();
    installed.captionIcon = *CVisualManagerFlat::GetCaptionIconOverride() != nullptr;
    installed.dark = IsDarkVisualManager();
    installed.docking = CDockingManager::GetDockingMode();
    return installed;
}

TEST(ThemeInstallerRegistration, TheInterfaceRegistersTheInstallerAtStartUp)
{
    RegisterThemeInstaller(nullptr);
    RegisterUserInterface();
    EXPECT_EQ(GetThemeInstaller(), &CThemeInstaller::Get());
    RegisterThemeInstaller(nullptr);
}

TEST_F(ThemeInstaller, EachLookInstallsItsThemeStyleAndCaptionIcon)
{
    const struct {
        int look;
        const CRuntimeClass* theme;
        int style;
        bool captionIcon;
    } cases[] = {
        {1, &CVisualManagerBlue::kRuntimeClass, 0, true},
        {2, &CVisualManagerSilver::kRuntimeClass, 3, true},
        {3, &CVisualManagerAqua::kRuntimeClass, 2, true},
        // Obsidian is not available: any look but the four gives Blue.
        {4, &CVisualManagerBlue::kRuntimeClass, 0, true},
        {5, &CVisualManagerDark::kRuntimeClass, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        CDockingManager::SetDockingMode(DT_STANDARD);
        uitest::ThemeThread thread;
        // A style of another look first, so that each selection shows.
        const Installed got = thread.Run([&] {
            CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack);
            CThemeInstaller::Get().InstallTheme(c.look);
            return WhatIsInstalled();
        });
        EXPECT_EQ(got.theme, c.theme) << got.theme->m_lpszClassName;
        EXPECT_EQ(got.style, c.style);
        EXPECT_EQ(got.captionIcon, c.captionIcon);
        EXPECT_EQ(got.dark, c.look == 5);
        EXPECT_EQ(got.docking, DT_SMART);
    }
}

// On the application's thread the theme's scheme gives the whole interface its bar colours: a
// dark-look dialog takes the scheme's bar face, (61, 61, 61) under Dark and (213, 228, 242) under
// Blue, and a plain look after them gives the system's face back.
TEST_F(ThemeInstaller, TheApplicationThreadsThemeGivesDarkDialogsItsBarFace)
{
    ASSERT_TRUE(CGlobalData::IsWriterThread());
    skinneddialogtest::RecordingDialog dialog;
    const std::vector<std::uint32_t> bytes = skinneddialogtest::Template().Build();
    ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr));
    const struct {
        int look;
        COLORREF face;
    } cases[] = {{5, RGB(61, 61, 61)}, {1, RGB(213, 228, 242)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        CThemeInstaller::Get().InstallTheme(c.look);
        dialog.SetDarkLook(true);
        EXPECT_EQ(skinneddialogtest::BrushColour(dialog.GetBackgroundBrush()), c.face);
        EXPECT_EQ(GetGlobalData().clrBarFace, c.face);
    }
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCVisualManager::GetInstance();
    dialog.SetDarkLook(true);
    EXPECT_EQ(skinneddialogtest::BrushColour(dialog.GetBackgroundBrush()), GetSysColor(COLOR_BTNFACE));
    dialog.DestroyWindow();
}

// A module without the look's scheme: the theme is installed all the same and draws with the
// style selected before.
TEST_F(ThemeInstaller, AMissingSchemeStillInstallsTheTheme)
{
    const HMODULE pictures = LoadLibraryExW(qvtest::BesideThisProgram(QV_UI_PICTURE_PACK).wstring().c_str(), nullptr,
                                            LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pictures, nullptr);
    const HINSTANCE pack = AfxGetResourceHandle();
    for (const int look : {2, 5}) {
        SCOPED_TRACE(look);
        uitest::ThemeThread thread;
        const Installed got = thread.Run([&] {
            CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Aqua);
            AfxSetResourceHandle(pictures);
            CThemeInstaller::Get().InstallTheme(look);
            AfxSetResourceHandle(pack);
            return WhatIsInstalled();
        });
        EXPECT_EQ(got.theme, look == 5 ? &CVisualManagerDark::kRuntimeClass : &CVisualManagerSilver::kRuntimeClass);
        EXPECT_EQ(got.style, CMFCVisualManagerOffice2007::Office2007_Aqua);
    }
    FreeLibrary(pictures);
}

std::atomic<HWND> g_printWindow{nullptr};

TEST_F(ThemeInstaller, TheDicomPrintThreadShowsNoCaptionIcon)
{
    uitest::ThemeThread thread;
    const bool icon = thread.Run([&] {
        CWnd frame;
        EXPECT_TRUE(frame.CreateEx(0, qvtest::WindowClassOnce(L"ThemePrintFrame", &DefWindowProcW), L"Print", WS_POPUP,
                                   RECT{0, 0, 50, 50}, nullptr, 0));
        thread.Object().m_pMainWnd = &frame;
        g_printWindow = frame.GetSafeHwnd();
        RegisterDicomPrintWindowLookup([] { return g_printWindow.load(); });
        CThemeInstaller::Get().InstallTheme(2);
        const bool shown = *CVisualManagerFlat::GetCaptionIconOverride() != nullptr;
        RegisterDicomPrintWindowLookup(nullptr);
        thread.Object().m_pMainWnd = nullptr;
        frame.DestroyWindow();
        return shown;
    });
    EXPECT_FALSE(icon);
}

TEST_F(ThemeInstaller, TwoThreadsKeepTheirOwnThemes)
{
    uitest::ThemeThread dark;
    uitest::ThemeThread silver;
    dark.Install(5);
    silver.Install(2);
    const Installed onDark = dark.Run(&WhatIsInstalled);
    const Installed onSilver = silver.Run(&WhatIsInstalled);
    EXPECT_EQ(onDark.theme, &CVisualManagerDark::kRuntimeClass);
    EXPECT_TRUE(onDark.dark);
    EXPECT_FALSE(onDark.captionIcon);
    EXPECT_EQ(onSilver.theme, &CVisualManagerSilver::kRuntimeClass);
    EXPECT_FALSE(onSilver.dark);
    EXPECT_TRUE(onSilver.captionIcon);
    EXPECT_EQ(onSilver.style, CMFCVisualManagerOffice2007::Office2007_Silver);
    // The test's own thread installed nothing.
    EXPECT_FALSE(IsDarkVisualManager());
}

// Interface threads installing their looks at the same time reload the shared command images
// one registration after the other: the strip keeps the eight places of each toolbar.
TEST_F(ThemeInstaller, ThreadsInstallingTogetherReloadTheCommandImagesInTurn)
{
    SetMultiThreadedToolbarImages(true);
    uitest::ThemeThread dark;
    uitest::ThemeThread blue;
    std::latch start(2);
    const auto installs = [&start](int look) {
        return [&start, look] {
            start.arrive_and_wait();
            for (int i = 0; i < 10; ++i)
                CThemeInstaller::Get().InstallTheme(look);
        };
    };
    std::thread onDark([&] { dark.Run(installs(5)); });
    std::thread onBlue([&] { blue.Run(installs(1)); });
    onDark.join();
    onBlue.join();
    EXPECT_EQ(CMFCToolBar::GetImages()->GetCount(), 2 * kCommandImages);
    SetMultiThreadedToolbarImages(false);
}

// Counts the manager changes and paints its thread's top-level windows are told of.
std::atomic<int> g_managerChanges{0};
std::atomic<int> g_paints{0};

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == AFX_WM_CHANGEVISUALMANAGER)
        ++g_managerChanges;
    if (message == WM_PAINT)
        ++g_paints;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(ThemeInstaller, TheSameLookTwiceDoesNothingTheSecondTime)
{
    uitest::ThemeThread thread;
    const std::vector<int> counts = thread.Run([] {
        const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"ThemeRecording", &RecordingProcedure), L"",
                                            WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
        UpdateWindow(window);
        g_managerChanges = 0;
        g_paints = 0;
        std::vector<int> seen;
        for (const int look : {3, 3}) {
            ApplyVisualLook(look);
            UpdateWindow(window);
            seen.push_back(g_managerChanges.exchange(0));
            seen.push_back(g_paints.exchange(0));
        }
        DestroyWindow(window);
        return seen;
    });
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0], 1);
    EXPECT_GE(counts[1], 1);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 0);
}

// The pixels of image `index` of `images` drawn on white.
std::vector<COLORREF> ImagePixels(CMFCToolBarImages& images, int index)
{
    const CSize size = images.GetImageSize();
    BITMAPINFO info = platform::DibInfo(size.cx, -size.cy, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + size.cx * size.cy, 0xFFFFFFFFu);
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    const HGDIOBJ old = SelectObject(dc.GetSafeHdc(), bitmap);
    EXPECT_TRUE(images.Draw(&dc, 0, 0, index));
    SelectObject(dc.GetSafeHdc(), old);
    DeleteDC(dc.Detach());
    std::vector<COLORREF> colours;
    colours.reserve(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    for (int k = 0; k < size.cx * size.cy; ++k)
        colours.push_back(RGB((pixels[k] >> 16) & 0xFF, (pixels[k] >> 8) & 0xFF, pixels[k] & 0xFF));
    DeleteObject(bitmap);
    return colours;
}

// At a scale of exactly 2.0 the shared images are the large bitmaps' own, not the small ones
// scaled; a look installed again leaves the strip as long as it was.
TEST_F(ThemeInstaller, AtScaleTwoTheCommandImagesComeFromTheLargeBitmaps)
{
    const uitest::InterfaceScale scale(2.0);
    const struct {
        int look;
        UINT bitmap;
    } cases[] = {{1, CThemeInstaller::kLargeCommandBitmap}, {5, CThemeInstaller::kDarkLargeCommandBitmap}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        CMFCToolBar::ResetAllImages();
        uitest::ThemeThread thread;
        thread.Run([&] {
            CThemeInstaller::Get().InstallTheme(c.look);
            CMFCToolBarImages* shared = CMFCToolBar::GetImages();
            ASSERT_EQ(shared->GetImageSize(), CSize(32, 32));
            const int count = shared->GetCount();
            ASSERT_EQ(count, kCommandImages);
            CMFCToolBarImages large;
            large.SetImageSize(CSize(32, 32));
            ASSERT_TRUE(large.Load(c.bitmap));
            ASSERT_EQ(large.GetImageSize(), CSize(32, 32));
            const int first = CMFCToolBar::GetCmdImage(ID_EDIT_COPY);
            ASSERT_GE(first, 0);
            for (int k = 0; k < kCommandImages; ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(ImagePixels(*shared, first + k), ImagePixels(large, k));
            }
            CThemeInstaller::Get().InstallTheme(c.look);
            CThemeInstaller::Get().InstallTheme(c.look);
            EXPECT_EQ(CMFCToolBar::GetImages()->GetCount(), count);
        });
    }
}

// At the ordinary scale the commands draw the toolbar bitmap of the look installed last: the
// light looks' and the dark look's in turn on one thread, each look's own images every time.
TEST_F(ThemeInstaller, AtTheOrdinaryScaleTheToolbarImagesAreUsed)
{
    const uitest::InterfaceScale scale(1.0);
    const struct {
        int look;
        UINT bitmap;
    } cases[] = {{2, CThemeInstaller::kCommandToolBar},
                 {5, CThemeInstaller::kDarkCommandToolBar},
                 {1, CThemeInstaller::kCommandToolBar}};
    uitest::ThemeThread thread;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        thread.Run([&] {
            CThemeInstaller::Get().InstallTheme(c.look);
            CMFCToolBarImages* shared = CMFCToolBar::GetImages();
            EXPECT_EQ(shared->GetImageSize(), CSize(16, 16));
            EXPECT_GE(CMFCToolBar::GetCmdImage(ID_CLEAR_ALL_MEASUREMENTS), 0);
            CMFCToolBarImages own;
            own.SetImageSize(CSize(16, 16));
            ASSERT_TRUE(own.Load(c.bitmap));
            ASSERT_EQ(own.GetCount(), kCommandImages);
            const int first = CMFCToolBar::GetCmdImage(ID_EDIT_COPY);
            ASSERT_GE(first, 0);
            for (int k = 0; k < kCommandImages; ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(ImagePixels(*shared, first + k), ImagePixels(own, k));
            }
        });
    }
    // The first look registered the strip: it holds the light and the dark images, no more.
    EXPECT_EQ(CMFCToolBar::GetImages()->GetCount(), 2 * kCommandImages);
}

// The looks the settings choose, each installed on a thread of its own; the mammography look on
// a thread the test marks as a mammography thread.
std::atomic<DWORD> g_mammoThread{0};

TEST_F(ThemeInstaller, TheSettingsChooseTheThreadsTheme)
{
    static_cast<void>(apptest::TheApplication());
    const struct {
        const wchar_t* entry;
        const wchar_t* value;
        bool mammo;
        const CRuntimeClass* theme;
    } cases[] = {
        {L"ApplicationLook", L"Office2007Black", false, &CVisualManagerBlue::kRuntimeClass},
        {L"ApplicationLook", L"Obsidian", false, &CVisualManagerBlue::kRuntimeClass},
        {L"ApplicationLook", L"Office2007Aqua", false, &CVisualManagerAqua::kRuntimeClass},
        {L"MammoLook", L"Blue", true, &CVisualManagerBlue::kRuntimeClass},
        {L"MammoLook", L"Obsidian", true, &CVisualManagerDark::kRuntimeClass},
    };
    RegisterMammoThreadQuery([] { return GetCurrentThreadId() == g_mammoThread.load(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.entry) + L"=" + c.value);
        ASSERT_TRUE(Profile::WriteString(L"Settings", c.entry, c.value));
        Settings::ResetCache();
        uitest::ThemeThread thread;
        g_mammoThread = c.mammo ? thread.Id() : 0;
        const CRuntimeClass* theme = thread.Run([] {
            ApplyVisualLook(CQuenryApp::GetThreadLook());
            return CMFCVisualManager::GetInstance()->GetRuntimeClass();
        });
        EXPECT_EQ(theme, c.theme) << theme->m_lpszClassName;
        Profile::DeleteRegistryValue(L"Settings", c.entry);
    }
    RegisterMammoThreadQuery(nullptr);
    g_mammoThread = 0;
    Settings::ResetCache();
}

// The options' look change reaches the frame of another interface thread through WM_USER + 32:
// the frame's handler (a stand-in for the frames' look change) installs the theme on its own
// thread and tells everyone (code 1); a dark dialog there takes the new bar face.
std::atomic<DWORD> g_lookChangedOn{0};
std::atomic<int> g_lookChangedTo{0};

LRESULT LookChangeFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APPLICATION_LOOK_CHANGED) {
        ChangeThreadLook(CQuenryApp::GetThreadLook());
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::atomic<HWND> g_lookChangeFrame{nullptr};

TEST_F(ThemeInstaller, TheApplicationsLookChangeReachesAFrameOnAnotherThread)
{
    static_cast<void>(apptest::TheApplication());
    apptest::TheApplication().m_pMainWnd = nullptr;
    RegisterThreadLookChange([](int look) {
        g_lookChangedOn = GetCurrentThreadId();
        g_lookChangedTo = look;
        ApplyVisualLook(look);
        NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, static_cast<UINT_PTR>(look));
    });
    uitest::ThemeThread frameThread;
    skinneddialogtest::RecordingDialog* dialog = nullptr;
    frameThread.Run([&] {
        ApplyVisualLook(1);
        g_lookChangeFrame = CreateWindowExW(0, qvtest::WindowClassOnce(L"ThemeLookFrame", &LookChangeFrameProcedure),
                                            L"Frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        dialog = new skinneddialogtest::RecordingDialog;
        const std::vector<std::uint32_t> bytes = skinneddialogtest::Template().Build();
        ASSERT_TRUE(dialog->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr));
        dialog->SetDarkLook(true);
    });
    ASSERT_NE(dialog, nullptr);
    RegisterTouchScreenWindowLookup([] { return g_lookChangeFrame.load(); });
    CGlobalData& global = GetGlobalData();
    global.brBarFace.DeleteObject();
    ASSERT_TRUE(global.brBarFace.CreateSolidBrush(RGB(31, 32, 33)));

    apptest::TheApplication().SetApplicationLook(5);

    EXPECT_EQ(g_lookChangedOn.load(), frameThread.Id());
    EXPECT_EQ(g_lookChangedTo.load(), 5);
    frameThread.Run([&] {
        EXPECT_EQ(CMFCVisualManager::GetInstance()->GetRuntimeClass(), &CVisualManagerDark::kRuntimeClass);
        EXPECT_TRUE(IsDarkVisualManager());
        EXPECT_EQ(dialog->lookChanges, 1);
        EXPECT_EQ(skinneddialogtest::BrushColour(dialog->GetBackgroundBrush()), RGB(31, 32, 33));
        dialog->DestroyWindow();
        delete dialog;
        DestroyWindow(g_lookChangeFrame.exchange(nullptr));
    });
    // The test's own thread was not asked.
    EXPECT_FALSE(IsDarkVisualManager());
    RegisterTouchScreenWindowLookup(nullptr);
    RegisterThreadLookChange(nullptr);
    global.UpdateSysColors();
    Profile::DeleteRegistryValue(L"Settings", L"ApplicationLook");
    Settings::ResetCache();
}

} // namespace
