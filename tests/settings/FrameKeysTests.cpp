/*
 * Tests the settings kept apart by kind of frame window: the name of the kind, the window
 * positions stored under that name, and the docking layout that is discarded when the GUI scale no
 * longer matches the scale stamped in the profile. A frame is passed in or, when the argument is
 * null, asked from a lookup that the fixture registers and that answers t_threadFrame; with
 * neither, the kind is Main. Tests point that variable at frames on their own stack, so it must be
 * cleared before the next test runs.
 */
#include "settings/FrameKeys.h"

#include "settings/Profile.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// Frames as the frame windows declare them: each answers its class, derived frames inherit it.
class CMainFrame : public Settings::IFrameWindow {
public:
    FrameClass GetFrameClass() const override { return FrameClass::Main; }
};
// Adds nothing, so it inherits the class of its base and must be named Main, not after its own
// type.
class CMainFrameVariant : public CMainFrame {};
class CDicomPrintFrameWnd : public Settings::IFrameWindow {
public:
    FrameClass GetFrameClass() const override { return FrameClass::DicomPrint; }
};
class CTouchModeFrameWnd : public Settings::IFrameWindow {
public:
    FrameClass GetFrameClass() const override { return FrameClass::TouchMode; }
};
class CMammoFrameWnd : public Settings::IFrameWindow {
public:
    FrameClass GetFrameClass() const override { return FrameClass::Mammo; }
};
// Without an override the kind falls back on the type's name. The class has to stay at global
// scope: inside the unnamed namespace its name would no longer be plain "class CReportFrameWnd".
class CReportFrameWnd : public Settings::IFrameWindow {};
namespace reports {
class CPreviewFrame : public Settings::IFrameWindow {};
}

namespace {

using qvtest::KeyExists;
using qvtest::kProfileRoot;
using qvtest::PutValue;

// Does not own the frame. Being thread-local, a frame set here is invisible to other threads.
thread_local Settings::IFrameWindow* t_threadFrame = nullptr;

class FrameKeys : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // The lambda captures nothing and reads the variable at each call, so a test can switch
        // frames without registering the lookup again.
        Settings::SetThreadFrameLookup([] { return t_threadFrame; });
        t_threadFrame = nullptr;
    }
    void TearDown() override
    {
        t_threadFrame = nullptr;
        Settings::SetThreadFrameLookup(nullptr);
    }
};

TEST_F(FrameKeys, FrameKindsByClassFirstMatchOrTypeName)
{
    const CMainFrame main;
    const CMainFrameVariant variant;
    const CDicomPrintFrameWnd print;
    const CTouchModeFrameWnd touch;
    const CMammoFrameWnd mammo;
    const CReportFrameWnd report;
    const reports::CPreviewFrame preview;
    // The touch mode matters to the touch-screen frame alone: AsMainFrame turns it into Main,
    // while the mammography frame stays Mammo under the same mode.
    const struct {
        const char* name;
        const Settings::IFrameWindow* frame;
        Settings::TouchMode touchMode;
        const wchar_t* expected;
    } cases[] = {
        {"main", &main, Settings::TouchMode::OwnKeys, L"Main"},
        {"derived from main", &variant, Settings::TouchMode::OwnKeys, L"Main"},
        {"print", &print, Settings::TouchMode::OwnKeys, L"DICOMPrint"},
        {"touch", &touch, Settings::TouchMode::OwnKeys, L"TouchScreen"},
        {"touch as main", &touch, Settings::TouchMode::AsMainFrame, L"Main"},
        {"mammo", &mammo, Settings::TouchMode::AsMainFrame, L"Mammo"},
        {"unknown frame", &report, Settings::TouchMode::OwnKeys, L"class CReportFrameWnd"},
        {"unknown frame in a namespace", &preview, Settings::TouchMode::OwnKeys, L"class reports::CPreviewFrame"},
        {"no frame, no thread frame", nullptr, Settings::TouchMode::OwnKeys, L"Main"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Settings::GetFrameTypeName(test.frame, test.touchMode), test.expected);
    }
    // The same null argument gave Main in the last row above, when the thread had no frame. The
    // cast is needed because the variable points to a non-const frame.
    t_threadFrame = const_cast<CMammoFrameWnd*>(&mammo);
    EXPECT_EQ(Settings::GetFrameTypeName(nullptr, Settings::TouchMode::OwnKeys), L"Mammo");
}

