// The application object: its profile in the registry, its message boxes and the program entry.
#include "platform/mfc/core/CWinApp.h"

#include "platform/mfc/core/AfxWinMain.h"
#include "platform/mfc/core/CWinAppEx.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/registry/Registry.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs once during static initialisation, before any test body. The fixture's SetUp asserts the
// result, so a failed preparation shows up in the profile tests instead of passing unnoticed.
const bool kEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

// An application with a profile of its own below a key no other test uses.
class ProfileApp : public CWinApp {
public:
    // The profile name is assigned after SetRegistryKey because that call sets the name to the
    // application's own; in the other order the assignment would be lost. The backslash in the
    // name makes two nested keys, which gives the path in kSectionPath.
    ProfileApp() : CWinApp(L"Profile Test")
    {
        SetRegistryKey(L"QvProfileTests");
        m_pszProfileName = L"Product\\7";
    }
};

class ApplicationProfile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kEnvironment); }
    // Removes the whole tree below the test key, also after a failed assertion, so that no test
    // reads values an earlier one stored. If the key was never created the deletion fails, and
    // that result is ignored.
    void TearDown() override
    {
        HKEY software = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_ALL_ACCESS, &software) == ERROR_SUCCESS) {
            RegDeleteTreeW(software, L"QvProfileTests");
            RegCloseKey(software);
        }
    }
};

// Reads a value straight from the registry, where the profile must have put it.
std::vector<BYTE> StoredBytes(LPCWSTR path, LPCWSTR entry, DWORD& type)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    DWORD size = 0;
    std::vector<BYTE> data;
    // The first query passes no buffer and learns the type and the size in bytes; the second fills
    // a buffer of that size. A missing key or value gives an empty vector, so a comparison with
    // expected bytes fails.
    if (RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        data.resize(size);
        RegQueryValueExW(key, entry, nullptr, &type, data.data(), &size);
    }
    RegCloseKey(key);
    return data;
}

constexpr LPCWSTR kSectionPath = L"Software\\QvProfileTests\\Product\\7\\Settings";

TEST_F(ApplicationProfile, ValuesLandBelowTheRegistryKeyAndTheProfileName)
{
    ProfileApp application;
    // Four different bytes make the stored order visible: 0x01020304 lies in the registry as 04 03
    // 02 01, low byte first.
    ASSERT_TRUE(application.WriteProfileInt(L"Settings", L"Count", 0x01020304));
    ASSERT_TRUE(application.WriteProfileStringW(L"Settings", L"Name", L"Ab"));
    // The zero byte at the front would cut the data short if it were handled as text.
    const BYTE bytes[] = {0x00, 0xFF, 0x10};
    ASSERT_TRUE(application.WriteProfileBinary(L"Settings", L"Blob", bytes, sizeof(bytes)));

    DWORD type = REG_NONE;
    EXPECT_EQ(StoredBytes(kSectionPath, L"Count", type), (std::vector<BYTE>{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(StoredBytes(kSectionPath, L"Blob", type), (std::vector<BYTE>{0x00, 0xFF, 0x10}));
    EXPECT_EQ(type, REG_BINARY);
    // Called for the type alone; the text is compared further down, when it is read back through
    // the profile.
    StoredBytes(kSectionPath, L"Name", type);
    EXPECT_EQ(type, REG_SZ);

    EXPECT_EQ(application.GetProfileIntW(L"Settings", L"Count", 5), 0x01020304u);
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"Name", L"none"), L"Ab");
    std::vector<BYTE> read;
    EXPECT_TRUE(application.GetProfileBinary(L"Settings", L"Blob", read));
    EXPECT_EQ(read, (std::vector<BYTE>{0x00, 0xFF, 0x10}));
}

TEST_F(ApplicationProfile, MissingOrMistypedValuesGiveTheDefault)
{
    ProfileApp application;
    ASSERT_TRUE(application.WriteProfileStringW(L"Settings", L"Text", L"12"));
    ASSERT_TRUE(application.WriteProfileInt(L"Settings", L"Number", 12));

    // The default is handed over as a signed number and comes back as UINT with the same bits, so
    // -3 is expected as 0xFFFFFFFD.
    EXPECT_EQ(application.GetProfileIntW(L"Settings", L"Missing", -3), static_cast<UINT>(-3));
    // The string "12" is not converted to a number: the stored type has to match, and otherwise
    // the default 4 is returned.
    EXPECT_EQ(application.GetProfileIntW(L"Settings", L"Text", 4), 4u);
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"Number", L"fallback"), L"fallback");
    EXPECT_EQ(application.GetProfileStringW(L"Other", L"Missing"), L"");
    // Filled beforehand, so that the check for an empty vector proves the failed read cleared it.
    std::vector<BYTE> read{1, 2};
    EXPECT_FALSE(application.GetProfileBinary(L"Settings", L"Number", read));
    EXPECT_TRUE(read.empty());
}

