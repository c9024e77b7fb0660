// The printer's properties dialog behind DM_IN_PROMPT: its request as the answerer reads it, the
// fields a printer supports and those it does not, the settings answered after OK and Cancel, the
// copies field corrected, the program's way of editing and storing settings, and the dialog as
// the user sees it on the headless screen.
#include "platform/print/CPrinterPropertiesDialog.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/print/PrinterSettingsPrompt.h"
#include "platform/print/Printers.h"
#include "platform/window/WindowGeometry.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/platform/print/DialogWaitHook.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Session = platform::CommonDialogSession;
using Field = Session::PrinterField;

struct PrinterOffer {
    std::vector<platform::PaperSize> papers;
    std::vector<platform::Resolution> resolutions = {{300, 300}};
    int maxCopies = 1;
    bool color = false;
    bool duplex = false;
    bool collate = false;
};

platform::FolderPrinter OfferingPrinter(const std::wstring& name, const std::filesystem::path& folder,
                                        const PrinterOffer& c)
{
    platform::FolderPrinter printer;
    printer.name = name;
    printer.folder = folder;
    printer.capabilities.papers = c.papers;
    printer.capabilities.resolutions = c.resolutions;
    printer.capabilities.maxCopies = c.maxCopies;
    printer.capabilities.color = c.color;
    printer.capabilities.duplex = c.duplex;
    printer.capabilities.collate = c.collate;
    return printer;
}

std::wstring ControlText(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

// Three folder printers and no scheduler: two papers with copies; one paper and nothing else;
// everything the dialog can show.
class PrinterPropertiesDialogTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        ASSERT_EQ(platform::CurrentPrinterSettingsPrompt(), &platform::ShowPrinterProperties);
    }

    static DEVMODEW Validated(const wchar_t* name, const DEVMODEW* input = nullptr)
    {
        std::wstring device = name;
        DEVMODEW settings{};
        DEVMODEW asked = input ? *input : DEVMODEW{};
        EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, device.data(), &settings, input ? &asked : nullptr,
                                      input ? DM_IN_BUFFER | DM_OUT_BUFFER : DM_OUT_BUFFER),
                  IDOK);
        return settings;
    }
    // DM_IN_PROMPT as the program asks it: the validated input, the answer into another record.
    static LONG Prompt(const wchar_t* name, const DEVMODEW& input, DEVMODEW& output)
    {
        std::wstring device = name;
        DEVMODEW asked = input;
        return DocumentPropertiesW(nullptr, nullptr, device.data(), &output, &asked,
                                   DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
    }

    const printtest::NoScheduler m_noScheduler;
    printtest::TemporaryFolder m_folder;
    printtest::RegisteredFolderPrinter m_twoPapers{OfferingPrinter(
        L"Two papers", m_folder.Path(), {.papers = {printtest::A4(), printtest::Letter()}, .maxCopies = 9})};
    printtest::RegisteredFolderPrinter m_plain{
        OfferingPrinter(L"Plain", m_folder.Path(), {.papers = {printtest::A4()}})};
    printtest::RegisteredFolderPrinter m_full{
        OfferingPrinter(L"Full", m_folder.Path(),
                        {.papers = {printtest::A4(), printtest::Letter(), printtest::Photo()},
                         .resolutions = {{300, 300}, {600, 600}, {600, 1200}},
                         .maxCopies = 99,
                         .color = true,
                         .duplex = true,
                         .collate = true})};
};

}

