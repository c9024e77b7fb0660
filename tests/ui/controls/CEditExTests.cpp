// The class library's skinned edit: the frame attached however the window comes, the tip over a
// clipped text (none for a text that just fits, one for a text scrolled to its end, at most 255
// characters shown), and the edit whose Tab and Enter move the focus instead of the dialog
// taking them.
#include "ui/controls/CEditEx.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/PaintFunctions.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlColourAnswers.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/CEditEnter.h"
#include "ui/controls/CStaticToolTipCtrl.h"
#include "ui/controls/CSubclassEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editextest {
namespace {

// Drives live edit windows and checks what they show, where the focus goes and which messages get
// through. The first fixture makes one edit with its tip switched on; its tests change the text,
// the width or the scroll position and ask for the tip again. The second builds a dialog in memory
// and feeds it queued keys through a message loop of its own, while a recorder attached beneath
// the edit notes the keys that reach it. Button presses land in one static list, which has to be
// emptied before each test.
class ClippedText : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 10, 110, 30}, m_parent.get(), 60));
        m_edit.EnableClippedTextTip(true);
    }
    void TearDown() override
    {
        // One test destroys the edit itself, so the handle may already be null here. The child
        // goes before the base fixture takes its parent down.
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        SkinnedControlTest::TearDown();
    }
    // The width of `text` in the edit's font.
    int TextWidth(const std::wstring& text)
    {
        const HDC dc = GetDC(m_edit.GetSafeHwnd());
        // A fresh DC does not carry the edit's font, so the measured width would belong to another
        // font without this.
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(m_edit.SendMessage(WM_GETFONT)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(m_edit.GetSafeHwnd(), dc);
        return size.cx;
    }
    // The position comes back as two signed 16-bit halves. A character scrolled out at x -5
    // arrives as 65531; without the SHORT cast it would seem to lie far to the right.
    int CharacterX(int index) { return static_cast<SHORT>(LOWORD(m_edit.SendMessage(EM_POSFROMCHAR, index))); }
    std::wstring TipText()
    {
        std::wstring text;
        if (m_edit.GetClippedTextTip() != nullptr)
            m_edit.GetClippedTextTip()->GetText(text, &m_edit, CEditEx::kClippedTextToolId);
        return text;
    }

    CEditEx m_edit;
};

}

