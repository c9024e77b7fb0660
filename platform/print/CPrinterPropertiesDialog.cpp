/*
 * Lets the user or the registered answerer edit one DEVMODEW, m_settings, which OnCommand writes
 * from control notifications and Session writes from the answerer's choices. The constructor fixes
 * in m_shownFields which settings have a row, and the code that builds, fills, refreshes or
 * answers a row tests Shows first. DoModal builds a template with just those rows, OnInitDialog
 * fills the lists before ShowSettings marks the current values, and OnOK passes the result through
 * ValidatedDevMode before the dialog ends. ShowPrinterProperties wraps the run and hands settings
 * back only on IDOK.
 */
#include "platform/print/CPrinterPropertiesDialog.h"

#include "platform/base/Utf16.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/dialogs/DialogTemplateWriter.h"
#include "platform/print/DevModeValidation.h"
#include "platform/print/PaperNames.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace platform::template_classes;

namespace platform {

namespace {

using DialogSession = CommonDialogSession;

// The choices of the two fixed lists, in list order, with the values they stand for.
constexpr std::array<std::pair<const wchar_t*, SHORT>, 2> kColourChoices{{
    {L"Colour", DMCOLOR_COLOR},
    {L"Monochrome", DMCOLOR_MONOCHROME},
}};
constexpr std::array<std::pair<const wchar_t*, SHORT>, 3> kSidesChoices{{
    {L"Print on one side", DMDUP_SIMPLEX},
    {L"Flip on long edge", DMDUP_VERTICAL},
    {L"Flip on short edge", DMDUP_HORIZONTAL},
}};

// The rows of the dialog, top to bottom, each shown when the printer supports its field; the
// answerer reads the fields in the same order.
struct FieldRow {
    const wchar_t* label; // empty: the control carries its own text
    DWORD field;
    DialogSession::PrinterField answered;
};
constexpr FieldRow kFieldRows[] = {
    {L"Paper:", DM_PAPERSIZE, DialogSession::PrinterField::Paper},
    {L"Orientation:", DM_ORIENTATION, DialogSession::PrinterField::Orientation},
    {L"Copies:", DM_COPIES, DialogSession::PrinterField::Copies},
    {L"", DM_COLLATE, DialogSession::PrinterField::Collate},
    {L"Colour:", DM_COLOR, DialogSession::PrinterField::Colour},
    {L"Two-sided:", DM_DUPLEX, DialogSession::PrinterField::Sides},
    {L"Print quality:", DM_PRINTQUALITY, DialogSession::PrinterField::Quality},
};

// The position found doubles as the combo box index, because TextsOf fills the list in the same
// order: DMDUP_HORIZONTAL gives 2 in kSidesChoices. A value in no entry gives -1, which
// CB_SETCURSEL takes as "select nothing".
template <std::size_t N>
int IndexOf(const std::array<std::pair<const wchar_t*, SHORT>, N>& choices, SHORT value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (choices[i].second == value)
            return static_cast<int>(i);
    }
    return -1;
}

template <std::size_t N>
std::vector<std::wstring> TextsOf(const std::array<std::pair<const wchar_t*, SHORT>, N>& choices)
{
    std::vector<std::wstring> texts;
    texts.reserve(N);
    for (const auto& choice : choices)
        texts.emplace_back(choice.first);
    return texts;
}

// Equal axes are written once: 600 by 600 gives "600 dpi", 1200 by 600 gives "1200 x 600 dpi".
std::wstring QualityText(const Resolution& resolution)
{
    if (resolution.x == resolution.y)
        return std::to_wstring(resolution.x) + L" dpi";
    return std::to_wstring(resolution.x) + L" x " + std::to_wstring(resolution.y) + L" dpi";
}

// The inverse of Session::Sides. OneSided leaves the switch and shares the final return with any
// value outside the enumeration, so the result is a valid dmDuplex in each case.
SHORT SidesValue(DialogSession::PrinterSides sides)
{
    switch (sides) {
    case DialogSession::PrinterSides::LongEdge:
        return DMDUP_VERTICAL;
    case DialogSession::PrinterSides::ShortEdge:
        return DMDUP_HORIZONTAL;
    case DialogSession::PrinterSides::OneSided:
        break;
    }
    return DMDUP_SIMPLEX;
}

// The list is emptied first, so filling it again does not append to the old entries. A `selected`
// of -1 leaves the combo box with no selection.
void FillCombo(HWND combo, const std::vector<std::wstring>& texts, int selected)
{
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& text : texts)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

}

