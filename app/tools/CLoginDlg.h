#pragma once
// The login dialog that asks for a login and a password, as the commands of this library see
// it. The dialog itself comes with the security windows, which register how to make one; until
// then (or without a registration) every request counts as cancelled.
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <string>

class CWnd;

class CLoginDlg {
public:
    virtual ~CLoginDlg() = default;
    // IDOK when the user confirmed the fields, IDCANCEL otherwise. The dialog trims trailing
    // white space from the login.
    virtual INT_PTR DoModal() = 0;

    std::wstring m_caption;
    std::wstring m_login;
    std::wstring m_password;
    bool m_offerRemember = false; // the remember option is shown
    bool m_remember = false;      // and ticked
};

using LoginDialogFactory = std::function<std::unique_ptr<CLoginDlg>(CWnd* owner)>;

// Records how login dialogs are made; an empty factory removes it.
void RegisterLoginDialogFactory(LoginDialogFactory factory);
// A new dialog owned by `owner`; null without a registered factory.
std::unique_ptr<CLoginDlg> CreateLoginDialog(CWnd* owner);