TEST_F(FrameKeys, PositionsLiveUnderTheKeyOfTheThreadsFrame)
{
    CTouchModeFrameWnd touch;
    t_threadFrame = &touch;
    EXPECT_EQ(Settings::GetWindowPositionsKey(nullptr), L"Windows\\TouchScreen\\Positions");
    EXPECT_EQ(Settings::GetWindowPositionInt(L"Options page index"), 0);
    EXPECT_TRUE(Settings::SetWindowPositionInt(L"Options page index", 4));
    EXPECT_TRUE(Settings::SetWindowPositionString(L"Last folder", L"C:\\Studies"));
    // Reads the registry by its full path, to show that the value landed under the touch-screen
    // frame's key.
    EXPECT_EQ(Profile::ReadRegistryInt(L"Windows\\TouchScreen\\Positions", L"Options page index", 0), 4u);
    EXPECT_EQ(Settings::GetWindowPositionString(L"Last folder"), L"C:\\Studies");

    std::vector<BYTE> data;
    EXPECT_FALSE(Settings::GetWindowPositionBinary(L"Placement", data));
    const BYTE placement[3] = {1, 2, 3};
    PutValue(L"Windows\\TouchScreen\\Positions", L"Placement", REG_BINARY, placement, 3);
    ASSERT_TRUE(Settings::GetWindowPositionBinary(L"Placement", data));
    EXPECT_EQ(data, (std::vector<BYTE>{1, 2, 3}));

    // The main frame does not see the touch-screen frame's positions.
    CMainFrame main;
    t_threadFrame = &main;
    EXPECT_EQ(Settings::GetWindowPositionInt(L"Options page index"), 0);
    EXPECT_EQ(Settings::GetWindowPositionString(L"Last folder"), L"");
}

void PutGuiScale(const wchar_t* text)
{
    // Registry sizes are in bytes and include the terminator: with a two-byte wchar_t, "1.25"
    // takes (4 + 1) * 2 = 10.
    PutValue(L"Settings", L"GUIScale", REG_SZ, text, static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
}

TEST_F(FrameKeys, GuiScaleFollowsTheSystemBelowOneAndStopsAtTwo)
{
    EXPECT_EQ(Settings::ReadGUIScale(), 0.0);
    // A result of 0.0 means that the system's scale is followed. It is the answer for text that is
    // no number and for values below 1, such as 0.9 and -4. Exactly 1 is kept, and 3 is cut to
    // 2.0.
    const struct {
        const wchar_t* text;
        double expected;
    } cases[] = {{L"1.25", 1.25}, {L"3", 2.0}, {L"0.9", 0.0}, {L"1", 1.0}, {L"big", 0.0}, {L"-4", 0.0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.text)));
        PutGuiScale(test.text);
        EXPECT_DOUBLE_EQ(Settings::ReadGUIScale(), test.expected);
    }
}

void PutStamp(const wchar_t* name, double scale)
{
    PutValue(L"Settings", name, REG_BINARY, &scale, sizeof scale);
}

// Answers -1.0 for a stamp that is absent or not the size of a double; it cannot be confused with
// a real stamp, since the scales stamped here are positive.
double Stamp(const wchar_t* name)
{
    std::vector<BYTE> data;
    if (!Profile::ReadRegistryBinary(L"Settings", name, data) || data.size() != sizeof(double))
        return -1.0;
    double scale = 0.0;
    std::memcpy(&scale, data.data(), sizeof scale);
    return scale;
}