// The answerer's view of the running dialog. Most getters give an empty or neutral value for a
// field that is not shown. The Choose methods return false and change nothing when the dialog has
// ended, the field is hidden or the value is not on offer; otherwise they write m_settings and
// refresh the controls, so the window and the answerer see the same state.
class CPrinterPropertiesDialog::Session final : public CCommonDialog::SessionBase {
public:
    explicit Session(CPrinterPropertiesDialog& dialog) : SessionBase(dialog), m_dialog(dialog) {}

    CommonDialogKind Kind() const override { return CommonDialogKind::PrinterProperties; }
    // These are the DM_ field bits of the rows shown, not style flags of a common dialog.
    DWORD Flags() const override { return m_dialog.m_shownFields; }
    std::wstring Title() const override { return m_dialog.m_printer.name; }

    std::vector<PrinterField> PrinterFields() const override
    {
        std::vector<PrinterField> fields;
        for (const FieldRow& row : kFieldRows) {
            if (m_dialog.Shows(row.field))
                fields.push_back(row.answered);
        }
        return fields;
    }
    std::vector<std::wstring> PaperNames() const override
    {
        // An empty list for a hidden field also makes ChoosePaper fail its search.
        return m_dialog.Shows(DM_PAPERSIZE) ? m_dialog.PaperNames() : std::vector<std::wstring>{};
    }
    std::wstring PaperName() const override
    {
        const std::optional<std::size_t> paper = m_dialog.ChosenPaper();
        return m_dialog.Shows(DM_PAPERSIZE) && paper ? m_dialog.PaperNames()[*paper] : std::wstring();
    }
    PrinterOrientation Orientation() const override
    {
        // Whatever is not landscape reads as portrait, a zero dmOrientation included. ShowSettings
        // draws the same line for the radio buttons.
        return Settings().dmOrientation == DMORIENT_LANDSCAPE ? PrinterOrientation::Landscape
                                                              : PrinterOrientation::Portrait;
    }
    std::pair<int, int> CopiesRange() const override
    {
        // The range {0, 0} marks a hidden field; a shown one starts at 1.
        return m_dialog.Shows(DM_COPIES) ? std::pair{1, m_dialog.MaxCopies()} : std::pair{0, 0};
    }
    int Copies() const override { return m_dialog.Shows(DM_COPIES) ? Settings().dmCopies : 0; }
    bool Collate() const override { return m_dialog.Shows(DM_COLLATE) && Settings().dmCollate == DMCOLLATE_TRUE; }
    bool PrintsInColour() const override { return m_dialog.Shows(DM_COLOR) && Settings().dmColor == DMCOLOR_COLOR; }
    PrinterSides Sides() const override
    {
        if (!m_dialog.Shows(DM_DUPLEX))
            return PrinterSides::OneSided;
        switch (Settings().dmDuplex) {
        case DMDUP_VERTICAL:
            return PrinterSides::LongEdge;
        case DMDUP_HORIZONTAL:
            return PrinterSides::ShortEdge;
        default:
            return PrinterSides::OneSided;
        }
    }
    std::vector<std::pair<int, int>> Qualities() const override
    {
        std::vector<std::pair<int, int>> qualities;
        if (m_dialog.Shows(DM_PRINTQUALITY)) {
            for (const Resolution& resolution : m_dialog.m_printer.capabilities.resolutions)
                qualities.emplace_back(resolution.x, resolution.y);
        }
        return qualities;
    }
    std::pair<int, int> Quality() const override
    {
        if (!m_dialog.Shows(DM_PRINTQUALITY))
            return {0, 0};
        // Taken from the settings as they stand, so the pair may match no entry of Qualities().
        return {Settings().dmPrintQuality, Settings().dmYResolution};
    }

