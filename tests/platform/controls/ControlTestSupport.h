#pragma once
// The control tests' fixture: a headless screen of 800 x 600, a dialog made from a test template
// whose procedure records what its controls tell it, and injected mouse and keyboard input.
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "tests/DialogTemplateBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace controltest {

// Whether `pixel` is nearer `ink` than `ground`: a smoothed glyph's edge counts as ink once it
// is more ink than ground.
inline bool MostlyInk(COLORREF pixel, COLORREF ink, COLORREF ground)
{
    const auto distance = [](COLORREF a, COLORREF b) {
        const int r = GetRValue(a) - GetRValue(b);
        const int g = GetGValue(a) - GetGValue(b);
        const int bl = GetBValue(a) - GetBValue(b);
        return r * r + g * g + bl * bl;
    };
    return distance(pixel, ink) < distance(pixel, ground);
}

// One thing the dialog heard from a control.
struct Notice {
    UINT message;        // WM_COMMAND, WM_NOTIFY or WM_DRAWITEM
    WORD id;
    UINT code;           // the command's or notification's code
    HWND from;
    RECT rect;           // NMBCDROPDOWN's rectangle, DRAWITEMSTRUCT's item rectangle
    UINT drawAction;     // WM_DRAWITEM only
    UINT drawState;
    UINT drawType;
};

struct DialogLog {
    std::vector<Notice> notices;
    std::vector<POINT> clicks;   // WM_LBUTTONDOWN the dialog itself got, client coordinates
    bool endOnCommand = false;   // WM_COMMAND ends the dialog with the command's id
    HBRUSH staticBrush = nullptr;   // the dialog's answer to WM_CTLCOLORSTATIC, when set
    std::function<void(HWND)> onInit;   // run at WM_INITDIALOG
};

DialogLog& Log();
// The tests' dialog procedure: records into Log() what the dialog is told.
INT_PTR LoggingDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shown, active dialog made from the template; destroyed after the test.
    HWND Dialog(const qvtest::DialogTemplateBuilder& builder);
    // A template of a 200 x 120 dialog in the 8-point shell font.
    static qvtest::DialogTemplateBuilder Template();
    // Retrieves and dispatches every waiting message, through the dialog's keyboard handling.
    static void Pump(HWND dialog);

    // Mouse input at a point of `window`'s client area, and keys; each is handled (through the
    // last dialog made) before the next is given, as a user's input would be.
    void MouseDown(HWND window, POINT client);
    void MouseUp(HWND window, POINT client);
    void MouseMove(HWND window, POINT client);
    void Click(HWND window, POINT client);
    void Click(HWND window);   // at the centre
    static POINT Centre(HWND window);
    void KeyDown(UINT key, const wchar_t* characters = L"");
    void KeyUp(UINT key);
    void Key(UINT key, const wchar_t* characters = L"");

    // A shown, active pop-up of 400 x 300 at (50, top) of the class `className` with `procedure`
    // (registered once, with the background brush given), to parent the controls under test;
    // destroyed after the test. Null when it cannot be made.
    HWND PopupParent(LPCWSTR className, WNDPROC procedure, int top = 50, HBRUSH background = nullptr);
    // Adds the items "Item first" to "Item end - 1" through `addMessage` (LB_ADDSTRING to a list
    // box, CB_ADDSTRING to a combo box).
    static void AddItems(HWND control, UINT addMessage, int first, int end);

    static int Count(WORD id, UINT code);
    static std::vector<Notice> NoticesOf(UINT message);

    // The colour of a pixel of `window`'s client area on the screen.
    COLORREF Pixel(HWND window, POINT client) const;
    // Saves the last dialog as a PNG beside the test program, for a look at what was drawn.
    void SaveScreen(const char* name) const;

    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::vector<HWND> m_windows;
    HWND m_lastDialog = nullptr;
};

}
