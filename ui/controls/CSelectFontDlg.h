#pragma once
// How measurement labels are written: the font size, the label background and whether the text
// scales with the view or keeps a fixed size. The scalable and the fixed mode keep sizes of their
// own, so switching between them shows each mode's size again. OK stores the choices in the
// settings and gives the caller's font description the new height.
#include "platform/gdi/LogFont.h"
#include "platform/mfc/controls/CComboBox.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/dialogs/CFlatDialog.h"

class CDataExchange;

class CSelectFontDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT kTemplateId = 629;
    // "IDC_FONT_SIZE", "IDC_BUTTON_BACKROUND", "IDC_CHECK_SCALABLE_TEXT".
    static constexpr int kSizeId = 1113;
    static constexpr int kBackgroundId = 11061;
    static constexpr int kScalableId = 1114;
    static constexpr int kMinimumSize = 4;
    static constexpr int kMaximumSize = 40;

    // The caller object is not read; `font` is copied.
    CSelectFontDlg(CWnd* caller, const LOGFONTW& font);
    ~CSelectFontDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The font with the chosen height; valid after OK.
    const LOGFONTW& GetLogFont() const { return m_font; }

    // The size box's number held to the allowed sizes; a number outside them is told to the user
    // first.
    int ReadSize();
    // Selects the size box's item of `size`, or writes the number when no item has it.
    void ShowSize(int size);

    CComboBox& GetSizeBox() { return m_sizeBox; }
    CChoiceButton& GetBackground() { return m_background; }
    CButtonEx& GetScalable() { return m_scalable; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnScalableClicked();
    bool IsFixedChosen() const;

    CComboBox m_sizeBox;
    CChoiceButton m_background;
    CButtonEx m_scalable;
    LOGFONTW m_font{};
    int m_scalableSize = 0;
    int m_fixedSize = 0;
};
