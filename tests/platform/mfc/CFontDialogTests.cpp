// The font dialog: starting from the caller's font, the styles a family offers, and the chosen
// font answered as a logical font, through the common-dialog answer point.
#include "platform/mfc/CFontDialog.h"

#include "platform/base/Utf16.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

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
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        const HDC screen = GetDC(nullptr);
        m_pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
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

TEST_F(FontDialogTest, StartsOnTheCallersFontAndAnswersTheChosenOneAsALogicalFont)
{
    ASSERT_EQ(m_pixelsPerInch, 96);
    CFontDialog dialog(nullptr, CF_EFFECTS | CF_SCREENFONTS);
    Prepare(dialog, FontOf(u"DejaVu Sans", -16, FW_BOLD, 0));   // 12 points at 96 dpi
    std::wstring startFace;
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
    EXPECT_EQ(dialog.m_cf.lpLogFont->lfHeight, -13);
}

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
