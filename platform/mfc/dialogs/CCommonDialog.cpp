/*
 * Runs a dialog from an in-memory template and lets a registered answerer act in the user's place.
 * RequestAnswer posts a message, and WindowProc turns it into AnswerSession once messages are
 * being handled; m_ended records whether the dialog is over, so later presses do nothing.
 */
#include "platform/mfc/dialogs/CCommonDialog.h"

#include "platform/window/MessageFunctions.h"

namespace {

UINT AnswerRequest()
{
    static const UINT message = RegisterWindowMessageW(L"CommonDialogAnswerRequest");
    return message;
}

}

CCommonDialog::CCommonDialog(CWnd* parentWnd) : CDialog(static_cast<UINT>(0), parentWnd) {}

bool CCommonDialog::PressOK()
{
    if (m_ended)
        return false;
    OnOK();
    // False means OnOK was refused and the dialog is still open.
    return m_ended;
}

void CCommonDialog::PressCancel()
{
    if (!m_ended)
        OnCancel();
}

INT_PTR CCommonDialog::RunModalTemplate(const std::vector<WORD>& layout)
{
    m_ended = false;
    InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data()), m_pParentWnd);
    const INT_PTR result = CDialog::DoModal();
    // The template lives only for this call; a later DoModal must not find it.
    m_lpDialogTemplate = nullptr;
    // Any result other than IDOK, a failure to open included, is reported as IDCANCEL.
    return result == IDOK ? IDOK : IDCANCEL;
}

void CCommonDialog::RequestAnswer()
{
    if (platform::HasCommonDialogAnswerer())
        PostMessage(AnswerRequest());
}

void CCommonDialog::OnOK()
{
    CDialog::OnOK();
    // Data exchange may refuse, and the dialog then stays.
    m_ended = ContinueModal() == FALSE;
}

void CCommonDialog::OnCancel()
{
    m_ended = true;
    CDialog::OnCancel();
}

LRESULT CCommonDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessageW gives 0 on failure, and 0 is also WM_NULL, which must not start an
    // answer.
    if (message == AnswerRequest() && message != 0) {
        AnswerSession();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