TEST_F(ClippedText, ATextThatJustFitsShowsNoTipAndOneScrolledToItsEndShowsOne)
{
    const std::wstring text = L"WWWWWWWW";
    m_edit.SetWindowText(text.c_str());
    // The client area made exactly as wide as the text from where it starts.
    const int right = CharacterX(0) + TextWidth(text);
    m_edit.SetWindowPos(nullptr, 0, 0, right, 20, SWP_NOMOVE | SWP_NOZORDER);
    m_edit.SetWindowText(text.c_str());
    ASSERT_LT(CharacterX(static_cast<int>(text.size()) - 1), right);
    EXPECT_EQ(m_edit.GetClippedTextTip(), nullptr);

    // Eight W's fill the width exactly, so the tenth character starts about one W past the right
    // edge.
    const std::wstring longer = text + L"WW";
    m_edit.SetWindowText(longer.c_str());
    EXPECT_NE(m_edit.GetClippedTextTip(), nullptr) << "the last character starts past the right edge";
    EXPECT_EQ(TipText(), longer);
    // The tool covers the whole window and a pixel more, in the edit's client coordinates.
    TOOLINFOW tool{};
    // The size must be set before the call, and the window and id pick the tool; the control fills
    // in the rectangle.
    tool.cbSize = sizeof tool;
    tool.hwnd = m_edit.GetSafeHwnd();
    tool.uId = CEditEx::kClippedTextToolId;
    ASSERT_TRUE(m_edit.GetClippedTextTip()->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    RECT window{};
    ::GetWindowRect(m_edit.GetSafeHwnd(), &window);
    // Subtracting the client origin turns screen sides into client ones: a window left of 100 with
    // the origin at 102 gives 100 - 102 - 1 = -3.
    POINT origin{0, 0};
    ::ClientToScreen(m_edit.GetSafeHwnd(), &origin);
    EXPECT_EQ(skintest::SidesOf(tool.rect),
              (skintest::Sides{window.left - origin.x - 1, window.top - origin.y - 1, window.right - origin.x + 1,
                               window.bottom - origin.y + 1}));

    // Scrolled to the end: every character up to the last is in view, the first is not.
    m_edit.SetSel(static_cast<int>(longer.size()), static_cast<int>(longer.size()));
    // With the last character inside the right edge, only the check on the left side can still
    // find the text clipped.
    ASSERT_LT(CharacterX(static_cast<int>(longer.size()) - 1), right);
    // Switching the tip off and on has the text judged anew where it is scrolled; setting the text
    // again would put the caret back at the start.
    m_edit.EnableClippedTextTip(false);
    EXPECT_EQ(m_edit.GetClippedTextTip(), nullptr);
    m_edit.EnableClippedTextTip(true);
    EXPECT_NE(m_edit.GetClippedTextTip(), nullptr) << "the first character is out of view to the left";

    m_edit.SetWindowText(L"W");
    EXPECT_EQ(m_edit.GetClippedTextTip(), nullptr) << "a text that fits takes the tip away";
}

TEST_F(ClippedText, ALongTextShowsItsFirst255CharactersAndAMoveKeepsTheTipCurrent)
{
    std::wstring text;
    // The letters cycle, so a cut at the wrong place shows: the last one kept, index 254, is 'u'
    // (254 % 26 = 20).
    for (int i = 0; i < 300; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    m_edit.SetWindowText(text.c_str());
    ASSERT_NE(m_edit.GetClippedTextTip(), nullptr);
    EXPECT_EQ(TipText(), text.substr(0, 255));

    CStaticToolTipCtrl* tip = m_edit.GetClippedTextTip();
    m_edit.SendMessage(WM_MOUSEMOVE, 0, MAKELONG(5, 5));
    EXPECT_EQ(m_edit.GetClippedTextTip(), tip) << "the same tip, updated";

    // The window goes while the C++ object lives on, and the object must then hold neither tip nor
    // frame.
    m_edit.DestroyWindow();
    EXPECT_EQ(m_edit.GetClippedTextTip(), nullptr);
    EXPECT_EQ(m_edit.GetSubclass(), nullptr);
}

TEST_F(ClippedText, TheFrameIsAttachedAtCreationAndAnswersForTheEdit)
{
    ASSERT_NE(m_edit.GetSubclass(), nullptr);
    EXPECT_FALSE(m_edit.IsFrameFocused());
    m_edit.SetFocus();
    EXPECT_TRUE(m_edit.IsFrameFocused());
    EXPECT_FALSE(m_edit.IsFrameHot());
    // The parent's answers, each its own colour, for the edit and for a read-only one.
    skintest::ControlColourAnswers answers;
    ASSERT_TRUE(answers.Attach(m_parent->GetSafeHwnd()));
    answers.edit.Reset(CreateSolidBrush(RGB(250, 251, 252)));
    answers.readOnly.Reset(CreateSolidBrush(RGB(230, 231, 232)));
    const HDC dc = GetDC(m_edit.GetSafeHwnd());
    EXPECT_EQ(m_edit.GetBackgroundColor(dc, FALSE), RGB(250, 251, 252));
    EXPECT_EQ(m_edit.GetBackgroundColor(dc, TRUE), RGB(230, 231, 232));
    ReleaseDC(m_edit.GetSafeHwnd(), dc);
    answers.Attach(nullptr);

    // Without a window there is no parent to ask, so the system's window colour is the answer and
    // the null DC is accepted.
    CEditEx unattached;
    EXPECT_EQ(unattached.GetBackgroundColor(nullptr, FALSE), GetSysColor(COLOR_WINDOW));
    EXPECT_FALSE(unattached.IsFrameHot());
}

namespace {

constexpr WORD kFirst = 10;
constexpr WORD kEnter = 11;
constexpr WORD kLast = 12;

// The dialog procedure is a plain function without access to the fixture, so the list is static
// and outlives each test.
std::vector<WORD>& Commands()
{
    static std::vector<WORD> commands;
    return commands;
}

INT_PTR CommandRecorder(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    // The high word is the notification code. Testing it keeps the edits' own notifications, such
    // as those for a focus change, out of the list.
    if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED)
        Commands().push_back(LOWORD(static_cast<DWORD>(wParam)));
    return FALSE;
}

// Sees what the edit object passes on to the window's own procedure.
class BelowEnter : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR || message == WM_KEYDOWN)
            keys.push_back({message, wParam});
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    struct Key {
        UINT message;
        WPARAM code;
    };
    std::vector<Key> keys;
};