    bool ChoosePaper(const std::wstring& name) override
    {
        // PaperNames keeps the order of capabilities.papers, so a position in this list is a valid
        // index for ChoosePaperAt.
        const std::vector<std::wstring> names = PaperNames();
        const auto found = std::find(names.begin(), names.end(), name);
        if (!Open(DM_PAPERSIZE) || found == names.end())
            return false;
        m_dialog.ChoosePaperAt(static_cast<std::size_t>(found - names.begin()));
        m_dialog.ShowSettings();
        return true;
    }
    bool ChooseOrientation(PrinterOrientation orientation) override
    {
        if (!Open(DM_ORIENTATION))
            return false;
        m_dialog.m_settings.dmOrientation =
            orientation == PrinterOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        m_dialog.ShowSettings();
        return true;
    }
    bool ChooseCopies(int copies) override
    {
        // Unlike a typed count, which may stay out of range until OK, an answered one is refused
        // at once: with a maximum of 99, 0 and 100 both return false and leave the settings alone.
        if (!Open(DM_COPIES) || copies < 1 || copies > m_dialog.MaxCopies())
            return false;
        m_dialog.m_settings.dmCopies = static_cast<SHORT>(copies);
        m_dialog.ShowCopies();
        return true;
    }
    bool ChooseCollate(bool collate) override
    {
        if (!Open(DM_COLLATE))
            return false;
        m_dialog.m_settings.dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        m_dialog.ShowSettings();
        return true;
    }
    bool ChooseColour(bool colour) override
    {
        if (!Open(DM_COLOR))
            return false;
        m_dialog.m_settings.dmColor = colour ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
        m_dialog.ShowSettings();
        return true;
    }
    bool ChooseSides(PrinterSides sides) override
    {
        if (!Open(DM_DUPLEX))
            return false;
        m_dialog.m_settings.dmDuplex = SidesValue(sides);
        m_dialog.ShowSettings();
        return true;
    }
    bool ChooseQuality(std::pair<int, int> dotsPerInch) override
    {
        const std::vector<std::pair<int, int>> qualities = Qualities();
        // Both axes must match: {600, 600} does not find an entry {1200, 600}.
        const auto found = std::find(qualities.begin(), qualities.end(), dotsPerInch);
        if (!Open(DM_PRINTQUALITY) || found == qualities.end())
            return false;
        m_dialog.ChooseQualityAt(static_cast<std::size_t>(found - qualities.begin()));
        m_dialog.ShowSettings();
        return true;
    }

private:
    const DEVMODEW& Settings() const { return m_dialog.m_settings; }
    // The dialog still waits and shows the field.
    [[nodiscard]] bool Open(DWORD field) const { return !m_dialog.m_ended && m_dialog.Shows(field); }

    // Not owned. The session must not outlive the dialog, which holds because AnswerSession
    // creates it on its own stack.
    CPrinterPropertiesDialog& m_dialog;
};

CPrinterPropertiesDialog::CPrinterPropertiesDialog(PrinterDescription printer, const DEVMODEW& validated,
                                                   CWnd* parentWnd)
    : CCommonDialog(parentWnd), m_printer(std::move(printer)), m_settings(validated)
{
    // The lists are never empty for a listed printer; a description without them shows neither.
    m_shownFields = validated.dmFields & (DM_ORIENTATION | DM_COPIES | DM_COLLATE | DM_COLOR | DM_DUPLEX);
    // A list field needs both the driver's bit and at least one entry, or its combo box would have
    // nothing to choose. The test reads m_printer because `printer` has already been moved from.
    if ((validated.dmFields & DM_PAPERSIZE) && !m_printer.capabilities.papers.empty())
        m_shownFields |= DM_PAPERSIZE;
    if ((validated.dmFields & DM_PRINTQUALITY) && !m_printer.capabilities.resolutions.empty())
        m_shownFields |= DM_PRINTQUALITY;
}

