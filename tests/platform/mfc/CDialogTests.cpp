// Dialogs of the class library: the modal run with its owner and the main frame's modal state,
// nesting, ending from another thread, keys through the thread's pre-translation, the
// background colour and data exchange.
#include "platform/mfc/dialogs/CDialog.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/mfc/dialogs/CDialogEx.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/DialogTestControl.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/ProbeDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kCaption = 0x00C00000;   // WS_CAPTION
constexpr DWORD kModalFrame = 0x0080;    // DS_MODALFRAME
constexpr DWORD kTabStop = 0x00010000;   // WS_TABSTOP

// The 32-bit elements give the template the DWORD alignment that a DLGTEMPLATE needs. Callers cast
// data() to a template pointer, so they must keep the vector alive until the dialog has been
// created from it.
std::vector<std::uint32_t> TwoFieldTemplate()
{
    return qvtest::DialogTemplateBuilder(kModalFrame | WS_POPUP | kCaption, 0, 0, 150, 60, L"Fields", 8,
                                         L"MS Shell Dlg")
        .Add({L"DialogTestControl", L"", 11, kTabStop, 7, 7, 60, 12})
        .Add({L"DialogTestControl", L"", 12, kTabStop, 7, 25, 60, 12})
        .Build();
}

using qvtest::ProbeDialog;

// A frame whose modal depth the tests read.
class MainFrame : public CFrameWnd {
public:
    int ModalStack() const { return m_cModalStack; }
};

// Input state and the message queue outlive a single test, so the fixture resets the input on both
// sides of each test and empties the queue afterwards.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The templates name this window class, so it has to exist before a dialog is created from
        // them.
        ASSERT_NE(qvtest::DialogTestControlClass(), nullptr);
        platform::ResetInputState();
    }
    void TearDown() override
    {
        platform::ResetInputState();
        // Removes whatever is still queued, a WM_QUIT included, which would otherwise end the next
        // test's message loop at once.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Builds the frame and makes it the application's main window, the one whose modal depth the
    // tests read. It is activated so that a test can tell whether activation came back after a
    // dialog. Callers end it with DestroyWindow and do not delete it, the usual MFC rule for a
    // frame on the heap.
    MainFrame* MakeMainFrame(CWinApp& application)
    {
        auto* frame = new MainFrame;
        EXPECT_TRUE(frame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        application.m_pMainWnd = frame;
        frame->SetActiveWindow();
        return frame;
    }
    // Sends one full keystroke from a single reused record. The characters go with the key down
    // and are cleared before the key up, because a release types nothing.
    static void Press(UINT key, const wchar_t* characters)
    {
        platform::InputRecord record;
        record.kind = platform::InputKind::KeyDown;
        record.virtualKey = key;
        record.time = 100;
        record.characters = characters;
        platform::DeliverInput(record);
        record.kind = platform::InputKind::KeyUp;
        record.characters.clear();
        platform::DeliverInput(record);
    }

private:
    // As a fixture member it is in place for SetUp, the test body and TearDown alike.
    const mfctest::CurrentResourceModule m_programModule{GetModuleHandleW(nullptr)};
};

}