TEST_F(PrinterPropertiesDialogTest, OKAnswersTheChosenSettingsAndCancelTheValidatedInput)
{
    struct Case {
        const char* what;
        bool ok;
        LONG answer;
    };
    const Case cases[] = {{"OK", true, IDOK}, {"Cancel", false, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring title;
        std::vector<Field> fields;
        std::vector<std::wstring> papers;
        std::wstring paper;
        int copies = 0;
        std::pair<int, int> range;
        Session::PrinterOrientation orientation = Session::PrinterOrientation::Landscape;
        bool landscapeShown = false;
        std::wstring copiesShown;
        platform::RegisterCommonDialogAnswerer([&](Session& session) {
            EXPECT_EQ(session.Kind(), platform::CommonDialogKind::PrinterProperties);
            title = session.Title();
            fields = session.PrinterFields();
            papers = session.PaperNames();
            paper = session.PaperName();
            copies = session.Copies();
            range = session.CopiesRange();
            orientation = session.Orientation();
            EXPECT_TRUE(session.ChooseOrientation(Session::PrinterOrientation::Landscape));
            EXPECT_TRUE(session.ChooseCopies(2));
            // What the answerer chose is what the user sees.
            const HWND dialog = GetActiveWindow();
            landscapeShown = SendMessageW(GetDlgItem(dialog, platform::CPrinterPropertiesDialog::kLandscapeRadio),
                                          BM_GETCHECK, 0, 0) == BST_CHECKED;
            copiesShown = ControlText(GetDlgItem(dialog, platform::CPrinterPropertiesDialog::kCopiesEdit));
            if (c.ok)
                EXPECT_TRUE(session.PressOK());
            else
                session.PressCancel();
        });
        const DEVMODEW input = Validated(L"Two papers");
        DEVMODEW output{};
        EXPECT_EQ(Prompt(L"Two papers", input, output), c.answer);

        EXPECT_EQ(title, L"Two papers");
        EXPECT_EQ(fields, (std::vector<Field>{Field::Paper, Field::Orientation, Field::Copies, Field::Quality}));
        EXPECT_EQ(papers, (std::vector<std::wstring>{L"A4", L"Letter"}));
        EXPECT_EQ(paper, L"A4");
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(range, (std::pair{1, 9}));
        EXPECT_EQ(orientation, Session::PrinterOrientation::Portrait);
        EXPECT_TRUE(landscapeShown);
        EXPECT_EQ(copiesShown, L"2");
        if (c.ok) {
            EXPECT_EQ(output.dmOrientation, DMORIENT_LANDSCAPE);
            EXPECT_EQ(output.dmCopies, 2);
            EXPECT_EQ(output.dmPaperSize, DMPAPER_A4);
        } else {
            EXPECT_EQ(std::memcmp(&output, &input, sizeof(DEVMODEW)), 0);
        }
    }
}

TEST_F(PrinterPropertiesDialogTest, OnlyTheFieldsThePrinterSupportsAreShownAndChosen)
{
    std::vector<Field> fields;
    bool copiesEditMade = true;
    bool colourComboMade = true;
    struct Refusal {
        const char* what;
        bool answered;
    };
    std::vector<Refusal> refusals;
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        fields = session.PrinterFields();
        const HWND dialog = GetActiveWindow();
        copiesEditMade = GetDlgItem(dialog, platform::CPrinterPropertiesDialog::kCopiesEdit) != nullptr;
        colourComboMade = GetDlgItem(dialog, platform::CPrinterPropertiesDialog::kColourCombo) != nullptr;
        refusals = {
            {"copies on a printer without copies", session.ChooseCopies(2)},
            {"collate", session.ChooseCollate(true)},
            {"colour", session.ChooseColour(true)},
            {"two-sided", session.ChooseSides(Session::PrinterSides::LongEdge)},
            {"a paper the printer lacks", session.ChoosePaper(L"Letter")},
            {"a resolution not offered", session.ChooseQuality({600, 600})},
            {"a font dialog's action", session.ChooseFontFace(L"DejaVu Sans")},
            {"a printer choice's action", session.ChoosePrinter(L"Plain")},
        };
        EXPECT_EQ(session.CopiesRange(), (std::pair{0, 0}));
        EXPECT_TRUE(session.PressOK());
    });
    const DEVMODEW input = Validated(L"Plain");
    DEVMODEW output{};
    EXPECT_EQ(Prompt(L"Plain", input, output), IDOK);
    EXPECT_EQ(fields, (std::vector<Field>{Field::Paper, Field::Orientation, Field::Quality}));
    EXPECT_FALSE(copiesEditMade);
    EXPECT_FALSE(colourComboMade);
    for (const Refusal& refusal : refusals)
        EXPECT_FALSE(refusal.answered) << refusal.what;
    EXPECT_EQ(std::memcmp(&output, &input, sizeof(DEVMODEW)), 0);
}

