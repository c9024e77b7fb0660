#include "platform/mfc/dialogs/CDataExchange.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"

#include <vector>

CDataExchange::CDataExchange(CWnd* dialogWnd, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialogWnd)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    const HWND control = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    m_idLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    if (exchange == nullptr || control.m_hWnd != nullptr)
        return;
    const HWND window = exchange->PrepareCtrl(id);
    if (window != nullptr)
        control.SubclassWindow(window);
}

void DDX_Text(CDataExchange* exchange, int id, std::wstring& value)
{
    if (exchange == nullptr)
        return;
    const HWND window = exchange->PrepareEditCtrl(id);
    if (window == nullptr)
        return;
    if (!exchange->m_bSaveAndValidate) {
        SetWindowTextW(window, value.c_str());
        return;
    }
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    value.assign(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    if (exchange == nullptr)
        return;
    const HWND window = exchange->PrepareCtrl(id);
    if (window == nullptr)
        return;
    if (!exchange->m_bSaveAndValidate) {
        const bool known = value == BST_UNCHECKED || value == BST_CHECKED || value == BST_INDETERMINATE;
        SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(known ? value : BST_UNCHECKED), 0);
        return;
    }
    value = static_cast<int>(SendMessageW(window, BM_GETCHECK, 0, 0));
}