// Two modal runs are nested: the frame owns the outer dialog and the outer dialog owns the inner
// one. The callbacks take snapshots while the loops are running, and most checks wait until both
// have ended.
TEST_F(DialogTest, DoModalDisablesAndMarksTheOwnerAndHoldsTheMainFrameInItsModalState)
{
    CWinApp application(L"Dialog Tests");
    MainFrame* frame = MakeMainFrame(application);
    const std::vector<std::uint32_t> layout = TwoFieldTemplate();
    const auto* dialogTemplate = reinterpret_cast<LPCDLGTEMPLATE>(layout.data());

    // The defaults are values the later checks reject, so a callback that never ran fails the test
    // instead of passing unnoticed.
    struct Seen {
        bool ownerDisabled = false;
        bool ownerMarked = false;
        int modalStack = -1;
    };
    Seen outerRun, innerRun, afterInner;
    INT_PTR innerResult = 0;
    ProbeDialog outer;
    ASSERT_TRUE(outer.InitModalIndirect(dialogTemplate, frame));
    // Runs inside the outer modal loop and has to end the dialog itself, since no user input
    // arrives to do it.
    outer.whenShown = [&](ProbeDialog& self) {
        outerRun = {!frame->IsWindowEnabled(), (frame->m_nFlags & WF_MODALDISABLE) != 0, frame->ModalStack()};
        ProbeDialog inner;
        inner.InitModalIndirect(dialogTemplate, &self);
        inner.whenShown = [&](ProbeDialog& innerSelf) {
            // The owner examined here is the outer dialog, but the depth still comes from the
            // frame: each running loop adds one, giving 2.
            innerRun = {!self.IsWindowEnabled(), (self.m_nFlags & WF_MODALDISABLE) != 0, frame->ModalStack()};
            innerSelf.EndDialog(5);
        };
        innerResult = inner.DoModal();
        // The inner run has released its own owner, the outer dialog. The frame stays disabled and
        // marked, with its depth back from 2 to 1, because the outer loop is still running.
        afterInner = {!frame->IsWindowEnabled(), (frame->m_nFlags & WF_MODALDISABLE) != 0, frame->ModalStack()};
        EXPECT_TRUE(self.IsWindowEnabled());
        self.EndDialog(IDOK);
    };
    EXPECT_EQ(outer.DoModal(), IDOK);

    EXPECT_TRUE(outerRun.ownerDisabled);
    EXPECT_TRUE(outerRun.ownerMarked);
    EXPECT_EQ(outerRun.modalStack, 1);
    EXPECT_TRUE(innerRun.ownerDisabled);
    EXPECT_TRUE(innerRun.ownerMarked);
    EXPECT_EQ(innerRun.modalStack, 2);
    EXPECT_EQ(innerResult, 5);
    EXPECT_TRUE(afterInner.ownerDisabled);
    EXPECT_TRUE(afterInner.ownerMarked);
    EXPECT_EQ(afterInner.modalStack, 1);

    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_nFlags & WF_MODALDISABLE, 0u);
    EXPECT_EQ(frame->ModalStack(), 0);
    // Activation has to return to the owner, which works only if the frame is enabled again by the
    // time the dialog's window goes away.
    EXPECT_EQ(::GetActiveWindow(), frame->m_hWnd);
    EXPECT_EQ(outer.m_hWnd, nullptr);
    // OnInitDialog filled the controls; OnOK was not run, so nothing was read back.
    EXPECT_EQ(outer.dataExchanges, 1);
    frame->DestroyWindow();
}

TEST_F(DialogTest, EndModalLoopFromAnotherThreadEndsDoModalWithItsValue)
{
    CWinApp application(L"Dialog Tests");
    MainFrame* frame = MakeMainFrame(application);
    const std::vector<std::uint32_t> layout = TwoFieldTemplate();
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data()), frame));
    // Declared outside the callback so that it can be joined after DoModal returns; destroying a
    // std::thread that is still joinable terminates the program.
    std::thread worker;
    // The worker starts once the dialog is shown, so there is a running loop to end. Its 42
    // becomes the result of DoModal.
    dialog.whenShown = [&worker](ProbeDialog& self) { worker = std::thread([&self] { self.EndModalLoop(42); }); };
    EXPECT_EQ(dialog.DoModal(), 42);
    worker.join();
    // Once the dialog is gone a late request ends nothing.
    std::thread late([&dialog] { dialog.EndModalLoop(43); });
    late.join();
    EXPECT_TRUE(frame->IsWindowEnabled());

    // A request posted after the dialog ended, while its window still exists, is dropped.
    ProbeDialog ended;
    ASSERT_TRUE(ended.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data()), frame));
    // The result 3 is set first, then the other thread makes its request and is joined before the
    // callback returns. That fixes the order: the 4 arrives after the end but before DoModal has
    // finished, and must not replace the 3.
    ended.whenShown = [](ProbeDialog& self) {
        self.EndDialog(3);
        std::thread poster([&self] { self.EndModalLoop(4); });
        poster.join();
    };
    EXPECT_EQ(ended.DoModal(), 3);
    frame->DestroyWindow();
}