TEST_F(FrameKeys, AScaleChangeDiscardsTheDockingLayoutOnce)
{
    const DWORD one = 1;
    // Differs from the scale 1.5 set next, and this mismatch triggers the discard.
    PutStamp(L"GUIScaleStamp", 1.0);
    PutGuiScale(L"1.5");
    // Lies one level below DockState, so the discard has to remove the key with its subkeys.
    PutValue(L"Windows\\Main\\DockState\\Bar-0", L"Visible", REG_DWORD, &one, 4);
    PutValue(L"Settings\\ToolBox\\Pages", L"Order", REG_DWORD, &one, 4);
    PutValue(L"Windows\\Mammo\\DockState", L"Visible", REG_DWORD, &one, 4);
    const wchar_t tab[] = L"Measurements";
    PutValue(L"Settings\\ToolBox", L"SelectedTab", REG_SZ, tab, sizeof tab);

    const CMainFrame main;
    Settings::ResetDockingStateOnScaleChange(&main);
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\Windows\\Main\\DockState"));
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\Settings\\ToolBox\\Pages"));
    EXPECT_EQ(Profile::ReadRegistryString(L"Settings\\ToolBox", L"SelectedTab", L"missing"), L"");
    // The new scale is stamped in the same call; otherwise each later start would throw the layout
    // away again.
    EXPECT_EQ(Stamp(L"GUIScaleStamp"), 1.5);
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\Windows\\Mammo\\DockState"));

    // A second start at the same scale keeps the layout.
    PutValue(L"Windows\\Main\\DockState", L"Visible", REG_DWORD, &one, 4);
    Settings::ResetDockingStateOnScaleChange(&main);
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\Windows\\Main\\DockState"));

    // Another frame kind has its own stamp and leaves the tools panel alone.
    PutValue(L"Settings\\ToolBox\\Pages", L"Order", REG_DWORD, &one, 4);
    const CMammoFrameWnd mammo;
    // The main frame's stamp already reads 1.5, but the mammography frame has none of its own yet,
    // so its layout still goes.
    Settings::ResetDockingStateOnScaleChange(&mammo);
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\Windows\\Mammo\\DockState"));
    EXPECT_EQ(Stamp(L"MammoGUIScaleStamp"), 1.5);
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\Settings\\ToolBox\\Pages"));
}

TEST_F(FrameKeys, StampsThatDoNotMatchTheScaleDiscardTheLayout)
{
    // A row with an empty stamp that is still expected to be kept gets 1.5 + 0.0000005 in the loop
    // below: so small a difference counts as the same scale. Four bytes are not the size of a
    // double and count as no match.
    const struct {
        const char* name;
        std::vector<BYTE> stamp; // empty: no stamp
        bool kept;
    } cases[] = {
        {"no stamp", {}, false},
        {"four bytes", {0, 0, 0x80, 0x3F}, false},
        {"1.5 plus a hair", {}, true},
    };
    PutGuiScale(L"1.5");
    const CMainFrame main;
    const DWORD one = 1;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Removes the stamp that the call in the previous pass wrote, so each row starts without
        // one.
        Profile::DeleteValue(L"Settings", L"GUIScaleStamp");
        if (!test.stamp.empty())
            PutValue(L"Settings", L"GUIScaleStamp", REG_BINARY, test.stamp.data(), static_cast<DWORD>(test.stamp.size()));
        else if (test.kept)
            PutStamp(L"GUIScaleStamp", 1.5 + 0.0000005);
        // Written anew in each pass, because a discard in the pass before has deleted the key.
        PutValue(L"Windows\\Main\\DockState", L"Visible", REG_DWORD, &one, 4);
        Settings::ResetDockingStateOnScaleChange(&main);
        EXPECT_EQ(KeyExists(kProfileRoot + L"\\Windows\\Main\\DockState"), test.kept);
    }
}

TEST_F(FrameKeys, AFreshProfileCreatesItsRootOnTheFirstRead)
{
    EXPECT_FALSE(KeyExists(kProfileRoot));
    // A plain read with no write before it must create the root key, and still answers 0 for the
    // absent value.
    EXPECT_EQ(Settings::GetWindowPositionInt(L"Options page index"), 0);
    EXPECT_TRUE(KeyExists(kProfileRoot));
}

}
