#pragma once
// Asks for one text value in a single edit field with OK and Cancel. The caller gives the
// template (holding the edit kValueId, IDOK and IDCANCEL), the title, the string the value comes
// from and goes back to, and optionally a function that judges a value. OK is enabled only while
// the value is acceptable, or, in check-on-OK mode, the value is judged when OK is pressed.
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CFlatDialog.h"

#include <functional>
#include <string>

class CDataExchange;

class CValidatedValueDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using Validator = std::function<bool(const std::wstring&)>;

    // The edit field "IDC_EDT_VALUE".
    static constexpr int kValueId = 17868;

    // `title` is a text, a string id (made with MAKEINTRESOURCEW) or null; `target` may be null.
    CValidatedValueDlg(CWnd* parent, std::wstring* target, Validator validator, LPCWSTR title, UINT templateId);
    ~CValidatedValueDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    const std::wstring& GetValue() const { return m_value; }
    CButtonEx& GetOkButton() { return m_okButton; }
    CEditEx& GetEdit() { return m_edit; }

    // Set before DoModal: the dialog twice as wide with its controls anchored.
    bool m_wide = false;
    // Set before DoModal: the value is judged when OK is pressed instead of while typing.
    bool m_checkOnOk = false;
    // Set before DoModal: the longest value the edit takes; 0 for no limit.
    int m_maximumLength = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnValueChanged();
    void ReadValue();
    void MakeWide();

    std::wstring m_value;
    std::wstring m_title;
    std::wstring* m_target = nullptr;
    // Change notifications that come while the dialog initialises are not the user's.
    bool m_initialised = false;
    Validator m_validator;
    CButtonEx m_okButton;
    CButtonEx m_cancelButton;
    CEditEx m_edit;
};