// Each name takes the way a chosen paper takes, through WritePaper into a DEVMODEW and back out
// with FormNameOf. That makes the entries comparable with the name ChosenPaper reads from
// m_settings. There is one name per paper, in order, so indexes carry over between the two lists.
std::vector<std::wstring> CPrinterPropertiesDialog::PaperNames() const
{
    std::vector<std::wstring> names;
    for (const PaperSize& paper : m_printer.capabilities.papers) {
        DEVMODEW probe{};
        WritePaper(probe, paper.pwgName, {paper.width, paper.length});
        names.push_back(Utf16ToWide(FormNameOf(probe)));
    }
    return names;
}

// Matches by form name, not by size. When two papers share a name the first one is reported, and a
// name that no listed paper has gives no choice, which the combo box shows as an empty selection.
std::optional<std::size_t> CPrinterPropertiesDialog::ChosenPaper() const
{
    const std::vector<std::wstring> names = PaperNames();
    const auto found = std::find(names.begin(), names.end(), Utf16ToWide(FormNameOf(m_settings)));
    if (found == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - names.begin());
}

// Both axes must equal the stored values. Without a match the combo box shows no selection, while
// m_settings keeps the resolution it had.
std::optional<std::size_t> CPrinterPropertiesDialog::ChosenQuality() const
{
    const std::vector<Resolution>& resolutions = m_printer.capabilities.resolutions;
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        if (resolutions[i].x == m_settings.dmPrintQuality && resolutions[i].y == m_settings.dmYResolution)
            return i;
    }
    return std::nullopt;
}

// at() throws on an index past the end, so callers check first: OnCommand compares with the list's
// size, and Session passes a position it has just found.
void CPrinterPropertiesDialog::ChoosePaperAt(std::size_t index)
{
    const PaperSize& paper = m_printer.capabilities.papers.at(index);
    WritePaper(m_settings, paper.pwgName, {paper.width, paper.length});
}

void CPrinterPropertiesDialog::ChooseQualityAt(std::size_t index)
{
    const Resolution& resolution = m_printer.capabilities.resolutions.at(index);
    // The fields are SHORTs, so each axis is held to 1..32767 before the cast; a larger int could
    // otherwise turn negative.
    m_settings.dmPrintQuality = static_cast<SHORT>(std::clamp(resolution.x, 1, 0x7FFF));
    m_settings.dmYResolution = static_cast<SHORT>(std::clamp(resolution.y, 1, 0x7FFF));
}

