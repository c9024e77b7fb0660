// The printer choice the pager asks by default: the listed printers, the choice answered with the
// printer's validated settings, the properties opened from it as a session of their own, no
// answer for a cancelled choice or a printer that went meanwhile, and the dialog as the user
// sees it on the headless screen.
#include "platform/print/CPrinterChoiceDialog.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/print/PrinterChooser.h"
#include "platform/print/Printers.h"
#include "platform/window/WindowTree.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/platform/mfc/PumpingThread.h"
#include "tests/platform/print/DialogWaitHook.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/platform/print/PrivateScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Session = platform::CommonDialogSession;

// Describes a printer with one paper, one resolution and up to 9 copies, so the 3 copies chosen
// further down are within its range.
platform::FolderPrinter ChoicePrinter(const std::wstring& name, const std::filesystem::path& folder)
{
    platform::FolderPrinter printer;
    printer.name = name;
    printer.folder = folder;
    printer.capabilities.papers = {printtest::A4()};
    printer.capabilities.resolutions = {{300, 300}};
    printer.capabilities.maxCopies = 9;
    return printer;
}

// Two folder printers and no scheduler.
class PrinterChoiceDialogTest : public qvtest::HeadlessDialogTest {
protected:
    // The settings a printer has when nobody has changed them, as the expected value for a
    // confirmed choice. The name is copied because the function takes a pointer to writable
    // characters.
    static DEVMODEW Defaults(const wchar_t* name)
    {
        std::wstring device = name;
        DEVMODEW settings{};
        EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, device.data(), &settings, nullptr, DM_OUT_BUFFER), IDOK);
        return settings;
    }

    // Members are built in this order and destroyed in reverse: the scheduler is out of the way
    // before a printer is registered, and both registrations end before their folder goes.
    const printtest::NoScheduler m_noScheduler;
    printtest::TemporaryFolder m_folder;
    // Optional, so that a test can withdraw a printer with reset() while the fixture lives on.
    std::optional<printtest::RegisteredFolderPrinter> m_first{std::in_place, ChoicePrinter(L"First", m_folder.Path())};
    std::optional<printtest::RegisteredFolderPrinter> m_second{std::in_place,
                                                               ChoicePrinter(L"Second", m_folder.Path())};
    // A marker: if it is still there after the call, no name was answered. The zeroed settings
    // below serve the same way through dmSize.
    std::wstring m_name = L"untouched";
    DEVMODEW m_settings{};
};

}

