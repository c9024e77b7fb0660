// The colour dialog: conversions between red, green, blue and hue, saturation, luminosity on the
// 0..240 scale, the dialog answered through the common-dialog answer point, the custom colours
// kept for the process, and its window as a user sees it.
#include "platform/mfc/dialogs/CColorDialog.h"

#include "platform/base/Utf16.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ColourField = platform::CommonDialogSession::ColourField;

using ColourDialogTest = qvtest::HeadlessDialogTest;

}

TEST(ColourConversionTest, RgbToHlsOnTheDialogsScaleAndBack)
{
    // Worked by hand from the continuous formulas: RGB(10, 200, 30) has hue 126.3 degrees
    // (84.2 of 240), luminosity 210 / 510 (98.8) and saturation 190 / 210 (217.1).
    struct Case {
        COLORREF colour;
        int hue, luminosity, saturation;
    };
    // Greys have no hue of their own: the conversion gives them 160 with saturation 0. For
    // RGB(255, 128, 0) the hue is 60 * 128 / 255 = 30.1 degrees, which is 20 of 240, and the
    // luminosity is 255 / 510 of 240 = 120.
    const Case cases[] = {
        {RGB(10, 200, 30), 84, 99, 217}, {RGB(255, 0, 0), 0, 120, 240},   {RGB(0, 255, 0), 80, 120, 240},
        {RGB(0, 0, 255), 160, 120, 240}, {RGB(0, 0, 0), 160, 0, 0},       {RGB(255, 255, 255), 160, 240, 0},
        {RGB(128, 128, 128), 160, 120, 0}, {RGB(255, 128, 0), 20, 120, 240},
    };
    for (const Case& c : cases) {
        const platform::HlsColour hls = platform::RgbToHls(c.colour);
        EXPECT_EQ(hls.hue, c.hue) << std::hex << c.colour;
        EXPECT_EQ(hls.luminosity, c.luminosity) << std::hex << c.colour;
        EXPECT_EQ(hls.saturation, c.saturation) << std::hex << c.colour;
        const COLORREF back = platform::HlsToRgb(hls);
        // Whole steps lose precision on the way back. Between two neighbouring pure colours, 40
        // hue steps cover 255 levels, about 6.4 each, so a hue rounded by half a step moves a
        // component by about 3.
        EXPECT_NEAR(GetRValue(back), GetRValue(c.colour), 3) << std::hex << c.colour;
        EXPECT_NEAR(GetGValue(back), GetGValue(c.colour), 3) << std::hex << c.colour;
        EXPECT_NEAR(GetBValue(back), GetBValue(c.colour), 3) << std::hex << c.colour;
    }
}

TEST_F(ColourDialogTest, TheStartingColourShowsInBothFormsAndTypedOrChosenColoursAreAnswered)
{
    CColorDialog dialog(RGB(10, 200, 30), CC_FULLOPEN | CC_ANYCOLOR | CC_SOLIDCOLOR);
    // The flag is not among those passed in; the constructor adds it so that the given colour is
    // the one the dialog starts with.
    EXPECT_NE(dialog.m_cc.Flags & CC_RGBINIT, 0U);
    int fields[6] = {};
    // The answerer runs inside DoModal, while the dialog's window exists. It can therefore fill
    // locals by reference, and they are checked once DoModal has returned.
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Kind(), platform::CommonDialogKind::Colour);
        for (int i = 0; i < 6; ++i)
            fields[i] = session.ColourFieldValue(static_cast<ColourField>(i));
        EXPECT_TRUE(session.TypeColourField(ColourField::Red, 255));
        EXPECT_TRUE(session.TypeColourField(ColourField::Green, 128));
        EXPECT_TRUE(session.TypeColourField(ColourField::Blue, 0));
        // Typing red, green and blue updates the other form at once: RGB(255, 128, 0) has hue 20.
        EXPECT_EQ(session.ColourFieldValue(ColourField::Hue), 20);
        EXPECT_TRUE(session.PressOK());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The fields are numbered hue, saturation, luminosity, red, green, blue, so saturation 217
    // comes before luminosity 99 here, unlike in the conversion table above.
    EXPECT_EQ((std::vector<int>(fields, fields + 6)), (std::vector<int>{84, 217, 99, 10, 200, 30}));
    EXPECT_EQ(dialog.GetColor(), RGB(255, 128, 0));

    CColorDialog basic(RGB(1, 2, 3));
    // The second dialog needs an answerer of its own, as the checks of the first one fit only a
    // fully opened dialog.
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_FALSE(session.TypeColourField(ColourField::Red, 9));   // not opened fully
        EXPECT_TRUE(session.ChooseBasicColour(3));
        EXPECT_TRUE(session.PressOK());
    });
    EXPECT_EQ(basic.DoModal(), IDOK);
    EXPECT_EQ(basic.GetColor(), CColorDialog::BasicColours()[3]);
}