// The template is built afresh at each run from the fields shown, so hidden settings leave no gap.
// Sizes are in dialog units.
INT_PTR CPrinterPropertiesDialog::DoModal()
{
    // One row per field shown, in a fixed order; the buttons below the last.
    constexpr short kLabelX = 7;
    constexpr short kLabelWidth = 60;
    constexpr short kFieldX = 70;
    constexpr short kFieldWidth = 120;
    constexpr short kRow = 18;
    constexpr short kWidth = kFieldX + kFieldWidth + 7;
    std::vector<FieldRow> rows;
    for (const FieldRow& row : kFieldRows) {
        if (Shows(row.field))
            rows.push_back(row);
    }
    // Top margin, rows and a gap of 4. With all seven rows this is 7 + 18 * 7 + 4 = 137, and the
    // dialog is 158 high; with two rows the buttons start at 47.
    const short buttonsY = static_cast<short>(7 + kRow * static_cast<short>(rows.size()) + 4);
    DialogTemplateWriter writer(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kWidth,
                                static_cast<short>(buttonsY + 21), m_printer.name);
    short y = 7;
    const DWORD listStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    for (const FieldRow& row : rows) {
        // Collate has an empty label, as its check box carries the text. Its row still takes the
        // full height, because y advances after the switch.
        if (row.label[0] != L'\0')
            writer.Item(kStaticClass, row.label, 0, 0, kLabelX, static_cast<short>(y + 2), kLabelWidth, 9);
        switch (row.field) {
        case DM_PAPERSIZE:
            writer.Item(kComboBoxClass, L"", kPaperCombo, listStyle, kFieldX, y, kFieldWidth, 80);
            break;
        case DM_ORIENTATION:
            // WS_GROUP on the first radio button only puts both in one group, so checking one
            // clears the other.
            writer.Item(kButtonClass, L"Portrait", kPortraitRadio, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kFieldX,
                        static_cast<short>(y + 1), 55, 10);
            writer.Item(kButtonClass, L"Landscape", kLandscapeRadio, BS_AUTORADIOBUTTON, kFieldX + 60,
                        static_cast<short>(y + 1), 60, 10);
            break;
        case DM_COPIES: {
            writer.Item(kEditClass, L"", kCopiesEdit, ES_NUMBER | ES_AUTOHSCROLL | kBorder | WS_TABSTOP | WS_GROUP,
                        kFieldX, y, 40, 12);
            DialogItemTemplate upDown;
            // UDS_AUTOBUDDY takes the control created just before as the buddy, so this item must
            // directly follow the copies edit. UDS_NOTHOUSANDS keeps separators out of the text:
            // TypedCopies would reject "1,000".
            upDown.className.text = L"msctls_updown32";
            upDown.id = kCopiesUpDown;
            upDown.style =
                kChildVisible | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
            upDown.x = kFieldX + 40;
            upDown.y = y;
            upDown.cx = 10;
            upDown.cy = 12;
            writer.Item(upDown);
            break;
        }
        case DM_COLLATE:
            writer.Item(kButtonClass, L"Collate copies", kCollateCheck, BS_AUTOCHECKBOX | WS_TABSTOP, kFieldX,
                        static_cast<short>(y + 1), kFieldWidth, 10);
            break;
        case DM_COLOR:
            writer.Item(kComboBoxClass, L"", kColourCombo, listStyle, kFieldX, y, kFieldWidth, 60);
            break;
        case DM_DUPLEX:
            writer.Item(kComboBoxClass, L"", kSidesCombo, listStyle, kFieldX, y, kFieldWidth, 60);
            break;
        case DM_PRINTQUALITY:
            writer.Item(kComboBoxClass, L"", kQualityCombo, listStyle, kFieldX, y, kFieldWidth, 80);
            break;
        default:
            break;
        }
        y = static_cast<short>(y + kRow);
    }
    // Placed from the right edge: with kWidth at 197, OK starts at 80 and Cancel at 137. Cancel
    // then ends at 190, in line with the right edge of the fields.
    writer.Item(kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, kWidth - 7 - 53 - 4 - 53, buttonsY,
                53, 14);
    writer.Item(kButtonClass, L"Cancel", IDCANCEL, WS_TABSTOP, kWidth - 7 - 53, buttonsY, 53, 14);
    // OnCommand and Session write straight into m_settings while the dialog runs, so this copy is
    // what makes Cancel, or a dialog that failed to open, leave no trace.
    const DEVMODEW started = m_settings;
    const INT_PTR result = RunModalTemplate(writer.Take());
    // What the user changed counts only when confirmed.
    if (result != IDOK)
        m_settings = started;
    return result;
}

// The lists are filled once here; later refreshes move only the selection. Index -1 stands for a
// current value that is not in its list.
BOOL CPrinterPropertiesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (Shows(DM_PAPERSIZE)) {
        const std::optional<std::size_t> paper = ChosenPaper();
        FillCombo(::GetDlgItem(m_hWnd, kPaperCombo), PaperNames(), paper ? static_cast<int>(*paper) : -1);
    }
    if (Shows(DM_COPIES)) {
        const HWND upDown = ::GetDlgItem(m_hWnd, kCopiesUpDown);
        // The range has to be in place before ShowSettings sends the position, because the up-down
        // control holds positions within its range.
        SendMessageW(upDown, UDM_SETRANGE32, 1, MaxCopies());
        // Five digits is also the longest text TypedCopies accepts.
        SendMessageW(::GetDlgItem(m_hWnd, kCopiesEdit), EM_LIMITTEXT, 5, 0);
    }
    if (Shows(DM_COLOR))
        FillCombo(::GetDlgItem(m_hWnd, kColourCombo), TextsOf(kColourChoices),
                  IndexOf(kColourChoices, m_settings.dmColor));
    if (Shows(DM_DUPLEX))
        FillCombo(::GetDlgItem(m_hWnd, kSidesCombo), TextsOf(kSidesChoices),
                  IndexOf(kSidesChoices, m_settings.dmDuplex));
    if (Shows(DM_PRINTQUALITY)) {
        std::vector<std::wstring> texts;
        for (const Resolution& resolution : m_printer.capabilities.resolutions)
            texts.push_back(QualityText(resolution));
        const std::optional<std::size_t> quality = ChosenQuality();
        FillCombo(::GetDlgItem(m_hWnd, kQualityCombo), texts, quality ? static_cast<int>(*quality) : -1);
    }
    ShowSettings();
    // Comes last because an answer works on the finished controls: the Choose methods of Session
    // write to them through ShowSettings and ShowCopies.
    RequestAnswer();
    return TRUE;
}

