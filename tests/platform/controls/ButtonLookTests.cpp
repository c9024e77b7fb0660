// How buttons look: pixel probes of the push frame, the default frame, the pushed look, check
// boxes, the focus rectangle and the keyboard cues, disabled text and the parent's colours.
#include "ControlTestSupport.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using controltest::ControlTest;
using controltest::Log;

class ButtonLook : public ControlTest {
protected:
    HWND Form()
    {
        m_dialog = Dialog(Template()
                              .Add({L"Button", L"&Open", 1, BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14})
                              .Add({L"Button", L"Save", 2, BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 10, 50, 14})
                              .Add({L"Button", L"Check", 3, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 30, 60, 12})
                              .Add({L"Button", L"Radio", 4, BS_AUTORADIOBUTTON | WS_TABSTOP, 80, 30, 60, 12})
                              .Add({L"Button", L"Group", 5, BS_GROUPBOX, 10, 50, 120, 40})
                              .Add({L"Button", L"Disabled", 6, BS_PUSHBUTTON | WS_DISABLED, 140, 10, 50, 14})
                              .Add({L"Button", L"Split", 7, BS_SPLITBUTTON | WS_TABSTOP, 140, 30, 50, 14}));
        SetFocus(nullptr);
        SendMessageW(Item(4), BM_SETCHECK, BST_UNCHECKED, 0);
        Pump(m_dialog);
        return m_dialog;
    }
    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    void Repaint(HWND window)
    {
        InvalidateRect(window, nullptr, TRUE);
        Pump(m_dialog);
    }
    // The colours inside a rectangle of the control, its edges left out.
    std::set<COLORREF> ColoursInside(HWND window, int inset)
    {
        RECT client{};
        GetClientRect(window, &client);
        std::set<COLORREF> colours;
        for (int y = inset; y < client.bottom - inset; ++y) {
            for (int x = inset; x < client.right - inset; ++x)
                colours.insert(Pixel(window, POINT{x, y}));
        }
        return colours;
    }

    HWND m_dialog = nullptr;
};

}

TEST_F(ButtonLook, PushFramesDefaultFramesAndThePushedLook)
{
    Form();
    SaveScreen("button-look.png");
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    RECT client{};
    GetClientRect(Item(1), &client);
    // A raised frame: light above and left, dark below and right; the face inside.
    EXPECT_EQ(Pixel(Item(1), POINT{0, 0}), highlight);
    EXPECT_EQ(Pixel(Item(1), POINT{client.right - 1, client.bottom - 1}), darkShadow);
    EXPECT_EQ(Pixel(Item(1), POINT{client.right - 4, client.bottom / 2}), face);
    // The default button has a dark frame around its raised one.
    EXPECT_EQ(Pixel(Item(2), POINT{0, 0}), darkShadow);
    EXPECT_EQ(Pixel(Item(2), POINT{1, 1}), highlight);

    // Pushed: sunken, the dark line above and left.
    SendMessageW(Item(1), BM_SETSTATE, TRUE, 0);
    Pump(m_dialog);
    EXPECT_NE(Pixel(Item(1), POINT{0, 0}), highlight);
    SendMessageW(Item(1), BM_SETSTATE, FALSE, 0);
    Pump(m_dialog);
    EXPECT_EQ(Pixel(Item(1), POINT{0, 0}), highlight);
}