TEST_F(ColourDialogTest, CancelChangesNothingAndAHighByteIsCleared)
{
    CColorDialog dialog(0xFF102030, CC_FULLOPEN);
    // A COLORREF uses its low 24 bits for the colour; the 0xFF on top is dropped before the dialog
    // runs, leaving 0x00102030.
    EXPECT_EQ(dialog.m_cc.rgbResult, 0x00102030U);
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Colour(), 0x00102030U);
        // Choosing another colour before cancelling makes the test meaningful: GetColor must still
        // give the starting colour, not the one chosen last.
        session.ChooseBasicColour(0);
        session.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), 0x00102030U);
}

TEST_F(ColourDialogTest, CustomColoursSurviveToTheNextDialogOfTheProcess)
{
    CColorDialog first(RGB(12, 34, 56), CC_FULLOPEN);
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        // Cancel discards the chosen colour but not the custom colours: the addition goes into
        // slot 0 and is still there after the dialog ends.
        EXPECT_TRUE(session.AddToCustomColours());
        session.PressCancel();
    });
    first.DoModal();
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(12, 34, 56));

    // Starts with a different colour, so the expected result can only come from custom slot 0.
    CColorDialog second(RGB(0, 0, 1));
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_TRUE(session.ChooseCustomColour(0));
        session.PressOK();
    });
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.GetColor(), RGB(12, 34, 56));
}

TEST_F(ColourDialogTest, TheControlNameSetBeforeTheRunIsAnsweredAndTheWindowShowsTheColour)
{
    CColorDialog dialog(RGB(10, 200, 30), CC_FULLOPEN);
    // Set while there is no window yet; the name has to be kept until the window can be asked for
    // it.
    dialog.SetControlName(L"AFX_IDD_COLOR");
    std::wstring name;
    COLORREF samplePixel = 0;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        char16_t buffer[64] = {};
        // The size is passed in bytes, not characters: 64 UTF-16 units make 128.
        SendMessageW(dialog.m_hWnd, GetControlNameMessage(), sizeof(buffer), reinterpret_cast<LPARAM>(buffer));
        name = platform::Utf16ToWide(buffer);
        // Paints whatever is pending first, since the screenshot and the pixel below read what has
        // been drawn so far.
        UpdateWindow(dialog.m_hWnd);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(dialog.m_hWnd, qvtest::BesideThisProgram("colour-dialog.png"), error))
            << error;
        // The middle of the sample square, in client coordinates mapped to the window's pixels.
        RECT sample{130, 92, 170, 132};
        MapDialogRect(dialog.m_hWnd, &sample);
        POINT centre{(sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2};
        ClientToScreen(dialog.m_hWnd, &centre);
        // The pixel is counted from the window's outer corner, caption and border included. The
        // client point is therefore taken to the screen and the frame's corner subtracted.
        RECT frame{};
        GetWindowRect(dialog.m_hWnd, &frame);
        EXPECT_TRUE(m_host->ReadWindowPixel(dialog.m_hWnd, POINT{centre.x - frame.left, centre.y - frame.top}, samplePixel));
        session.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(name, L"AFX_IDD_COLOR");
    EXPECT_EQ(samplePixel, RGB(10, 200, 30));
}

TEST_F(ColourDialogTest, ClicksChooseABasicColourAndOpenTheFullPart)
{
    CColorDialog dialog(RGB(1, 2, 3));
    LONG narrowWidth = 0, fullWidth = 0;
    int redField = -1;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        const HWND window = dialog.m_hWnd;
        const auto click = [&](POINT client) {
            ClientToScreen(window, &client);
            platform::InputRecord record;
            record.point = client;
            record.button = platform::MouseButton::Left;
            record.time = 100;
            // The queue is emptied after the press and again after the release, so the dialog has
            // handled one before the other arrives.
            for (const platform::InputKind kind : {platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
                record.kind = kind;
                platform::DeliverInput(record);
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&message);
            }
        };
        RECT frame{};
        GetWindowRect(window, &frame);
        narrowWidth = frame.right - frame.left;
        // The basic colour in row 1, column 2 (index 10): its cell's middle in dialog units.
        RECT cell{7 + 2 * 14 + 6, 16 + 1 * 11 + 4, 0, 0};
        MapDialogRect(window, &cell);
        click(POINT{cell.left, cell.top});
        RECT button{};
        GetWindowRect(GetDlgItem(window, CColorDialog::kDefineCustomButton), &button);
        POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        // The button's rectangle is in screen coordinates, while click takes a client point and
        // converts it back itself.
        ScreenToClient(window, &centre);
        click(centre);
        GetWindowRect(window, &frame);
        fullWidth = frame.right - frame.left;
        // Read once the full part is open; it has to show the basic colour chosen while the dialog
        // was still narrow.
        redField = session.ColourFieldValue(ColourField::Red);
        session.PressOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), CColorDialog::BasicColours()[10]);
    EXPECT_EQ(redField, GetRValue(CColorDialog::BasicColours()[10]));
    EXPECT_GT(fullWidth, narrowWidth);
}