// The answerer plays the user. It is called while ShowPrinterChoice is running, so what it stores
// by reference is ready when that call returns.
TEST_F(PrinterChoiceDialogTest, TheChosenPrinterIsAnsweredWithItsSettingsAndCancelAnswersNone)
{
    struct Case {
        const char* what;
        const wchar_t* choose; // null: keep the selection
        bool ok;
        bool answered;
        const wchar_t* name;
    };
    // The last case selects the second printer and then cancels, which shows that a selection
    // alone changes nothing for the caller.
    const Case cases[] = {
        {"the first printer, selected at the start", nullptr, true, true, L"First"},
        {"the second printer", L"Second", true, true, L"Second"},
        {"cancelled", L"Second", false, false, L"untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back for each case, or the answer of the case before would hide a missing or an
        // unwanted one.
        m_name = L"untouched";
        m_settings = DEVMODEW{};
        std::vector<std::wstring> names;
        std::wstring selected;
        std::wstring title;
        platform::RegisterCommonDialogAnswerer([&](Session& session) {
            EXPECT_EQ(session.Kind(), platform::CommonDialogKind::PrinterChoice);
            names = session.PrinterNames();
            // Read before anything is chosen, so it is the selection the dialog opened with, in
            // each of the cases.
            selected = session.ChosenPrinter();
            title = session.Title();
            if (c.choose) {
                EXPECT_TRUE(session.ChoosePrinter(c.choose));
            }
            if (c.ok)
                EXPECT_TRUE(session.PressOK());
            else
                session.PressCancel();
        });
        EXPECT_EQ(platform::ShowPrinterChoice(nullptr, m_name, m_settings), c.answered);
        EXPECT_EQ(names, (std::vector<std::wstring>{L"First", L"Second"}));
        EXPECT_EQ(selected, L"First");
        EXPECT_EQ(title, L"Select Printer");
        EXPECT_EQ(m_name, c.name);
        if (c.answered) {
            const DEVMODEW defaults = Defaults(c.name);
            // The whole structure is compared byte for byte, which is why both sides start zeroed.
            EXPECT_EQ(std::memcmp(&m_settings, &defaults, sizeof(DEVMODEW)), 0);
        } else {
            // Still zero: a cancelled dialog has not written to the settings.
            EXPECT_EQ(m_settings.dmSize, 0);
        }
    }
}

TEST_F(PrinterChoiceDialogTest, ThePropertiesOpenedFromTheChoiceAreKeptWhenConfirmed)
{
    struct Case {
        const char* what;
        bool confirm;
        SHORT orientation;
    };
    // Both cases make the same changes in the properties. Cancelled ones must leave the printer's
    // defaults, portrait and one copy.
    const Case cases[] = {{"confirmed", true, DMORIENT_LANDSCAPE}, {"cancelled", false, DMORIENT_PORTRAIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> nestedTitles;
        bool disabledUnderneath = false;
        HWND choice = nullptr;
        platform::RegisterCommonDialogAnswerer([&](Session& session) {
            // The same answerer serves both dialogs. This branch runs nested, inside the
            // OpenPrinterProperties call further down, and the kind of the session tells the two
            // apart.
            if (session.Kind() == platform::CommonDialogKind::PrinterProperties) {
                nestedTitles.push_back(session.Title());
                // Modal over the choice.
                disabledUnderneath = choice != nullptr && !IsWindowEnabled(choice);
                EXPECT_TRUE(session.ChooseOrientation(Session::PrinterOrientation::Landscape));
                EXPECT_TRUE(session.ChooseCopies(3));
                if (c.confirm)
                    session.PressOK();
                else
                    session.PressCancel();
                return;
            }
            // Stored before the properties open, because the nested call checks that this window
            // is disabled.
            choice = GetActiveWindow();
            EXPECT_TRUE(session.ChoosePrinter(L"Second"));
            EXPECT_TRUE(session.OpenPrinterProperties());
            // Ending the properties, by either button, leaves the choice open; it still needs its
            // own OK.
            EXPECT_FALSE(session.Ended());
            EXPECT_TRUE(session.PressOK());
        });
        ASSERT_TRUE(platform::ShowPrinterChoice(nullptr, m_name, m_settings));
        // One nested session per round, titled with the printer that was chosen and not with the
        // one selected at the start.
        EXPECT_EQ(nestedTitles, (std::vector<std::wstring>{L"Second"}));
        EXPECT_TRUE(disabledUnderneath);
        EXPECT_EQ(m_name, L"Second");
        EXPECT_EQ(m_settings.dmOrientation, c.orientation);
        EXPECT_EQ(m_settings.dmCopies, c.confirm ? 3 : 1);
        // The device name is made of 16-bit characters, unlike the wide strings used for names
        // elsewhere, so it is compared as a UTF-16 string.
        EXPECT_EQ(std::u16string(m_settings.dmDeviceName), u"Second");
    }
}

TEST_F(PrinterChoiceDialogTest, WhatCannotBeChosenIsRefused)
{
    struct Refusal {
        const char* what;
        bool answered;
    };
    std::vector<Refusal> refusals;
    // The answers are collected here and judged after the dialog has closed, each with its own
    // description.
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        refusals = {
            {"a printer not listed", session.ChoosePrinter(L"Nobody's printer")},
            {"a properties dialog's action", session.ChooseCopies(2)},
            {"a file dialog's action", session.TypeFileName(L"x")},
        };
        // None of the refused actions has moved the selection.
        EXPECT_EQ(session.ChosenPrinter(), L"First");
        session.PressCancel();
        // The session object can still be asked after the dialog has ended, as long as the
        // answerer has not returned; it then refuses.
        refusals.push_back({"a choice after the end", session.ChoosePrinter(L"Second")});
        refusals.push_back({"properties after the end", session.OpenPrinterProperties()});
    });
    EXPECT_FALSE(platform::ShowPrinterChoice(nullptr, m_name, m_settings));
    for (const Refusal& refusal : refusals)
        EXPECT_FALSE(refusal.answered) << refusal.what;
}

