// The colour dialog: conversions between red, green, blue and hue, saturation, luminosity on the
// 0..240 scale, the dialog answered through the common-dialog answer point, the custom colours
// kept for the process, and its window as a user sees it.
#include "platform/mfc/CColorDialog.h"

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
        EXPECT_NEAR(GetRValue(back), GetRValue(c.colour), 3) << std::hex << c.colour;
        EXPECT_NEAR(GetGValue(back), GetGValue(c.colour), 3) << std::hex << c.colour;
        EXPECT_NEAR(GetBValue(back), GetBValue(c.colour), 3) << std::hex << c.colour;
    }
}

TEST_F(ColourDialogTest, TheStartingColourShowsInBothFormsAndTypedOrChosenColoursAreAnswered)
{
    CColorDialog dialog(RGB(10, 200, 30), CC_FULLOPEN | CC_ANYCOLOR | CC_SOLIDCOLOR);
    EXPECT_NE(dialog.m_cc.Flags & CC_RGBINIT, 0U);
    int fields[6] = {};
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Kind(), platform::CommonDialogKind::Colour);
        for (int i = 0; i < 6; ++i)
            fields[i] = session.ColourFieldValue(static_cast<ColourField>(i));
        EXPECT_TRUE(session.TypeColourField(ColourField::Red, 255));
        EXPECT_TRUE(session.TypeColourField(ColourField::Green, 128));
        EXPECT_TRUE(session.TypeColourField(ColourField::Blue, 0));
        EXPECT_EQ(session.ColourFieldValue(ColourField::Hue), 20);
        EXPECT_TRUE(session.PressOK());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ((std::vector<int>(fields, fields + 6)), (std::vector<int>{84, 217, 99, 10, 200, 30}));
    EXPECT_EQ(dialog.GetColor(), RGB(255, 128, 0));

    CColorDialog basic(RGB(1, 2, 3));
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
    EXPECT_EQ(dialog.m_cc.rgbResult, 0x00102030U);
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_EQ(session.Colour(), 0x00102030U);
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
        EXPECT_TRUE(session.AddToCustomColours());
        session.PressCancel();
    });
    first.DoModal();
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(12, 34, 56));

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
    dialog.SetControlName(L"AFX_IDD_COLOR");
    std::wstring name;
    COLORREF samplePixel = 0;
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        char16_t buffer[64] = {};
        SendMessageW(dialog.m_hWnd, GetControlNameMessage(), sizeof(buffer), reinterpret_cast<LPARAM>(buffer));
        name = platform::Utf16ToWide(buffer);
        UpdateWindow(dialog.m_hWnd);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(dialog.m_hWnd, qvtest::BesideThisProgram("colour-dialog.png"), error))
            << error;
        // The middle of the sample square, in client coordinates mapped to the window's pixels.
        RECT sample{130, 92, 170, 132};
        MapDialogRect(dialog.m_hWnd, &sample);
        POINT centre{(sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2};
        ClientToScreen(dialog.m_hWnd, &centre);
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
        ScreenToClient(window, &centre);
        click(centre);
        GetWindowRect(window, &frame);
        fullWidth = frame.right - frame.left;
        redField = session.ColourFieldValue(ColourField::Red);
        session.PressOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), CColorDialog::BasicColours()[10]);
    EXPECT_EQ(redField, GetRValue(CColorDialog::BasicColours()[10]));
    EXPECT_GT(fullWidth, narrowWidth);
}