namespace {

// A point of the dialog given in dialog units, on the screen.
POINT DialogPointOnScreen(HWND dialog, int x, int y)
{
    // MapDialogRect converts only rectangles, so the point is put into both corners and read back
    // from the upper left one.
    RECT rect{x, y, x, y};
    MapDialogRect(dialog, &rect);
    POINT point{rect.left, rect.top};
    ClientToScreen(dialog, &point);
    return point;
}

std::wstring FieldText(HWND dialog, int id)
{
    // Room for 15 characters and the terminator, ample for the three digits of a colour field;
    // longer text would be cut.
    wchar_t text[16] = {};
    GetWindowTextW(GetDlgItem(dialog, id), text, 16);
    return text;
}

}

TEST_F(ColourDialogTest, TheNarrowFormHidesTheFullPartFromClicksAndTab)
{
    CColorDialog dialog(RGB(1, 2, 3));
    std::vector<int> focusedBefore, focusedAfter;
    // Each flag starts as the opposite of what is expected, so the test fails if the answerer
    // never runs.
    bool hueShownBefore = true, hueShownAfter = false;
    COLORREF afterFieldClick = 0;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        const HWND window = dialog.m_hWnd;
        // Notes the id that has the focus after each Tab. The order is not checked, only whether a
        // control of the full part was ever reached.
        const auto tabRound = [&](std::vector<int>& focused) {
            for (int i = 0; i < 12; ++i) {
                qvtest::PressKey(VK_TAB);
                focused.push_back(GetDlgCtrlID(GetFocus()));
            }
        };
        hueShownBefore = IsWindowVisible(GetDlgItem(window, CColorDialog::kHueEdit)) != FALSE;
        tabRound(focusedBefore);
        // Where the hue field would be: nothing there to take the click.
        qvtest::ClickOnScreen(DialogPointOnScreen(window, 200, 40));
        afterFieldClick = session.Colour();
        qvtest::ClickWindow(GetDlgItem(window, CColorDialog::kDefineCustomButton));
        hueShownAfter = IsWindowVisible(GetDlgItem(window, CColorDialog::kHueEdit)) != FALSE;
        tabRound(focusedAfter);
        session.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(hueShownBefore);
    EXPECT_TRUE(hueShownAfter);
    EXPECT_EQ(afterFieldClick, RGB(1, 2, 3));
    const auto reachesFullPart = [](const std::vector<int>& focused) {
        return std::any_of(focused.begin(), focused.end(), [](int id) {
            // Relies on the ids from kHueEdit to kBlueEdit forming one unbroken run; another
            // control given an id in that range would count as part of the full form.
            return (id >= CColorDialog::kHueEdit && id <= CColorDialog::kBlueEdit) || id == CColorDialog::kAddCustomButton;
        });
    };
    EXPECT_FALSE(reachesFullPart(focusedBefore));
    EXPECT_TRUE(reachesFullPart(focusedAfter));
}