TEST_F(PrinterChoiceDialogTest, WithoutPrintersNothingCanBeConfirmed)
{
    // Ends both registrations before the dialog opens, so its list is empty.
    m_first.reset();
    m_second.reset();
    // The starting values are the opposite of what is expected, so the test fails if the answerer
    // is never called.
    bool okEnabled = true;
    bool propertiesEnabled = true;
    bool pressed = true;
    bool opened = true;
    std::vector<std::wstring> names{L"x"};
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        const HWND dialog = GetActiveWindow();
        okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        propertiesEnabled =
            IsWindowEnabled(GetDlgItem(dialog, platform::CPrinterChoiceDialog::kPropertiesButton)) != FALSE;
        names = session.PrinterNames();
        opened = session.OpenPrinterProperties();
        // A refused OK leaves the dialog open, so it has to be cancelled afterwards for
        // ShowPrinterChoice to return.
        pressed = session.PressOK();
        EXPECT_FALSE(session.Ended());
        session.PressCancel();
    });
    EXPECT_FALSE(platform::ShowPrinterChoice(nullptr, m_name, m_settings));
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(propertiesEnabled);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(opened);
    EXPECT_FALSE(pressed);
    EXPECT_EQ(m_name, L"untouched");
}

TEST_F(PrinterChoiceDialogTest, APrinterThatWentWhileTheDialogWasOpenIsNoChoice)
{
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        EXPECT_TRUE(session.ChoosePrinter(L"Second"));
        // The printer goes between being chosen and being confirmed, while the open dialog has
        // already listed it.
        m_second.reset();
        // The button itself works and closes the dialog. That the printer is missing shows in the
        // result of ShowPrinterChoice, which is false as for a cancelled choice.
        EXPECT_TRUE(session.PressOK());
    });
    EXPECT_FALSE(platform::ShowPrinterChoice(nullptr, m_name, m_settings));
    EXPECT_EQ(m_name, L"untouched");
}

TEST_F(PrinterChoiceDialogTest, ThePagersChooserIsTheDialog)
{
    int sessions = 0;
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        ++sessions;
        EXPECT_EQ(session.Kind(), platform::CommonDialogKind::PrinterChoice);
        EXPECT_TRUE(session.ChoosePrinter(L"Second"));
        session.PressOK();
    });
    // Called through the general chooser, with none set by this test, so the session count shows
    // that the default one opens this dialog exactly once.
    EXPECT_TRUE(platform::ChoosePrinter(nullptr, m_name, m_settings));
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(m_name, L"Second");
}

TEST_F(PrinterChoiceDialogTest, WithoutAnAnswererTheUserSeesTheDialogAndEscapeCancelsIt)
{
    std::wstring caption;
    std::wstring shownPrinter;
    bool controls = false;
    COLORREF comboFace = CLR_INVALID;
    // No answerer is registered, so the dialog waits for real input. The hook gets its window
    // during that wait and inspects it from there.
    printtest::DialogWaitHook hook([&](HWND dialog) {
        wchar_t text[64] = {};
        GetWindowTextW(dialog, text, 64);
        caption = text;
        const HWND combo = GetDlgItem(dialog, platform::CPrinterChoiceDialog::kPrinterCombo);
        GetWindowTextW(combo, text, 64);
        shownPrinter = text;
        controls = combo != nullptr && GetDlgItem(dialog, platform::CPrinterChoiceDialog::kPropertiesButton) &&
                   GetDlgItem(dialog, IDOK) && GetDlgItem(dialog, IDCANCEL);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(dialog, qvtest::BesideThisProgram("printer-choice-dialog.png"), error))
            << error;
        // The combo box has the focus: its face shows the selection highlighted right of the
        // printer's name.
        RECT dialogRect{};
        RECT comboRect{};
        GetWindowRect(dialog, &dialogRect);
        GetWindowRect(combo, &comboRect);
        // The pixel is read relative to the dialog's corner, while both rectangles are in screen
        // coordinates. With a dialog at x = 100 and a combo box from 120 to 320, the middle is 220
        // and the point read is 120.
        EXPECT_TRUE(m_host->ReadWindowPixel(dialog,
                                            POINT{(comboRect.left + comboRect.right) / 2 - dialogRect.left,
                                                  (comboRect.top + comboRect.bottom) / 2 - dialogRect.top},
                                            comboFace));
        // The last step of the hook, since the key closes the dialog that the lines above examine.
        qvtest::InjectKey(VK_ESCAPE, L"\x1b");
    });
    EXPECT_FALSE(platform::ShowPrinterChoice(nullptr, m_name, m_settings));
    EXPECT_TRUE(hook.Ran());
    // Tells a dialog closed by the key from one that was still open after the hook had run.
    EXPECT_FALSE(hook.LeftOpen());
    EXPECT_EQ(caption, L"Select Printer");
    EXPECT_EQ(shownPrinter, L"First");
    EXPECT_TRUE(controls);
    EXPECT_EQ(comboFace, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(m_name, L"untouched");
}

