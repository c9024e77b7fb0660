#pragma once
// The choice of a printer behind the HTML pager's "selectPrinter": the listed printers in a
// combo box (the default one selected, else the first), a Properties button that opens the
// selected printer's properties and keeps what they confirm, OK and Cancel. It is the pager's
// chooser unless another one was registered; the user or the registered common-dialog answerer
// answers it.
#include "platform/mfc/dialogs/CCommonDialog.h"
#include "platform/print/DevMode.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class CPrinterChoiceDialog : public CCommonDialog {
public:
    explicit CPrinterChoiceDialog(CWnd* parentWnd = nullptr);

    // IDOK with a printer chosen, or IDCANCEL. The printers are listed afresh at each run.
    INT_PTR DoModal() override;
    // After IDOK: the chosen printer's name, and the settings its properties confirmed during
    // the run (none when they were not confirmed).
    std::wstring ChosenName() const;
    std::optional<DEVMODEW> ConfirmedSettings() const;

    static constexpr int kPrinterCombo = 0x0511;
    static constexpr int kPropertiesButton = 0x0512;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AnswerSession() override;

private:
    class Session;
    friend class Session;

    struct Listed {
        std::wstring name;
        std::optional<DEVMODEW> confirmed; // what its properties confirmed during this run
    };

    void Select(std::size_t index);
    // Opens the selected printer's properties modally over this dialog.
    void OpenProperties();

    std::vector<Listed> m_printers;
    std::optional<std::size_t> m_chosen;
};

// The pager's chooser: the dialog above, modal over `owner`. TRUE with the chosen printer and its
// settings validated by its driver; FALSE when the choice was cancelled, nothing could be chosen,
// or the chosen printer is not listed any more.
bool ShowPrinterChoice(HWND owner, std::wstring& printerName, DEVMODEW& settings);

}