TEST_F(ApplicationProfile, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    ProfileApp application;
    ASSERT_TRUE(application.WriteProfileStringW(L"Settings", L"A", L"1"));
    ASSERT_TRUE(application.WriteProfileStringW(L"Settings", L"B", L"2"));

    EXPECT_TRUE(application.WriteProfileStringW(L"Settings", L"A", nullptr));
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"A", L"gone"), L"gone");
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"B"), L"2");

    // Without an entry the section's key itself goes, along with the remaining value B. Opening it
    // then reports that it does not exist, which an emptied key would not.
    EXPECT_TRUE(application.WriteProfileStringW(L"Settings", nullptr, nullptr));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(ApplicationProfile, WithoutARegistryKeyReadsGiveDefaultsAndWritesFail)
{
    // SetRegistryKey is not called here, so there is no place for a profile: the writes report
    // failure and the reads hand back the default they were given.
    CWinApp application(L"No Profile");
    EXPECT_FALSE(application.WriteProfileInt(L"Settings", L"Count", 1));
    EXPECT_FALSE(application.WriteProfileStringW(L"Settings", L"Name", L"x"));
    EXPECT_EQ(application.GetProfileIntW(L"Settings", L"Count", 9), 9u);
    EXPECT_EQ(application.GetProfileStringW(L"Settings", L"Name", L"d"), L"d");
    EXPECT_EQ(application.GetAppRegistryKey(), nullptr);
}

TEST_F(ApplicationProfile, SetRegistryKeyNamesTheProfileAfterTheApplication)
{
    CWinApp application(L"Viewer");
    application.SetRegistryKey(L"Maker");
    EXPECT_EQ(application.m_pszRegistryKey, L"Maker");
    EXPECT_EQ(application.m_pszProfileName, L"Viewer");
}

TEST_F(ApplicationProfile, CleanStateDeletesOnlyTheWorkspaceSection)
{
    // Derived from CWinAppEx, which brings the workspace state, but stored below the same test key
    // as ProfileApp, so the fixture's TearDown removes its values too.
    class WorkspaceApp : public CWinAppEx {
    public:
        WorkspaceApp() : CWinAppEx(L"Workspace Test")
        {
            SetRegistryKey(L"QvProfileTests");
            m_pszProfileName = L"Product\\7";
        }
    } application;
    ASSERT_TRUE(application.WriteProfileInt(L"Layout", L"Bars", 3));
    ASSERT_TRUE(application.WriteProfileInt(L"Settings", L"Kept", 4));

    // Has to come before CleanState: the section named here becomes the registry base, and that is
    // the section CleanState deletes.
    EXPECT_TRUE(application.LoadState(L"Layout"));
    EXPECT_EQ(application.GetRegistryBase(), L"Layout");
    EXPECT_TRUE(application.CleanState());
    EXPECT_EQ(application.GetProfileIntW(L"Layout", L"Bars", -1), static_cast<UINT>(-1));
    EXPECT_EQ(application.GetProfileIntW(L"Settings", L"Kept", -1), 4u);
}

// Message boxes of the application reach the process's replacement with the application's
// name as caption.
struct BoxCall {
    HWND owner;
    // Text and caption are copied, so a recorded call can be examined after the caller's strings
    // are gone.
    std::wstring text;
    std::wstring caption;
    UINT style;
};
// The replacement is a plain function without a context argument, so its record and the function
// it forwards to are globals. Tests clear the record before they register the replacement.
std::vector<BoxCall> g_boxes;
platform::MessageBoxFunction g_previous = nullptr;

// Null strings are recorded as empty ones, but the previous function receives the pointers
// unchanged. g_previous must be set before a box is shown, as it is called without a check.
int RecordingBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId)
{
    g_boxes.push_back({owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"", style});
    // Falls back to what was there before, as the program's own box does when it cannot show.
    return g_previous(owner, text, caption, style, languageId);
}

TEST(ApplicationMessageBox, ReachesTheReplacementWhichCanCallThePreviousOne)
{
    CWinApp application(L"Boxes");
    g_boxes.clear();
    platform::ClearRecordedMessageBoxCalls();
    g_previous = platform::RegisterMessageBoxReplacement(&RecordingBox);
    ASSERT_NE(g_previous, nullptr);

    // The answer comes from the previous function and is that of the default button: MB_DEFBUTTON2
    // of Yes and No is No.
    EXPECT_EQ(AfxMessageBox(L"Save changes?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    platform::RemoveMessageBoxReplacement();

    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, L"Save changes?");
    EXPECT_EQ(g_boxes[0].caption, L"Boxes");
    EXPECT_EQ(g_boxes[0].style, MB_YESNO | MB_DEFBUTTON2);
    // The previous implementation, the default, recorded the call it was handed.
    ASSERT_EQ(platform::RecordedMessageBoxCalls().size(), 1u);

    // With the replacement removed the call goes straight to the default: its own record grows to
    // two while g_boxes stays at one.
    EXPECT_EQ(AfxMessageBox(L"Again", MB_OKCANCEL), IDOK);
    EXPECT_EQ(g_boxes.size(), 1u);
    const auto calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, L"Again");
    EXPECT_EQ(calls[1].caption, L"Boxes");
}