TEST_F(PrinterChoiceDialogTest, OnAWorkerThreadTheChoiceIsModalOverTheInterfaceThreadsWindow)
{
    // The report's printing asks on a worker thread, over the wait dialog of the interface thread.
    std::atomic<HWND> waiting{nullptr};
    // The first function makes the window on the other thread and the second destroys it there,
    // because a window can be destroyed only by the thread that created it. The handle is atomic
    // since both threads use it.
    mfctest::PumpingThread interfaceThread(
        [&] {
            waiting = CreateWindowExW(0, L"Static", L"Waiting", WS_POPUP | WS_VISIBLE, 10, 10, 200, 80, nullptr,
                                      nullptr, nullptr, nullptr);
        },
        [&] { DestroyWindow(waiting); });
    // Without an owner the dialog would have no window to be modal over, and the checks below
    // would mean nothing.
    ASSERT_NE(waiting.load(), nullptr);
    bool disabledWhileOpen = false;
    HWND ownerWhileOpen = nullptr;
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        // Read while the dialog is open; the last line of the test checks that the owner is
        // enabled again afterwards.
        disabledWhileOpen = !IsWindowEnabled(waiting);
        ownerWhileOpen = GetWindow(GetActiveWindow(), GW_OWNER);
        EXPECT_TRUE(session.ChoosePrinter(L"Second"));
        session.PressOK();
    });
    EXPECT_TRUE(platform::ShowPrinterChoice(waiting, m_name, m_settings));
    EXPECT_EQ(m_name, L"Second");
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(ownerWhileOpen, waiting.load());
    EXPECT_TRUE(IsWindowEnabled(waiting));
}

namespace {

// The test's own scheduler, whose second queue is its default.
class CupsPrinterChoice : public printtest::PrivateScheduler {
protected:
    void SetUp() override
    {
        // The scheduler is started first, and the screen is set up after it. TearDown undoes this
        // in reverse, with the answerer removed before either.
        printtest::PrivateScheduler::SetUp();
        ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr);
    }
    void TearDown() override
    {
        // This fixture does not derive from the headless dialog test, so it removes the answerer
        // and restores the display itself; otherwise both would carry over into the next test.
        platform::RemoveCommonDialogAnswerer();
        qvtest::UseStandardHeadlessDisplay();
        printtest::PrivateScheduler::TearDown();
    }
    const char* DefaultQueue() const override { return "RawStopped"; }
};

}

TEST_F(CupsPrinterChoice, TheDefaultPrinterIsSelectedAtTheStart)
{
    std::vector<std::wstring> names;
    std::wstring selected;
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        names = session.PrinterNames();
        selected = session.ChosenPrinter();
        EXPECT_TRUE(session.PressOK());
    });
    std::wstring name;
    DEVMODEW settings{};
    EXPECT_TRUE(platform::ShowPrinterChoice(nullptr, name, settings));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"RawIdle", L"RawStopped"}));
    // The default is the second name in the list, so this cannot pass by the dialog simply
    // selecting its first entry.
    EXPECT_EQ(selected, L"RawStopped");
    // OK was pressed without choosing anything, so the answer is the initial selection.
    EXPECT_EQ(name, L"RawStopped");
}