class EnterEdit : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        Commands().clear();
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 0, 0, 160, 100, L"Enter", 8, L"MS Shell Dlg");
        // Tab order is the order of adding: first edit, edit under test, OK, last edit. Forward
        // from the second is therefore OK and backward is the first.
        builder.Add({Builder::ClassAtom(0x0081), L"", kFirst, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 60, 12});
        builder.Add({Builder::ClassAtom(0x0081), L"", kEnter, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 20, 60, 12});
        builder.Add({Builder::ClassAtom(0x0080), L"OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 4,
                     40, 50, 14});
        builder.Add({Builder::ClassAtom(0x0081), L"", kLast, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 60, 60, 12});
        // A dialog template must start on a 4-byte boundary, which a vector of 32-bit values
        // gives.
        const std::vector<std::uint32_t> bytes = builder.Build();
        m_dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                              &CommandRecorder, 0);
        ASSERT_NE(m_dialog, nullptr);
        // The recorder is attached first so that the edit object, subclassing afterwards, sits
        // above it and sees each message first. The other way round, the recorder would note keys
        // the edit goes on to swallow.
        ASSERT_TRUE(m_below.Attach(GetDlgItem(m_dialog, kEnter)));
        ASSERT_TRUE(m_edit.SubclassDlgItem(kEnter, CWnd::FromHandle(m_dialog)));
        SetActiveWindow(m_dialog);
        Pump();
    }
    void TearDown() override
    {
        if (IsWindow(m_dialog))
            DestroyWindow(m_dialog);
        Pump();
        HeadlessDialogTest::TearDown();
    }
    void Pump() const
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The order matters: the windows get the message first, then the dialog's keyboard
            // handling, and only what both leave is translated and dispatched.
            if (CWnd::WalkPreTranslateTree(nullptr, &message))
                continue;
            // TearDown pumps once more after destroying the dialog, so the handle may be dead
            // here.
            if (IsWindow(m_dialog) && IsDialogMessageW(m_dialog, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void Key(platform::InputKind kind, UINT key, const wchar_t* characters = L"") const
    {
        qvtest::QueueKey(kind, key, characters);
        Pump();
    }
    void Press(UINT key, const wchar_t* characters) const
    {
        Key(platform::InputKind::KeyDown, key, characters);
        Key(platform::InputKind::KeyUp, key);
    }

    HWND m_dialog = nullptr;
    BelowEnter m_below;
    CEditEnter m_edit;
};

}

TEST_F(EnterEdit, TabAndEnterMoveTheFocusAndShiftMovesItBack)
{
    struct Case {
        const char* what;
        UINT key;
        const wchar_t* characters;
        bool shift;
        WORD focusAfter;
    };
    const Case cases[] = {
        {"Enter", VK_RETURN, L"\r", false, IDOK},
        {"Tab", VK_TAB, L"\t", false, IDOK},
        {"Shift+Enter", VK_RETURN, L"\r", true, kFirst},
        {"Shift+Tab", VK_TAB, L"\t", true, kFirst},
    };
    ASSERT_EQ(m_edit.GetSubclass() != nullptr, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the middle edit. The keys are cleared only after the pump, so
        // nothing left over from focusing counts.
        m_edit.SetFocus();
        Pump();
        m_below.keys.clear();
        if (c.shift)
            Key(platform::InputKind::KeyDown, VK_SHIFT);
        Press(c.key, c.characters);
        if (c.shift)
            Key(platform::InputKind::KeyUp, VK_SHIFT);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter);
        // Shift's own key-down may reach the recorder; only the case's key and the characters 9
        // (tab) and 13 (return) must not.
        for (const BelowEnter::Key& key : m_below.keys)
            EXPECT_FALSE(key.code == c.key || (key.message == WM_CHAR && (key.code == 9 || key.code == 13)))
                << "the edit's own procedure saw " << key.message << " " << key.code;
        EXPECT_TRUE(Commands().empty()) << "the default button was pressed";
    }
    // Masked because an edit answers with other dialog code flags as well.
    EXPECT_EQ(m_edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, static_cast<LRESULT>(DLGC_WANTALLKEYS));
}

TEST_F(EnterEdit, TheCharactersAloneAreSwallowedAndOthersTyped)
{
    // Sent without a key-down before them, so the characters must be stopped by themselves and not
    // only as a result of the key being handled.
    m_edit.SendMessage(WM_CHAR, 13, 0);
    m_edit.SendMessage(WM_CHAR, 9, 0);
    m_edit.SendMessage(WM_CHAR, L'x', 0);
    wchar_t text[8] = {};
    GetWindowTextW(m_edit.GetSafeHwnd(), text, 8);
    EXPECT_STREQ(text, L"x");
}

}
