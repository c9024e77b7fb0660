// What the controls and dialogs take from the installed theme, each on an interface thread of
// the test with the theme installed there: the dark look and the dark edit field in dark
// windows, the skinned dialog's answer for its edits, the accent of bar surfaces by the theme's
// class, the dark caption of flat dialogs and the face of a spin without buddy.
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "tests/ui/themes/ThemeThread.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/SurfaceAccent.h"
#include "ui/dialogs/CFlatDialog.h"
#include "ui/neighbours/Frames.h"
#include "ui/themes/CThemeInstaller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr COLORREF kDarkField = RGB(41, 41, 41);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kBlue = 1;
constexpr int kSilver = 2;
constexpr int kAqua = 3;
constexpr int kDark = 5;

// The frame the test registers as one of the program's dark frames.
std::atomic<CWnd*> g_darkFrame{nullptr};

// A frame that leaves its children's colours to them, as the program's frames do.
LRESULT NoColourProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

class ThemedControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        RegisterThemeInstaller(&CThemeInstaller::Get());
        uitest::Neighbours().isGenericFrame = [](CWnd* window) {
            return window != nullptr && window == g_darkFrame.load();
        };
    }
    void TearDown() override
    {
        uitest::Neighbours().isGenericFrame = nullptr;
        RegisterThemeInstaller(nullptr);
        g_darkFrame = nullptr;
        qvtest::UseStandardHeadlessDisplay();
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

struct EditSeen {
    bool darkLook = false;
    std::wstring colour;
    COLORREF background = 0;
};

// An edit with the program's frame inside the registered dark frame.
EditSeen EditInDarkFrame()
{
    EditSeen seen;
    CWnd frame;
    if (!frame.CreateEx(0, qvtest::WindowClassOnce(L"ThemedDarkFrame", &NoColourProcedure), L"Dark",
                        WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0))
        return seen;
    g_darkFrame = &frame;
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"text", WS_CHILD | WS_VISIBLE, 10, 10, 100, 24,
                                      frame.GetSafeHwnd(), nullptr, nullptr, nullptr);
    CSubclassEdit* subclass = CSubclassEdit::Subclass(edit);
    CWnd* editObject = CWnd::FromHandle(edit);
    seen.darkLook = IsDarkLook(editObject);
    seen.colour = std::wstring(ChooseSkinnedStyle(editObject).colour);
    const HDC dc = GetDC(edit);
    seen.background = subclass != nullptr ? subclass->GetBackgroundColor(dc, false) : CLR_INVALID;
    ReleaseDC(edit, dc);
    DestroyWindow(edit);
    g_darkFrame = nullptr;
    frame.DestroyWindow();
    return seen;
}

TEST_F(ThemedControls, UnderTheDarkThemeAnEditInADarkFrameIsDarkWithTheDarkField)
{
    const struct {
        int look;
        EditSeen expected;
    } cases[] = {
        {kDark, {true, L"BW", kDarkField}},
        {kSilver, {false, L"BLUE", kWhite}},
        {kBlue, {false, L"BLUE", kWhite}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        uitest::ThemeThread thread;
        thread.Install(c.look);
        const EditSeen seen = thread.Run(&EditInDarkFrame);
        EXPECT_EQ(seen.darkLook, c.expected.darkLook);
        EXPECT_EQ(seen.colour, c.expected.colour);
        EXPECT_EQ(seen.background, c.expected.background);
    }
}

// Without the dark scheme the dark theme has no edit field of its own: an edit in a dark frame
// keeps white rather than an unread (black) colour.
TEST_F(ThemedControls, WithoutTheDarkSchemeAnEditInADarkFrameKeepsWhite)
{
    const HMODULE pictures = LoadLibraryExW(qvtest::BesideThisProgram(QV_UI_PICTURE_PACK).wstring().c_str(), nullptr,
                                            LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pictures, nullptr);
    uitest::ThemeThread thread;
    const EditSeen seen = thread.Run([pictures] {
        const HINSTANCE pack = AfxGetResourceHandle();
        AfxSetResourceHandle(pictures);
        CThemeInstaller::Get().InstallTheme(kDark);
        AfxSetResourceHandle(pack);
        return EditInDarkFrame();
    });
    EXPECT_TRUE(seen.darkLook);
    EXPECT_EQ(seen.background, kWhite);
    FreeLibrary(pictures);
}

using skinneddialogtest::BrushColour;
using skinneddialogtest::Template;

constexpr int kEditId = 1001;

// What a skinned dialog answers its enabled edit with, by its dark flag.
COLORREF DialogEditAnswer(bool darkLook)
{
    skinneddialogtest::RecordingDialog dialog;
    const std::vector<std::uint32_t> bytes =
        Template().Add({L"EDIT", L"", kEditId, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 14}).Build();
    if (!dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr))
        return CLR_INVALID;
    dialog.SetDarkLook(darkLook);
    const HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), kEditId);
    const HDC dc = GetDC(edit);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        dialog.GetSafeHwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    const COLORREF background = GetBkColor(dc);
    ReleaseDC(edit, dc);
    dialog.DestroyWindow();
    const COLORREF answered = BrushColour(brush);
    // The background colour set in the DC goes with the brush.
    return answered == background ? answered : CLR_INVALID;
}