namespace {

// Ends itself at the first idle kick of its modal loop.
class IdleDialog : public CDialog {
public:
    int kicks = 0;

protected:
    // Takes the idle message before the base class sees it. The 0 it returns tells the modal loop
    // that no idle work is left, so the loop goes back to waiting for messages.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KICKIDLE) {
            // Only the first kick ends the dialog. Later ones would still be counted, and the
            // test's check for exactly one would expose them.
            if (++kicks == 1)
                EndDialog(9);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

}

TEST_F(DialogTest, TheModalLoopKicksTheDialogsIdleProcessing)
{
    // This test sets up neither an application object nor an owner, so the kick has to come from
    // the dialog's own modal loop.
    const std::vector<std::uint32_t> layout = TwoFieldTemplate();
    IdleDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
    EXPECT_EQ(dialog.DoModal(), 9);
    EXPECT_EQ(dialog.kicks, 1);
}

TEST_F(DialogTest, EnterAndEscReachTheDialogThroughTheThreadsPreTranslation)
{
    struct Case {
        const char* what;
        UINT key;
        const wchar_t* characters;
        INT_PTR result;
        int dataExchanges;   // OnInitDialog's, and OnOK's reading back
    };
    // Enter gives 2 exchanges, one filling and one reading back; Esc leaves the count at 1.
    const Case cases[] = {
        {"Enter runs OnOK", VK_RETURN, L"\r", IDOK, 2},
        {"Esc runs OnCancel", VK_ESCAPE, L"\x1b", IDCANCEL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWinApp application(L"Dialog Tests");
        MainFrame* frame = MakeMainFrame(application);
        const std::vector<std::uint32_t> layout = TwoFieldTemplate();
        ProbeDialog dialog;
        ASSERT_TRUE(dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
        // The recorded events are shared between cases, so they are cleared before each run.
        qvtest::DialogControls().events.clear();
        dialog.whenShown = [&c](ProbeDialog& self) {
            // Focus goes to the second field, so the key is addressed to a child control and
            // reaches the dialog only if it is intercepted before dispatch.
            self.GotoDlgCtrl(self.GetDlgItem(12));
            Press(c.key, c.characters);
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.dataExchanges, c.dataExchanges);
        // A key that was handled in pre-translation is never turned into a character for the
        // focused control. A WM_CHAR here would mean that the field received it as well.
        for (const auto& event : qvtest::DialogControls().events)
            EXPECT_NE(event.message, WM_CHAR);
        frame->DestroyWindow();
    }
}

TEST_F(DialogTest, ATemplateByNumberComesFromTheResourceModule)
{
    CDialog dialog(300);
    ASSERT_TRUE(dialog.Create(300));
    EXPECT_NE(dialog.GetDlgItem(1001), nullptr);
    EXPECT_NE(dialog.GetDlgItem(1002), nullptr);
    std::wstring caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, L"Numbered");
    dialog.DestroyWindow();

    // "#300" is the Windows string spelling of the integer identifier 300, so it finds the same
    // template as the number.
    CDialog byName(L"#300");
    ASSERT_TRUE(byName.Create(L"#300"));
    EXPECT_NE(byName.GetDlgItem(1002), nullptr);
    byName.DestroyWindow();

    // With no template to load, DoModal reports -1 instead of entering a loop, and no window is
    // left behind.
    CDialog missing(399);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.m_hWnd, nullptr);
}

namespace {

// Values from WM_APP upwards are reserved for applications, so no system message can be mistaken
// for this one.
constexpr UINT kProbeMessage = WM_APP + 5;

// A member control whose message map counts a private message.
class CountingControl : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    int probes = 0;
    // The 7 travels back as the result of SendMessageW, so the test sees the handler's answer as
    // well as its count.
    LRESULT OnProbe(WPARAM, LPARAM)
    {
        ++probes;
        return 7;
    }
};

const MessageMap* CountingControl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<kProbeMessage, &CountingControl::OnProbe>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// The twelve fields use 1001 to 1012, well below the bound control's 2000, so the identifiers
// cannot collide.
constexpr int kFirstField = 1001;
constexpr int kBoundControl = 2000;

// Twelve read-only fields filled once, as an information dialog fills them.
class FieldsDialog : public CDialogEx {
public:
    std::array<std::wstring, 12> texts;
    CountingControl bound;

protected:
    // The same calls serve both directions: the exchange object carries whether the controls are
    // being filled or read. Each text is bound to its field by position, so texts[0] belongs to
    // 1001 and texts[11] to 1012.
    void DoDataExchange(CDataExchange* exchange) override
    {
        CDialogEx::DoDataExchange(exchange);
        DDX_Control(exchange, kBoundControl, bound);
        for (int i = 0; i < 12; ++i)
            DDX_Text(exchange, kFirstField + i, texts[static_cast<std::size_t>(i)]);
    }
};

std::vector<std::uint32_t> FieldsTemplate()
{
    // Rows are 16 units apart and 12 high. The last field starts at 7 + 16 * 11 = 183 and ends at
    // 195, which leaves the bound control at 200 clear of it.
    qvtest::DialogTemplateBuilder builder(WS_POPUP | kCaption, 0, 0, 200, 220, L"Information", 8, L"MS Shell Dlg");
    for (int i = 0; i < 12; ++i)
        builder.Add({L"DialogTestControl", L"", static_cast<WORD>(kFirstField + i), 0x0800 /* ES_READONLY */, 7,
                     static_cast<short>(7 + 16 * i), 180, 12});
    builder.Add({L"DialogTestControl", L"", kBoundControl, 0, 7, 200, 40, 12});
    return builder.Build();
}

}