TEST_F(PrinterPropertiesDialogTest, EveryFieldOfAFullPrinterReachesTheAnswer)
{
    std::vector<Field> fields;
    std::vector<std::pair<int, int>> qualities;
    std::vector<std::wstring> papers;
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        fields = session.PrinterFields();
        qualities = session.Qualities();
        papers = session.PaperNames();
        EXPECT_TRUE(session.PrintsInColour());
        EXPECT_EQ(session.Sides(), Session::PrinterSides::OneSided);
        EXPECT_FALSE(session.Collate());
        EXPECT_EQ(session.Quality(), (std::pair{300, 300}));
        EXPECT_FALSE(session.ChooseCopies(0));
        EXPECT_FALSE(session.ChooseCopies(100));
        EXPECT_FALSE(session.ChooseQuality({1200, 1200}));
        EXPECT_FALSE(session.ChoosePaper(L"A3"));
        EXPECT_TRUE(session.ChoosePaper(L"Letter"));
        EXPECT_TRUE(session.ChooseCopies(99));
        EXPECT_TRUE(session.ChooseCollate(true));
        EXPECT_TRUE(session.ChooseColour(false));
        EXPECT_TRUE(session.ChooseSides(Session::PrinterSides::ShortEdge));
        EXPECT_TRUE(session.ChooseQuality({600, 1200}));
        const HWND dialog = GetActiveWindow();
        EXPECT_EQ(
            SendMessageW(GetDlgItem(dialog, platform::CPrinterPropertiesDialog::kQualityCombo), CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, platform::CPrinterPropertiesDialog::kSidesCombo), CB_GETCURSEL, 0, 0),
                  2);
        EXPECT_TRUE(session.PressOK());
        // An ended dialog takes no more choices.
        EXPECT_FALSE(session.ChooseCopies(3));
        EXPECT_FALSE(session.PressOK());
    });
    DEVMODEW output{};
    EXPECT_EQ(Prompt(L"Full", Validated(L"Full"), output), IDOK);
    EXPECT_EQ(fields, (std::vector<Field>{Field::Paper, Field::Orientation, Field::Copies, Field::Collate,
                                          Field::Colour, Field::Sides, Field::Quality}));
    EXPECT_EQ(qualities, (std::vector<std::pair<int, int>>{{300, 300}, {600, 600}, {600, 1200}}));
    EXPECT_EQ(papers, (std::vector<std::wstring>{L"A4", L"Letter", L"oe_photo_4x6in"}));
    EXPECT_EQ(output.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(printtest::FormName(output), u"Letter");
    EXPECT_EQ(output.dmPaperWidth, 2159);
    EXPECT_EQ(output.dmCopies, 99);
    EXPECT_EQ(output.dmCollate, DMCOLLATE_TRUE);
    EXPECT_EQ(output.dmColor, DMCOLOR_MONOCHROME);
    EXPECT_EQ(output.dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_EQ(output.dmPrintQuality, 600);
    EXPECT_EQ(output.dmYResolution, 1200);
}

TEST_F(PrinterPropertiesDialogTest, ACopiesFieldThatHoldsNoCountInRangeIsCorrectedAtOK)
{
    struct Case {
        const wchar_t* typed;
        SHORT copies; // in the answer and shown in the field after OK; the printer makes 1 to 99
    };
    const Case cases[] = {
        {L"7", 7},
        {L"500", 99}, // above the printer's maximum
        {L"0", 1},
        {L"", 3}, // no number: the count last typed stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.typed));
        std::wstring shownAfterOK;
        platform::RegisterCommonDialogAnswerer([&](Session& session) {
            EXPECT_TRUE(session.ChooseCopies(3));
            const HWND field = GetDlgItem(GetActiveWindow(), platform::CPrinterPropertiesDialog::kCopiesEdit);
            SetWindowTextW(field, c.typed);
            EXPECT_TRUE(session.PressOK());
            shownAfterOK = ControlText(field);
        });
        DEVMODEW output{};
        EXPECT_EQ(Prompt(L"Full", Validated(L"Full"), output), IDOK);
        EXPECT_EQ(output.dmCopies, c.copies);
        EXPECT_EQ(shownAfterOK, std::to_wstring(c.copies));
    }
}

TEST_F(PrinterPropertiesDialogTest, ARecordTooShortForItsFieldsNeverReachesTheDialog)
{
    int sessions = 0;
    platform::RegisterCommonDialogAnswerer([&](Session& session) {
        ++sessions;
        session.PressCancel();
    });
    DEVMODEW tooShort = Validated(L"Full");
    tooShort.dmSize = 40;
    DEVMODEW output{};
    SetLastError(0);
    EXPECT_EQ(Prompt(L"Full", tooShort, output), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(sessions, 0);
    EXPECT_EQ(output.dmSize, 0);
}

namespace {

// The program's edit of a printer's settings: the merged settings shown in the driver's dialog
// through a movable, zero-filled global block of the driver's size; only a confirmed answer is
// stored (as 220 bytes); the change is announced in either case.
void EditSettings(const std::wstring& name, HWND owner, std::optional<DEVMODEW>& stored, int& announcements)
{
    if (!printtest::MergedDevMode(name, nullptr))
        return;
    std::optional<DEVMODEW> merged = printtest::MergedDevMode(name, stored ? &*stored : nullptr);
    if (!merged)
        return;
    std::wstring device = name;
    const LONG size = DocumentPropertiesW(nullptr, nullptr, device.data(), nullptr, nullptr, 0);
    ASSERT_GT(size, 0);
    const HGLOBAL block = GlobalAlloc(GHND, static_cast<SIZE_T>(size));
    ASSERT_NE(block, nullptr);
    auto* output = static_cast<DEVMODEW*>(GlobalLock(block));
    if (DocumentPropertiesW(owner, nullptr, device.data(), output, &*merged,
                            DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK) {
        DEVMODEW confirmed = *output;
        confirmed.dmSize = sizeof(DEVMODEW);
        stored = confirmed;
    }
    GlobalUnlock(block);
    GlobalFree(block);
    ++announcements;
}

}

TEST_F(PrinterPropertiesDialogTest, EditingStoresTheSettingsOnlyAfterOK)
{
    std::optional<DEVMODEW> stored;
    int announcements = 0;
    struct Step {
        const char* what;
        bool ok;
        Session::PrinterOrientation shownFirst;
        bool storedAfter;
        SHORT storedOrientation;
    };
    const Step steps[] = {
        {"cancelled before anything was stored", false, Session::PrinterOrientation::Portrait, false, 0},
        {"confirmed", true, Session::PrinterOrientation::Portrait, true, DMORIENT_LANDSCAPE},
        // The dialog starts from what was stored; cancelling keeps it.
        {"cancelled after", false, Session::PrinterOrientation::Landscape, true, DMORIENT_LANDSCAPE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Session::PrinterOrientation shown = Session::PrinterOrientation::Portrait;
        platform::RegisterCommonDialogAnswerer([&](Session& session) {
            shown = session.Orientation();
            EXPECT_TRUE(session.ChooseOrientation(Session::PrinterOrientation::Landscape));
            EXPECT_TRUE(session.ChooseCopies(4));
            if (step.ok)
                session.PressOK();
            else
                session.PressCancel();
        });
        const int before = announcements;
        EditSettings(L"Two papers", nullptr, stored, announcements);
        EXPECT_EQ(announcements, before + 1);
        EXPECT_EQ(shown, step.shownFirst);
        ASSERT_EQ(stored.has_value(), step.storedAfter);
        if (stored) {
            EXPECT_EQ(stored->dmOrientation, step.storedOrientation);
            EXPECT_EQ(stored->dmCopies, 4);
            EXPECT_EQ(stored->dmSize, 220);
        }
    }
}

namespace {

POINT CentreOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A pixel of a control's client area, `inset` pixels in from its top left corner, as the
// dialog's back buffer holds it.
COLORREF ControlPixel(const platform::DisplayHeadless& host, HWND dialog, HWND control, POINT inset)
{
    RECT dialogRect{};
    RECT controlRect{};
    GetWindowRect(dialog, &dialogRect);
    GetWindowRect(control, &controlRect);
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(host.ReadWindowPixel(
        dialog, POINT{controlRect.left - dialogRect.left + inset.x, controlRect.top - dialogRect.top + inset.y},
        colour));
    return colour;
}

}

TEST_F(PrinterPropertiesDialogTest, WithoutAnAnswererTheUserSeesTheDialogAndCancelsIt)
{
    struct Case {
        const char* what;
        void (*cancel)(HWND dialog);
    };
    const Case cases[] = {
        {"Escape", [](HWND) { qvtest::InjectKey(VK_ESCAPE, L"\x1b"); }},
        {"the Cancel button", [](HWND dialog) { qvtest::InjectClick(CentreOf(GetDlgItem(dialog, IDCANCEL))); }},
        {"closing", [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool first = &c == &cases[0];
        std::wstring caption;
        std::vector<int> missing;
        COLORREF listFace = CLR_INVALID;
        COLORREF beside = CLR_INVALID;
        const DEVMODEW input = Validated(L"Full");
        printtest::DialogWaitHook hook([&](HWND dialog) {
            caption = ControlText(dialog);
            using Dialog = platform::CPrinterPropertiesDialog;
            for (const int id : {Dialog::kPaperCombo, Dialog::kPortraitRadio, Dialog::kLandscapeRadio,
                                 Dialog::kCopiesEdit, Dialog::kCopiesUpDown, Dialog::kCollateCheck,
                                 Dialog::kColourCombo, Dialog::kSidesCombo, Dialog::kQualityCombo, IDOK, IDCANCEL}) {
                if (GetDlgItem(dialog, id) == nullptr || !IsWindowVisible(GetDlgItem(dialog, id)))
                    missing.push_back(id);
            }
            if (first) {
                std::string error;
                EXPECT_TRUE(m_host->SaveWindowScreenshot(
                    dialog, qvtest::BesideThisProgram("printer-properties-dialog.png"), error))
                    << error;
            }
            // The copies field is white in its middle (its "1" stands at the left) on the
            // dialog's grey face.
            const HWND copies = GetDlgItem(dialog, Dialog::kCopiesEdit);
            RECT field{};
            GetWindowRect(copies, &field);
            const int middle = (field.bottom - field.top) / 2;
            listFace = ControlPixel(*m_host, dialog, copies, POINT{(field.right - field.left) / 2, middle});
            beside = ControlPixel(*m_host, dialog, copies, POINT{-3, middle});
            c.cancel(dialog);
        });
        DEVMODEW output{};
        EXPECT_EQ(Prompt(L"Full", input, output), IDCANCEL);
        EXPECT_TRUE(hook.Ran());
        EXPECT_FALSE(hook.LeftOpen());
        EXPECT_EQ(caption, L"Full");
        EXPECT_TRUE(missing.empty());
        EXPECT_EQ(listFace, GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(beside, GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(std::memcmp(&output, &input, sizeof(DEVMODEW)), 0);
    }
}