TEST_F(ThemedControls, ADarkSkinnedDialogAnswersItsEditsWithTheDarkField)
{
    const struct {
        int look;
        bool darkLook;
        bool darkField;
    } cases[] = {
        {kDark, true, true},
        {kDark, false, false},
        {kSilver, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.look) + (c.darkLook ? " dark dialog" : " light dialog"));
        uitest::ThemeThread thread;
        thread.Install(c.look);
        const COLORREF answered = thread.Run([&] { return DialogEditAnswer(c.darkLook); });
        if (c.darkField)
            EXPECT_EQ(answered, kDarkField);
        else
            EXPECT_NE(answered, kDarkField);
    }
}

// The accent flag of a control standing on a frame's bar face: only the Dark, Blue and Silver
// themes report it.
TEST_F(ThemedControls, TheBarSurfaceAccentFollowsTheThemesClass)
{
    const struct {
        int look;
        bool accent;
    } cases[] = {{kBlue, true}, {kSilver, true}, {kAqua, false}, {kDark, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        uitest::ThemeThread thread;
        thread.Install(c.look);
        const bool accent = thread.Run([] {
            auto* frame = new CFrameWnd;
            EXPECT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
            const HWND button = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20,
                                                frame->GetSafeHwnd(), nullptr, nullptr, nullptr);
            bool flag = false;
            GetControlSurfaceColor(CWnd::FromHandle(button), flag);
            const bool own = IsOwnLookActive();
            frame->DestroyWindow();
            return flag && own;
        });
        EXPECT_EQ(accent, c.accent);
    }
}

class DarkFlagDialog : public CFlatDialog {
public:
    DarkFlagDialog() : CFlatDialog(static_cast<UINT>(0)) {}
};

struct CaptionSeen {
    bool darkCaption = false;
    COLORREF pixel = CLR_INVALID;
};

// The caption's background right of the icon cell, above the title.
constexpr POINT kCaptionSpot{40, 3};
constexpr COLORREF kDarkCaption = RGB(55, 55, 55);

TEST_F(ThemedControls, AFlatDialogsCaptionIsDarkOnlyWithItsDarkFlagUnderTheDarkTheme)
{
    const struct {
        int look;
        bool darkLook;
        bool darkCaption;
    } cases[] = {{kDark, true, true}, {kDark, false, false}, {kSilver, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.look) + (c.darkLook ? " dark dialog" : " light dialog"));
        uitest::ThemeThread thread;
        thread.Install(c.look);
        const CaptionSeen seen = thread.Run([&] {
            CaptionSeen answer;
            DarkFlagDialog dialog;
            const std::vector<std::uint32_t> bytes = Template(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU).Build();
            EXPECT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr));
            dialog.SetDarkLook(c.darkLook);
            answer.darkCaption = dialog.IsDarkCaption();
            dialog.RedrawWindow(nullptr, nullptr,
                                RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            EXPECT_TRUE(platform::ReadBackBufferPixel(dialog.GetSafeHwnd(), kCaptionSpot, answer.pixel));
            dialog.DestroyWindow();
            return answer;
        });
        EXPECT_EQ(seen.darkCaption, c.darkCaption);
        if (c.darkCaption)
            EXPECT_EQ(seen.pixel, kDarkCaption);
        else
            EXPECT_NE(seen.pixel, kDarkCaption);
    }
}

// The corner pixel of a spin without buddy, painted into a memory DC; the arrows stay clear of
// the corners.
COLORREF SpinCorner(CWnd& parent)
{
    CSpinButtonCtrlEx spin;
    if (!spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, RECT{10, 10, 30, 50}, &parent, 77))
        return CLR_INVALID;
    BITMAPINFO info = platform::DibInfo(20, -40, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    const HGDIOBJ old = SelectObject(dc.GetSafeHdc(), bitmap);
    spin.Paint(dc);
    SelectObject(dc.GetSafeHdc(), old);
    DeleteDC(dc.Detach());
    const std::uint32_t corner = static_cast<std::uint32_t*>(bits)[0];
    DeleteObject(bitmap);
    spin.DestroyWindow();
    return RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF);
}

// The bar face gets a colour of its own for the test, so that it tells from the button face.
class DistinctBarFace {
public:
    DistinctBarFace() : m_colour(SolidBrushColor(GetGlobalData().brBarFace, GetGlobalData().clrBarFace))
    {
        Replace(kColour);
    }
    ~DistinctBarFace() { Replace(m_colour); }
    DistinctBarFace(const DistinctBarFace&) = delete;
    DistinctBarFace& operator=(const DistinctBarFace&) = delete;

    static constexpr COLORREF kColour = RGB(12, 34, 56);

private:
    static void Replace(COLORREF colour)
    {
        CBrush& brush = GetGlobalData().brBarFace;
        brush.DeleteObject();
        brush.CreateSolidBrush(colour);
    }
    COLORREF m_colour;
};

TEST_F(ThemedControls, ASpinWithoutBuddyInADarkFrameShowsTheBarFace)
{
    const DistinctBarFace barFace;
    uitest::ThemeThread thread;
    thread.Install(kDark);
    const auto [dark, light, buttonFace] = thread.Run([] {
        CWnd frame;
        EXPECT_TRUE(frame.CreateEx(0, qvtest::WindowClassOnce(L"ThemedDarkFrame", &NoColourProcedure), L"Dark",
                                   WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
        g_darkFrame = &frame;
        const COLORREF inDark = SpinCorner(frame);
        g_darkFrame = nullptr;
        const COLORREF inLight = SpinCorner(frame);
        frame.DestroyWindow();
        CGlobalData& global = GetGlobalData();
        return std::make_tuple(inDark, inLight, SolidBrushColor(global.brBtnFace, global.clrBtnFace));
    });
    EXPECT_EQ(dark, DistinctBarFace::kColour);
    EXPECT_EQ(light, buttonFace);
}

} // namespace