TEST_F(ColourDialogTest, ClicksInTheFieldAndOnTheBarChooseHueSaturationAndLuminosity)
{
    // Pure red: hue 0, luminosity 120, saturation 240.
    CColorDialog dialog(RGB(255, 0, 0), CC_FULLOPEN);
    COLORREF afterField = 0, afterTopOfBar = 0;
    std::vector<std::wstring> fieldsAfterField, fieldsAfterBar;
    // Reads the text of the edit controls instead of asking the session, so the check covers what
    // the user sees after a click.
    const auto readFields = [&](HWND window) {
        std::vector<std::wstring> texts;
        for (const int id : {CColorDialog::kHueEdit, CColorDialog::kSaturationEdit, CColorDialog::kLuminosityEdit})
            texts.push_back(FieldText(window, id));
        return texts;
    };
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        const HWND window = dialog.m_hWnd;
        // The field is 104 units wide from 130 and 80 high from 7: its middle column at the top
        // row is hue 120 at full saturation, cyan at the current luminosity.
        RECT field{130, 7, 234, 87};
        MapDialogRect(window, &field);
        // Half of the field's width is half of the hue scale, 120 of 240, and the top row stands
        // for saturation 240. The luminosity is not changed by a click here and stays at 120.
        POINT middleTop{(field.left + field.right) / 2, field.top};
        ClientToScreen(window, &middleTop);
        qvtest::ClickOnScreen(middleTop);
        afterField = session.Colour();
        fieldsAfterField = readFields(window);
        // The top of the luminosity bar (8 units wide from 240) is white.
        qvtest::ClickOnScreen(DialogPointOnScreen(window, 244, 7));
        afterTopOfBar = session.Colour();
        fieldsAfterBar = readFields(window);
        session.PressOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(fieldsAfterField, (std::vector<std::wstring>{L"120", L"240", L"120"}));
    EXPECT_EQ(afterField, RGB(0, 255, 255));
    // Hue and saturation stay at 120 and 240 although the colour is now white. Working them out
    // again from RGB would give 160 and 0, so the dialog has to keep its own values when the bar
    // is clicked.
    EXPECT_EQ(fieldsAfterBar, (std::vector<std::wstring>{L"120", L"240", L"240"}));
    EXPECT_EQ(afterTopOfBar, RGB(255, 255, 255));
    EXPECT_EQ(dialog.GetColor(), RGB(255, 255, 255));
}

TEST_F(ColourDialogTest, TypingIntoAFieldKeepsItsTextAndOutOfRangeValuesStopAtTheLimit)
{
    CColorDialog dialog(RGB(10, 200, 30), CC_FULLOPEN);
    struct Typing {
        int field;
        const wchar_t* typed;
        std::wstring shown;
        COLORREF colour;
    };
    // The rows build on each other within one dialog: the second starts from RGB(255, 200, 30),
    // which the first one left. The colour 0 in the hue row is a placeholder that is not compared.
    const std::vector<Typing> typings = {
        {CColorDialog::kRedEdit, L"255", L"255", RGB(255, 200, 30)},
        {CColorDialog::kGreenEdit, L"128", L"128", RGB(255, 128, 30)},
        {CColorDialog::kBlueEdit, L"0", L"0", RGB(255, 128, 0)},
        {CColorDialog::kBlueEdit, L"999", L"255", RGB(255, 128, 255)},   // 999 stops at 255
        {CColorDialog::kHueEdit, L"300", L"239", 0},                      // 300 stops at 239
    };
    std::vector<std::wstring> shown;
    std::vector<COLORREF> colours;
    std::wstring luminosityAfterHue;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        const HWND window = dialog.m_hWnd;
        for (const Typing& typing : typings) {
            const HWND edit = GetDlgItem(window, typing.field);
            qvtest::ClickWindow(edit);
            // End puts the caret behind the text, so three Backspaces clear the field, which holds
            // at most three digits in these rows.
            qvtest::PressKey(VK_END);
            for (int i = 0; i < 3; ++i)
                qvtest::PressKey(VK_BACK, L"\b");
            // The virtual-key codes of the digits equal their character codes, so one value serves
            // as the key and as the text it produces.
            for (const wchar_t* digit = typing.typed; *digit != L'\0'; ++digit)
                qvtest::PressKey(static_cast<UINT>(*digit), std::wstring(1, *digit).c_str());
            shown.push_back(FieldText(window, typing.field));
            colours.push_back(session.Colour());
        }
        // Has to be read before OK, because the edit controls are gone once DoModal returns.
        luminosityAfterHue = FieldText(window, CColorDialog::kLuminosityEdit);
        session.PressOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(shown.size(), typings.size());
    // Leaves out the hue row, whose exact RGB depends on rounding; its text, the untouched
    // luminosity and the final colour are checked separately below.
    for (std::size_t i = 0; i + 1 < typings.size(); ++i) {
        EXPECT_EQ(shown[i], typings[i].shown) << i;
        EXPECT_EQ(colours[i], typings[i].colour) << i;
    }
    EXPECT_EQ(shown.back(), L"239");
    // Hue typed: saturation and luminosity stay; RGB(255, 128, 255) has luminosity 180.
    EXPECT_EQ(luminosityAfterHue, L"180");
    EXPECT_EQ(dialog.GetColor(), colours.back());
    // The components of this colour span about 127 levels, some 3.2 for each of the 40 hue steps
    // between neighbouring pure colours, so the hue of 239 survives the way through RGB and back.
    EXPECT_EQ(platform::RgbToHls(dialog.GetColor()).hue, 239);
}
