/*
 * Checks how window placements are turned into text, stored under a window's name and applied to a
 * window again. The store tests mostly save one window, restore its name onto a second one and
 * compare rectangle, maximised state and visibility. Monitors come from the headless display,
 * which some tests replace between the save and the restore to imitate an unplugged screen. Frames
 * also store a full-screen mode beside the placement, while flat dialogs are moved, resized or
 * centred by rules of their own.
 */
#include "PlacementTestSupport.h"

#include "platform/window/PaintFunctions.h"
#include "settings/Profile.h"

#include <cstring>
#include <cwctype>

using qvtest::FakeFrame;
using qvtest::kFallbackPlace;
using qvtest::kPrimaryMonitor;
using qvtest::kRightMonitor;
using qvtest::PlacementOf;
using qvtest::WindowRect;

namespace {

// Frames, plain windows without a frame and dialogs owned by a frame are all found under this key
// in the tests below.
constexpr const wchar_t* kMainPositions = L"Windows\\Main\\Positions";

// Worked by hand: 44, flags 0, SW_SHOWNORMAL, both positions (-1, -1), normal {100, 50, 900, 650}.
const std::wstring kKnownText = std::wstring(L"2C 0 0 0") + L" 0 0 0 0" + L" 1 0 0 0" + L"FFFFFFFFFFFFFFFF"
                                + L"FFFFFFFFFFFFFFFF" + L"64 0 0 0" + L"32 0 0 0" + L"84 3 0 0" + L"8A 2 0 0";
// Three UINTs, two POINTs and a RECT make 44 bytes, hence 88 characters. The bytes run from low to
// high: the right edge 900 is 0x384 and becomes "84 3 0 0", the bottom 650 is 0x28A and becomes
// "8A 2 0 0".
const WINDOWPLACEMENT kKnownPlacement{44, 0, SW_SHOWNORMAL, {-1, -1}, {-1, -1}, {100, 50, 900, 650}};

// Comparing raw bytes works because the structure consists of 4-byte fields and has no padding. It
// also covers length, flags and the two minimise and maximise positions.
bool SamePlacement(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An absent value reads as empty text, so a check for 88 characters also proves that something was
// stored.
std::wstring StoredText(const wchar_t* name)
{
    return Profile::ReadString(kMainPositions, name, L"");
}

// Gives the store tests a suite of their own; the setup comes from PlacementProfile. The text
// tests above need no profile and use plain TEST.
class WindowPlacementStore : public qvtest::PlacementProfile {};

}

TEST(WindowPlacementText, IsTwoCharactersPerByteWithASpaceForALeadingZero)
{
    ASSERT_EQ(kKnownText.size(), 88u);
    EXPECT_EQ(Settings::EncodeWindowPlacement(kKnownPlacement), kKnownText);
    WINDOWPLACEMENT decoded{};
    ASSERT_TRUE(Settings::DecodeWindowPlacement(kKnownText, decoded));
    EXPECT_TRUE(SamePlacement(decoded, kKnownPlacement));
}

TEST(WindowPlacementText, AnyPlacementRoundTrips)
{
    WINDOWPLACEMENT placement{};
    auto* bytes = reinterpret_cast<BYTE*>(&placement);
    // The cast wraps start + 37 * i at 256, and since 37 is odd the 44 bytes of one pass all
    // differ. The starts include 0x0F and 0x10, the last value written with a space and the first
    // with two digits. The resulting fields make no sense as a placement, so the conversion must
    // not judge them.
    for (int start : {0, 7, 0x0F, 0x10, 0xF0}) {
        SCOPED_TRACE(start);
        for (std::size_t i = 0; i < sizeof placement; ++i)
            bytes[i] = static_cast<BYTE>(start + 37 * i);
        const std::wstring text = Settings::EncodeWindowPlacement(placement);
        EXPECT_EQ(text.size(), 88u);
        WINDOWPLACEMENT decoded{};
        ASSERT_TRUE(Settings::DecodeWindowPlacement(text, decoded));
        EXPECT_TRUE(SamePlacement(decoded, placement));
    }
}

TEST(WindowPlacementText, OnlyTheLengthDecidesWhetherATextIsUsed)
{
    std::wstring lowerCase = kKnownText;
    for (wchar_t& c : lowerCase)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    std::wstring zeroDigits = kKnownText;
    // Position 2 is the second byte, written " 0" in the known text, so the decoded length must
    // stay 44.
    zeroDigits.replace(2, 2, L"00");   // "00" as well as " 0"

    struct Case {
        const char* what;
        std::wstring text;
        bool used;
        UINT length;   // the first field after decoding
    };
    // The length field comes from the first four bytes, of which just the first is changed here.
    // "1G" gives 1 * 16 + 16 = 32. In "2 " the space has code 32 and counts as 32 - 55 = -23, so
    // the byte is 32 - 23 = 9. Neither text is refused, because its length is still 88.
    const Case cases[] = {
        {"lower case", lowerCase, true, 44},
        {"a zero digit in the high place", zeroDigits, true, 44},
        {"87 characters", kKnownText.substr(1), false, 0},
        {"89 characters", kKnownText + L"0", false, 0},
        {"empty", L"", false, 0},
        // Characters other than digits count as their code minus 55: "G" is 16.
        {"a letter beyond F", L"1G" + kKnownText.substr(2), true, 0x20},
        {"a space in the low place", L"2 " + kKnownText.substr(2), true, 2 * 16 - 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WINDOWPLACEMENT placement{};
        placement.length = 0;
        // 77 is no value the known text could produce, so finding it afterwards shows that a
        // refused text wrote nothing.
        placement.showCmd = 77;
        EXPECT_EQ(Settings::DecodeWindowPlacement(c.text, placement), c.used);
        EXPECT_EQ(placement.length, c.length);
        EXPECT_EQ(placement.showCmd, c.used ? static_cast<UINT>(SW_SHOWNORMAL) : 77u) << "untouched when unused";
    }
}

TEST_F(WindowPlacementStore, AFramesPlacementRoundTripsThroughItsPositionsKey)
{
    FakeFrame first;
    const HWND before = MakeFrame(first, RECT{300, 200, 1100, 800});
    ShowWindow(before, SW_SHOW);
    Settings::SaveWindowPlacement(L"MainFrame", before);
    EXPECT_EQ(StoredText(L"MainFrame"), Settings::EncodeWindowPlacement(PlacementOf(before)));
    // The fallback 99 separates a stored mode of 0 from a value that was never written.
    EXPECT_EQ(Profile::ReadInt(kMainPositions, L"MainFrame.FullScreenMode", 99), 0u);

    FakeFrame second;
    // The second frame starts at a different, tiny rectangle, so a match with the first can only
    // come from the restore.
    const HWND after = MakeFrame(second, RECT{0, 0, 10, 10});
    Settings::RestoreWindowPlacement(L"MainFrame", after, Settings::RestoreVisibility::Show);
    EXPECT_TRUE(SamePlacement(PlacementOf(after), PlacementOf(before)));
    EXPECT_EQ(WindowRect(after), (RECT{300, 200, 1100, 800}));
    EXPECT_TRUE(IsWindowVisible(after));
    // Mode 0 is handed to the frame as well, so a restore from a stored placement sets the mode
    // even when it is not full screen.
    EXPECT_EQ(second.modesSet, (std::vector<int>{0}));
    // Painted before the restore returned: showing it invalidated it, and nothing is left.
    EXPECT_FALSE(GetUpdateRect(after, nullptr, FALSE));
}

TEST_F(WindowPlacementStore, APlacementIsBroughtBackOntoAVisibleMonitor)
{
    const std::vector<platform::MonitorDescription> one{kPrimaryMonitor};
    const std::vector<platform::MonitorDescription> two{kPrimaryMonitor, kRightMonitor};
    struct Case {
        const char* what;
        RECT stored;
        std::vector<platform::MonitorDescription> atRestore;
        RECT restored;
    };
    // The top-left corner decides. A window whose corner is 20 pixels above the screen is moved
    // although most of it would be visible. The move replaces the size too: that 800 by 520 window
    // ends up with the same fallback rectangle as the 800 by 600 ones. With no monitor to test
    // against, the stored rectangle is used unchanged.
    const Case cases[] = {
        {"on the second monitor, still there", {2000, 100, 2800, 700}, two, {2000, 100, 2800, 700}},
        {"on the second monitor, since unplugged", {2000, 100, 2800, 700}, one, kFallbackPlace},
        {"left of the primary monitor", {-1500, 100, -700, 700}, one, kFallbackPlace},
        {"corner above the screen, the rest on it", {1000, -20, 1800, 500}, two, kFallbackPlace},
        {"on the primary monitor", {100, 100, 900, 700}, one, {100, 100, 900, 700}},
        {"no monitor at all: left as stored", {2000, 100, 2800, 700}, {}, {2000, 100, 2800, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both monitors are present while saving, so what differs between the cases is the stored
        // rectangle and the monitors at restore time.
        ASSERT_TRUE(platform::UseHeadlessDisplay(two));
        const HWND before = MakePlain(c.stored);
        Settings::SaveWindowPlacement(L"Viewer", before);

        // The display is swapped after the save, so the stored coordinates may now point at a
        // monitor that is gone.
        ASSERT_TRUE(platform::UseHeadlessDisplay(c.atRestore));
        const HWND after = MakePlain(RECT{5, 5, 50, 50});
        Settings::RestoreWindowPlacement(L"Viewer", after, Settings::RestoreVisibility::Show);
        EXPECT_EQ(PlacementOf(after).rcNormalPosition, c.restored);
        EXPECT_EQ(WindowRect(after), c.restored);
        EXPECT_TRUE(IsWindowVisible(after));
    }
}

TEST_F(WindowPlacementStore, TheStoredStateComesBackButNeverMinimised)
{
    const RECT place{200, 100, 1000, 700};
    struct Case {
        const char* what;
        std::vector<int> commands;   // what the window went through before it was saved
        Settings::RestoreVisibility visibility;
        bool zoomed;
        bool visible;
    };
    // A minimised window is never restored minimised: it comes back normal, or maximised if it was
    // maximised before. Visibility follows the argument and not the saved state, so a window
    // hidden when saved is shown when Show is asked for.
    const Case cases[] = {
        {"normal", {SW_SHOW}, Settings::RestoreVisibility::Show, false, true},
        {"maximised", {SW_SHOWMAXIMIZED}, Settings::RestoreVisibility::Show, true, true},
        {"minimised", {SW_SHOW, SW_MINIMIZE}, Settings::RestoreVisibility::Show, false, true},
        {"minimised from maximised: maximised as before", {SW_SHOWMAXIMIZED, SW_MINIMIZE},
         Settings::RestoreVisibility::Show, true, true},
        {"maximised, restored hidden: carries WS_MAXIMIZE", {SW_SHOWMAXIMIZED}, Settings::RestoreVisibility::Hidden,
         true, false},
        {"normal, restored hidden", {SW_SHOW}, Settings::RestoreVisibility::Hidden, false, false},
        {"hidden when saved, shown as normal", {SW_HIDE}, Settings::RestoreVisibility::Show, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFrame first;
        const HWND before = MakeFrame(first, place);
        for (int command : c.commands)
            ShowWindow(before, command);
        Settings::SaveWindowPlacement(L"MainFrame", before);

        FakeFrame second;
        const HWND after = MakeFrame(second, RECT{0, 0, 10, 10});
        // The window is visible before the restore, so the Hidden cases prove that the restore
        // itself hides it.
        ShowWindow(after, SW_SHOW);
        Settings::RestoreWindowPlacement(L"MainFrame", after, c.visibility);
        EXPECT_FALSE(IsIconic(after));
        // These functions return a BOOL in which any nonzero value means true, so it is reduced to
        // a bool before the comparison.
        EXPECT_EQ(IsZoomed(after) != FALSE, c.zoomed);
        EXPECT_EQ(IsWindowVisible(after) != FALSE, c.visible);
        // The normal rectangle is kept apart from the current one, so it must survive even when
        // the window comes back maximised.
        EXPECT_EQ(PlacementOf(after).rcNormalPosition, place);
    }
}

TEST_F(WindowPlacementStore, AFullScreenFrameStoresAndRegainsItsEarlierPlacementAndMode)
{
    FakeFrame first;
    const HWND before = MakeFrame(first, RECT{0, 0, 1920, 1080});
    ShowWindow(before, SW_SHOW);
    WINDOWPLACEMENT earlier = kKnownPlacement;
    earlier.showCmd = SW_SHOWMAXIMIZED;
    earlier.rcNormalPosition = RECT{300, 200, 1100, 800};
    // In full screen the frame's own rectangle just covers the monitor. The save therefore has to
    // take this earlier placement, which is set to differ from the window's real one in both
    // rectangle and state.
    first.state.saved = earlier;
    first.SetFullScreenMode(2);

    Settings::SaveWindowPlacement(L"MainFrame", before);
    WINDOWPLACEMENT stored{};
    // The frame is passed along with the name, and what comes back must be the earlier placement
    // byte for byte.
    ASSERT_TRUE(Settings::ReadWindowPlacement(L"MainFrame", stored, &first));
    EXPECT_TRUE(SamePlacement(stored, earlier)) << "the placement before full screen";
    EXPECT_EQ(Profile::ReadInt(kMainPositions, L"MainFrame.FullScreenMode", 0), 2u);

    FakeFrame second;
    const HWND after = MakeFrame(second, RECT{0, 0, 10, 10});
    Settings::RestoreWindowPlacement(L"MainFrame", after, Settings::RestoreVisibility::Show);
    // The earlier placement was maximised, so the new frame has to be maximised as well as given
    // mode 2.
    EXPECT_TRUE(IsZoomed(after));
    EXPECT_EQ(PlacementOf(after).rcNormalPosition, earlier.rcNormalPosition);
    EXPECT_EQ(second.modesSet, (std::vector<int>{2})) << "full screen again, after the placement";
}

TEST_F(WindowPlacementStore, OnTheFirstStartAWindowIsMaximisedAndAFlatDialogCentred)
{
    FakeFrame frame;
    const HWND frameWindow = MakeFrame(frame, RECT{10, 10, 110, 110});
    // Nothing is stored under the name yet, so the restore falls back to maximising, which fills
    // the work area and not the whole monitor.
    Settings::RestoreWindowPlacement(L"MainFrame", frameWindow, Settings::RestoreVisibility::Show);
    EXPECT_TRUE(IsZoomed(frameWindow));
    EXPECT_TRUE(IsWindowVisible(frameWindow));
    EXPECT_EQ(WindowRect(frameWindow), kPrimaryMonitor.workArea);
    EXPECT_TRUE(frame.modesSet.empty()) << "no full-screen mode without a stored placement";

    const HWND hidden = MakePlain(RECT{10, 10, 110, 110});
    // With Hidden, a window that has no stored placement must stay out of sight too.
    Settings::RestoreWindowPlacement(L"Hidden", hidden, Settings::RestoreVisibility::Hidden);
    EXPECT_FALSE(IsWindowVisible(hidden));

    // The owner has to be maximised first, because the dialog is centred on it. The owner's centre
    // is (960, 520), so a 300 by 200 dialog goes to 960 - 150 = 810 and 520 - 100 = 420.
    const HWND dialog = MakeFlatDialog(RECT{0, 0, 300, 200}, WS_POPUP | WS_CAPTION, frameWindow);
    Settings::RestoreWindowPlacement(L"Options dialog", dialog, Settings::RestoreVisibility::Show);
    EXPECT_EQ(WindowRect(dialog), (RECT{810, 420, 1110, 620})) << "centred on the maximised owner";
}

TEST_F(WindowPlacementStore, AFixedSizeFlatDialogMovesToItsCornerOrIsCentred)
{
    // Without WS_THICKFRAME the user cannot resize the dialog, so just the corner of a stored
    // rectangle applies to it.
    const DWORD fixed = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    struct Case {
        const char* what;
        std::vector<platform::MonitorDescription> atRestore;
        RECT restored;
    };
    const Case cases[] = {
        {"corner still on a monitor: moved there, keeping its size", {kPrimaryMonitor, kRightMonitor},
         {2000, 100, 2300, 300}},
        {"corner on an unplugged monitor: centred", {kPrimaryMonitor}, {810, 420, 1110, 620}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimaryMonitor, kRightMonitor}));
        // Saved at 400 by 300 but restored onto a 300 by 200 dialog, so the expected right edge
        // 2000 + 300 = 2300 shows that the dialog's present size wins over the stored one.
        const HWND before = MakeFlatDialog(RECT{2000, 100, 2400, 400}, fixed);
        Settings::SaveWindowPlacement(L"Options dialog", before);

        ASSERT_TRUE(platform::UseHeadlessDisplay(c.atRestore));
        const HWND after = MakeFlatDialog(RECT{0, 0, 300, 200}, fixed);
        Settings::RestoreWindowPlacement(L"Options dialog", after, Settings::RestoreVisibility::Show);
        EXPECT_EQ(WindowRect(after), c.restored);
        EXPECT_FALSE(IsWindowVisible(after)) << "the dialog shows itself";
    }

    // This relies on the last pass of the loop: the second monitor is gone and the stored corner
    // is still (2000, 100). A resizable dialog takes the whole rectangle, which is then brought
    // back to the fallback place, whereas the fixed one was centred.
    const HWND resizable = MakeFlatDialog(RECT{0, 0, 300, 200}, fixed | WS_THICKFRAME);
    Settings::RestoreWindowPlacement(L"Options dialog", resizable, Settings::RestoreVisibility::Show);
    EXPECT_EQ(WindowRect(resizable), kFallbackPlace) << "a resizable one takes the stored rectangle";
}

TEST_F(WindowPlacementStore, OnlyTheSizeOfAResizableDialogIsRestoredAndItIsCentred)
{
    const DWORD resizable = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
    const HWND saved = MakeFlatDialog(RECT{1000, 500, 1640, 980}, resizable);
    Settings::SaveWindowPlacement(L"Sized", saved);
    // The same window is saved twice under two names, first at 640 by 480 and then maximised, so
    // one dialog supplies both stored states.
    ShowWindow(saved, SW_SHOWMAXIMIZED);
    Settings::SaveWindowPlacement(L"Maximised", saved);

    struct Case {
        const char* what;
        const wchar_t* name;
        DWORD style;
        RECT rect;
        bool zoomed;
        bool visible;
    };
    // The stored corner (1000, 500) is ignored. A 640 by 480 dialog centred on (960, 520) starts
    // at 960 - 320 = 640 and 520 - 240 = 280. The dialogs are created with WS_VISIBLE, so the
    // hidden result in the first row is the work of RestoreWindowSize. The rows that are merely
    // centred leave visibility as it was, and a maximised dialog stays visible.
    const Case cases[] = {
        {"stored size, centred and hidden", L"Sized", resizable | WS_VISIBLE, {640, 280, 1280, 760}, false, false},
        {"stored maximised", L"Maximised", resizable | WS_VISIBLE, kPrimaryMonitor.workArea, true, true},
        {"fixed size: only centred", L"Sized", WS_POPUP | WS_CAPTION | WS_VISIBLE, {810, 420, 1110, 620}, false, true},
        {"nothing stored: only centred", L"Unknown", resizable | WS_VISIBLE, {810, 420, 1110, 620}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND dialog = MakeFlatDialog(RECT{0, 0, 300, 200}, c.style);
        Settings::RestoreWindowSize(c.name, dialog);
        EXPECT_EQ(WindowRect(dialog), c.rect);
        EXPECT_EQ(IsZoomed(dialog) != FALSE, c.zoomed);
        EXPECT_EQ(IsWindowVisible(dialog) != FALSE, c.visible);
    }
}

TEST_F(WindowPlacementStore, AWindowThatIsGoneLeavesTheStoredPlacementAlone)
{
    const HWND window = MakePlain(RECT{100, 50, 900, 650});
    Settings::SaveWindowPlacement(L"Viewer", window);
    const std::wstring stored = StoredText(L"Viewer");
    // Without this check the comparison at the end would also hold for two empty texts.
    ASSERT_EQ(stored.size(), 88u);
    DestroyWindow(window);
    // The handle no longer names a window, so there is no placement to read, and the text stored
    // earlier must not be overwritten.
    Settings::SaveWindowPlacement(L"Viewer", window);
    EXPECT_EQ(StoredText(L"Viewer"), stored);
}

TEST_F(WindowPlacementStore, ValuesLiveInThePositionsKeyOfTheOutermostFrame)
{
    FakeFrame frame;
    const HWND frameWindow = MakeFrame(frame, RECT{0, 0, 800, 600});
    const HWND dialog = MakeFlatDialog(RECT{100, 100, 400, 300}, WS_POPUP | WS_CAPTION, frameWindow);
    // The dialog is no frame itself; the search has to go through its owner to reach one.
    EXPECT_EQ(Settings::FindTopLevelFrame(dialog), &frame);
    Settings::SaveWindowPlacement(L"Options dialog", dialog);
    EXPECT_EQ(StoredText(L"Options dialog").size(), 88u);
    // Getting the fallback 99 back means the value does not exist, unlike a stored mode of 0.
    EXPECT_EQ(Profile::ReadInt(kMainPositions, L"Options dialog.FullScreenMode", 99), 99u)
        << "only frames store a full-screen mode";
}