TEST_F(DialogTest, DataExchangeFillsTheFieldsAndBindsTheMemberControl)
{
    const std::vector<std::uint32_t> layout = FieldsTemplate();
    FieldsDialog dialog;
    // The samples include umlauts, Chinese characters, a caret and trailing spaces, all of which
    // must reach the controls unchanged.
    dialog.texts = {L"Müller^Hans",   L"ST-2041",     L"Thorax  ",  L"Klinik Süd", L"PID-00017",
                    L"ACC 55/2026",   L"12.03.1961",  L"18.12.2026", L"10:04:59",  L"CT 胸部 \u00b5",
                    L"045Y M",        L"7"};
    // Copied before creation, because the exchange holds references to the members and could alter
    // them.
    const std::array<std::wstring, 12> expected = dialog.texts;
    ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const HWND field = ::GetDlgItem(dialog.m_hWnd, kFirstField + i);
        ASSERT_NE(field, nullptr);
        wchar_t text[64] = {};
        GetWindowTextW(field, text, 64);
        EXPECT_EQ(std::wstring(text), expected[static_cast<std::size_t>(i)]);
    }
    // Equal handles show that the member attached itself to the control made from the template and
    // did not create another window.
    ASSERT_EQ(dialog.bound.m_hWnd, ::GetDlgItem(dialog.m_hWnd, kBoundControl));
    EXPECT_EQ(::SendMessageW(dialog.bound.m_hWnd, kProbeMessage, 0, 0), 7);
    EXPECT_EQ(dialog.bound.probes, 1);
    // The control's own procedure still runs beneath the member's map.
    ::SetWindowTextW(dialog.bound.m_hWnd, L"kept");
    std::wstring kept;
    dialog.bound.GetWindowText(kept);
    EXPECT_EQ(kept, L"kept");

    // Reading back takes what the fields hold now.
    ::SetWindowTextW(::GetDlgItem(dialog.m_hWnd, kFirstField), L"Neu");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.texts[0], L"Neu");
    dialog.DestroyWindow();
}

namespace {

constexpr int kOriginalSize = 1101;
constexpr int kThreeState = 1102;
constexpr int kNoSuchBox = 1199;

// Two check boxes, one of them with a third state, bound to members by data exchange.
class ChecksDialog : public CDialog {
public:
    int original = 0;
    int threeState = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Check(exchange, kOriginalSize, original);
        DDX_Check(exchange, kThreeState, threeState);
    }
};

// The automatic button styles let a box change its own state when clicked, which the later
// BM_CLICK step depends on.
std::vector<std::uint32_t> ChecksTemplate()
{
    qvtest::DialogTemplateBuilder builder(WS_POPUP | kCaption, 0, 0, 160, 50, L"Checks", 8, L"MS Shell Dlg");
    builder.Add({L"Button", L"Original size", kOriginalSize, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 7, 140, 12});
    builder.Add({L"Button", L"Three states", kThreeState, BS_AUTO3STATE | WS_TABSTOP, 7, 25, 140, 12});
    return builder.Build();
}

}

