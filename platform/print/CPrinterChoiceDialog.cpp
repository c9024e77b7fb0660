/*
 * Shows a modal list of printers and hands back the chosen name with its driver settings. DoModal
 * reads the printers into m_printers and preselects one, OnInitDialog fills the combo box from
 * them, and from then on m_chosen is the index into both. Settings confirmed in the driver's own
 * dialog are kept per printer until the dialog object goes. ShowPrinterChoice asks the driver once
 * more after OK before it changes the caller's variables. Session offers the same choices to
 * AnswerCommonDialog.
 */
#include "platform/print/CPrinterChoiceDialog.h"

#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/dialogs/DialogTemplateWriter.h"
#include "platform/print/PrinterSources.h"
#include "platform/print/Printers.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>

using namespace platform::template_classes;

namespace platform {

namespace {

constexpr const wchar_t* kCaption = L"Select Printer";

// defaultPrinter is an index into names, empty when no printer carries the default flag.
struct ListedPrinters {
    std::vector<std::wstring> names;
    std::optional<std::size_t> defaultPrinter;
};

ListedPrinters ReadListedPrinters()
{
    ListedPrinters listed;
    for (PrinterDescription& printer : ReadPrinters()) {
        if ((printer.attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0 && !listed.defaultPrinter)
            listed.defaultPrinter = listed.names.size();
        listed.names.push_back(std::move(printer.name));
    }
    return listed;
}

}

// Works on the dialog's own state through a reference, so it must not outlive the dialog. Actions
// are refused once m_ended is set.
class CPrinterChoiceDialog::Session final : public CCommonDialog::SessionBase {
public:
    explicit Session(CPrinterChoiceDialog& dialog) : SessionBase(dialog), m_dialog(dialog) {}

    CommonDialogKind Kind() const override { return CommonDialogKind::PrinterChoice; }
    DWORD Flags() const override { return 0; }
    std::wstring Title() const override { return kCaption; }
    std::vector<std::wstring> PrinterNames() const override
    {
        std::vector<std::wstring> names;
        for (const Listed& printer : m_dialog.m_printers)
            names.push_back(printer.name);
        return names;
    }
    std::wstring ChosenPrinter() const override { return m_dialog.ChosenName(); }
    // The name must match exactly, case included; of two equal names the first is chosen. An
    // unknown name answers false and keeps the present choice.
    bool ChoosePrinter(const std::wstring& name) override
    {
        const auto& printers = m_dialog.m_printers;
        const auto found =
            std::find_if(printers.begin(), printers.end(), [&](const Listed& printer) { return printer.name == name; });
        if (m_dialog.m_ended || found == printers.end())
            return false;
        m_dialog.Select(static_cast<std::size_t>(found - printers.begin()));
        return true;
    }
    bool OpenPrinterProperties() override
    {
        if (m_dialog.m_ended || !m_dialog.m_chosen)
            return false;
        m_dialog.OpenProperties();
        return true;
    }

private:
    CPrinterChoiceDialog& m_dialog;
};

CPrinterChoiceDialog::CPrinterChoiceDialog(CWnd* parentWnd) : CCommonDialog(parentWnd) {}

std::wstring CPrinterChoiceDialog::ChosenName() const
{
    return m_chosen ? m_printers[*m_chosen].name : std::wstring();
}

// Empty when nothing is chosen, and also when the chosen printer's properties were never
// confirmed.
std::optional<DEVMODEW> CPrinterChoiceDialog::ConfirmedSettings() const
{
    return m_chosen ? m_printers[*m_chosen].confirmed : std::nullopt;
}

// The list and the choice must be ready before RunModalTemplate, because OnInitDialog reads both.
INT_PTR CPrinterChoiceDialog::DoModal()
{
    ListedPrinters listed = ReadListedPrinters();
    m_printers.clear();
    for (std::wstring& name : listed.names)
        m_printers.push_back({std::move(name), std::nullopt});
    m_chosen.reset();
    if (!m_printers.empty())
        m_chosen = listed.defaultPrinter.value_or(0);

    // Sizes are in dialog units: the right-hand buttons end at 170 + 53 = 223, which leaves a
    // margin of 7 in the width of 230.
    DialogTemplateWriter writer(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 230, 52, kCaption);
    writer.Item(kStaticClass, L"Printer:", 0, 0, 7, 9, 35, 9);
    // Without CBS_SORT the entries stay in the order they are added, which keeps combo indexes
    // equal to m_printers indexes. The height of 90 includes the dropped-down list.
    writer.Item(kComboBoxClass, L"", kPrinterCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 44, 7, 123, 90);
    writer.Item(kButtonClass, L"Properties...", kPropertiesButton, WS_TABSTOP, 170, 6, 53, 14);
    writer.Item(kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 116, 31, 53, 14);
    writer.Item(kButtonClass, L"Cancel", IDCANCEL, WS_TABSTOP, 170, 31, 53, 14);
    const INT_PTR result = RunModalTemplate(writer.Take());
    // After anything but OK no choice remains, so ChosenName and ConfirmedSettings come back
    // empty.
    if (result != IDOK)
        m_chosen.reset();
    return result;
}

BOOL CPrinterChoiceDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND combo = ::GetDlgItem(m_hWnd, kPrinterCombo);
    for (const Listed& printer : m_printers)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(printer.name.c_str()));
    // An index of -1 clears the selection.
    SendMessageW(combo, CB_SETCURSEL, m_chosen ? static_cast<WPARAM>(*m_chosen) : static_cast<WPARAM>(-1), 0);
    // Without any printer there is nothing to confirm or to look at.
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), m_chosen ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPropertiesButton), m_chosen ? TRUE : FALSE);
    // Comes last, when the list, the selection and the buttons are in their starting state.
    RequestAnswer();
    return TRUE;
}