// Copies from m_settings to the controls only. CB_SETCURSEL and BM_SETCHECK send the parent no
// selection or click notification, so OnCommand does not write these values back. The copies edit
// does notify, which is why ShowCopies has a guard of its own.
void CPrinterPropertiesDialog::ShowSettings()
{
    if (Shows(DM_PAPERSIZE)) {
        const std::optional<std::size_t> paper = ChosenPaper();
        SendMessageW(::GetDlgItem(m_hWnd, kPaperCombo), CB_SETCURSEL,
                     paper ? static_cast<WPARAM>(*paper) : static_cast<WPARAM>(-1), 0);
    }
    if (Shows(DM_ORIENTATION)) {
        const bool landscape = m_settings.dmOrientation == DMORIENT_LANDSCAPE;
        SendMessageW(::GetDlgItem(m_hWnd, kPortraitRadio), BM_SETCHECK, landscape ? BST_UNCHECKED : BST_CHECKED, 0);
        SendMessageW(::GetDlgItem(m_hWnd, kLandscapeRadio), BM_SETCHECK, landscape ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (Shows(DM_COPIES))
        ShowCopies();
    if (Shows(DM_COLLATE))
        SendMessageW(::GetDlgItem(m_hWnd, kCollateCheck), BM_SETCHECK,
                     m_settings.dmCollate == DMCOLLATE_TRUE ? BST_CHECKED : BST_UNCHECKED, 0);
    if (Shows(DM_COLOR))
        SendMessageW(::GetDlgItem(m_hWnd, kColourCombo), CB_SETCURSEL,
                     static_cast<WPARAM>(IndexOf(kColourChoices, m_settings.dmColor)), 0);
    if (Shows(DM_DUPLEX))
        SendMessageW(::GetDlgItem(m_hWnd, kSidesCombo), CB_SETCURSEL,
                     static_cast<WPARAM>(IndexOf(kSidesChoices, m_settings.dmDuplex)), 0);
    if (Shows(DM_PRINTQUALITY)) {
        const std::optional<std::size_t> quality = ChosenQuality();
        SendMessageW(::GetDlgItem(m_hWnd, kQualityCombo), CB_SETCURSEL,
                     quality ? static_cast<WPARAM>(*quality) : static_cast<WPARAM>(-1), 0);
    }
}

void CPrinterPropertiesDialog::ShowCopies()
{
    // Both writes below raise EN_CHANGE while they run. The flag makes OnCommand ignore it, so a
    // text passing through the field does not overwrite the count being shown.
    m_writingCopies = true;
    // The up-down control writes its buddy's text with the position.
    SendMessageW(::GetDlgItem(m_hWnd, kCopiesUpDown), UDM_SETPOS32, 0, m_settings.dmCopies);
    // The up-down control may have limited the position to its range; this puts the exact value of
    // m_settings in the field.
    SetWindowTextW(::GetDlgItem(m_hWnd, kCopiesEdit), std::to_wstring(m_settings.dmCopies).c_str());
    m_writingCopies = false;
}

// Accepts one to five ASCII digits and nothing else, so an empty field, a sign or a space gives no
// number. The value is not checked against the printer: "0" gives 0 and "99999" gives 99999.
std::optional<int> CPrinterPropertiesDialog::TypedCopies() const
{
    // Room for seven characters and the terminator, so a text longer than five is still seen as
    // too long instead of being cut to a valid number.
    wchar_t text[8] = {};
    GetWindowTextW(::GetDlgItem(m_hWnd, kCopiesEdit), text, 8);
    const std::wstring_view typed(text);
    if (typed.empty() || typed.size() > 5 || typed.find_first_not_of(L"0123456789") != std::wstring_view::npos)
        return std::nullopt;
    int copies = 0;
    // "120" builds up as 1, 12, 120. Five digits cannot overflow an int.
    for (const wchar_t digit : typed)
        copies = copies * 10 + (digit - L'0');
    return copies;
}

BOOL CPrinterPropertiesDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Reads the combo box that sent the notification. CB_GETCURSEL answers a negative value when
    // nothing is selected, and that becomes no index.
    const auto selection = [&]() -> std::optional<std::size_t> {
        const LRESULT index = SendMessageW(::GetDlgItem(m_hWnd, id), CB_GETCURSEL, 0, 0);
        return index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index)) : std::nullopt;
    };
    if (id == kCopiesEdit && code == EN_CHANGE) {
        // A count takes effect as it is typed, and OK brings it into the printer's range; what
        // is no count yet waits for more typing, and OK puts back the count last typed.
        if (!m_writingCopies) {
            // dmCopies is a SHORT, so a typed 99999 is stored as 32767; the cast alone would give
            // a wrong, negative number.
            if (const std::optional<int> copies = TypedCopies())
                m_settings.dmCopies = static_cast<SHORT>(std::min(*copies, 0x7FFF));
        }
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        // Each index is checked against the list behind its combo box before use. Without a
        // selection nothing is written, and the previous setting stays.
        if (const std::optional<std::size_t> index = selection()) {
            if (id == kPaperCombo && *index < m_printer.capabilities.papers.size())
                ChoosePaperAt(*index);
            else if (id == kColourCombo && *index < kColourChoices.size())
                m_settings.dmColor = kColourChoices[*index].second;
            else if (id == kSidesCombo && *index < kSidesChoices.size())
                m_settings.dmDuplex = kSidesChoices[*index].second;
            else if (id == kQualityCombo && *index < m_printer.capabilities.resolutions.size())
                ChooseQualityAt(*index);
        }
        return TRUE;
    }
    // BN_CLICKED is 0 and also arrives for OK and Cancel, so the ids are tested too and those
    // buttons go on to the base class.
    if (code == BN_CLICKED && (id == kPortraitRadio || id == kLandscapeRadio || id == kCollateCheck)) {
        const auto checked = [&](int control) {
            return SendMessageW(::GetDlgItem(m_hWnd, control), BM_GETCHECK, 0, 0) == BST_CHECKED;
        };
        // The automatic buttons have changed their check mark before this notification arrives.
        // Reading the Landscape button alone is therefore enough, whichever of the two was
        // clicked.
        if (id == kCollateCheck)
            m_settings.dmCollate = checked(kCollateCheck) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        else
            m_settings.dmOrientation = checked(kLandscapeRadio) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        return TRUE;
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

void CPrinterPropertiesDialog::OnOK()
{
    // A second OK after the end must not validate again or touch the controls.
    if (m_ended)
        return;
    // The driver has the last word: what it corrects is what the fields show before the end.
    m_settings = ValidatedDevMode(m_printer, m_settings, sizeof(DEVMODEW));
    // The rows stay those fixed in the constructor, even if validation returned other dmFields.
    // This refresh has to precede the base call, which ends the dialog.
    ShowSettings();
    CCommonDialog::OnOK();
}

void CPrinterPropertiesDialog::AnswerSession()
{
    Session session(*this);
    AnswerCommonDialog(session);
}

// `settings` is both input and output. It is validated into a copy for the dialog to start from,
// and the caller's structure is written only after IDOK.
int ShowPrinterProperties(HWND owner, const PrinterDescription& printer, DEVMODEW& settings)
{
    const DEVMODEW validated = ValidatedDevMode(printer, settings, sizeof(DEVMODEW));
    // A null owner gives a dialog without a parent, and FromHandle is not called for it.
    CPrinterPropertiesDialog dialog(printer, validated, owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
    const INT_PTR answer = dialog.DoModal();
    // Callers get just two answers: a failure to run the dialog is reported as a cancel as well.
    if (answer != IDOK)
        return IDCANCEL;
    settings = dialog.Settings();
    return IDOK;
}

}