TEST_F(ButtonLook, CheckBoxesShowTheirThreeStates)
{
    Form();
    const HWND box = Item(3);
    RECT client{};
    GetClientRect(box, &client);
    // The box: 13 pixels at the left, centred; its inside is the window colour with a mark in it.
    const int top = (client.bottom - 13) / 2;
    const auto markPixels = [&](COLORREF colour) {
        int count = 0;
        for (int y = top + 2; y < top + 11; ++y) {
            for (int x = 2; x < 11; ++x)
                count += Pixel(box, POINT{x, y}) == colour ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(markPixels(GetSysColor(COLOR_WINDOW)), 81);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    Pump(m_dialog);
    const int checked = markPixels(GetSysColor(COLOR_BTNTEXT));
    EXPECT_GT(checked, 6);
    SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    Pump(m_dialog);
    EXPECT_EQ(markPixels(GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_EQ(markPixels(GetSysColor(COLOR_BTNSHADOW)), checked);
}

TEST_F(ButtonLook, TheFocusRectangleShowsUnlessTheCuesHideIt)
{
    Form();
    const HWND button = Item(1);
    RECT client{};
    GetClientRect(button, &client);
    // The focus rectangle's top line lies three pixels in (edge and focus border), dotted.
    const auto focusLine = [&] {
        std::vector<COLORREF> line;
        for (int x = 4; x < client.right - 4; ++x)
            line.push_back(Pixel(button, POINT{x, 3}));
        return line;
    };
    SetFocus(button);
    Pump(m_dialog);
    const std::vector<COLORREF> shown = focusLine();
    SaveScreen("button-focus.png");

    SendMessageW(m_dialog, WM_CHANGEUISTATE, MAKELONG(UIS_SET, UISF_HIDEFOCUS), 0);
    Pump(m_dialog);
    const std::vector<COLORREF> hidden = focusLine();
    int dotted = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(hidden[i], GetSysColor(COLOR_BTNFACE)) << i;
        dotted += shown[i] != hidden[i] ? 1 : 0;
    }
    EXPECT_EQ(dotted, static_cast<int>(shown.size() / 2));

    SendMessageW(m_dialog, WM_CHANGEUISTATE, MAKELONG(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    Pump(m_dialog);
    EXPECT_EQ(focusLine(), shown);
}

TEST_F(ButtonLook, DisabledTextIsEmbossed)
{
    Form();
    // The smoothed glyphs blend into the face: each colour shows where it is more ink than face.
    const auto shows = [](const std::set<COLORREF>& colours, int index) {
        return std::any_of(colours.begin(), colours.end(), [index](COLORREF colour) {
            return controltest::MostlyInk(colour, GetSysColor(index), GetSysColor(COLOR_BTNFACE));
        });
    };
    const std::set<COLORREF> disabled = ColoursInside(Item(6), 3);
    EXPECT_TRUE(disabled.count(GetSysColor(COLOR_BTNHIGHLIGHT)) || shows(disabled, COLOR_BTNHIGHLIGHT));
    EXPECT_TRUE(shows(disabled, COLOR_GRAYTEXT));
    EXPECT_FALSE(disabled.count(GetSysColor(COLOR_BTNTEXT)));
    const std::set<COLORREF> enabled = ColoursInside(Item(1), 3);
    EXPECT_TRUE(shows(enabled, COLOR_BTNTEXT));
    EXPECT_FALSE(enabled.count(GetSysColor(COLOR_BTNHIGHLIGHT)));
}

TEST_F(ButtonLook, TheParentsColourFillsCheckBoxesAndOnlyTheCaptionOfGroupBoxes)
{
    Form();
    const COLORREF red = RGB(200, 30, 30);
    Log().staticBrush = CreateSolidBrush(red);
    Repaint(Item(3));
    Repaint(Item(5));
    RECT client{};
    GetClientRect(Item(3), &client);
    EXPECT_EQ(Pixel(Item(3), POINT{client.right - 1, 0}), red);
    // The group box: red behind its caption, the dialog's own face inside the frame.
    GetClientRect(Item(5), &client);
    EXPECT_EQ(Pixel(Item(5), POINT{8, 1}), red);
    EXPECT_EQ(Pixel(Item(5), POINT{client.right / 2, client.bottom / 2}), GetSysColor(COLOR_BTNFACE));
    SaveScreen("button-colours.png");
    DestroyWindow(m_dialog);
    DeleteObject(Log().staticBrush);
}

TEST_F(ButtonLook, MultilineTextWrapsWithinTheButton)
{
    m_dialog = Dialog(Template()
                          .Add({L"Button", L"Keep every series open", 1, BS_PUSHBUTTON | BS_MULTILINE, 10, 10, 40, 30})
                          .Add({L"Button", L"Keep every series open", 2, BS_PUSHBUTTON, 60, 10, 40, 30}));
    Pump(m_dialog);
    SaveScreen("button-multiline.png");
    // The rows the text covers: the wrapped text several lines, the other one line.
    const auto textHeight = [this](HWND button) {
        RECT client{};
        GetClientRect(button, &client);
        int top = client.bottom;
        int bottom = 0;
        for (int y = 3; y < client.bottom - 3; ++y) {
            for (int x = 3; x < client.right - 3; ++x) {
                if (controltest::MostlyInk(Pixel(button, POINT{x, y}), GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        return bottom - top;
    };
    const int oneLine = textHeight(Item(2));
    EXPECT_GT(oneLine, 0);
    EXPECT_GT(textHeight(Item(1)), 2 * oneLine);
}

TEST_F(ButtonLook, ImagesAndBoxesTakeTheirPlaceByTheStyle)
{
    m_dialog = Dialog(Template()
                          .Add({L"Button", L"", 1, BS_PUSHBUTTON | BS_ICON, 10, 10, 60, 24})
                          .Add({L"Button", L"", 2, BS_PUSHBUTTON | BS_ICON | BS_LEFT, 80, 10, 60, 24})
                          .Add({L"Button", L"Left text", 3, BS_AUTOCHECKBOX | BS_LEFTTEXT, 10, 40, 70, 12}));
    const COLORREF iconRed = RGB(255, 0, 0);
    const HICON icon = gditest::SolidIcon(iconRed);
    ASSERT_NE(icon, nullptr);
    for (const int id : {1, 2}) {
        EXPECT_EQ(SendMessageW(Item(id), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
        EXPECT_EQ(SendMessageW(Item(id), BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    }
    Pump(m_dialog);
    SaveScreen("button-images.png");
    RECT client{};
    GetClientRect(Item(1), &client);
    const int middle = client.bottom / 2;
    // Centred: the icon spans the middle, 8 pixels either side.
    EXPECT_EQ(Pixel(Item(1), POINT{client.right / 2, middle}), iconRed);
    EXPECT_EQ(Pixel(Item(1), POINT{client.right / 2 - 8, middle}), iconRed);
    EXPECT_NE(Pixel(Item(1), POINT{client.right / 2 - 9, middle}), iconRed);
    EXPECT_NE(Pixel(Item(1), POINT{client.right / 2 + 8, middle}), iconRed);
    // At the left, just inside the frame and focus border.
    EXPECT_EQ(Pixel(Item(2), POINT{3, middle}), iconRed);
    EXPECT_EQ(Pixel(Item(2), POINT{18, middle}), iconRed);
    EXPECT_NE(Pixel(Item(2), POINT{19, middle}), iconRed);
    // BS_LEFTTEXT puts the box at the right: its window-coloured inside there, none at the left.
    GetClientRect(Item(3), &client);
    EXPECT_EQ(Pixel(Item(3), POINT{client.right - 7, client.bottom / 2}), GetSysColor(COLOR_WINDOW));
    EXPECT_NE(Pixel(Item(3), POINT{6, client.bottom / 2}), GetSysColor(COLOR_WINDOW));
    DestroyWindow(m_dialog);
    DestroyIcon(icon);
}