TEST_F(DialogTest, CheckBoxesAreFilledAndReadByDataExchangeAndByTheirIdentifiers)
{
    struct Case {
        int original, threeState;   // the members before filling
        UINT shownOriginal, shownThreeState;
    };
    // The pair 1 and 2, for example, shows as checked and indeterminate.
    const Case cases[] = {
        {0, 0, BST_UNCHECKED, BST_UNCHECKED},
        {1, 2, BST_CHECKED, BST_INDETERMINATE},
        {7, -1, BST_UNCHECKED, BST_UNCHECKED},   // no state of a check box: shown unchecked
    };
    const std::vector<std::uint32_t> layout = ChecksTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.original);
        ChecksDialog dialog;
        dialog.original = c.original;
        dialog.threeState = c.threeState;
        ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
        // One box is read through the dialog object and the other through the global function, so
        // both routes are covered.
        EXPECT_EQ(dialog.IsDlgButtonChecked(kOriginalSize), c.shownOriginal);
        EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, kThreeState), c.shownThreeState);
        dialog.DestroyWindow();
    }

    // Both members start at 0 here, so the 1 and 2 found later can only have come from the
    // controls.
    ChecksDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
    dialog.CheckDlgButton(kOriginalSize, BST_CHECKED);
    EXPECT_TRUE(::CheckDlgButton(dialog.m_hWnd, kThreeState, BST_INDETERMINATE));
    // Setting the boxes changes the controls alone; the members follow only when the exchange
    // reads them back.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.original, 1);
    EXPECT_EQ(dialog.threeState, 2);
    // A click on a check box turns it; reading back sees it.
    ::SendMessageW(::GetDlgItem(dialog.m_hWnd, kOriginalSize), BM_CLICK, 0, 0);
    // The box was checked, so one click clears it and the member goes from 1 to 0.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.original, 0);
    // Identifiers the dialog does not have.
    EXPECT_FALSE(::CheckDlgButton(dialog.m_hWnd, kNoSuchBox, BST_CHECKED));
    // An unknown identifier reads the same as an unchecked box, so this result alone does not show
    // that a box exists.
    EXPECT_EQ(dialog.IsDlgButtonChecked(kNoSuchBox), BST_UNCHECKED);
    dialog.DestroyWindow();
}

TEST_F(DialogTest, TheBackgroundColourAnswersTheDialogsAndStaticsColourMessages)
{
    const std::vector<std::uint32_t> layout = FieldsTemplate();
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
    const HWND field = ::GetDlgItem(dialog.m_hWnd, kFirstField);
    dialog.SetBackgroundColor(RGB(10, 20, 30));
    // The test compares this handle but does not delete it, as the brush stays with the dialog.
    const HBRUSH brush = dialog.GetBackgroundBrush();
    ASSERT_NE(brush, nullptr);
    LOGBRUSH description{};
    ASSERT_NE(GetObjectW(brush, sizeof description, &description), 0);
    EXPECT_EQ(description.lbColor, RGB(10, 20, 30));
    // The colour messages answer with a brush handle as their result, so comparing handles shows
    // that the dialog hands out this very brush.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::SendMessageW(dialog.m_hWnd, WM_CTLCOLORDLG, 0,
                                                      reinterpret_cast<LPARAM>(dialog.m_hWnd))),
              brush);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::SendMessageW(dialog.m_hWnd, WM_CTLCOLORSTATIC, 0,
                                                      reinterpret_cast<LPARAM>(field))),
              brush);
    // The background colour covers the dialog and its static controls, but an edit control's
    // message must get a different answer.
    EXPECT_NE(reinterpret_cast<HBRUSH>(::SendMessageW(dialog.m_hWnd, WM_CTLCOLOREDIT, 0,
                                                      reinterpret_cast<LPARAM>(field))),
              brush);
    // This value stands for no colour: the brush is dropped and the getter returns null again.
    dialog.SetBackgroundColor(0xFFFFFFFF);
    EXPECT_EQ(dialog.GetBackgroundBrush(), nullptr);
    dialog.DestroyWindow();
}
