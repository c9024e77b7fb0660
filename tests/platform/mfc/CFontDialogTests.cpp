// The font dialog: starting from the caller's font, the styles a family offers, and the chosen
// font answered as a logical font, through the common-dialog answer point.
#include "platform/mfc/dialogs/CFontDialog.h"

#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>

namespace {

// The zeroed structure supplies the terminator after the copied face name, so the name must be
// shorter than LF_FACESIZE. A negative height gives the character height in pixels, leaving out
// internal leading.
LOGFONTW FontOf(const std::u16string& face, LONG height, LONG weight, BYTE italic)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = DEFAULT_CHARSET;
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

// The dialog as the program opens it: no initial font, the window name set, its logical font
// filled, then the flags changed before the run.
class FontDialogTest : public qvtest::HeadlessDialogTest {
protected:
    // Asks the screen for its vertical resolution, since the expected heights hold for 96 pixels
    // per inch and the tests check that first.
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        const HDC screen = GetDC(nullptr);
        m_pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    // Has to run between construction and DoModal, since the dialog reads these fields when it
    // starts. CF_INITTOLOGFONTSTRUCT makes it begin with the font written into lpLogFont, and
    // CF_EFFECTS, which the constructor was given, is taken out again.
    static void Prepare(CFontDialog& dialog, const LOGFONTW& start)
    {
        dialog.SetControlName(L"AFX_IDD_FONT");
        *dialog.m_cf.lpLogFont = start;
        dialog.m_cf.Flags &= ~CF_EFFECTS;
        dialog.m_cf.Flags |= CF_INITTOLOGFONTSTRUCT | CF_NOSIMULATIONS | CF_SCALABLEONLY;
    }
    int m_pixelsPerInch = 0;
};

}

// Sizes are turned from points into pixels and back at 96 dpi. The start height -16 is 16 * 72 /
// 96 = 12 points; the chosen 10 points are 10 * 96 / 72 = 13.33, rounded to 13 and stored as -13.
// GetSize counts tenths of a point, hence 100.
TEST_F(FontDialogTest, StartsOnTheCallersFontAndAnswersTheChosenOneAsALogicalFont)
{
    ASSERT_EQ(m_pixelsPerInch, 96);
    CFontDialog dialog(nullptr, CF_EFFECTS | CF_SCREENFONTS);
    Prepare(dialog, FontOf(u"DejaVu Sans", -16, FW_BOLD, 0));   // 12 points at 96 dpi
    std::wstring startFace;
    // Both start as the opposite of what is expected, so an answerer that does not run is noticed.
    bool startBold = false, startItalic = true;
    int startSize = 0;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Kind(), platform::CommonDialogKind::Font);
        startFace = session.FontFace();
        startBold = session.FontBold();
        startItalic = session.FontItalic();
        startSize = session.FontPointSize();
        UpdateWindow(dialog.m_hWnd);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(dialog.m_hWnd, qvtest::BesideThisProgram("font-dialog.png"), error))
            << error;
        EXPECT_TRUE(session.ChooseFontFace(L"Liberation Serif"));
        // The arguments are bold, then italic, in the same order as the pairs FontStyles returns.
        EXPECT_TRUE(session.ChooseFontStyle(false, true));
        EXPECT_TRUE(session.ChooseFontSize(10));
        EXPECT_TRUE(session.PressOK());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(startFace, L"DejaVu Sans");
    EXPECT_TRUE(startBold);
    EXPECT_FALSE(startItalic);
    EXPECT_EQ(startSize, 12);

    LOGFONTW chosen{};
    dialog.GetCurrentFont(&chosen);
    EXPECT_EQ(chosen.lfHeight, -13);
    EXPECT_EQ(chosen.lfWeight, FW_NORMAL);
    EXPECT_EQ(chosen.lfItalic, 1);
    EXPECT_EQ(dialog.GetSize(), 100);
    EXPECT_EQ(dialog.GetFaceName(), L"Liberation Serif");
    // The caller's own structure is updated too, not just the copy GetCurrentFont fills.
    EXPECT_EQ(dialog.m_cf.lpLogFont->lfHeight, -13);
}

