#pragma once
// The printer's own properties dialog: the settings the printer supports (paper, orientation,
// copies, collation, colour, two-sided printing, print quality), each shown only when it does,
// started from validated settings and answered validated again. It is DM_IN_PROMPT's prompt
// unless another one was registered; the user or the registered common-dialog answerer
// answers it.
#include "platform/mfc/dialogs/CCommonDialog.h"
#include "platform/print/DevMode.h"
#include "platform/print/PrinterDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class CPrinterPropertiesDialog : public CCommonDialog {
public:
    // `validated`: the printer's settings as its driver corrected them; they are what the
    // dialog shows first.
    CPrinterPropertiesDialog(PrinterDescription printer, const DEVMODEW& validated, CWnd* parentWnd = nullptr);

    // IDOK or IDCANCEL; only IDOK changes Settings().
    INT_PTR DoModal() override;
    // The settings shown; after IDOK the ones confirmed, validated by the driver.
    const DEVMODEW& Settings() const { return m_settings; }

    static constexpr int kPaperCombo = 0x0501;
    static constexpr int kPortraitRadio = 0x0502;
    static constexpr int kLandscapeRadio = 0x0503;
    static constexpr int kCopiesEdit = 0x0504;
    static constexpr int kCopiesUpDown = 0x0505;
    static constexpr int kCollateCheck = 0x0506;
    static constexpr int kColourCombo = 0x0507;
    static constexpr int kSidesCombo = 0x0508;
    static constexpr int kQualityCombo = 0x0509;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AnswerSession() override;

private:
    class Session;
    friend class Session;

    bool Shows(DWORD field) const { return (m_shownFields & field) != 0; }
    int MaxCopies() const { return m_printer.capabilities.maxCopies; }
    std::vector<std::wstring> PaperNames() const;
    std::optional<std::size_t> ChosenPaper() const;
    std::optional<std::size_t> ChosenQuality() const;
    // The number the copies field holds, in or out of the printer's range; none when it holds no
    // number.
    std::optional<int> TypedCopies() const;

    void ChoosePaperAt(std::size_t index);
    void ChooseQualityAt(std::size_t index);
    // Shows m_settings in every control.
    void ShowSettings();
    void ShowCopies();

    PrinterDescription m_printer;
    DEVMODEW m_settings{};
    DWORD m_shownFields = 0; // the fields of the validated settings the dialog has controls for
    bool m_writingCopies = false;
};

// DM_IN_PROMPT's prompt for every printer the module lists: the dialog above, modal over
// `owner`.
int ShowPrinterProperties(HWND owner, const PrinterDescription& printer, DEVMODEW& settings);

}