// CB_SETCURSEL sends no CBN_SELCHANGE to the dialog, so m_chosen has to be set here as well. The
// index must be below m_printers.size().
void CPrinterChoiceDialog::Select(std::size_t index)
{
    m_chosen = index;
    SendMessageW(::GetDlgItem(m_hWnd, kPrinterCombo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CPrinterChoiceDialog::OpenProperties()
{
    if (!m_chosen)
        return;
    Listed& printer = m_printers[*m_chosen];
    // DocumentPropertiesW takes the device name as a writable pointer, hence the copy.
    std::wstring device = printer.name;
    // The properties start from what they confirmed before, else from the printer's defaults.
    // A printer that is gone answers no IDOK here; OK will find that out too.
    DEVMODEW shown = printer.confirmed.value_or(DEVMODEW{});
    // Kept apart from the stored settings, so that cancelling the driver's dialog leaves an
    // earlier confirmation as it was.
    DEVMODEW confirmed{};
    const DWORD input = printer.confirmed ? DM_IN_BUFFER : 0;
    if (DocumentPropertiesW(m_hWnd, nullptr, device.data(), &confirmed, input != 0 ? &shown : nullptr,
                            DM_IN_PROMPT | input | DM_OUT_BUFFER) == IDOK)
        printer.confirmed = confirmed;
}

BOOL CPrinterChoiceDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kPrinterCombo && code == CBN_SELCHANGE) {
        const LRESULT index = SendMessageW(::GetDlgItem(m_hWnd, kPrinterCombo), CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL answers -1 without a selection; the sign is tested before the cast, which
        // would turn it into a huge index.
        if (index >= 0 && static_cast<std::size_t>(index) < m_printers.size())
            m_chosen = static_cast<std::size_t>(index);
        return TRUE;
    }
    if (id == kPropertiesButton && code == BN_CLICKED) {
        OpenProperties();
        return TRUE;
    }
    // Other commands, OK and Cancel among them, go on to the base class.
    return CCommonDialog::OnCommand(wParam, lParam);
}

void CPrinterChoiceDialog::OnOK()
{
    // OK is disabled without a printer; Enter and the answerer find it so too.
    if (!m_chosen)
        return;
    CCommonDialog::OnOK();
}

// The session lives on the stack and is valid only during this call.
void CPrinterChoiceDialog::AnswerSession()
{
    Session session(*this);
    AnswerCommonDialog(session);
}

// On cancel or failure it answers false and leaves printerName and settings unchanged. A null
// owner gives a dialog without a parent.
bool ShowPrinterChoice(HWND owner, std::wstring& printerName, DEVMODEW& settings)
{
    CPrinterChoiceDialog dialog(owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    std::wstring name = dialog.ChosenName();
    const std::optional<DEVMODEW> confirmed = dialog.ConfirmedSettings();
    // A printer that went while the dialog was open is no choice: nothing may print to it. The
    // driver answers no settings for a printer it does not list any more.
    DEVMODEW validated{};
    // Only the chosen printer's confirmed settings count. Without any, no input is passed and the
    // driver's defaults are asked for.
    DEVMODEW input = confirmed.value_or(DEVMODEW{});
    if (DocumentPropertiesW(nullptr, nullptr, name.data(), &validated, confirmed ? &input : nullptr,
                            confirmed ? (DM_IN_BUFFER | DM_OUT_BUFFER) : DM_OUT_BUFFER) != IDOK)
        return false;
    printerName = std::move(name);
    settings = validated;
    return true;
}

}