// A box asked for while a modal dialog runs over the main window belongs to that dialog, so
// that the dialog is disabled while the box is open; otherwise to the main window.
TEST(ApplicationMessageBox, BelongsToTheActiveEnabledWindowElseToTheMainWindow)
{
    CWinApp application(L"Owners");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    application.m_pMainWnd = &main;
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 20, 20, 100, 50, main.m_hWnd, nullptr));

    struct Case {
        const char* name;
        HWND active;
        bool mainEnabled;
        bool dialogEnabled;
        HWND owner;
    };
    const Case cases[] = {
        {"the main window is active", main.m_hWnd, true, true, main.m_hWnd},
        {"a modal dialog over the disabled main window", dialog.m_hWnd, false, true, dialog.m_hWnd},
        {"the active window is disabled itself", main.m_hWnd, false, true, main.m_hWnd},
        // A dialog with a box of its own open is disabled: a second box goes to the main window.
        {"the active dialog is disabled", dialog.m_hWnd, true, false, main.m_hWnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetActiveWindow(c.active);
        EnableWindow(main.m_hWnd, c.mainEnabled ? TRUE : FALSE);
        EnableWindow(dialog.m_hWnd, c.dialogEnabled ? TRUE : FALSE);
        // Checks that enabling and disabling left the activation where the case put it; otherwise
        // the owner below would belong to a different situation than the one named.
        ASSERT_EQ(GetActiveWindow(), c.active);
        g_boxes.clear();
        // Registered and removed again within each round, so every case starts from the default
        // implementation and an empty record.
        g_previous = platform::RegisterMessageBoxReplacement(&RecordingBox);
        AfxMessageBox(L"Where am I?", MB_OK);
        platform::RemoveMessageBoxReplacement();
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].owner, c.owner);
    }
    EnableWindow(main.m_hWnd, TRUE);
    // Locals are destroyed in reverse order, so the application outlives the window object;
    // clearing the pointer keeps it from referring to a destroyed one.
    application.m_pMainWnd = nullptr;
    dialog.DestroyWindow();
    main.DestroyWindow();
}

TEST(ApplicationMessageBox, WithoutAnApplicationGoesStraightToTheBox)
{
    // Application objects of earlier tests must have unregistered themselves when they were
    // destroyed; a leftover one would supply a caption and spoil the check for an empty one.
    ASSERT_EQ(AfxGetApp(), nullptr);
    platform::ClearRecordedMessageBoxCalls();
    EXPECT_EQ(AfxMessageBox(L"Alone", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    const auto calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, L"");
}

// The program entry: the exit code is the code of WM_QUIT, or the failure of the start.
class EntryApp : public CWinApp {
public:
    EntryApp(BOOL start, int quitCode) : m_start(start), m_quitCode(quitCode) {}
    BOOL InitInstance() override
    {
        ++initialised;
        // The quit message is queued before the message loop starts, so the loop finds it and
        // ends; without it the run would wait for messages that nobody sends.
        if (m_start)
            PostQuitMessage(m_quitCode);
        return m_start;
    }
    int ExitInstance() override
    {
        ++exited;
        return CWinApp::ExitInstance();
    }
    int initialised = 0;
    int exited = 0;

private:
    BOOL m_start;
    int m_quitCode;
};

TEST(ProgramEntry, ExitCodeIsTheCodeOfTheQuitMessage)
{
    EntryApp application(TRUE, 7);
    EXPECT_EQ(AfxWinMain(nullptr, nullptr, nullptr, 1), 7);
    EXPECT_EQ(application.initialised, 1);
    EXPECT_EQ(application.exited, 1);
    EXPECT_EQ(application.m_nCmdShow, 1);
}

TEST(ProgramEntry, FailedStartRunsExitInstanceAndReportsFailure)
{
    EntryApp application(FALSE, 0);
    // No quit message is posted on this path. The quit code 0 given to the constructor stays
    // unused, so the -1 stems from the failed start.
    EXPECT_EQ(AfxWinMain(nullptr, nullptr, nullptr, 1), -1);
    EXPECT_EQ(application.exited, 1);
}

TEST(ProgramEntry, WithoutAnApplicationFails)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxWinMain(nullptr, nullptr, nullptr, 1), -1);
}

}