// With CF_NOSIMULATIONS set, a style is offered when the family has a face for it. Liberation
// Serif has four, given as bold and italic pairs. The second half needs an installed family
// without an italic face; if there is none, monoItalic keeps its starting value true and the test
// fails.
TEST_F(FontDialogTest, WithoutSimulationsOnlyTheFamilysOwnStylesAreOffered)
{
    CFontDialog dialog(nullptr, CF_EFFECTS | CF_SCREENFONTS);
    // A face that is not installed starts on the default one.
    Prepare(dialog, FontOf(u"No Such Face", -13, FW_NORMAL, 0));
    std::wstring startFace;
    std::vector<std::pair<bool, bool>> serifStyles;
    bool monoItalic = true;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        startFace = session.FontFace();
        const std::vector<std::wstring> faces = session.FontFaces();
        EXPECT_TRUE(session.ChooseFontFace(L"Liberation Serif"));
        serifStyles = session.FontStyles();
        // A family without an italic face: look for one among those installed.
        for (const std::wstring& face : faces) {
            session.ChooseFontFace(face);
            const auto styles = session.FontStyles();
            if (std::none_of(styles.begin(), styles.end(), [](const auto& style) { return style.second; })) {
                // Asking for a style that the family lacks must be refused and not drawn as a
                // slanted copy.
                monoItalic = session.ChooseFontStyle(false, true);
                break;
            }
        }
        session.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(startFace, L"DejaVu Sans");
    EXPECT_EQ(serifStyles, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}, {true, false}, {true, true}}));
    EXPECT_FALSE(monoItalic);
}

// Whole points from 1 to 1638 are taken, and the cases test both sides of the limits except for 1
// itself. Heights are rounded: 13 points give 17.33, so -17; 100 give 133.33, so -133; 1638 give
// exactly 2184.
TEST_F(FontDialogTest, ASizeTypedIntoTheFieldIsAnsweredAndOneThatIsNoSizeIsRefused)
{
    ASSERT_EQ(m_pixelsPerInch, 96);
    struct Case {
        const wchar_t* typed;
        bool accepted;
        int tenths;    // GetSize when accepted
        LONG height;   // -MulDiv(points, 96, 72), rounded
    };
    const Case cases[] = {
        {L"13", true, 130, -17}, {L"100", true, 1000, -133}, {L"1638", true, 16380, -2184},
        {L"0", false, 0, 0},     {L"1639", false, 0, 0},     {L"x", false, 0, 0},
        {L"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the number of messages is checked per case.
        platform::ClearRecordedMessageBoxCalls();
        CFontDialog dialog(nullptr, CF_EFFECTS | CF_SCREENFONTS);
        Prepare(dialog, FontOf(u"DejaVu Sans", -16, FW_NORMAL, 0));
        bool firstOK = false;
        int listChoice = 0;
        std::wstring fieldAfterList;
        platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
            const HWND window = dialog.m_hWnd;
            const HWND field = GetDlgItem(window, CFontDialog::kSizeEdit);
            qvtest::ClickWindow(field);
            // The field starts with "12"; End and four Backspaces empty it, with two to spare.
            qvtest::PressKey(VK_END);
            for (int i = 0; i < 4; ++i)
                qvtest::PressKey(VK_BACK, L"\b");
            for (const wchar_t* typed = c.typed; *typed != L'\0'; ++typed)
                qvtest::PressKey(static_cast<UINT>(std::towupper(*typed)), std::wstring(1, *typed).c_str());
            // Read before OK, while the list still shows how it reacted to the typed text.
            listChoice = static_cast<int>(SendMessageW(GetDlgItem(window, CFontDialog::kSizeList), LB_GETCURSEL, 0, 0));
            firstOK = session.PressOK();
            if (!firstOK) {
                // Choosing a size in the list writes it into the field, and OK takes it.
                const HWND list = GetDlgItem(window, CFontDialog::kSizeList);
                // Selecting by message does not notify the dialog, so LBN_SELCHANGE follows by
                // hand; that notification is what copies "12" into the field.
                SendMessageW(list, LB_SETCURSEL, 4, 0);   // 12
                SendMessageW(window, WM_COMMAND, MAKELONG(static_cast<WORD>(CFontDialog::kSizeList), static_cast<WORD>(LBN_SELCHANGE)), reinterpret_cast<LPARAM>(list));
                wchar_t text[8] = {};
                GetWindowTextW(field, text, 8);
                fieldAfterList = text;
                // Ends the refused cases with IDOK as well, which is why DoModal is expected to
                // return IDOK for the whole table.
                session.PressOK();
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const std::string label = platform::WideToUtf8(c.typed);
        EXPECT_EQ(firstOK, c.accepted) << label;
        EXPECT_EQ(platform::RecordedMessageBoxCalls().size(), c.accepted ? 0U : 1U) << label;
        if (c.accepted) {
            EXPECT_EQ(listChoice, -1) << label;   // no list entry is that size
            EXPECT_EQ(dialog.GetSize(), c.tenths) << label;
            EXPECT_EQ(dialog.m_lf.lfHeight, c.height) << label;
        } else {
            EXPECT_EQ(fieldAfterList, L"12") << label;
            // The size comes from the list entry, 12 points in tenths, and not from the refused
            // text.
            EXPECT_EQ(dialog.GetSize(), 120) << label;
        }
    }
}
