#pragma once
// The colour-map buttons' tests: a dialog on the headless screen whose first button, made from a
// check box as a template may give it, is taken over by a colour-map button of the test's class,
// beside a plain push button to move the focus to; every WM_COMMAND the dialog hears is recorded
// with the window handle it names; the button's bar is read back from the screen.
#include "imagedata/ColorMap.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/ButtonExTestSupport.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/UiStartup.h"
#include "ui/controls/CColorMapSelector.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace colormaptest {

inline constexpr WORD kButton = 1301;
inline constexpr WORD kOther = 1302;

// One WM_COMMAND of the dialog.
struct Command {
    WORD id;
    WORD code;
    LPARAM window;
};

inline std::vector<Command>& Commands()
{
    static std::vector<Command> commands;
    return commands;
}

inline WNDPROC& DialogProcedure()
{
    static WNDPROC procedure = nullptr;
    return procedure;
}

inline LRESULT RecordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        Commands().push_back({LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)), lParam});
    return CallWindowProcW(DialogProcedure(), window, message, wParam, lParam);
}

// The colour of entry `k` of the map's selected form.
inline COLORREF EntryColour(const ColorMaps::ColorMap& map, int k)
{
    const std::uint32_t entry = map.GetForm()->table[static_cast<std::size_t>(k)];
    return RGB((entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF);
}

template <class Control>
class ColorMapButtonTest : public buttontest::ButtonExTest {
protected:
    void SetUp() override
    {
        ButtonExTest::SetUp();
        RegisterUserInterface();
        // 300 x 40 dialog units are 450 x 64 pixels in the 8-point shell font.
        Dialog(qvtest::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE, 0, 0, 300, 40, L"Maps", 8, L"MS Shell Dlg")
                   .Add(buttontest::ButtonItem(kButton, BS_AUTOCHECKBOX, 4, 4, 200, 14, L"Colour map"))
                   .Add(buttontest::ButtonItem(kOther, BS_PUSHBUTTON, 4, 22, 40, 14, L"Other")),
               {});
        auto owned = std::make_unique<Control>();
        m_button = owned.get();
        ASSERT_TRUE(m_button->SubclassDlgItem(kButton, CWnd::FromHandle(m_dialog)));
        m_buttons.push_back(std::move(owned));
        DialogProcedure() = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands)));
        ::SetFocus(Hwnd());
        Pump();
        Commands().clear();
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        menus::MenuPayloadTable::DropAll();
        Commands().clear();
        ButtonExTest::TearDown();
    }

    HWND Hwnd() const { return m_button->GetSafeHwnd(); }
    CRect BarRect() const
    {
        CRect client;
        m_button->GetClientRect(&client);
        CClientDC dc(m_button);
        return m_button->GetBarRect(dc, client);
    }
    // Sizes the button so that `Rect()` of its bar (the bar rectangle, or what lies inside a
    // frame of it) is `width` pixels wide: column c of a 256-wide bar shows grey c.
    template <class Rect>
    void SizeBar(Rect rect, int width, int height)
    {
        m_button->SetWindowPos(nullptr, 0, 0, 300, height, SWP_NOMOVE | SWP_NOZORDER);
        const int wider = width - rect().Width();
        m_button->SetWindowPos(nullptr, 0, 0, 300 + wider, height, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_EQ(rect().Width(), width);
    }
    COLORREF Pixel(int x, int y) const { return uitest::ClientPixel(m_dialog, Hwnd(), POINT{x, y}); }
    void Paint() const
    {
        uitest::PaintWhole(m_dialog);
        Pump();
    }
    // BN_CLICKED from the button with no window handle.
    int ChoicesReported() const
    {
        int count = 0;
        for (const Command& command : Commands())
            count += command.id == kButton && command.code == BN_CLICKED && command.window == 0 ? 1 : 0;
        return count;
    }

    Control* m_button = nullptr;
};

}
