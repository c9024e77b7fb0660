// The colour button on a skinned dialog and on a plain window, enabled and disabled: the fill
// and the one-pixel frame read from the screen.
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/WindowFunctions.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/controls/CColorButton.h"
#include "ui/dialogs/CSkinnedDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test opens a parent window, puts one button on it, paints the whole parent and compares
// single screen pixels, counted from the button's top left corner, with the expected colours. An
// enabled button must show the colour set on it, a disabled one the background behind it, so the
// two colours here differ to tell these apart. The fixture owns the windows, and its TearDown also
// serves the table test to start each case afresh.
constexpr COLORREF kShownColour = RGB(200, 30, 90);
constexpr COLORREF kDialogColour = RGB(10, 180, 40);
constexpr int kButtonLeft = 20;
constexpr int kButtonTop = 16;
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 14;

class ColorButtonTest : public qvtest::HeadlessDialogTest {
protected:
    // The button goes first, while its parent still exists, because destroying a parent window
    // takes its child windows along. The dialog and plain objects stay allocated after their
    // windows are gone, so the handle is tested as well as the pointer.
    void TearDown() override
    {
        m_button.reset();
        if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
            m_dialog->DestroyWindow();
        if (m_plain && m_plain->GetSafeHwnd() != nullptr)
            m_plain->DestroyWindow();
        qvtest::DrainQueue();
        qvtest::HeadlessDialogTest::TearDown();
    }

    // The parent: a skinned dialog with its own background colour, or a plain window.
    HWND OpenParent(bool skinned)
    {
        if (skinned) {
            m_dialog = std::make_unique<CSkinnedDialog>();
            // The template is kept in 32-bit words because Windows wants a dialog template aligned
            // to them, and in a named vector so that it outlives CreateIndirect.
            const std::vector<std::uint32_t> bytes =
                qvtest::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, L"Colours", 8, L"MS Shell Dlg")
                    .Build();
            EXPECT_TRUE(m_dialog->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
            // The background brush (the skinned dialog's own setter sets its surface brush).
            m_dialog->CDialogEx::SetBackgroundColor(kDialogColour);
            return m_dialog->GetSafeHwnd();
        }
        m_plain = std::make_unique<CWnd>();
        // A class registered with 0 has no background brush, so this parent has no colour of its
        // own to offer the button.
        EXPECT_TRUE(
            m_plain->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        return m_plain->GetSafeHwnd();
    }

    HWND MakeButton(HWND parent)
    {
        m_button = std::make_unique<CColorButton>();
        // For a child window the menu argument carries the control's identifier, here 7.
        EXPECT_TRUE(m_button->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, kButtonLeft, kButtonTop,
                                       kButtonWidth, kButtonHeight, parent, reinterpret_cast<HMENU>(INT_PTR{7})));
        m_button->SetColor(kShownColour);
        return m_button->GetSafeHwnd();
    }

    std::unique_ptr<CSkinnedDialog> m_dialog;
    std::unique_ptr<CWnd> m_plain;
    // Declared after both parents, so the button is also the first to go when the members are
    // destroyed.
    std::unique_ptr<CColorButton> m_button;
};

TEST_F(ColorButtonTest, ShowsItsColourOrTheBackgroundFramedByState)
{
    const CGlobalData& colours = GetGlobalData();
    struct Case {
        const char* name;
        bool skinnedParent;
        bool enabled;
        COLORREF fill;
        COLORREF frame;
    };
    const Case cases[] = {
        {"enabled on a dialog", true, true, kShownColour, colours.clrBtnText},
        {"disabled on a dialog", true, false, kDialogColour, colours.clrGrayedText},
        {"disabled on a plain window", false, false, colours.clrBtnFace, colours.clrGrayedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent = OpenParent(c.skinnedParent);
        const HWND button = MakeButton(parent);
        ::EnableWindow(button, c.enabled ? TRUE : FALSE);
        uitest::PaintWhole(parent);
        // With a 30 by 14 button the frame is read at the corner (0, 0), the right edge (29, 7)
        // and the bottom edge (15, 13). The fill is read at (1, 1), which proves the frame is one
        // pixel thick, and at the centre (15, 7).
        EXPECT_EQ(uitest::FramedClientPixel(parent, button, POINT{0, 0}), c.frame);
        EXPECT_EQ(uitest::FramedClientPixel(parent, button, POINT{kButtonWidth - 1, kButtonHeight / 2}), c.frame);
        EXPECT_EQ(uitest::FramedClientPixel(parent, button, POINT{kButtonWidth / 2, kButtonHeight - 1}), c.frame);
        EXPECT_EQ(uitest::FramedClientPixel(parent, button, POINT{1, 1}), c.fill);
        EXPECT_EQ(uitest::FramedClientPixel(parent, button, POINT{kButtonWidth / 2, kButtonHeight / 2}), c.fill);
        // Calling both by hand gives the next case new windows; the last SetUp is matched by the
        // TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(ColorButtonTest, EnablingAgainRepaintsTheColour)
{
    const HWND parent = OpenParent(true);
    const HWND button = MakeButton(parent);
    ::EnableWindow(button, FALSE);
    uitest::PaintWhole(parent);
    // Without the disabled look on the screen first, finding the colour later would prove no
    // repaint.
    ASSERT_EQ(uitest::FramedClientPixel(parent, button, POINT{5, 5}), kDialogColour);
    ::EnableWindow(button, TRUE);
    ::UpdateWindow(parent);
    // UpdateWindow paints just what is already invalid, so the new pixel shows that enabling the
    // button invalidated it; the same goes for SetColor below.
    EXPECT_EQ(uitest::FramedClientPixel(parent, button, POINT{5, 5}), kShownColour);
    m_button->SetColor(RGB(1, 2, 3));
    ::UpdateWindow(parent);
    EXPECT_EQ(uitest::FramedClientPixel(parent, button, POINT{5, 5}), RGB(1, 2, 3));
}

}
